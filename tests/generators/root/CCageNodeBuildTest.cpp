#include "generators/root/CCageNode.h"
#include "generators/root/CStartNode.h"
#include "model/CMessageReporter.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Subdivision_method_3/subdivision_methods_3.h>
#include <CGAL/Surface_mesh.h>

#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{

// A node whose geometry is a subdivision surface: it holds its faces and two subdivision skins.
class CFaceContributor : public CCageNode
{
public:
    bool IsSubDivNode() const override { return true; }
    std::vector<SFace>* GetFaces() override { return &m_vFaces; }
    CSkin* GetSubDivSkin(int nIndex) override { return nIndex == 0 || nIndex == 1 ? &m_acSkins[nIndex] : nullptr; }
    void FlagAsTroubleMaker() override { m_bTrouble = true; }
    bool IsTroubleMaker() const override { return m_bTrouble; }
    int GetBranchWindLevel() const override { return m_nWindLevel; }

    void AddQuad(const ZizVec3 (&avecCorners)[4], int nSkin = 0, float fWeight = 0.0f)
    {
        SFace sFace;
        sFace.m_pOwner = this;
        sFace.m_nSkinIndex = nSkin;
        for (int c = 0; c < 4; ++c)
        {
            float* p = sFace.m_aafCorners[c];
            p[0] = avecCorners[c].x;
            p[1] = avecCorners[c].y;
            p[2] = avecCorners[c].z;
            p[15] = fWeight;
        }
        m_vFaces.push_back(sFace);
    }

    std::vector<SFace> m_vFaces;
    CSkin m_acSkins[2];
    bool m_bTrouble = false;
    int m_nWindLevel = 4;
};

// Corner i of the cube with corners at +-1: bit 0 is x, bit 1 y, bit 2 z.
ZizVec3 CubeCorner(int i)
{
    return ZizVec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
}

// The six faces, counter-clockwise seen from outside.
constexpr int c_aanCubeFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                      {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};

void AddCubeFace(CFaceContributor& cNode, int nFace, bool bFlipped = false, float fWeight = 0.0f)
{
    ZizVec3 avec[4];
    for (int c = 0; c < 4; ++c)
        avec[c] = CubeCorner(c_aanCubeFaces[nFace][bFlipped ? 3 - c : c]);
    cNode.AddQuad(avec, 0, fWeight);
}

void AddCube(CFaceContributor& cNode, float fWeight = 0.0f)
{
    for (int f = 0; f < 6; ++f)
        AddCubeFace(cNode, f, false, fWeight);
}

struct SCageModel
{
    SCageModel(int nLevel, float fRelax)
    {
        TestSysApp::Get().TakeConsole();
        CGenerator* pRoot = m_cModel.GetStartGenerator();
        pRoot->GetDerivedProperties()[CStartNode::REC_SUBD_LEVEL]->SetAsInt(nLevel);
        static_cast<CSplineProperty*>(pRoot->GetDerivedProperties()[CStartNode::REC_SUBD_RELAX])->SetValue(fRelax);
        pRoot->GetReporter()->Clear();
    }
    CCageNode* Cage() const { return static_cast<CStartNode*>(m_cModel.m_pStartNode)->GetCageNode(); }
    void Build(std::initializer_list<CFaceContributor*> vNodes)
    {
        Cage()->DestroyCage();
        for (CFaceContributor* pNode : vNodes)
            Cage()->AppendContributingNode(pNode);
        Cage()->ComputeSubD();
    }
    std::set<int> Messages() const
    {
        CMessageReporter* pReporter = m_cModel.GetStartGenerator()->GetReporter();
        pReporter->ConsolidateMessages();
        std::set<int> setMessages;
        for (const CMessageReporter::SNewMessage& s : pReporter->GetMessages())
            setMessages.insert(s.m_eMessage);
        return setMessages;
    }
    CTreeModel m_cModel;
};

