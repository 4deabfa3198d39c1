#include "generators/root/CCageNode.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"

#include <opensubdiv/far/error.h>
#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>
#include <opensubdiv/far/topologyRefinerFactory.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace
{

using namespace OpenSubdiv;

constexpr int c_nRadial = 8;

// The faces a subdivision cage would gather, welded by position into one quad mesh.
struct SCageMesh
{
    std::vector<ZizVec3> m_vPositions;
    std::vector<int> m_vIndices;

    void Add(const std::vector<SFace>& vFaces)
    {
        for (const SFace& sFace : vFaces)
        {
            if (!sFace.m_bActive)
                continue;
            for (const float* p : sFace.m_aafCorners)
                m_vIndices.push_back(Weld(ZizVec3(p[0], p[1], p[2])));
        }
    }
    int Weld(const ZizVec3& p)
    {
        for (size_t i = 0; i < m_vPositions.size(); ++i)
            if (m_vPositions[i].DistanceTo(p) < 1e-4f)
                return static_cast<int>(i);
        m_vPositions.push_back(p);
        return static_cast<int>(m_vPositions.size()) - 1;
    }
};

std::vector<std::string> g_vOsdErrors;

void CollectOsdError(Far::ErrorType, const char* szMessage)
{
    g_vOsdErrors.emplace_back(szMessage);
}

// Catmull-Clark refinement of the mesh by an outside library: no errors or warnings, a manifold
// base mesh, every face split into 4^level and finite refined positions.
void ExpectRefinesCleanly(const SCageMesh& m, int nLevel)
{
    g_vOsdErrors.clear();
    Far::SetErrorCallback(CollectOsdError);
    Far::SetWarningCallback([](const char* szMessage) { g_vOsdErrors.emplace_back(szMessage); });
    const int nFaces = static_cast<int>(m.m_vIndices.size() / 4);
    std::vector<int> vCounts(static_cast<size_t>(nFaces), 4);
    Far::TopologyDescriptor sDescriptor;
    sDescriptor.numVertices = static_cast<int>(m.m_vPositions.size());
    sDescriptor.numFaces = nFaces;
    sDescriptor.numVertsPerFace = vCounts.data();
    sDescriptor.vertIndicesPerFace = m.m_vIndices.data();
    Sdc::Options sOptions;
    sOptions.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_ONLY);
    using TFactory = Far::TopologyRefinerFactory<Far::TopologyDescriptor>;
    std::unique_ptr<Far::TopologyRefiner> pRefiner(
        TFactory::Create(sDescriptor, TFactory::Options(Sdc::SCHEME_CATMARK, sOptions)));
    ASSERT_TRUE(pRefiner);
    const Far::TopologyLevel& cBase = pRefiner->GetLevel(0);
    for (int e = 0; e < cBase.GetNumEdges(); ++e)
        EXPECT_FALSE(cBase.IsEdgeNonManifold(e)) << e;
    for (int v = 0; v < cBase.GetNumVertices(); ++v)
        EXPECT_FALSE(cBase.IsVertexNonManifold(v)) << v;
    pRefiner->RefineUniform(Far::TopologyRefiner::UniformOptions(nLevel));
    EXPECT_EQ(pRefiner->GetLevel(nLevel).GetNumFaces(), nFaces << (2 * nLevel));

    struct SVertex
    {
        float p[3];
        void Clear() { p[0] = p[1] = p[2] = 0.0f; }
        void AddWithWeight(const SVertex& o, float w)
        {
            for (int k = 0; k < 3; ++k)
                p[k] += o.p[k] * w;
        }
    };
    std::vector<SVertex> vVertices(static_cast<size_t>(pRefiner->GetNumVerticesTotal()));
    for (size_t i = 0; i < m.m_vPositions.size(); ++i)
        vVertices[i] = {{m.m_vPositions[i].x, m.m_vPositions[i].y, m.m_vPositions[i].z}};
    Far::PrimvarRefiner cPrimvars(*pRefiner);
    SVertex* pSource = vVertices.data();
    for (int l = 1; l <= nLevel; ++l)
    {
        SVertex* pDestination = pSource + pRefiner->GetLevel(l - 1).GetNumVertices();
        cPrimvars.Interpolate(l, pSource, pDestination);
        pSource = pDestination;
    }
    for (const SVertex& v : vVertices)
        EXPECT_TRUE(std::isfinite(v.p[0]) && std::isfinite(v.p[1]) && std::isfinite(v.p[2]));
    EXPECT_TRUE(g_vOsdErrors.empty()) << (g_vOsdErrors.empty() ? "" : g_vOsdErrors.front());
}

