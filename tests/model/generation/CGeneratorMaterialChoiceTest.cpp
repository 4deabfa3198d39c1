#include "assets/CAssets.h"
#include "assets/SAssetMaterial.h"
#include "model/generation/CGenerator.h"
#include "tests/model/GeneratorTestKinds.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <gtest/gtest.h>

namespace
{

// A leaf-like kind with two material groups: record 0 leads, record 1 follows it when the
// kind keeps its groups in step. It records what the generator stores on it.
class CMaterialTestNode : public CGenTestNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    static void BuildRecords()
    {
        if (!m_vPropertyRecs.empty())
        {
            return;
        }
        m_vPropertyRecs.push_back(Bank("Leaves:Type", 0));
        m_vPropertyRecs.push_back(Bank("Leaves:Back", 1));
        SPropertyRec cTiled = Bank("Leaves:Tiles", 0);
        cTiled.m_bUvPatchChild = true;
        cTiled.m_nAltIndex = -1;
        m_vPropertyRecs.push_back(cTiled);
        m_vPropertyOrder = {0, 1, 2};
        m_vSeedNames = {"Random Seeds:Shape", "Random Seeds:Twist"};
        m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());
        RebuildPropertyRecIndices(m_vPropertyRecs, m_mapPropertyRecIndices);
    }

    CNode* Clone() const override { return new CMaterialTestNode(*this); }
    std::vector<CNode*> CloneMultiple(unsigned int count) override
    {
        std::vector<CNode*> vNodes;
        for (unsigned int i = 0; i < count; ++i)
        {
            vNodes.push_back(Clone());
        }
        return vNodes;
    }
    float GetSeasonPercent() const override { return m_fSeason; }
    bool ShouldGeneratorSyncMaterials() const override { return m_bSync; }
    void SetOffsetPropertyValue(unsigned int index, const ZizVariant& value) override
    {
        m_anStored[index] = value.AsInt();
    }
    void SetAltGeneratorValue(int, const ZizVariant& value) override { m_nAlt = value.AsInt(); }

    float m_fSeason = 0.5f;
    bool m_bSync = false;
    int m_anStored[3] = {-100, -100, -100};
    int m_nAlt = -100;

private:
    static SPropertyRec Bank(const char* name, int seed)
    {
        SPropertyRec record;
        record.m_strName = name;
        record.m_eType = ZIZ_INT;
        record.m_bMultiProperty = true;
        record.m_nSeedIndex = seed;
        record.m_bDirtiesSkin = true;
        return record;
    }
};

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CMaterialTestNode)

// A library with two materials whose season curves cross (Spring fades in, Autumn fades out
// over the season) and a material set holding both with equal weights.
class MaterialChoice : public ::testing::Test
{
protected:
    MaterialChoice() : m_cPlant(1, Template()), m_pGenerator(m_cPlant.m_vGenerators[1])
    {
        CAssets* pAssets = m_cPlant.m_cModel.GetAssets();
        m_nSpring = pAssets->m_vMaterials[pAssets->MakeNewMaterial("Spring", -1)].m_nID;
        m_nAutumn = pAssets->m_vMaterials[pAssets->MakeNewMaterial("Autumn", -1)].m_nID;
        m_nSet = pAssets->m_vMaterials[pAssets->MakeNewMaterial("Both", -1)].m_nID;
        pAssets->ComputeMapping();
        pAssets->GetMaterial(m_nSpring)->m_cSeasonCurve.SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
        pAssets->GetMaterial(m_nAutumn)->m_cSeasonCurve.SelectPreset(ZizBezierSpline::PRESET_LINEAR_DECAY);
        CAssets::SMaterial* pSet = pAssets->GetMaterial(m_nSet);
        pSet->m_bIsGroup = true;
        pSet->m_vMembers = {{m_nSpring, 1.0f}, {m_nAutumn, 1.0f}};
        // A group's weight is a curve, which the host creates.
        TestSysApp::Get().m_fnCreateCustomProperty = [](ZizDataType type, ZizPropertyContainer* container,
                                                        const std::string& name, bool) -> ZizProperty*
        {
            auto* pGenerator = dynamic_cast<CGenerator*>(container);
            if (pGenerator != nullptr && type == ZIZ_CUSTOM_UV_PATCH)
            {
                return pGenerator->CreateUvPatchProperty(name);
            }
            return type == ZIZ_CUSTOM_CURVE && pGenerator != nullptr ? pGenerator->CreateSplineProperty(name) : nullptr;
        };
        m_pGenerator->PrepareForParallelWork();
    }