using Kernel = CGAL::Simple_cartesian<double>;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;

std::vector<ZizVec3> CgalCubeRefinedTwice()
{
    Mesh cMesh;
    std::vector<Mesh::Vertex_index> vVertices;
    for (int i = 0; i < 8; ++i)
    {
        const ZizVec3 v = CubeCorner(i);
        vVertices.push_back(cMesh.add_vertex(Kernel::Point_3(v.x, v.y, v.z)));
    }
    for (const auto& anFace : c_aanCubeFaces)
        cMesh.add_face(vVertices[static_cast<size_t>(anFace[0])], vVertices[static_cast<size_t>(anFace[1])],
                       vVertices[static_cast<size_t>(anFace[2])], vVertices[static_cast<size_t>(anFace[3])]);
    CGAL::Subdivision_method_3::CatmullClark_subdivision(cMesh, CGAL::parameters::number_of_iterations(2));
    std::vector<ZizVec3> vPoints;
    for (Mesh::Vertex_index v : cMesh.vertices())
    {
        const Kernel::Point_3& p = cMesh.point(v);
        vPoints.emplace_back(static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z()));
    }
    return vPoints;
}

float DistanceToNearest(const ZizVec3& v, const std::vector<ZizVec3>& vPoints)
{
    float fBest = 1e30f;
    for (const ZizVec3& p : vPoints)
        fBest = std::min(fBest, (p - v).Length());
    return fBest;
}

std::vector<ZizVec3> SkinPositions(const CSkin& cSkin)
{
    std::vector<ZizVec3> v;
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
        v.push_back(cSkin.m_pVertices[i].m_vecPosition);
    return v;
}

} // namespace

TEST(CCageNodeBuildTest, ACubeRefinedTwiceMatchesAnIndependentCatmullClarkAndSplitsPerContributor)
{
    const std::vector<ZizVec3> vExpected = CgalCubeRefinedTwice();
    ASSERT_EQ(vExpected.size(), 98u);
    for (int nThreads : {1, 3})
    {
        omp_set_num_threads(nThreads);
        SCageModel sModel(2, 0.25f);
        CFaceContributor cFirst, cSecond;
        for (int f = 0; f < 6; ++f)
            AddCubeFace(f < 3 ? cFirst : cSecond, f);
        sModel.Build({&cFirst, &cSecond});
        EXPECT_TRUE(sModel.Messages().empty());
        EXPECT_FALSE(sModel.Cage()->m_bShowProblem);
        // Three cage faces each, refined into sixteen quads of two triangles.
        std::vector<ZizVec3> vAll;
        for (CFaceContributor* pNode : {&cFirst, &cSecond})
        {
            EXPECT_EQ(pNode->m_acSkins[0].m_uiNumIndices, 3u * 16u * 6u);
            EXPECT_EQ(pNode->m_acSkins[1].m_uiNumIndices, 0u);
            for (const ZizVec3& v : SkinPositions(pNode->m_acSkins[0]))
            {
                EXPECT_LT(DistanceToNearest(v, vExpected), 1e-5f);
                vAll.push_back(v);
            }
            // Smooth normals of a closed convex surface point outward.
            for (uint32_t i = 0; i < pNode->m_acSkins[0].m_uiNumVertices; ++i)
            {
                const CSkinVertex& v = pNode->m_acSkins[0].m_pVertices[i];
                EXPECT_GT(v.m_vecNormal.Dot(v.m_vecPosition), 0.0f);
                EXPECT_NEAR(v.m_vecNormal.Length(), 1.0f, 1e-5f);
            }
        }
        for (const ZizVec3& p : vExpected)
            EXPECT_LT(DistanceToNearest(p, vAll), 1e-5f);
    }
    omp_set_num_threads(omp_get_num_procs());
}