// A subdivision branch of nine rings of eight vertices and a seam copy, under a root with a cage.
struct SSubDFaces : SBranchSpineFixture
{
    SSubDFaces()
    {
        m_cRoot.m_pCage = &m_cCage;
        m_cRoot.AddChild(&m_cNode, true);
        m_cNode.m_pSubDData = new CBranchNode::SSubDData;
        m_cNode.m_bSubDiv = true;
        SetInt("Skin:Type", 2);
        std::vector<ZizVec3> vSpine;
        for (int r = 0; r < 9; ++r)
            vSpine.emplace_back(0.0f, 0.0f, static_cast<float>(r));
        LaySpine(vSpine);
        CSkin& K = m_cNode.m_sLod.m_cSkin;
        K.SetNumVertices(9 * (c_nRadial + 1));
        for (int r = 0; r < 9; ++r)
        {
            CSpineVertex& s = m_cNode.m_sLod.m_vSpineSamples[static_cast<size_t>(r)];
            s.m_uiRingStart = static_cast<uint32_t>(r * (c_nRadial + 1));
            s.m_nRingVertices = c_nRadial + 1;
            s.SetRadius(1.0f);
            for (int j = 0; j <= c_nRadial; ++j)
            {
                const uint32_t i = s.m_uiRingStart + static_cast<uint32_t>(j);
                CSkinVertex::SetDefaultValues(&K.m_pVertices[i]);
                CSkinVertexExtra::SetDefaultValues(&K.m_pVertexExtras[i]);
                K.m_pVertices[i].m_vecPosition = Around(j, static_cast<float>(r), 1.0f);
                K.m_pVertices[i].m_vecTexCoord = ZizVec2(static_cast<float>(j) / c_nRadial, static_cast<float>(r));
            }
        }
        m_cNode.ComputeBranchQuads(m_cNode.m_sLod);
    }
    ~SSubDFaces() override { m_cRoot.RemoveChild(&m_cNode, true); }

    static ZizVec3 Around(int j, float z, float r)
    {
        const float a = 6.2831855f * static_cast<float>(j) / static_cast<float>(c_nRadial);
        return ZizVec3(r * std::cos(a), r * std::sin(a), z);
    }
    // The loop of the hole in the parent: a wider ring one unit below the branch.
    void TakeLoop()
    {
        for (int j = 0; j < c_nRadial; ++j)
        {
            CSubDivVertex v;
            v.m_vecPosition = Around(j, -1.0f, 2.0f);
            m_cNode.m_pSubDData->m_vTakenVertices.push_back(v);
            m_cNode.m_pSubDData->m_vTakenV.push_back(-1.0f);
        }
    }
    const std::vector<SFace>& Faces() const { return m_cNode.m_pSubDData->m_vFaces; }
    static ZizVec3 Corner(const SFace& f, int k)
    {
        return ZizVec3(f.m_aafCorners[k][0], f.m_aafCorners[k][1], f.m_aafCorners[k][2]);
    }

    CCageNode m_cCage;
    CBranchTestRoot m_cRoot;
};

} // namespace

TEST_F(SSubDFaces, EightTakenVerticesAndSixtyFourQuadsGiveSeventyTwoFaces)
{
    TakeLoop();
    SetFloat("Skin:Subdivision:Relax scale", 0.0f);
    m_cNode.BuildSubDFaces();
    ASSERT_EQ(Faces().size(), 72u);
    ASSERT_EQ(m_cNode.m_pSubDData->m_vQuads.size(), 72u);
    for (size_t i = 0; i < Faces().size(); ++i)
    {
        EXPECT_EQ(Faces()[i].m_pOwner, &m_cNode);
        EXPECT_TRUE(Faces()[i].m_bActive);
        EXPECT_EQ(Faces()[i].m_bTakeable, i >= 8) << i;
    }
    // Bridge face k joins the first ring's vertices k + 1 and k to the taken vertices k and k + 1.
    for (int k = 0; k < c_nRadial; ++k)
    {
        const int k1 = (k + 1) % c_nRadial;
        const SFace& B = Faces()[static_cast<size_t>(k)];
        EXPECT_NEAR(Corner(B, 0).DistanceTo(Around(k1, 0.0f, 1.0f)), 0.0f, 1e-5f) << k;
        EXPECT_NEAR(Corner(B, 1).DistanceTo(Around(k, 0.0f, 1.0f)), 0.0f, 1e-5f) << k;
        EXPECT_EQ(Corner(B, 2), m_cNode.m_pSubDData->m_vTakenVertices[static_cast<size_t>(k)].m_vecPosition) << k;
        EXPECT_EQ(Corner(B, 3), m_cNode.m_pSubDData->m_vTakenVertices[static_cast<size_t>(k1)].m_vecPosition) << k;
        EXPECT_EQ(B.m_aafCorners[2][17], -1.0f) << "taken V";
    }
    // The taken vertices follow the skin's in the vertex list.
    EXPECT_EQ(m_cNode.m_pSubDData->m_vVertices.size(), 9u * (c_nRadial + 1) + c_nRadial);
    // Registered with the cage.
    ASSERT_EQ(m_cCage.m_vNodeData.size(), 1u);
    EXPECT_EQ(m_cCage.m_vNodeData[0].m_pNode, &m_cNode);
    EXPECT_EQ(m_cNode.GetFaces(), &m_cNode.m_pSubDData->m_vFaces);
    EXPECT_NE(m_cNode.GetSubDivSkin(0), nullptr);
    EXPECT_EQ(m_cNode.GetSubDivSkin(1), nullptr);

    // The bridge and the tube make one manifold mesh with two open ends.
    SCageMesh sMesh;
    sMesh.Add(Faces());
    EXPECT_EQ(sMesh.m_vPositions.size(), 9u * c_nRadial + c_nRadial);
    ExpectRefinesCleanly(sMesh, 2);
}

