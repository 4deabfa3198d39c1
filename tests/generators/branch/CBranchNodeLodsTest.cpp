#include "generators/stitch/CStitchNode.h"
#include "tests/generators/branch/BranchSkinChecks.h"
#include "tests/generators/branch/BranchSkinFixture.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <QTemporaryDir>

#include <omp.h>

#include <cstring>

namespace
{

// A branch skinned at LOD 0 and ready for two lower LODs, built as the model's LOD compute does.
struct SLodFixture : SBranchSkinFixture
{
    SLodFixture()
    {
        // Lower LODs keep a share of the length segments falling from all to a fifth.
        auto* pCurve = static_cast<CSplineProperty*>(Property("Dynamic LOD:Length segments"));
        pCurve->GetProfileSpline()->Reset();
        pCurve->GetProfileSpline()->AddControlPoint(ZizVec2(0.0f, 1.0f), ZizVec2(1.0f, -0.8f), 0.3f);
        pCurve->GetProfileSpline()->AddControlPoint(ZizVec2(1.0f, 0.2f), ZizVec2(1.0f, -0.8f), 0.3f);
        Straight();
        Skin();
        m_cNode.PrepareForLods(3);
    }

    void Lod(int nLod, bool bCulled, bool bMorph, float fDetail = 0.5f)
    {
        m_cNode.ComputeLodSkin(nLod, fDetail, bCulled, ZizVec3(), 0.0f, 0.0f, bMorph);
    }
    CBranchNode::SLod& At(int nLod) { return *m_cNode.GetLod(nLod); }
};

// A stitch parent whose LODs die from LOD 2 on.
struct CDyingStitch : CStitchNode
{
    bool IsLodDead(int nLod) const override { return nLod >= 2; }
};

} // namespace

TEST_F(SLodFixture, PreparingMakesFreshLiveLowerLodsAndOneLodMakesNone)
{
    Lod(1, false, true);
    ASSERT_FALSE(At(1).m_vSpineSamples.empty());
    m_cNode.m_sLod.m_bHidden = true;
    m_cNode.PrepareForLods(3);
    EXPECT_TRUE(At(1).m_vSpineSamples.empty()) << "re-preparing starts every lower LOD empty";
    EXPECT_FALSE(m_cNode.IsLodDead(0));
    EXPECT_FALSE(m_cNode.IsLodDead(2));
    for (const int n : {1, 0})
    {
        m_cNode.PrepareForLods(n);
        EXPECT_EQ(m_cNode.m_pLods, nullptr);
        EXPECT_FALSE(m_cNode.IsLodDead(0));
        EXPECT_EQ(m_cNode.GetLod(1), nullptr);
    }
}

TEST_F(SLodFixture, ALiveLowerLodHasFewerRingsNoBlendSkinAndMorphsItsPredecessorInPlace)
{
    Lod(0, false, true);
    Lod(1, false, true);
    EXPECT_FALSE(m_cNode.IsLodDead(1));
    EXPECT_LT(At(1).m_vSpineSamples.size(), At(0).m_vSpineSamples.size());
    EXPECT_GT(At(1).m_cSkin.m_uiNumIndices, 0u);
    EXPECT_EQ(At(1).m_cBlendSkin.m_uiNumVertices, 0u);
    // The previous LOD's vertices keep their place as the view blends on.
    for (uint32_t k = 0; k < At(0).m_cSkin.m_uiNumVertices; ++k)
        ASSERT_EQ(At(0).m_cSkin.m_pVertices[k].m_vecLodPosition, At(0).m_cSkin.m_pVertices[k].m_vecPosition);
    EXPECT_TRUE(m_cNode.m_uiFlags.m_bValidPosition);
}