TEST(CCageNodeBuildTest, TheHandBackIsBitIdenticalAtAnyThreadCount)
{
    std::vector<std::vector<CSkinVertex>> vRuns;
    for (int nThreads : {1, 2, 5})
    {
        omp_set_num_threads(nThreads);
        SCageModel sModel(3, 0.5f);
        CFaceContributor cFirst, cSecond;
        for (int f = 0; f < 6; ++f)
            AddCubeFace(f % 2 ? cFirst : cSecond, f, false, 0.25f * static_cast<float>(f));
        sModel.Build({&cFirst, &cSecond});
        std::vector<CSkinVertex> vVertices;
        for (CFaceContributor* pNode : {&cFirst, &cSecond})
            vVertices.insert(vVertices.end(), pNode->m_acSkins[0].m_pVertices,
                             pNode->m_acSkins[0].m_pVertices + pNode->m_acSkins[0].m_uiNumVertices);
        vRuns.push_back(vVertices);
    }
    omp_set_num_threads(omp_get_num_procs());
    for (size_t r = 1; r < vRuns.size(); ++r)
    {
        ASSERT_EQ(vRuns[r].size(), vRuns[0].size());
        for (size_t i = 0; i < vRuns[0].size(); ++i)
            ASSERT_TRUE(
                std::equal(vRuns[r][i].Words(), vRuns[r][i].Words() + CSkinVertex::c_nWords, vRuns[0][i].Words()))
                << "run " << r << " vertex " << i;
    }
}

TEST(CCageNodeBuildTest, BadTopologyFallsBackToTheCageAndFlagsOnlyTheFailingQuads)
{
    struct SCase
    {
        const char* m_pName;
        bool m_bCollapse; // two corners of the bad quad on one vertex
        std::set<int> m_setMessages;
    } asCases[] = {{"collapsed corner", true, {89, 92}}, {"flipped face", false, {91, 92}}};
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(c.m_pName);
        SCageModel sModel(2, 0.25f);
        CFaceContributor cGood, cBad, cLater;
        for (int f = 0; f < 5; ++f)
            AddCubeFace(cGood, f);
        if (c.m_bCollapse)
        {
            ZizVec3 avec[4] = {CubeCorner(4), CubeCorner(4), CubeCorner(7), CubeCorner(6)};
            cBad.AddQuad(avec);
        }
        else
            AddCubeFace(cBad, 5, true);
        // A quad elsewhere that passes its own tests after the failing one.
        const ZizVec3 avecFar[4] = {ZizVec3(5, 0, 0), ZizVec3(6, 0, 0), ZizVec3(6, 1, 0), ZizVec3(5, 1, 0)};
        cLater.AddQuad(avecFar);
        sModel.Build({&cGood, &cBad, &cLater});
        EXPECT_EQ(sModel.Messages(), c.m_setMessages);
        EXPECT_TRUE(cBad.m_bTrouble);
        EXPECT_FALSE(cGood.m_bTrouble);
        EXPECT_FALSE(cLater.m_bTrouble);
        EXPECT_EQ(sModel.Cage()->m_nProblemQuad, 20);
        EXPECT_TRUE(sModel.Cage()->m_bShowProblem);
        // Unrefined: every contributor gets its cage quads back as two triangles each.
        EXPECT_EQ(cGood.m_acSkins[0].m_uiNumIndices, 5u * 6u);
        EXPECT_EQ(cBad.m_acSkins[0].m_uiNumIndices, 6u);
        EXPECT_EQ(cLater.m_acSkins[0].m_uiNumIndices, 6u);
        if (c.m_bCollapse)
        {
            EXPECT_EQ(sModel.Cage()->m_vecProblemPosition, CubeCorner(4));
        }
    }
}

