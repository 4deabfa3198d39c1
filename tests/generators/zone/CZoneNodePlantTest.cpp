#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/generators/zone/ZoneTestPlant.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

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

// Root, a zone generator and a branch generator on the zones, computed through the generators.
struct SZonePlant : CBranchTestPlant
{
    SZonePlant() : CBranchTestPlant(std::vector<std::string>{"Zone", "Branch"}) {}
    template <class T> std::vector<T*> Nodes(size_t nLevel) const
    {
        std::vector<T*> v;
        for (CNode* pNode : m_vGenerators[nLevel]->GetGeneratedNodes())
            if (pNode)
                v.push_back(static_cast<T*>(pNode));
        return v;
    }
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
