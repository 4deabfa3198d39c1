#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/generators/zone/ZoneTestPlant.h"
#include "tests/support/GeneratorSlices.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <memory>

namespace
{

using Z = CZoneNode;

void SetCurve(CGenerator& cGenerator, const std::string& strName, float fValue)
{
    auto* pCurve = dynamic_cast<CSplineProperty*>(cGenerator.GetProperty(strName));
    ASSERT_NE(pCurve, nullptr) << strName;
    pCurve->m_fValue = fValue;
    pCurve->m_fVariance = 0.0f;
}

void PinSeeds(CGenerator& cGenerator, int nLevel)
{
    int nNext = 1000 * nLevel + 100;
    for (SSeedEntry& sSeed : cGenerator.m_vSeeds)
        if (sSeed.m_pProperty)
            sSeed.m_pProperty->SetAsInt(nNext++);
    if (cGenerator.m_pGenerationSeed)
        cGenerator.m_pGenerationSeed->SetAsInt(1000 * nLevel + 17);
}

// Root, a zone generator and a branch generator on the zones, computed through the generators.
struct SZonePlant
{
    SZonePlant()
    {
        TestSysApp::Get();
        m_cModel.Clear(true, false);
        m_vGenerators.push_back(new CGenerator(&m_cModel, &m_cRootTemplate));
        m_pRoot = m_cRootTemplate.Clone();
        m_pRoot->SetGenerator(m_vGenerators[0]);
        m_vGenerators[0]->AddNode(m_pRoot);
        m_vGenerators[0]->ComputeNodeValues(m_pRoot, false, true);
        for (const char* szType : {"Zone", "Branch"})
        {
            auto* pGenerator = new CGenerator(&m_cModel, m_cModel.GetNodeTemplate(szType));
            pGenerator->SetLevel(static_cast<int>(m_vGenerators.size()));
            PinSeeds(*pGenerator, pGenerator->GetLevel());
            m_vLinks.push_back(std::make_unique<CLink>(&m_cModel));
            m_vLinks.back()->SetSourceGenerator(m_vGenerators.back());
            m_vLinks.back()->SetTargetGenerator(pGenerator);
            m_cModel.m_vLinks.push_back(m_vLinks.back().get());
            m_vGenerators.push_back(pGenerator);
        }
        m_cModel.m_vGenerators = m_vGenerators;
        m_cModel.m_vActiveGenerators = m_vGenerators;
        m_cModel.m_pStartNode = m_pRoot;
    }
    ~SZonePlant()
    {
        m_cModel.m_vLinks.clear();
        m_cModel.m_vGenerators.clear();
        m_cModel.m_vActiveGenerators.clear();
        m_cModel.m_pStartNode = nullptr;
        for (CGenerator* pGenerator : m_vGenerators)
        {
            pGenerator->DeleteGeneratedNodesFast();
            delete pGenerator;
        }
    }
    void Compute()
    {
        for (size_t nLevel = 1; nLevel < m_vGenerators.size(); ++nLevel)
        {
            for (CGenerator* pGenerator : m_vGenerators)
                pGenerator->PrepareForParallelWork();
            for (CNode* pParent : m_vGenerators[nLevel - 1]->GetGeneratedNodes())
                if (pParent)
                    pParent->ComputeChildren(0);
            ComputeAllSlices(m_vGenerators[nLevel]);
        }
    }
    template <class T> std::vector<T*> Nodes(size_t nLevel) const
    {
        std::vector<T*> v;
        for (CNode* pNode : m_vGenerators[nLevel]->GetGeneratedNodes())
            if (pNode)
                v.push_back(static_cast<T*>(pNode));
        return v;
    }

    CTreeModel m_cModel;
    CBranchTestRoot m_cRootTemplate;
    std::vector<CGenerator*> m_vGenerators;
    std::vector<std::unique_ptr<CLink>> m_vLinks;
    CNode* m_pRoot = nullptr;
};

} // namespace

