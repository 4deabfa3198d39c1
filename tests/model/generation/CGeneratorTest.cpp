#include "model/generation/algorithms/CGenerationAlgorithm.h"
#include "model/generation/CGenerator.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/GeneratorTestKinds.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/math/ZizMatrix3.h"

#include <gtest/gtest.h>

#include <bit>

namespace
{

class GeneratorBasics : public ::testing::Test
{
protected:
    // The first calculation of a new generator sees its generation seed changed and destroys its
    // nodes; it runs before the tests add any.
    GeneratorBasics() : m_cPlant(1), m_pGenerator(m_cPlant.m_vGenerators[1]) { m_pGenerator->PrepareForParallelWork(); }

    std::vector<CNode*> MakeNodes(size_t count)
    {
        std::vector<CNode*> vNodes;
        for (size_t i = 0; i < count; ++i)
        {
            CNode* pNode = m_pGenerator->CreateNodeFromTemplate();
            pNode->SetGenerator(m_pGenerator);
            m_pGenerator->AddNode(pNode);
            vNodes.push_back(pNode);
        }
        return vNodes;
    }

    CSplineProperty* Curve(const char* name) { return static_cast<CSplineProperty*>(m_pGenerator->GetProperty(name)); }

    // Deletes nodes that a test took out of the lists, and forgets the rest.
    void DeleteAll(const std::vector<CNode*>& nodes)
    {
        for (CNode* pNode : nodes)
        {
            delete pNode;
        }
        m_pGenerator->m_vGeneratedNodes.clear();
        m_pGenerator->m_vVisibleNodes.clear();
        m_pGenerator->m_uiNumGeneratedNodes = 0;
        m_pGenerator->m_uiNumVisibleNodes = 0;
    }

    CGenTestModel m_cPlant;
    CGenerator* m_pGenerator;
};

} // namespace

TEST_F(GeneratorBasics, NewGeneratorStartsWithItsDefaults)
{
    CGenerator cGenerator(&m_cPlant.m_cModel, &m_cPlant.m_cTemplate);
    EXPECT_EQ(cGenerator.GetLevel(), 0);
    EXPECT_EQ(cGenerator.GetName(), "GenTest");
    EXPECT_FALSE(cGenerator.m_bStartGenerator);
    EXPECT_TRUE(m_cPlant.m_vGenerators[0]->m_bStartGenerator);
    EXPECT_EQ(cGenerator.GetCurrentAlgorithmIndex(), 0);
    EXPECT_EQ(cGenerator.m_pMode->GetAsInt(), 0);
    EXPECT_EQ(cGenerator.m_pAnchors->GetAsInt(), 0);
    EXPECT_EQ(cGenerator.m_pExtendParent->GetAsInt(), 0);
    EXPECT_EQ(cGenerator.m_pMeshAlignment->GetAsInt(), 0);
    EXPECT_TRUE(cGenerator.m_pAllowForces->GetAsBool());
    EXPECT_EQ(cGenerator.m_pClickPlace->GetAsInt(), -3); // stored 0 reads as "Ready"
    EXPECT_EQ(cGenerator.m_pPass->GetAsInt(), 1);        // stored 0 reads as 1
    cGenerator.m_pPass->SetAsInt(0);
    EXPECT_EQ(cGenerator.m_pPass->GetAsInt(), 1);
    // Mode first, the Classic algorithm's own properties next, anchors after all algorithms.
    EXPECT_EQ(cGenerator.GetProperty(0u), cGenerator.m_pMode);
    EXPECT_EQ(cGenerator.GetProperty(1u)->GetName(), "Generation:Style");
    EXPECT_EQ(cGenerator.GetProperty("Generation:Shared:Knockout:Proximity:Range")->GetDisplayName(),
              "Generation::Knockout:Proximity:Range");
    EXPECT_TRUE(cGenerator.GetVisibleNodes().empty());
}

TEST_F(GeneratorBasics, RemovingNodesLeavesHolesAndMovesOnlyTheFirst)
{
    std::vector<CNode*> v = MakeNodes(3);
    m_pGenerator->RemoveNode(v[0]);
    EXPECT_EQ(m_pGenerator->GetGeneratedNodes(), (std::vector<CNode*>{v[1], nullptr, v[2]}));
    m_pGenerator->RemoveNode(v[2]);
    EXPECT_EQ(m_pGenerator->GetGeneratedNodes(), (std::vector<CNode*>{v[1]}));
    m_pGenerator->RemoveNode(v[2]); // a second removal changes nothing
    EXPECT_EQ(m_pGenerator->m_uiNumGeneratedNodes, 1u);
    EXPECT_EQ(m_pGenerator->m_uiNumVisibleNodes, 1u);
    DeleteAll(v);
}

