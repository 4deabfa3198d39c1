#include "model/generation/CGenerator.h"
#include "tests/model/GeneratorTestKinds.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace
{

void SetFrequencies(CGenTestModel& plant, float frequency)
{
    for (size_t level = 1; level < plant.m_vGenerators.size(); ++level)
    {
        auto* pFrequency = static_cast<CSplineProperty*>(plant.m_vGenerators[level]->GetProperty("Generation:Frequency"));
        pFrequency->m_fValue = frequency;
        pFrequency->MarkAsDirty();
    }
}

void BuildAll(CGenTestModel& plant)
{
    plant.Build([](CGenerator* g) { ComputeAllSlices(g); });
}

// Root, then three generated levels of 3 nodes per parent, fully computed.
class GeneratorEdits : public ::testing::Test
{
protected:
    GeneratorEdits() : m_cPlant(3)
    {
        SetFrequencies(m_cPlant, 3.0f);
        BuildAll(m_cPlant);
        // Placement leaves the last level's children marks set: they have no generator below.
        for (CNode* pNode : Nodes(3))
        {
            pNode->m_uiFlags.m_bChildrenDirty = false;
        }
    }

    CGenerator* Generator(size_t level) { return m_cPlant.m_vGenerators[level]; }
    const std::vector<CNode*>& Nodes(size_t level) { return Generator(level)->GetGeneratedNodes(); }
    CSplineProperty* Curve(size_t level, const char* name)
    {
        return static_cast<CSplineProperty*>(Generator(level)->GetProperty(name));
    }

    // Runs the edit reaction of the generator as the next read of one of its properties does.
    void React(size_t level) { Generator(level)->m_pMode->GetAsInt(); }

    bool AnyNode(size_t level, const std::function<bool(CNode*)>& test)
    {
        for (CNode* pNode : Nodes(level))
        {
            if (pNode != nullptr && test(pNode))
            {
                return true;
            }
        }
        return false;
    }

    CGenTestModel m_cPlant;
};

bool FrameDirty(CNode* node)
{
    return node->m_uiFlags.m_bFrameDirty;
}
bool SkinDirty(CNode* node)
{
    return node->m_uiFlags.m_bSkinDirty;
}
bool ChildrenDirty(CNode* node)
{
    return node->m_uiFlags.m_bChildrenDirty;
}

} // namespace

TEST_F(GeneratorEdits, ASeedEditRecomputesOnlyItsGroupBitForBit)
{
    ASSERT_EQ(Nodes(2).size(), 9u);
    std::vector<std::array<uint32_t, CGenTestNode::c_uiNumValues>> vBefore;
    for (CNode* pNode : Nodes(2))
    {
        const auto* pTest = static_cast<CGenTestNode*>(pNode);
        vBefore.push_back(std::to_array(pTest->m_auiValues));
    }
    const std::vector<CNode*> vSameNodes = Nodes(2);
    Generator(2)->m_vSeeds[1].m_pProperty->SetAsInt(4242);
    React(2);
    ASSERT_EQ(Nodes(2), vSameNodes); // the nodes stay; only values change
    size_t nChangedTwists = 0;
    for (size_t n = 0; n < vSameNodes.size(); ++n)
    {
        const auto* pTest = static_cast<CGenTestNode*>(vSameNodes[n]);
        EXPECT_EQ(pTest->m_auiValues[0], vBefore[n][0]) << "seed 0 group moved";
        EXPECT_EQ(pTest->m_auiValues[1], vBefore[n][1]);
        EXPECT_EQ(pTest->m_auiValues[4], vBefore[n][4]);
        nChangedTwists += pTest->m_auiValues[2] != vBefore[n][2] ? 1 : 0;
    }
    EXPECT_GT(nChangedTwists, 0u);
    // A full recompute of every value reproduces the group update exactly.
    for (CNode* pNode : vSameNodes)
    {
        auto* pTest = static_cast<CGenTestNode*>(pNode);
        const auto vEdited = std::to_array(pTest->m_auiValues);
        Generator(2)->ComputeNodeValues(pNode, false, true);
        EXPECT_EQ(std::to_array(pTest->m_auiValues), vEdited);
    }
    EXPECT_FALSE(AnyNode(1, ChildrenDirty));
    EXPECT_FALSE(AnyNode(3, FrameDirty));
}