TEST(CZoneNodePlantTest, BranchesOfAComputedPlantStartOnTheirZonesDisk)
{
    SZonePlant s;
    SetCurve(*s.m_vGenerators[1], "Placement:Radius", 3.0f);
    SetCurve(*s.m_vGenerators[1], "Placement:Max distance", 4.0f);
    SetCurve(*s.m_vGenerators[2], "Generation:Frequency", 12.0f);
    SetCurve(*s.m_vGenerators[2], "Spine:Length:Absolute", 2.0f);
    s.Compute();
    const std::vector<Z*> vZones = s.Nodes<Z>(1);
    ASSERT_FALSE(vZones.empty());
    const std::vector<CBranchNode*> vBranches = s.Nodes<CBranchNode>(2);
    ASSERT_FALSE(vBranches.empty());
    for (const Z* pZone : vZones)
    {
        EXPECT_TRUE(pZone->m_uiFlags.m_bValidPosition);
        EXPECT_FLOAT_EQ(pZone->m_fRadius, 3.0f);
    }
    int nChecked = 0;
    for (const CBranchNode* pBranch : vBranches)
    {
        const auto* pZone = dynamic_cast<const Z*>(pBranch->GetNodeParent());
        ASSERT_NE(pZone, nullptr);
        if (!pBranch->m_uiFlags.m_bValidPosition)
            continue;
        const ZizVec3 d = pBranch->m_vecStartPos - pZone->m_vecCenter;
        EXPECT_NEAR(d.Dot(pZone->m_matStart.GetAxis(2)), 0.0f, 1e-4f);
        EXPECT_LE(d.Length(), pZone->m_fRadius + 1e-4f);
        ++nChecked;
    }
    EXPECT_GT(nChecked, 0);
}

TEST(CZoneNodePlantTest, BranchesOfAComputedPlantStartOnTheZoneMeshTheGeneratorChose)
{
    // The weight of a mesh group is a curve, which the host creates.
    TestSysApp::Get().m_fnCreateCustomProperty = [](ZizDataType eType, ZizPropertyContainer* pContainer,
                                                    const std::string& strName, bool) -> ZizProperty*
    {
        auto* pGenerator = dynamic_cast<CGenerator*>(pContainer);
        return eType == ZIZ_CUSTOM_CURVE && pGenerator ? pGenerator->CreateSplineProperty(strName) : nullptr;
    };
    SZonePlant s;
    CAssets& cAssets = *s.m_cModel.GetAssets();
    cAssets.MakeNewMesh("square", 77);
    SMeshInfo::SLod& sLod = cAssets.GetMesh(77)->m_vLods[0];
    for (const SMeshCorner& sCorner : TwoTriangles())
    {
        SMeshAssetVertex v;
        v.m_vecPosition = sCorner.m_vecPosition;
        v.m_vecNormal = sCorner.m_vecNormal;
        sLod.m_vIndices.push_back(static_cast<uint32_t>(sLod.m_vVertices.size()));
        sLod.m_vVertices.push_back(v);
    }
    sLod.m_fOrigScale = 2.0f;
    CGenerator& cZones = *s.m_vGenerators[1];
    Z::SetGeneratorToUseMesh(77, cZones.GetDerivedProperties());
    cZones.GetProperty("Meshes:Place at origin")->SetAsBool(false);
    SetCurve(*s.m_vGenerators[2], "Generation:Frequency", 12.0f);
    SetCurve(*s.m_vGenerators[2], "Spine:Length:Absolute", 2.0f);
    s.Compute();
    TestSysApp::Get().m_fnCreateCustomProperty = nullptr;
    const std::vector<Z*> vZones = s.Nodes<Z>(1);
    ASSERT_FALSE(vZones.empty());
    for (const Z* pZone : vZones)
    {
        EXPECT_TRUE(pZone->m_bUseMesh);
        EXPECT_EQ(pZone->GetMeshId(), 77);
        ASSERT_EQ(pZone->m_vWeightedTriangles.size(), 2u);
        EXPECT_FLOAT_EQ(pZone->m_fArea, 4.0f);
    }
    int nChecked = 0;
    for (const CBranchNode* pBranch : s.Nodes<CBranchNode>(2))
    {
        const auto* pZone = static_cast<const Z*>(pBranch->GetNodeParent());
        if (!pBranch->m_uiFlags.m_bValidPosition)
            continue;
        // The zone's frame turns the square about z: its points keep z = 0 and stay within its diagonal.
        const ZizVec3 d = pBranch->m_vecStartPos - pZone->m_vecCenter;
        EXPECT_NEAR(d.z, 0.0f, 1e-4f);
        EXPECT_LE(d.Length(), 2.0f * std::sqrt(2.0f) + 1e-4f);
        ++nChecked;
    }
    EXPECT_GT(nChecked, 0);
}