TEST_F(GeneratorBasics, RemovalCompactsOnlyPastAHundredHoles)
{
    for (const size_t nHoles : {size_t(100), size_t(101)})
    {
        std::vector<CNode*> v = MakeNodes(nHoles + 4);
        // Holes at 2 to nHoles + 1, removed from the back: each is found beside the one before.
        for (size_t i = nHoles + 1; i >= 2; --i)
        {
            m_pGenerator->RemoveNode(v[i]);
        }
        // Found only by a scan from the front that passes every hole.
        m_pGenerator->RemoveNode(v[nHoles + 2]);
        const bool bCompacted = m_pGenerator->GetGeneratedNodes().size() == 3;
        EXPECT_EQ(bCompacted, nHoles == 101) << nHoles << " holes";
        DeleteAll(v);
    }
}

TEST_F(GeneratorBasics, DerivedPropertiesFollowTheRecords)
{
    ASSERT_EQ(m_pGenerator->m_uiNumDerivedProperties, 5u);
    ASSERT_EQ(m_pGenerator->m_uiNumSeeds, 2u);
    auto* pCount = static_cast<CSplineProperty*>(m_pGenerator->GetDerivedProperty(3));
    EXPECT_TRUE(pCount->m_bRound);      // an Integer curve record is whole-numbered
    EXPECT_EQ(pCount->m_fValue, 3.0f);  // from the int default
    EXPECT_EQ(pCount->m_fVariance, 2.0f);
    EXPECT_EQ(m_pGenerator->GetDerivedProperty(4)->GetType(), ZIZ_BOOL);
    TestSysApp::Get().TakeConsole();
    EXPECT_EQ(m_pGenerator->GetDerivedProperty(5), nullptr);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("Property for index '5'"), std::string::npos);
    // The node kind's seed index is 0: the seeds come before its first derived property.
    ZizProperty* pStyle = m_pGenerator->GetProperty("Random Seeds:Style");
    ASSERT_NE(pStyle, nullptr);
    std::vector<ZizProperty*> vAll;
    for (unsigned int i = 0; i < m_pGenerator->GetNumProperties(); ++i)
    {
        vAll.push_back(m_pGenerator->GetProperty(i));
    }
    const auto itStyle = std::find(vAll.begin(), vAll.end(), pStyle);
    const auto itLength = std::find(vAll.begin(), vAll.end(), m_pGenerator->GetDerivedProperty(0));
    EXPECT_LT(itStyle, itLength);
}

TEST_F(GeneratorBasics, NodeValuesRoundTruncateAndShareTheSeedSequence)
{
    std::vector<CNode*> v = MakeNodes(2);
    v[0]->m_uiSeedId = 1;
    v[1]->m_uiSeedId = 2;
    CSplineProperty* pCount = Curve("Test:Count");
    pCount->m_fVariance = 0.0f;
    struct SCase
    {
        float m_fValue;
        bool m_bParentCurve;
        int m_nStored;
    };
    // With parent curves the curve adds 0.5 before truncation; without, the Value is truncated.
    for (const SCase& c : {SCase{2.6f, true, 3}, SCase{-2.6f, true, -2}, SCase{2.6f, false, 2}})
    {
        pCount->m_fValue = c.m_fValue;
        pCount->m_bParentCurve = c.m_bParentCurve;
        m_pGenerator->ComputeNodeValues(v[0], false, true);
        EXPECT_EQ(static_cast<int>(static_cast<CGenTestNode*>(v[0])->m_auiValues[3]), c.m_nStored) << c.m_fValue;
    }
    // A seed of 0 starts every node's source at entry 0: both nodes draw the same lengths.
    m_pGenerator->m_vSeeds[0].m_pProperty->SetAsInt(0);
    m_pGenerator->PrepareForParallelWork();
    m_pGenerator->ComputeNodeValues(v[0], false, true);
    m_pGenerator->ComputeNodeValues(v[1], false, true);
    EXPECT_EQ(static_cast<CGenTestNode*>(v[0])->m_auiValues[0], static_cast<CGenTestNode*>(v[1])->m_auiValues[0]);
    // A hidden node keeps its values.
    const uint32_t uiBefore = static_cast<CGenTestNode*>(v[0])->m_auiValues[0];
    Curve("Test:Length")->m_fValue = 99.0f;
    v[0]->Hide(true);
    m_pGenerator->ComputeNodeValues(v[0], false, true);
    EXPECT_EQ(static_cast<CGenTestNode*>(v[0])->m_auiValues[0], uiBefore);
}