TEST(GeneratorMarking, TableOnAThreeGeneratorGraph)
{
    struct SCase
    {
        const char* m_pName;
        std::function<void(CGenerator*)> m_fnEdit;
        bool m_bParentChildren; // level 1 nodes must place their children again
        bool m_bFrames;         // level 2 frames dirty
        bool m_bSkins;          // level 2 skins dirty
        bool m_bDestroyed;      // level 2 nodes deleted
        bool m_bChildren;       // level 2 nodes must place their children again
    };
    auto curve = [](const char* name, float value)
    {
        return [=](CGenerator* g)
        {
            auto* pCurve = static_cast<CSplineProperty*>(g->GetProperty(name));
            pCurve->m_fValue = value;
            pCurve->MarkAsDirty();
        };
    };
    const SCase aCases[] = {
        {"boundary", curve("Generation:First", 0.1f), true, true, true, false, false},
        {"mode", [](CGenerator* g) { g->m_pMode->SetAsInt(7); }, true, false, false, false, false},
        {"anchors", [](CGenerator* g) { g->m_pAnchors->SetAsInt(2); }, true, false, false, false, false},
        {"algorithm", curve("Generation:Frequency", 4.0f), true, true, true, false, false},
        {"generation seed", [](CGenerator* g) { g->m_pGenerationSeed->SetAsInt(99); }, true, false, false, true, false},
        {"node seed", [](CGenerator* g) { g->m_vSeeds[0].m_pProperty->SetAsInt(5); }, false, true, true, false, false},
        {"seeded value", curve("Test:Length", 12.0f), false, true, true, false, false},
        {"seedless value", [](CGenerator* g) { g->GetProperty("Test:Visible")->SetAsBool(false); }, false, false, true,
         false, false},
    };
    for (const SCase& c : aCases)
    {
        CGenTestModel plant(3);
        SetFrequencies(plant, 2.0f);
        BuildAll(plant);
        CGenerator* pEdited = plant.m_vGenerators[2];
        auto any = [&](size_t level, bool (*test)(CNode*))
        {
            for (CNode* pNode : plant.m_vGenerators[level]->GetGeneratedNodes())
            {
                if (pNode != nullptr && test(pNode))
                {
                    return true;
                }
            }
            return false;
        };
        for (CNode* pNode : plant.m_vGenerators[3]->GetGeneratedNodes())
        {
            pNode->m_uiFlags.m_bChildrenDirty = false;
        }
        ASSERT_FALSE(any(1, ChildrenDirty) || any(2, FrameDirty) || any(2, ChildrenDirty)) << c.m_pName;
        c.m_fnEdit(pEdited);
        pEdited->m_pMode->GetAsInt();
        EXPECT_EQ(any(1, ChildrenDirty), c.m_bParentChildren) << c.m_pName;
        EXPECT_EQ(pEdited->GetGeneratedNodes().empty(), c.m_bDestroyed) << c.m_pName;
        EXPECT_EQ(any(2, FrameDirty), c.m_bFrames) << c.m_pName;
        EXPECT_EQ(any(2, SkinDirty), c.m_bSkins) << c.m_pName;
        EXPECT_EQ(any(2, ChildrenDirty), c.m_bFrames) << c.m_pName; // a dirty frame re-places children
        EXPECT_FALSE(any(3, FrameDirty)) << c.m_pName;
        EXPECT_FALSE(any(0, ChildrenDirty)) << c.m_pName;
    }
}

TEST_F(GeneratorEdits, ModeSwitchKeepsEachAlgorithmsSettings)
{
    CGenerator* pGenerator = Generator(1);
    CSplineProperty* pFrequency = Curve(1, "Generation:Frequency");
    pGenerator->m_pMode->SetAsInt(7);
    React(1);
    EXPECT_EQ(pGenerator->GetCurrentAlgorithmIndex(), 7);
    pGenerator->m_pMode->SetAsInt(0);
    React(1);
    EXPECT_EQ(pGenerator->GetCurrentAlgorithmIndex(), 0);
    EXPECT_EQ(pFrequency->m_fValue, 3.0f);
}