TEST(CCageNodeBuildTest, LevelZeroHandsBackTheRelaxedCageWithItsOffsets)
{
    SCageModel sModel(0, 0.25f);
    CFaceContributor cNode;
    AddCube(cNode, 1.0f);
    for (SFace& sFace : cNode.m_vFaces)
        for (float* p : sFace.m_aafCorners)
            p[9] = 0.5f; // after-relax offset along x
    sModel.Build({&cNode});
    // Each pass moves a corner a quarter of the way to the mean of its three neighbours, p / 3.
    const float fScale = std::pow(1.0f - 0.25f * 2.0f / 3.0f, 10.0f);
    const CSkin& cSkin = cNode.m_acSkins[0];
    ASSERT_EQ(cSkin.m_uiNumIndices, 36u);
    std::set<std::tuple<float, float, float>> setSeen;
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        const ZizVec3 v = cSkin.m_pVertices[i].m_vecPosition;
        EXPECT_NEAR(std::fabs(v.x - 0.5f), fScale, 1e-5f);
        EXPECT_NEAR(std::fabs(v.y), fScale, 1e-5f);
        EXPECT_NEAR(std::fabs(v.z), fScale, 1e-5f);
        setSeen.emplace(v.x, v.y, v.z);
    }
    EXPECT_EQ(setSeen.size(), 8u);
}

TEST(CCageNodeBuildTest, ZeroWeightsOrZeroAmountLeaveTheMergedCageUnrelaxed)
{
    struct SCase
    {
        float m_fRelax;
        float m_fWeight;
    } asCases[] = {{0.0f, 1.0f}, {0.25f, 0.0f}};
    for (const SCase& c : asCases)
    {
        SCageModel sModel(0, c.m_fRelax);
        CFaceContributor cNode;
        AddCube(cNode, c.m_fWeight);
        sModel.Build({&cNode});
        for (const ZizVec3& v : SkinPositions(cNode.m_acSkins[0]))
            EXPECT_EQ(std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z), 3.0f) << c.m_fRelax;
    }
}

TEST(CCageNodeBuildTest, ASecondBuildInOneComputeDoesNothing)
{
    SCageModel sModel(1, 0.25f);
    CFaceContributor cNode;
    AddCube(cNode);
    sModel.Build({&cNode});
    const uint32_t uiIndices = cNode.m_acSkins[0].m_uiNumIndices;
    EXPECT_EQ(uiIndices, 6u * 4u * 6u);
    cNode.m_vFaces.resize(1);
    sModel.Cage()->ComputeSubD();
    EXPECT_EQ(cNode.m_acSkins[0].m_uiNumIndices, uiIndices);
}

TEST(CCageNodeBuildTest, TheRefinementLevelIsCappedByAMemoryBudget)
{
    TestSysApp::Get().TakeConsole();
    EXPECT_EQ(CCageNode::CapLevelToBudget(2, 6), 2);
    EXPECT_TRUE(TestSysApp::Get().TakeConsole().empty());
    // Six quads at level 12 would be a hundred million refined quads.
    EXPECT_EQ(CCageNode::CapLevelToBudget(12, 6), 8);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("<warning>Subdivision level 12 lowered to 8"), std::string::npos);
    EXPECT_EQ(CCageNode::CapLevelToBudget(3, 1u << 22), 0);
}