    ~MaterialChoice() override
    {
        TestSysApp::Get().m_fnCreateCustomProperty = nullptr;
        for (CNode* pNode : m_vNodes)
        {
            delete pNode;
        }
    }

    static CMaterialTestNode* Template()
    {
        CMaterialTestNode::BuildRecords();
        static CMaterialTestNode s_cTemplate;
        return &s_cTemplate;
    }

    ZizMultiProperty* Bank(unsigned int index)
    {
        return static_cast<ZizMultiProperty*>(m_pGenerator->GetDerivedProperty(index));
    }

    // Replaces the bank's groups with (material, weight) rows.
    void SetRows(unsigned int index, const std::vector<std::pair<int, float>>& rows)
    {
        ZizMultiProperty* pBank = Bank(index);
        ASSERT_NE(pBank, nullptr);
        while (pBank->GetNumGroups() > 0)
        {
            pBank->RemovePropertyGroup(-1);
        }
        for (const auto& [nMaterial, fWeight] : rows)
        {
            ASSERT_NE(pBank->AddPropertyGroup(), nullptr);
            const std::vector<ZizProperty*>& vGroup = pBank->m_vGroups.back();
            ASSERT_GE(vGroup.size(), 2u);
            vGroup[0]->SetAsInt(nMaterial);
            static_cast<CSplineProperty*>(vGroup[1])->m_fValue = fWeight;
        }
    }

    CMaterialTestNode* Node(unsigned int seedId, float season)
    {
        auto* pNode = static_cast<CMaterialTestNode*>(m_pGenerator->CreateNodeFromTemplate());
        pNode->SetGenerator(m_pGenerator);
        pNode->m_uiSeedId = seedId;
        pNode->m_fSeason = season;
        m_vNodes.push_back(pNode);
        return pNode;
    }

    std::pair<int, int> SeasonPick(CNode* node, int index = 0)
    {
        int nMaterial = -100;
        int nSecond = -100;
        m_pGenerator->GetSeasonMaterialForNode(node, index, nMaterial, nSecond, true, nullptr);
        return {nMaterial, nSecond};
    }

    // A random source whose next draw is below (or above) the given value.
    static CRandom SourceDrawing(bool below, float value)
    {
        for (unsigned int i = 0; i + 1 < CRandom::c_uiTableSize; ++i)
        {
            if ((CRandom::m_pTable[i + 1] < value) == below)
            {
                CRandom cRandom;
                cRandom.m_uiIndex = i;
                return cRandom;
            }
        }
        return CRandom();
    }

    CGenTestModel m_cPlant;
    CGenerator* m_pGenerator;
    std::vector<CNode*> m_vNodes;
    int m_nSpring = 0;
    int m_nAutumn = 0;
    int m_nSet = 0;
};

} // namespace

TEST_F(MaterialChoice, SeasonCurvesDecideTheMemberOfASet)
{
    SetRows(0, {{m_nSet, 1.0f}});
    // At the season's ends one member's curve is 0, so every node gets the other one.
    for (unsigned int uiSeed = 0; uiSeed < 40; ++uiSeed)
    {
        EXPECT_EQ(SeasonPick(Node(uiSeed, 0.0f)).first, m_nAutumn) << uiSeed;
        EXPECT_EQ(SeasonPick(Node(uiSeed, 1.0f)).first, m_nSpring) << uiSeed;
    }
    // At a quarter of the season Spring weighs 0.25 of the total.
    int nSpring = 0;
    const int nNodes = 400;
    for (int i = 0; i < nNodes; ++i)
    {
        const int nMaterial = SeasonPick(Node(static_cast<unsigned int>(i), 0.25f)).first;
        ASSERT_TRUE(nMaterial == m_nSpring || nMaterial == m_nAutumn) << nMaterial;
        nSpring += nMaterial == m_nSpring ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(nSpring) / nNodes, 0.25, 0.08);
}

