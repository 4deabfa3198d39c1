#include "model/generation/CGenerator.h"
#include "model/generation/algorithms/CGenerationAlgorithm.h"
#include "tests/model/GeneratorTestKinds.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The algorithms' own properties in the order a new generator lists them, Classic's first.
const std::vector<std::string> c_vAlgorithmProperties = {
    "Generation:Style",
    "Generation:Frequency",
    "Generation:Orientation:Balanced",
    "Generation:Orientation:Alignment",
    "Generation:Orientation:Offset",
    "Generation:Orientation:Sweep",
    "Generation:Orientation:Roll",
    "Generation:Steps:Enabled",
    "Generation:Steps:Number",
    "Generation:Steps:Spread",
    "Generation:Steps:Roll",
    "Generation:Steps:Per step frequency",
    "Generation:Proportional:Number",
    "Generation:Proportional:Jumble",
    "Generation:Proportional:Sweep",
    "Generation:Proportional:Roll",
    "Generation:Proportional:Favor splits",
    "Generation:Proportional:Align style",
    "Generation:Proportional:Align",
    "Generation:Proportional Steps:Steps",
    "Generation:Proportional Steps:Per Step:Number",
    "Generation:Proportional Steps:Per Step:Offset",
    "Generation:Proportional Steps:Per Step:Roll",
    "Generation:Proportional Steps:Jumble",
    "Generation:Proportional Steps:Sweep",
    "Generation:Proportional Steps:Roll",
    "Generation:Proportional Steps:Align style",
    "Generation:Proportional Steps:Align",
    "Generation:Absolute:Number",
    "Generation:Absolute:Jumble",
    "Generation:Absolute:Sweep",
    "Generation:Absolute:Roll",
    "Generation:Absolute:Favor splits",
    "Generation:Absolute:Align style",
    "Generation:Absolute:Align",
    "Generation:Absolute Steps:Steps",
    "Generation:Absolute Steps:Per Step:Number",
    "Generation:Absolute Steps:Per Step:Spread",
    "Generation:Absolute Steps:Per Step:Roll",
    "Generation:Absolute Steps:Jumble",
    "Generation:Absolute Steps:Sweep",
    "Generation:Absolute Steps:Roll",
    "Generation:Absolute Steps:Align style",
    "Generation:Absolute Steps:Align",
    "Generation:Phyllotaxy:Arrangement:Style",
    "Generation:Phyllotaxy:Arrangement:Children per node",
    "Generation:Phyllotaxy:Arrangement:Align style",
    "Generation:Phyllotaxy:Arrangement:Align",
    "Generation:Phyllotaxy:Nodes:Internode length",
    "Generation:Phyllotaxy:Nodes:Spread",
    "Generation:Phyllotaxy:Nodes:Spiral",
    "Generation:Phyllotaxy:Nodes:Limit",
    "Generation:Interval:Frequency",
    "Generation:Interval:Count",
    "Generation:Interval:Sweep",
    "Generation:Interval:Spread",
    "Generation:Interval:Spiral",
    "Generation:Interval:Limit",
    "Generation:Interval:Align style",
    "Generation:Interval:Align",
    "Generation:Interval:Balance",
    "Generation:Bifurcation:Threshold",
    "Generation:Bifurcation:Spacing",
    "Generation:Bifurcation:Balance",
    "Generation:Bifurcation:Locality",
    "Generation:Bifurcation:Align",
    "Generation:Bifurcation:Act",
    "Generation:Flood:Absolute",
    "Generation:Flood:+ Relative",
    "Generation:Parent:Absolute",
    "Generation:Parent:+ Relative",
};

// The mode whose algorithm owns each property of the list above.
int OwnerMode(size_t index)
{
    const size_t aFirst[] = {0, 12, 19, 28, 35, 44, 52, 61, 67, 69, 71};
    int nMode = 0;
    while (index >= aFirst[nMode + 1])
    {
        ++nMode;
    }
    return nMode;
}

} // namespace