TEST_F(SSubDFaces, LosersAndTrunksBuildNoBridgesAndTrunkWeightsVanishAtTheBase)
{
    struct SCase
    {
        const char* m_szName;
        bool m_bTaken;
        bool m_bLoser;
        size_t m_nFaces;
        size_t m_nContributors;
    };
    for (const SCase& c :
         {SCase{"trunk", false, false, 64, 1}, SCase{"loser", true, true, 64, 0}, SCase{"child", true, false, 72, 1}})
    {
        m_cCage.m_vNodeData.clear();
        m_cNode.m_pSubDData->m_vTakenVertices.clear();
        m_cNode.m_pSubDData->m_vTakenV.clear();
        if (c.m_bTaken)
            TakeLoop();
        m_cNode.m_pSubDData->m_bLoser = c.m_bLoser;
        SetFloat("Skin:Subdivision:Relax scale", 1.0f);
        FlatProfile("Skin:Subdivision:Relax scale", 1.0f);
        m_cNode.BuildSubDFaces();
        EXPECT_EQ(Faces().size(), c.m_nFaces) << c.m_szName;
        EXPECT_EQ(m_cCage.m_vNodeData.size(), c.m_nContributors) << c.m_szName;
        EXPECT_EQ(m_cNode.IsSubDivLoser(), c.m_bLoser) << c.m_szName;
        // Relax weight c × r × f with f = radius, or √percent × radius on a trunk.
        const std::vector<CSubDivVertex>& vVertices = m_cNode.m_pSubDData->m_vVertices;
        for (int r = 0; r < 9; ++r)
        {
            const float p = static_cast<float>(r) / 8.0f;
            const float fExpected = c.m_bTaken ? 1.0f : std::sqrt(p);
            EXPECT_NEAR(vVertices[static_cast<size_t>(r * (c_nRadial + 1))].m_fRelaxWeight, fExpected, 1e-5f)
                << c.m_szName << " ring " << r;
        }
    }
}