TEST_F(MaterialChoice, SeasonPickIsSeededByTheNodesPlaceAndTheSeedValue)
{
    SetRows(0, {{m_nSet, 1.0f}});
    const unsigned int uiSeedValue = 31 + 5; // the bench's value for the first seed of level 1
    ASSERT_EQ(m_pGenerator->m_vSeeds[0].m_pProperty->PeekAsInt(), static_cast<int>(uiSeedValue));
    CMaterialTestNode* pNode = Node(7, 0.5f);
    const unsigned int k = (uiSeedValue * pNode->GetCumulativeSeedId()) % 9999u;
    const int nExpected = CRandom::m_pTable[k + 1] <= 0.5f ? m_nSpring : m_nAutumn;
    EXPECT_EQ(SeasonPick(pNode).first, nExpected);
    EXPECT_EQ(pNode->m_acRandom[0].m_uiIndex, k + 1);
    EXPECT_EQ(SeasonPick(pNode).first, nExpected);

    std::vector<int> vBefore;
    for (unsigned int i = 0; i < 30; ++i)
    {
        vBefore.push_back(SeasonPick(Node(i, 0.5f)).first);
    }
    m_pGenerator->m_vSeeds[0].m_pProperty->SetAsInt(4321);
    m_pGenerator->PrepareForParallelWork();
    std::vector<int> vAfter;
    for (unsigned int i = 0; i < 30; ++i)
    {
        vAfter.push_back(SeasonPick(Node(i, 0.5f)).first);
    }
    EXPECT_NE(vBefore, vAfter);
}

TEST_F(MaterialChoice, SeasonPickWithoutAnyWeightGivesNoMaterial)
{
    struct SCase
    {
        const char* m_szName;
        std::vector<std::pair<int, float>> m_vRows;
        float m_fSeason;
        std::pair<int, int> m_cExpected;
    };
    const std::vector<SCase> vCases = {
        {"all weights 0", {{m_nSpring, 0.0f}, {m_nAutumn, 0.0f}}, 0.5f, {-9, -9}},
        {"season curve 0 for the only member", {{m_nSpring, 1.0f}}, 0.0f, {-9, -9}},
        {"a single None row", {{0, 1.0f}}, 0.5f, {0, 0}},
        {"a zero-weight row never wins", {{m_nAutumn, 0.0f}, {m_nSpring, 2.0f}}, 0.5f, {m_nSpring, 0}},
    };
    for (const SCase& cCase : vCases)
    {
        SetRows(0, cCase.m_vRows);
        for (unsigned int uiSeed = 0; uiSeed < 20; ++uiSeed)
        {
            const std::pair<int, int> cPick = SeasonPick(Node(uiSeed, cCase.m_fSeason));
            EXPECT_EQ(cPick.first, cCase.m_cExpected.first) << cCase.m_szName;
            if (cCase.m_cExpected.first <= 0)
            {
                EXPECT_EQ(cPick.second, cCase.m_cExpected.second) << cCase.m_szName;
            }
        }
    }
}