TEST_F(SLodFixture, ACulledLodIsDeadAndWithMorphItsPredecessorShrinksOntoTheSpine)
{
    struct SCase
    {
        bool m_bMorph;
        bool m_bHiddenBefore;
        bool m_bHiddenAfter;
    };
    // Without morph the hidden bit keeps its old value.
    const SCase aCases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
    for (const SCase& c : aCases)
    {
        m_cNode.PrepareForLods(3);
        Lod(1, false, true);
        At(2).m_bHidden = c.m_bHiddenBefore;
        Lod(2, true, c.m_bMorph);
        EXPECT_TRUE(At(2).m_vSpineSamples.empty());
        EXPECT_EQ(At(2).m_cSkin.m_uiNumVertices, 0u);
        EXPECT_EQ(m_cNode.IsLodDead(2), c.m_bHiddenAfter) << c.m_bMorph << c.m_bHiddenBefore;
        const CSkin& cPrevious = At(1).m_cSkin;
        ASSERT_GT(cPrevious.m_uiNumVertices, 0u);
        for (uint32_t k = 0; k < cPrevious.m_uiNumVertices; ++k)
        {
            const ZizVec3& vecExpected =
                c.m_bMorph ? cPrevious.m_pVertexExtras[k].m_vecSpinePosition : cPrevious.m_pVertices[k].m_vecPosition;
            ASSERT_EQ(cPrevious.m_pVertices[k].m_vecLodPosition, vecExpected) << k;
        }
    }
}

TEST_F(SLodFixture, UnderAStitchACulledLodLivesWhileTheStitchsLodLives)
{
    CDyingStitch cStitch;
    cStitch.AddChild(&m_cNode, true);
    Lod(1, true, true);
    EXPECT_FALSE(m_cNode.IsLodDead(1));
    EXPECT_FALSE(At(1).m_vSpineSamples.empty());
    Lod(2, true, true);
    EXPECT_TRUE(m_cNode.IsLodDead(2));
    EXPECT_TRUE(At(2).m_vSpineSamples.empty());
    cStitch.RemoveChild(&m_cNode, true);
}

TEST_F(SLodFixture, ASpineThatCannotBeResampledKillsOnlyThatLodAndTheNodeStaysValid)
{
    // A spine emptied since LOD 0 was built resamples to nothing.
    m_cNode.m_vSpine.clear();
    Lod(1, false, false);
    EXPECT_TRUE(m_cNode.IsLodDead(1));
    EXPECT_EQ(At(1).m_cSkin.m_uiNumVertices, 0u);
    EXPECT_TRUE(m_cNode.m_uiFlags.m_bValidPosition);
    EXPECT_FALSE(m_cNode.IsLodDead(0));
}

TEST_F(SLodFixture, TheLodWeightIsTheBasePlusTheNodesEditUnclamped)
{
    SetFloat("Dynamic LOD:Weight", 0.75f);
    EXPECT_FLOAT_EQ(m_cNode.GetLodWeight(), 0.75f);
    m_cNode.m_vNodeEdits.resize(1);
    m_cNode.m_vNodeEdits[0].m_Value = 5.0f;
    m_cNode.m_pOffsetProperties[Record("Dynamic LOD:Weight")].SetNodeEditIndex(0);
    EXPECT_FLOAT_EQ(m_cNode.GetLodWeight(), 5.75f);
    m_cNode.m_pOffsetProperties[Record("Dynamic LOD:Weight")].SetNodeEditIndex(-1);
    m_cNode.m_vNodeEdits.clear();
    std::vector<CSkin*> vSkins;
    m_cNode.GetLodSkins(vSkins);
    EXPECT_EQ(vSkins, std::vector<CSkin*>{&m_cNode.m_sLod.m_cSkin});
}

TEST_F(SLodFixture, EveryLodIsBitIdenticalAtOneAndManyThreads)
{
    PlainRings(47);
    SetInt("Segments:Length:Absolute", 200);
    Curved();
    SetFloat("Displacement:Shape:Amount", 0.3f);
    FlatProfile("Displacement:Shape:Amount", 1.0f);
    auto Build = [&](int nThreads)
    {
        omp_set_num_threads(nThreads);
        Skin();
        m_cNode.PrepareForLods(3);
        for (int nLod = 0; nLod < 3; ++nLod)
            Lod(nLod, false, true, 0.4f * static_cast<float>(nLod));
        std::vector<CSkinVertex> vAll;
        for (int nLod = 0; nLod < 3; ++nLod)
            vAll.insert(vAll.end(), At(nLod).m_cSkin.m_pVertices,
                        At(nLod).m_cSkin.m_pVertices + At(nLod).m_cSkin.m_uiNumVertices);
        return vAll;
    };
    const int nThreads = omp_get_max_threads();
    const std::vector<CSkinVertex> vOne = Build(1);
    const std::vector<CSkinVertex> vMany = Build(8);
    omp_set_num_threads(nThreads);
    ASSERT_GE(vOne.size(), 8192u);
    ASSERT_EQ(vOne.size(), vMany.size());
    EXPECT_EQ(std::memcmp(vOne.data(), vMany.data(), vOne.size() * sizeof(CSkinVertex)), 0);
}