TEST_F(SSubDFaces, SeamRelaxationMovesTheFirstRingBetweenTheHoleAndTheSecondRing)
{
    for (const float fScale : {0.0f, 1.0f})
    {
        m_cNode.m_pSubDData->m_vTakenVertices.clear();
        m_cNode.m_pSubDData->m_vTakenV.clear();
        TakeLoop();
        SetFloat("Skin:Subdivision:Relax scale", fScale);
        FlatProfile("Skin:Subdivision:Relax scale", 1.0f);
        m_cNode.BuildSubDFaces();
        ASSERT_EQ(Faces().size(), 72u);
        for (int k = 0; k < c_nRadial; ++k)
        {
            const SFace& B = Faces()[static_cast<size_t>(k)];
            const SFace& O = Faces()[static_cast<size_t>(c_nRadial + k)];
            // The bridge's seam corner and the own face's first-ring corner are one point and move as one.
            const ZizVec3 vecOffset(B.m_aafCorners[1][12], B.m_aafCorners[1][13], B.m_aafCorners[1][14]);
            const ZizVec3 vecOwnOffset(O.m_aafCorners[2][12], O.m_aafCorners[2][13], O.m_aafCorners[2][14]);
            const ZizVec3 P = Corner(B, 1) + vecOffset;
            EXPECT_NEAR(P.DistanceTo(Corner(O, 2) + vecOwnOffset), 0.0f, 1e-5f) << k;
            EXPECT_EQ(B.m_aafCorners[1][17], O.m_aafCorners[2][17]) << k;
            const ZizVec3 Q =
                Corner(B, 0) + ZizVec3(B.m_aafCorners[0][12], B.m_aafCorners[0][13], B.m_aafCorners[0][14]);
            EXPECT_NEAR(Q.DistanceTo(Corner(O, 3) +
                                     ZizVec3(O.m_aafCorners[3][12], O.m_aafCorners[3][13], O.m_aafCorners[3][14])),
                        0.0f, 1e-5f)
                << k;
            if (fScale == 0.0f)
            {
                EXPECT_EQ(vecOffset, ZizVec3(0.0f, 0.0f, 0.0f)) << k;
                EXPECT_EQ(B.m_aafCorners[1][17], 0.0f) << "the first ring keeps its V";
            }
            else
            {
                // Half way up from the hole (z = -1) to the second ring (z = 1), and out between their radii.
                EXPECT_NEAR(P.z, 0.0f, 1e-5f) << k;
                EXPECT_GT(std::hypot(P.x, P.y), 1.0f) << k;
                EXPECT_LT(std::hypot(P.x, P.y), 2.0f) << k;
                // V re-spread between the hole's -1 and the first ring's 0 by where the corner went.
                EXPECT_GT(B.m_aafCorners[1][17], -1.0f) << k;
                EXPECT_LT(B.m_aafCorners[1][17], 0.0f) << k;
            }
        }
    }
}

TEST_F(SSubDFaces, WithoutACageTheBranchHasNoDataAndNoFaces)
{
    m_cRoot.m_pCage = nullptr;
    TakeLoop();
    m_cNode.BuildSubDFaces();
    EXPECT_TRUE(Faces().empty());
    EXPECT_TRUE(m_cNode.m_pSubDData->m_vVertices.empty());
    EXPECT_EQ(m_cNode.m_sLod.m_cSkin.m_uiNumVertices, 0u);
    EXPECT_TRUE(m_cCage.m_vNodeData.empty());
}