TEST_F(MaterialChoice, WeightedPickFollowsTheDrawAndMarksTheSkin)
{
    SetRows(0, {{m_nSpring, 1.0f}, {m_nAutumn, 3.0f}});
    const SPropertyRec& cRecord = m_pGenerator->GetDerivedPropertyRecs()[0];
    struct SCase
    {
        std::vector<std::pair<int, float>> m_vRows;
        bool m_bDrawBelowQuarter;
        int m_nExpected;
    };
    const std::vector<SCase> vCases = {
        {{{m_nSpring, 1.0f}, {m_nAutumn, 3.0f}}, true, m_nSpring},
        {{{m_nSpring, 1.0f}, {m_nAutumn, 3.0f}}, false, m_nAutumn},
        {{{m_nSpring, 0.0f}, {m_nAutumn, 0.0f}}, false, m_nSpring}, // no weight at all: the first row
        {{{m_nSpring, -5.0f}, {m_nAutumn, 1.0f}}, true, m_nAutumn}, // negative weight counts as 0
    };
    for (const SCase& cCase : vCases)
    {
        SetRows(0, cCase.m_vRows);
        CMaterialTestNode* pNode = Node(0, 0.5f);
        CRandom cRandom = SourceDrawing(cCase.m_bDrawBelowQuarter, 0.25f);
        const unsigned int uiStart = cRandom.m_uiIndex;
        pNode->m_uiFlags.m_bSkinDirty = false;
        m_pGenerator->ApplyMultiMaterial(pNode, 0, cRecord, Bank(0), &cRandom);
        EXPECT_EQ(pNode->m_anStored[0], cCase.m_nExpected);
        EXPECT_EQ(cRandom.m_uiIndex, uiStart + 1);
        EXPECT_TRUE(pNode->m_uiFlags.m_bSkinDirty);
    }

    // A plain property in place of a group stores 0.
    CMaterialTestNode* pNode = Node(0, 0.5f);
    CRandom cRandom;
    m_pGenerator->ApplyMultiMaterial(pNode, 0, cRecord, m_pGenerator->m_pGenerationSeed, &cRandom);
    EXPECT_EQ(pNode->m_anStored[0], 0);
}

TEST_F(MaterialChoice, FollowingGroupTakesTheLeadingGroupsRow)
{
    Template()->m_bSync = true;
    const std::vector<SPropertyRec>& vRecords = m_pGenerator->GetDerivedPropertyRecs();
    SetRows(0, {{m_nSpring, 1.0f}, {m_nAutumn, 0.0f}});
    SetRows(1, {{m_nSpring, 0.0f}, {m_nAutumn, 1.0f}});
    CMaterialTestNode* pNode = Node(3, 0.5f);
    CRandom cRandom;
    m_pGenerator->ApplyMultiMaterial(pNode, 0, vRecords[0], Bank(0), &cRandom);
    m_pGenerator->ApplyMultiMaterial(pNode, 1, vRecords[1], Bank(1), &cRandom);
    EXPECT_EQ(pNode->m_anStored[0], m_nSpring);
    EXPECT_EQ(pNode->m_anStored[1], m_nSpring); // row 0 of the follower despite its weight 0

    // A remembered row the follower does not have is ignored.
    SetRows(0, {{m_nSpring, 0.0f}, {m_nAutumn, 1.0f}});
    SetRows(1, {{m_nSpring, 1.0f}});
    m_pGenerator->ApplyMultiMaterial(pNode, 0, vRecords[0], Bank(0), &cRandom);
    m_pGenerator->ApplyMultiMaterial(pNode, 1, vRecords[1], Bank(1), &cRandom);
    EXPECT_EQ(pNode->m_anStored[0], m_nAutumn);
    EXPECT_EQ(pNode->m_anStored[1], m_nSpring);

    // Another node never reads the first node's row.
    SetRows(1, {{m_nSpring, 0.0f}, {m_nAutumn, 1.0f}});
    CMaterialTestNode* pOther = Node(4, 0.5f);
    SetRows(0, {{m_nSpring, 1.0f}, {m_nAutumn, 0.0f}});
    m_pGenerator->ApplyMultiMaterial(pNode, 0, vRecords[0], Bank(0), &cRandom);
    m_pGenerator->ApplyMultiMaterial(pOther, 1, vRecords[1], Bank(1), &cRandom);
    EXPECT_EQ(pOther->m_anStored[1], m_nAutumn);
    Template()->m_bSync = false;
}