TEST(CGenAlgSelectionTest, EveryModeListsItsPropertiesBetweenModeAndAnchors)
{
    CGenTestModel cPlant(1);
    CGenerator* pGenerator = cPlant.m_vGenerators[1];
    std::vector<std::string> vNames;
    for (unsigned int i = 1; i < pGenerator->GetNumProperties() && pGenerator->GetProperty(i) != pGenerator->m_pAnchors;
         ++i)
    {
        vNames.push_back(pGenerator->GetProperty(i)->GetName());
    }
    EXPECT_EQ(pGenerator->m_pMode, pGenerator->GetProperty(0u));
    EXPECT_EQ(c_vAlgorithmProperties, vNames);
}

TEST(CGenAlgSelectionTest, EachAlgorithmHidesItsOwnPropertiesWhenNotCurrent)
{
    CGenTestModel cPlant(1);
    CGenerator* pGenerator = cPlant.m_vGenerators[1];
    for (size_t i = 0; i < c_vAlgorithmProperties.size(); ++i)
    {
        ZizProperty* pProperty = pGenerator->GetProperty(c_vAlgorithmProperties[i]);
        ASSERT_NE(nullptr, pProperty) << c_vAlgorithmProperties[i];
        for (int nMode = 1; nMode < CGenerator::c_nNumAlgorithms; ++nMode)
        {
            CGenerationAlgorithm* pAlgorithm = pGenerator->GetAlgorithm(nMode);
            const bool bOwn = OwnerMode(i) == nMode;
            EXPECT_EQ(bOwn, pAlgorithm->ShouldHideProperty(pProperty, false, false)) << c_vAlgorithmProperties[i];
            EXPECT_FALSE(pAlgorithm->ShouldHideProperty(pProperty, false, true)) << c_vAlgorithmProperties[i];
            EXPECT_EQ(bOwn, pAlgorithm->ShouldHideProperty(pProperty, true, true)) << c_vAlgorithmProperties[i];
        }
    }
}

// The modes place through the generator's own placement and the node base's child creation:
// a flood of three under the root, then one "Parent" child on each of them.
TEST(CGenAlgSelectionTest, ModesPlaceThroughTheGeneratorAndTheNodeBase)
{
    CGenTestModel cPlant(2);
    CGenerator* pFlood = cPlant.m_vGenerators[1];
    CGenerator* pParent = cPlant.m_vGenerators[2];
    pFlood->m_pMode->SetAsInt(8);
    static_cast<CSplineProperty*>(pFlood->GetProperty("Generation:Flood:Absolute"))->m_fValue = 3.0f;
    pParent->m_pMode->SetAsInt(9);
    pFlood->m_pMode->GetAsInt();
    pParent->m_pMode->GetAsInt();
    ASSERT_EQ(8, pFlood->GetCurrentAlgorithmIndex());
    ASSERT_EQ(9, pParent->GetCurrentAlgorithmIndex());

    cPlant.PlaceLevel(1);
    pFlood->CompactNodesArray();
    ASSERT_EQ(3u, pFlood->m_uiNumGeneratedNodes);
    for (CNode* pNode : pFlood->GetGeneratedNodes())
    {
        EXPECT_GE(pNode->GetAbsoluteStartPercent(), 0.0f);
        EXPECT_LT(pNode->GetAbsoluteStartPercent(), 1.0f);
        EXPECT_FALSE(pNode->m_uiFlags.m_bParentGeneration);
    }
    cPlant.PlaceLevel(2);
    pParent->CompactNodesArray();
    ASSERT_EQ(3u, pParent->m_uiNumGeneratedNodes);
    for (CNode* pNode : pParent->GetGeneratedNodes())
    {
        EXPECT_TRUE(pNode->m_uiFlags.m_bParentGeneration);
        EXPECT_FLOAT_EQ(0.0f, pNode->GetAngleStartPercent());
    }
}