TEST(CCageNodeBuildTest, SkinsWeldEqualCornersKeepSeamsAndAverageNormalsPerSkin)
{
    // Two quads folded along the shared edge x = 1.
    const ZizVec3 avecFlat[4] = {ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(1, 1, 0), ZizVec3(0, 1, 0)};
    const ZizVec3 avecUp[4] = {ZizVec3(1, 0, 0), ZizVec3(1, 0, 1), ZizVec3(1, 1, 1), ZizVec3(1, 1, 0)};
    struct SCase
    {
        int m_nSecondSkin;
        float m_fSeamU; // u of the second quad on the shared edge
        uint32_t m_auiVertices[2];
    } asCases[] = {{0, 0.0f, {6, 0}}, {0, 0.5f, {8, 0}}, {1, 0.0f, {4, 4}}};
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(c.m_fSeamU);
        SCageModel sModel(0, 0.0f);
        CFaceContributor cNode;
        cNode.AddQuad(avecFlat);
        cNode.AddQuad(avecUp, c.m_nSecondSkin);
        for (int k : {0, 3})
            cNode.m_vFaces[1].m_aafCorners[k][16] = c.m_fSeamU;
        sModel.Build({&cNode});
        EXPECT_EQ(cNode.m_acSkins[0].m_uiNumVertices, c.m_auiVertices[0]);
        EXPECT_EQ(cNode.m_acSkins[1].m_uiNumVertices, c.m_auiVertices[1]);
        if (c.m_nSecondSkin == 1)
        {
            // Each skin's normals come from its own faces only.
            EXPECT_EQ(cNode.m_acSkins[0].m_pVertices[1].m_vecNormal, ZizVec3(0, 0, 1));
            EXPECT_EQ(cNode.m_acSkins[1].m_pVertices[0].m_vecNormal, ZizVec3(-1, 0, 0));
        }
    }
}

TEST(CCageNodeBuildTest, ModernWindModesTakeTheCornerWeightsUpToTheNodeLevel)
{
    SCageModel sModel(0, 0.0f);
    sModel.m_cModel.m_cWindStateMgr.m_eMode = Verdelune::VFX;
    CFaceContributor cNode;
    cNode.m_nWindLevel = 2;
    const ZizVec3 avec[4] = {ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(1, 1, 0), ZizVec3(0, 1, 0)};
    cNode.AddQuad(avec);
    for (float* p : cNode.m_vFaces[0].m_aafCorners)
    {
        const float afWind[4] = {0.05f, 0.5f, 0.7f, 0.9f};
        std::copy_n(afWind, 4, p + 18);
        p[22] = 7.0f; // the extra value
    }
    sModel.Build({&cNode});
    const CSkin& cSkin = cNode.m_acSkins[0];
    ASSERT_EQ(cSkin.m_uiNumVertices, 4u);
    const SBranchWindData& s = cSkin.m_pVertices[0].m_sBranchWindData;
    EXPECT_EQ(s[2], 0.0f);
    EXPECT_FLOAT_EQ(s[5], 0.5f);
    EXPECT_EQ(s[8], 0.0f);
    EXPECT_EQ(s[11], 0.0f);
    EXPECT_EQ(reinterpret_cast<const float*>(&cSkin.m_pVertexExtras[0])[16], 7.0f);
    EXPECT_EQ(cSkin.m_pVertices[0].m_fAmbientOcclusion, 1.0f);
}

TEST(CCageNodeBuildTest, ABadQuadReferenceStopsTheHandBackAndLeavesSkinsUntouched)
{
    SCageModel sModel(0, 0.0f);
    CFaceContributor cNode;
    AddCube(cNode);
    sModel.Build({&cNode});
    const std::vector<ZizVec3> vBefore = SkinPositions(cNode.m_acSkins[0]);
    CCageNode* pCage = sModel.Cage();
    const size_t uiIndices = cNode.m_acSkins[0].m_uiNumIndices;
    std::vector<int> vQuads = pCage->m_vCageQuads;
    std::vector<float> vValues(vQuads.size() * 9, 0.0f);
    for (size_t j = 0; j < vQuads.size(); ++j)
        vValues[j * 9 + 1] = j < 20 ? static_cast<float>(j / 4) : -1.0f;
    TestSysApp::Get().TakeConsole();
    pCage->BreakUpMesh(pCage->m_vCageVertices.data(), static_cast<int>(pCage->m_vCageVertices.size()), vValues, vQuads);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("<error> Invalid subdivsion surface detected.\n"),
              std::string::npos);
    EXPECT_EQ(cNode.m_acSkins[0].m_uiNumIndices, uiIndices);
    EXPECT_EQ(SkinPositions(cNode.m_acSkins[0]), vBefore);
    EXPECT_EQ(pCage->m_vNodeData[0].m_avIndices[0].size(), 24u);
}