TEST_F(GeneratorBasics, KnockoutClipAndContainersPruneNewRecordsOnly)
{
    CGenTestNode cParent;
    auto place = [&](SLocations& locations)
    {
        m_pGenerator->PrepareForParallelWork();
        m_pGenerator->FillLocationVector(0, locations, 40.0f, &cParent, false);
    };
    Curve("Generation:Frequency")->m_fValue = 6.0f;
    Curve("Generation:Frequency")->MarkAsDirty();
    SLocations locations;
    SLocation earlier;
    earlier.m_nOrdinal = 77;
    locations.push_back(earlier);
    Curve("Generation:Knockout")->m_fValue = 1.0f; // every draw is below 1
    Curve("Generation:Knockout")->MarkAsDirty();
    place(locations);
    ASSERT_EQ(locations.size(), 7u);
    EXPECT_FALSE(locations[0].Is(SLocation::Pruned));
    EXPECT_EQ(locations[0].m_nOrdinal, 77);
    for (size_t q = 1; q < 7; ++q)
    {
        EXPECT_TRUE(locations[q].Is(SLocation::Pruned));
        EXPECT_EQ(locations[q].m_nOrdinal, static_cast<int>(q - 1));
    }
    Curve("Generation:Knockout")->m_fValue = 0.0f;
    Curve("Generation:Knockout")->MarkAsDirty();
    // An include list that names no existing container prunes every record.
    m_pGenerator->m_pForceContainersInclude->SetAsString("Missing");
    m_pGenerator->InitForCompute();
    SLocations included;
    place(included);
    EXPECT_TRUE(m_pGenerator->m_bHasIncludeContainers);
    for (const SLocation& location : included)
    {
        EXPECT_TRUE(location.Is(SLocation::Pruned));
    }
    // Only geometry forces are containers; one fed by generators holds every point.
    CForceObject cForce(&m_cPlant.m_cModel);
    cForce.SetForceType(CForceObject::Geometry);
    cForce.m_pSource->SetAsInt(1);
    cForce.InvokeCalculate();
    cForce.SetName("Cone");
    m_cPlant.m_cModel.m_vForces.push_back(&cForce);
    m_pGenerator->m_pForceContainersInclude->SetAsString("Missing Cone");
    m_pGenerator->InitForCompute();
    SLocations held;
    place(held);
    for (const SLocation& location : held)
    {
        EXPECT_FALSE(location.Is(SLocation::Pruned));
    }
    m_pGenerator->m_pForceContainersInclude->SetAsString("");
    m_pGenerator->m_pForceContainersExclude->SetAsString("Cone");
    m_pGenerator->InitForCompute();
    SLocations excluded;
    place(excluded);
    for (const SLocation& location : excluded)
    {
        EXPECT_TRUE(location.Is(SLocation::Pruned));
    }
    m_cPlant.m_cModel.m_vForces.clear();
}

TEST_F(GeneratorBasics, HandDrawnAndInactiveGeneratorsPlaceNothing)
{
    CGenTestNode cParent;
    SLocations locations;
    m_pGenerator->m_bHandDrawn = true;
    EXPECT_FALSE(m_pGenerator->FillLocationVector(0, locations, 40.0f, &cParent, false));
    m_pGenerator->m_bHandDrawn = false;
    m_pGenerator->m_bActive = false;
    EXPECT_FALSE(m_pGenerator->FillLocationVector(0, locations, 40.0f, &cParent, false));
    EXPECT_TRUE(locations.empty());
}

TEST_F(GeneratorBasics, MeshAlignmentAxes)
{
    ZizVec3 axis(7.0f, 7.0f, 7.0f);
    const ZizVec3 n(1, 2, 3), b(4, 5, 6), t(7, 8, 9);
    ZizMatrix3 cFrame;
    cFrame.SetAxis(0, ZizVec3(0.0f, 1.0f, 0.0f));
    cFrame.SetAxis(1, ZizVec3(-1.0f, 0.0f, 0.0f));
    cFrame.SetAxis(2, ZizVec3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(m_pGenerator->ComputeMeshAlignAxis(axis, n, b, t, cFrame));
    EXPECT_EQ(axis, ZizVec3(7.0f, 7.0f, 7.0f));
    const std::pair<int, ZizVec3> aCases[] = {{1, n}, {2, t}, {3, b}, {4, ZizVec3(0, 1, 0)}, {5, ZizVec3(-1, 0, 0)},
                                              {9, ZizVec3(0, 0, 1)}};
    for (const auto& [nItem, vecExpected] : aCases)
    {
        m_pGenerator->m_pMeshAlignment->SetAsInt(nItem);
        m_pGenerator->PrepareForParallelWork();
        EXPECT_TRUE(m_pGenerator->ComputeMeshAlignAxis(axis, n, b, t, cFrame));
        EXPECT_EQ(axis, vecExpected) << nItem;
    }
}

TEST_F(GeneratorBasics, MarkingAGeneratorWithoutNodesOnlyTouchesItsOwnFlags)
{
    m_pGenerator->m_bNeedsCompute = false;
    m_pGenerator->m_bBuffersChanged = false;
    m_pGenerator->MarkNodesAsDirty(false);
    EXPECT_TRUE(m_pGenerator->m_bBuffersChanged);
    EXPECT_FALSE(m_pGenerator->m_bNeedsCompute);
    m_pGenerator->MarkNodeChildrenAsDirty();
    EXPECT_TRUE(m_pGenerator->m_bNeedsCompute);
}