TEST_F(SLodFixture, ADecoratorFollowsItsParentsLodOnlyWhenItsPreviousLodHasFaces)
{
    CBranchNode cParent;
    cParent.AddChild(&m_cNode, true);
    cParent.PrepareForLods(3);
    SetBool("Decorator:Enabled", true);
    // Its parent's LOD 2 is dead; the decorator's LOD 1 has faces from the ordinary build.
    cParent.GetLod(2)->m_bHidden = true;
    SetBool("Decorator:Enabled", false);
    Lod(1, false, false);
    ASSERT_GT(At(1).m_cSkin.m_uiNumIndices, 0u);
    SetBool("Decorator:Enabled", true);
    Lod(2, false, false);
    EXPECT_TRUE(m_cNode.IsLodDead(2)) << "the parent's LOD is dead";
    // The decorator shrinks onto its spine as the parent's branch goes.
    const CSkin& cPrevious = At(1).m_cSkin;
    for (uint32_t k = 0; k < cPrevious.m_uiNumVertices; ++k)
        ASSERT_EQ(cPrevious.m_pVertices[k].m_vecLodPosition, cPrevious.m_pVertexExtras[k].m_vecSpinePosition) << k;
    // A previous LOD without faces leaves the bit as it was.
    At(1).m_cSkin.Clear();
    cParent.GetLod(2)->m_bHidden = false;
    Lod(2, false, false);
    EXPECT_TRUE(m_cNode.IsLodDead(2));
    cParent.RemoveChild(&m_cNode, true);
}

TEST_F(SLodFixture, AnIndependentReaderSeesEveryLodAsTheSameElevenSidedPrism)
{
    Lod(0, false, true);
    Lod(1, false, true);
    Lod(2, false, true, 0.9f);
    QTemporaryDir cDir;
    // Eleven flat sides of chord 2 r sin(pi / 11) round a straight spine 10 long.
    const float fPrismArea = 11.0f * 2.0f * 0.5f * std::sin(3.14159265f / 11.0f) * 10.0f;
    uint32_t uiPreviousFaces = 0xFFFFFFFFu;
    for (int nLod = 0; nLod < 3; ++nLod)
    {
        const std::string strPath = cDir.filePath(QString("lod%1.obj").arg(nLod)).toStdString();
        ASSERT_TRUE(WriteSkinAsObj(At(nLod).m_cSkin, strPath));
        Assimp::Importer cImporter;
        const aiScene* pScene = cImporter.ReadFile(strPath, 0);
        ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
        ASSERT_EQ(pScene->mNumMeshes, 1u);
        const aiMesh* pMesh = pScene->mMeshes[0];
        EXPECT_EQ(pMesh->mNumFaces, At(nLod).m_cSkin.GetNumTriangles());
        EXPECT_LT(pMesh->mNumFaces, uiPreviousFaces) << "every LOD has fewer faces";
        uiPreviousFaces = pMesh->mNumFaces;
        double fArea = 0.0;
        for (unsigned f = 0; f < pMesh->mNumFaces; ++f)
        {
            const aiFace& cFace = pMesh->mFaces[f];
            ASSERT_EQ(cFace.mNumIndices, 3u);
            const aiVector3D a = pMesh->mVertices[cFace.mIndices[0]];
            const aiVector3D b = pMesh->mVertices[cFace.mIndices[1]];
            const aiVector3D c = pMesh->mVertices[cFace.mIndices[2]];
            fArea += 0.5 * ((b - a) ^ (c - a)).Length();
        }
        EXPECT_NEAR(fArea, fPrismArea, 1e-3) << nLod;
        for (unsigned i = 0; i < pMesh->mNumVertices; ++i)
            EXPECT_NEAR(std::hypot(pMesh->mVertices[i].x, pMesh->mVertices[i].y), 0.5f, 1e-5f) << nLod;
    }
}