TEST_F(MaterialChoice, BankPickDrawsLikeTheWeightedPickAndStoresNothing)
{
    SetRows(0, {{m_nSpring, 1.0f}, {m_nAutumn, 3.0f}});
    for (const bool bBelow : {true, false})
    {
        CMaterialTestNode* pNode = Node(0, 0.5f);
        CRandom cRandom = SourceDrawing(bBelow, 0.25f);
        const unsigned int uiStart = cRandom.m_uiIndex;
        unsigned int uiMaterial = 77;
        unsigned int uiGeometry = 88;
        m_pGenerator->GetMaterialFromBank(pNode, 0, cRandom, uiMaterial, uiGeometry);
        EXPECT_EQ(uiMaterial, unsigned(bBelow ? m_nSpring : m_nAutumn));
        EXPECT_EQ(uiGeometry, 88u) << "not a geometry group";
        EXPECT_EQ(cRandom.m_uiIndex, uiStart + 1);
        EXPECT_EQ(pNode->m_anStored[0], -100);
    }
    // Nothing to pick, or no group property at that index: the outputs stay as they were.
    SetRows(0, {});
    CRandom cRandom;
    unsigned int uiMaterial = 77;
    unsigned int uiGeometry = 88;
    m_pGenerator->GetMaterialFromBank(Node(0, 0.5f), 0, cRandom, uiMaterial, uiGeometry);
    m_pGenerator->GetMaterialFromBank(Node(0, 0.5f), -1, cRandom, uiMaterial, uiGeometry);
    EXPECT_EQ(uiMaterial, 77u);
    EXPECT_EQ(uiGeometry, 88u);
}

TEST_F(MaterialChoice, UvAwareListHoldsEveryMaterialAndAreaOfItsClass)
{
    CAssets* pAssets = m_cPlant.m_cModel.GetAssets();
    for (const char* szArea : {"a", "b", "c"})
        pAssets->GetMaterial(m_nSpring)->m_vUVAreas.push_back({szArea, {0, 0}, {1, 0}, {1, 1}, {0, 1}});
    SetRows(2, {{m_nSpring, 2.0f}, {m_nSet, 1.0f}, {m_nAutumn, 0.0f}, {m_nAutumn, 1.0f}});
    struct SRow
    {
        int nArea;
        CUvPatchProperty::ESetting eSetting;
    };
    const SRow aRows[] = {{-9, CUvPatchProperty::ANYWHERE},
                          {-10, CUvPatchProperty::ANYWHERE},
                          {-10, CUvPatchProperty::ANYWHERE},
                          {5, CUvPatchProperty::FIRST}};
    for (size_t i = 0; i < 4; ++i)
    {
        auto* pPatch = dynamic_cast<CUvPatchProperty*>(Bank(2)->m_vGroups[i][2]);
        ASSERT_NE(pPatch, nullptr);
        pPatch->SetAreaIndex(aRows[i].nArea);
        pPatch->SetVSetting(aRows[i].eSetting);
    }
    // At half the season each material's season curve stands at 0.5, so the first row weighs
    // 2 x 0.5 and each member of the set 1 x 0.5; the zero-weight row is skipped.
    std::vector<SUvAwareMaterial> vList;
    const float fTotal = m_pGenerator->GetAllMaterialsForProperty(2, Node(0, 0.5f), vList, false);
    EXPECT_FLOAT_EQ(fTotal, 1.0f + 0.5f + 0.5f) << "an area list counts its member once";
    const std::vector<std::tuple<unsigned, float, int>> vExpected = {{unsigned(m_nSpring), 1.0f, 0},
                                                                     {unsigned(m_nSpring), 1.0f, 1},
                                                                     {unsigned(m_nSpring), 1.0f, 2},
                                                                     {unsigned(m_nSpring), 0.5f, -10},
                                                                     {unsigned(m_nAutumn), 0.5f, -10}};
    ASSERT_EQ(vList.size(), vExpected.size());
    for (size_t i = 0; i < vList.size(); ++i)
    {
        EXPECT_EQ(vList[i].m_uiMaterialId, std::get<0>(vExpected[i])) << i;
        EXPECT_FLOAT_EQ(vList[i].m_fWeight, std::get<1>(vExpected[i])) << i;
        EXPECT_EQ(vList[i].m_nUvArea, std::get<2>(vExpected[i])) << i;
    }
    // The first-applied class holds the last row, whose area the material does not have.
    EXPECT_FLOAT_EQ(m_pGenerator->GetAllMaterialsForProperty(2, Node(0, 0.5f), vList, true), 0.5f);
    ASSERT_EQ(vList.size(), 1u);
    EXPECT_EQ(vList[0].m_nUvArea, -10);
    // A group property without UV patches lists nothing.
    EXPECT_FLOAT_EQ(m_pGenerator->GetAllMaterialsForProperty(0, Node(0, 0.5f), vList, false), 0.0f);
}