TEST_F(GeneratorEdits, PausedComputeChangesNoNodeAndKeepsTheSeedMarks)
{
    std::vector<uint32_t> vBefore = m_cPlant.Snapshot();
    Generator(2)->m_bNeedsCompute = false;
    m_cPlant.m_cModel.m_bNeedsCompute = false;
    m_cPlant.m_cModel.m_bComputePaused = true;
    Generator(2)->m_vSeeds[1].m_pProperty->SetAsInt(777);
    React(2);
    EXPECT_EQ(m_cPlant.Snapshot(), vBefore);
    EXPECT_TRUE(Generator(2)->m_vSeeds[1].m_bChanged);
    EXPECT_FALSE(Generator(2)->m_vSeeds[0].m_bChanged);
    // The generator owes a compute, so the model computes it once it runs again.
    EXPECT_TRUE(Generator(2)->m_bNeedsCompute);
    EXPECT_TRUE(m_cPlant.m_cModel.m_bNeedsCompute);
}

TEST_F(GeneratorEdits, ASeedEditWhileComputeIsPausedReachesThePlantAfterResuming)
{
    m_cPlant.m_cModel.m_bComputePaused = true;
    Generator(2)->m_vSeeds[1].m_pProperty->SetAsInt(777);
    React(2);
    m_cPlant.m_cModel.m_bComputePaused = false;
    React(2);
    BuildAll(m_cPlant);
    EXPECT_FALSE(Generator(2)->m_vSeeds[1].m_bChanged);

    CGenTestModel cReference(3);
    SetFrequencies(cReference, 3.0f);
    cReference.m_vGenerators[2]->m_vSeeds[1].m_pProperty->SetAsInt(777);
    BuildAll(cReference);
    EXPECT_EQ(m_cPlant.Snapshot(), cReference.Snapshot());
}

TEST_F(GeneratorEdits, AnEditAfterResumingAppliesTheSeedEditMadeWhilePaused)
{
    m_cPlant.m_cModel.m_bComputePaused = true;
    Generator(2)->m_vSeeds[1].m_pProperty->SetAsInt(777);
    React(2);
    m_cPlant.m_cModel.m_bComputePaused = false;
    Generator(2)->m_vSeeds[0].m_pProperty->SetAsInt(555);
    React(2);
    EXPECT_FALSE(Generator(2)->m_vSeeds[1].m_bChanged);
    for (CNode* pNode : Nodes(2))
    {
        auto* pTest = static_cast<CGenTestNode*>(pNode);
        const auto vEdited = std::to_array(pTest->m_auiValues);
        Generator(2)->ComputeNodeValues(pNode, false, true);
        EXPECT_EQ(std::to_array(pTest->m_auiValues), vEdited);
    }
}

TEST_F(GeneratorEdits, ABadSeedIndexSkipsOnlyItsRecord)
{
    CGenerator* pGenerator = Generator(2);
    pGenerator->m_vDerivedPropertyRecs[0].m_nSeedIndex = 9; // beyond the two seeds
    std::vector<uint32_t> vLengths;
    for (CNode* pNode : Nodes(2))
    {
        vLengths.push_back(static_cast<CGenTestNode*>(pNode)->m_auiValues[0]);
    }
    Curve(2, "Test:Length")->m_fValue = 20.0f;
    Curve(2, "Test:Length")->MarkAsDirty();
    Curve(2, "Test:Twist")->m_fValue = 3.0f;
    Curve(2, "Test:Twist")->MarkAsDirty();
    TestSysApp::Get().TakeConsole();
    React(2);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("'Test:Length' seed reference greater"), std::string::npos);
    size_t n = 0;
    for (CNode* pNode : Nodes(2))
    {
        const auto* pTest = static_cast<CGenTestNode*>(pNode);
        EXPECT_EQ(pTest->m_auiValues[0], vLengths[n++]);
        // The rest of the edit still reaches the nodes.
        EXPECT_NE(pTest->m_auiValues[2], 0u);
    }
    float fTwist = 0.0f;
    std::memcpy(&fTwist, &static_cast<CGenTestNode*>(Nodes(2)[0])->m_auiValues[2], sizeof(float));
    EXPECT_GT(fTwist, 2.0f);
}