// A subdivision trunk with one subdivision child: the child cuts its patch out of the trunk and
// bridges to the hole, and the two together refine as one mesh.
TEST(SubDivPlant, ATrunkAndItsChildHandTheCageOneManifoldMesh)
{
    CBranchTestPlant cPlant(2);
    CCageNode cCage;
    static_cast<CBranchTestRoot*>(cPlant.m_pRoot)->m_pCage = &cCage;
    cPlant.StraightTrunk(10.0f, 11);
    for (int nLevel = 1; nLevel <= 2; ++nLevel)
    {
        cPlant.Set(nLevel, "Skin:Type", 2.0f);
        cPlant.Set(nLevel, "Segments:Radial:Absolute", 8.0f);
    }
    cPlant.Set(1, "Skin:Radius:Absolute", 1.0f);
    for (int nLevel = 1; nLevel <= 2; ++nLevel)
        cPlant.Set(nLevel, "Skin:Radius:+ % of parent", 0.0f);
    // Round tubes to the tip: a tip closed to a point would give the cage collapsed quads.
    for (int nLevel = 1; nLevel <= 2; ++nLevel)
    {
        auto* pRadius = static_cast<CSplineProperty*>(cPlant.Generator(nLevel)->GetProperty("Skin:Radius:Absolute"));
        pRadius->AllocateProfileSpline();
        ZizBezierSpline* pCurve = pRadius->GetProfileSpline();
        pCurve->Reset();
        pCurve->AddControlPoint(ZizVec2(0.0f, 1.0f), ZizVec2(1.0f, 0.0f), 0.3f);
        pCurve->AddControlPoint(ZizVec2(1.0f, 1.0f), ZizVec2(1.0f, 0.0f), 0.3f);
    }
    cPlant.Set(2, "Skin:Subdivision:Upper spread", 0.0f);
    cPlant.Set(2, "Skin:Subdivision:Lower spread", 0.0f);
    cPlant.Set(2, "Generation:Frequency", 1.0f);
    cPlant.Set(2, "Spine:Length:Absolute", 4.0f);
    cPlant.Set(2, "Spine:Length:+ % of parent", 0.0f);
    cPlant.Set(2, "Skin:Radius:Absolute", 0.3f);
    cPlant.Set(2, "Spine:Orientation:Start angle", 90.0f);
    // Subdivision nodes are placed by the ordinary compute and computed by the subdivision stage:
    // a level's frames, then their skins, then the next level.
    auto ComputeSubDLevel = [&cPlant](int nLevel)
    {
        cPlant.ComputeLevel(nLevel);
        for (CBranchNode* pNode : cPlant.Nodes(nLevel))
        {
            pNode->ComputeFrameOnly();
            pNode->ComputeSkin();
            pNode->ComputeCubicSpine();
            pNode->BuildSubDFaces();
        }
    };
    ComputeSubDLevel(1);
    ASSERT_EQ(cPlant.Nodes(1).size(), 1u);
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    ASSERT_TRUE(pTrunk->m_bSubDiv);
    ASSERT_FALSE(pTrunk->m_pSubDData->m_vFaces.empty());
    EXPECT_TRUE(pTrunk->m_pSubDData->m_vTakenVertices.empty());
    ComputeSubDLevel(2);
    ASSERT_EQ(cPlant.Nodes(2).size(), 1u);
    CBranchNode* pChild = cPlant.Nodes(2)[0];
    ASSERT_FALSE(pChild->IsSubDivLoser());
    ASSERT_FALSE(pChild->m_pSubDData->m_vTakenQuads.empty());
    const size_t n = pChild->m_pSubDData->m_vTakenVertices.size();
    ASSERT_GT(pChild->m_pSubDData->m_vFaces.size(), 2 * n);
    for (size_t k = 0; k < n; ++k)
        EXPECT_FALSE(pChild->m_pSubDData->m_vFaces[k].m_bTakeable) << k;
    for (const CBranchNode* pNode : {pTrunk, pChild})
        EXPECT_TRUE(std::any_of(cCage.m_vNodeData.begin(), cCage.m_vNodeData.end(),
                                [pNode](const CCageNode::SNodeData& d) { return d.m_pNode == pNode; }));

    SCageMesh sMesh, sTrunkOnly, sChildOnly;
    sMesh.Add(pTrunk->m_pSubDData->m_vFaces);
    sMesh.Add(pChild->m_pSubDData->m_vFaces);
    sTrunkOnly.Add(pTrunk->m_pSubDData->m_vFaces);
    sChildOnly.Add(pChild->m_pSubDData->m_vFaces);
    // The child's bridges end exactly on the rim of the hole it cut.
    EXPECT_EQ(sMesh.m_vPositions.size(), sTrunkOnly.m_vPositions.size() + sChildOnly.m_vPositions.size() - n);
    ExpectRefinesCleanly(sMesh, 2);

    // Given back, the trunk's faces are whole again.
    std::vector<int> vTaken = pChild->m_pSubDData->m_vTakenQuads;
    pTrunk->GiveBackQuads(vTaken);
    for (const SFace& sFace : pTrunk->m_pSubDData->m_vFaces)
        EXPECT_TRUE(sFace.m_bActive);
}

TEST_F(SSubDFaces, OnlyTheVfxWindModeKeepsWindValuesAndStaysQuiet)
{
    struct SCase
    {
        Verdelune::EWindMode m_eMode;
        float m_fOwnWind;    // wind value of an own face's corner
        float m_fBridgeWind; // first wind value of a bridge's taken corner
        bool m_bMessage;
    };
    // Legacy modes keep whole thousands: 1234.5 becomes 1.234, on own faces and taken corners alike.
    for (const SCase& c :
         {SCase{Verdelune::VFX, 1234.5f, 1234.5f, false}, SCase{Verdelune::SDK, 1234.5f, 1234.5f, true},
          SCase{Verdelune::LEGACY_BEST, 1.234f, 1.234f, true}})
    {
        const CComputeWindMode cMode(c.m_eMode);
        m_cNode.m_pSubDData->m_vTakenVertices.clear();
        m_cNode.m_pSubDData->m_vTakenV.clear();
        TakeLoop();
        for (CSubDivVertex& v : m_cNode.m_pSubDData->m_vTakenVertices)
            v.m_afWind[0] = 1234.5f;
        CSkin& K = m_cNode.m_sLod.m_cSkin;
        for (uint32_t i = 0; i < K.m_uiNumVertices; ++i)
            K.m_pVertices[i].m_sBranchWindData.m_afData[2] = 1234.5f;
        m_cGenerator.GetReporter()->Clear();
        m_cNode.BuildSubDFaces();
        ASSERT_EQ(Faces().size(), 72u);
        EXPECT_NEAR(Faces()[c_nRadial].m_aafCorners[0][18], c.m_fOwnWind, 1e-6f) << c.m_eMode;
        EXPECT_NEAR(Faces()[0].m_aafCorners[2][18], c.m_fBridgeWind, 1e-6f) << c.m_eMode;
        EXPECT_EQ(FirstNodeMessage() == "Current wind mode unsupported", c.m_bMessage) << c.m_eMode;
    }
}