TEST_F(GeneratorEdits, HandDrawnNodesFollowEditsOfSizeScalarAndSink)
{
    CGenerator* pGenerator = Generator(2);
    pGenerator->m_bHandDrawn = true;
    CSplineProperty* pSize = pGenerator->m_pSizeScalar;
    ASSERT_FALSE(pSize->m_vParentSplines.empty());
    // Growing along the parent, so each node's value tells where it sits.
    pSize->m_vParentSplines[0].SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    pSize->m_fValue = 2.0f;
    pSize->MarkAsDirty();
    React(2);
    for (CNode* pNode : Nodes(2))
    {
        EXPECT_FLOAT_EQ(pNode->GetLocalSizeScalar(), 2.0f * pNode->GetRelativeStartPercent());
        for (CNode* pChild : pNode->GetNodeChildren())
        {
            EXPECT_FLOAT_EQ(pChild->m_fInheritedSizeScalar, pNode->GetEffectiveSizeScalar());
        }
        EXPECT_EQ(pNode->GetSink(), 0.0f); // the sink was not edited
    }
    // The value comes from the node itself, not from the order of edits.
    pSize->m_fVariance = 0.5f;
    pSize->m_bHasVariance = true;
    pSize->MarkAsDirty();
    React(2);
    std::vector<float> vScalars;
    for (CNode* pNode : Nodes(2))
    {
        vScalars.push_back(pNode->GetLocalSizeScalar());
    }
    pSize->m_fValue = 3.0f;
    pSize->MarkAsDirty();
    React(2);
    pSize->m_fValue = 2.0f;
    pSize->MarkAsDirty();
    React(2);
    for (size_t n = 0; n < vScalars.size(); ++n)
    {
        EXPECT_EQ(Nodes(2)[n]->GetLocalSizeScalar(), vScalars[n]);
    }
    EXPECT_NE(vScalars.front(), vScalars.back());

    pGenerator->m_pSink->m_fValue = 0.25f;
    pGenerator->m_pSink->MarkAsDirty();
    React(2);
    for (CNode* pNode : Nodes(2))
    {
        EXPECT_FLOAT_EQ(pNode->GetSink(), 0.25f);
    }
}

TEST_F(GeneratorEdits, SizeScalarEditsOfPlacedNodesWaitForPlacement)
{
    std::vector<float> vScalars;
    for (CNode* pNode : Nodes(2))
    {
        vScalars.push_back(pNode->GetLocalSizeScalar());
    }
    Generator(2)->m_pSizeScalar->m_fValue = 2.0f;
    Generator(2)->m_pSizeScalar->MarkAsDirty();
    React(2);
    for (size_t n = 0; n < vScalars.size(); ++n)
    {
        EXPECT_EQ(Nodes(2)[n]->GetLocalSizeScalar(), vScalars[n]);
    }
    EXPECT_TRUE(AnyNode(1, ChildrenDirty));
}

TEST_F(GeneratorEdits, MaskEditsNotifyTheParentGeneratorsNodes)
{
    auto notices = [&](size_t level)
    {
        std::vector<int> vNotices;
        for (CNode* pNode : Nodes(level))
        {
            vNotices.push_back(static_cast<CGenTestNode*>(pNode)->m_nMaskNotices);
        }
        return vNotices;
    };
    ZizProperty* pMask = Generator(2)->m_pMasks->AddPropertyGroup();
    ASSERT_NE(pMask, nullptr);
    React(2);
    EXPECT_EQ(notices(1), std::vector<int>(Nodes(1).size(), 1));
    EXPECT_EQ(notices(2), std::vector<int>(Nodes(2).size(), 0));
    EXPECT_EQ(notices(3), std::vector<int>(Nodes(3).size(), 0));
    EXPECT_TRUE(AnyNode(1, ChildrenDirty));
    // A change of one mask of the list notifies as well.
    pMask->SetAsInt(4);
    React(2);
    EXPECT_EQ(notices(1), std::vector<int>(Nodes(1).size(), 2));
    // Other edits do not.
    Curve(2, "Test:Length")->m_fValue = 11.0f;
    Curve(2, "Test:Length")->MarkAsDirty();
    React(2);
    EXPECT_EQ(notices(1), std::vector<int>(Nodes(1).size(), 2));
}
