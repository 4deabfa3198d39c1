// Blend shapes, vertex-cache deformers and camera targets through a file, checked by the layer and
// by Assimp.
#include "FbxSampleScene.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <gtest/gtest.h>

namespace
{
// The sample scene with a blend shape on the leaf card (its tip raised by 2), a vertex-cache
// deformer on the trunk, and a camera aimed at a target node.
void AddDeformers(SFbxSampleScene& rSample)
{
    FbxManager* pManager = rSample.m_pManager;
    FbxMesh* pCard = rSample.m_pLeaf->GetMesh();
    FbxBlendShape* pBlend = FbxBlendShape::Create(pManager, "CardShapes");
    FbxBlendShapeChannel* pChannel = FbxBlendShapeChannel::Create(pManager, "Lift");
    FbxShape* pShape = FbxShape::Create(pManager, "Lifted");
    pShape->InitControlPoints(3);
    for (int i = 0; i < 3; ++i)
        pShape->GetControlPoints()[i] = pCard->GetControlPoints()[i];
    pShape->GetControlPoints()[1][2] = 2.0;
    pChannel->AddTargetShape(pShape, 100.0);
    pChannel->DeformPercent.Set(25.0);
    pBlend->AddBlendShapeChannel(pChannel);
    pCard->AddDeformer(pBlend);

    FbxCache* pCache = FbxCache::Create(rSample.m_pScene, "Trunk");
    pCache->SetCacheFileName("tree_fpc/Trunk/Trunk.pc2", "/abs/tree_fpc/Trunk/Trunk.pc2");
    pCache->SetCacheFileFormat(FbxCache::eMaxPointCacheV2);
    FbxVertexCacheDeformer* pDeformer = FbxVertexCacheDeformer::Create(rSample.m_pScene, "Trunk");
    pDeformer->SetCache(pCache);
    pDeformer->ChannelName.Set(FbxString("Trunk"));
    pDeformer->ChannelType.Set(int(FbxVertexCacheDeformer::ePositions));
    pDeformer->Active.Set(true);
    rSample.m_pTrunkMesh->AddDeformer(pDeformer);

    FbxNode* pTarget = FbxNode::Create(pManager, "CamTarget");
    pTarget->LclTranslation.Set(FbxDouble3(0, 0, 4));
    rSample.m_pScene->GetRootNode()->AddChild(pTarget);
    rSample.m_pCamera->SetTarget(pTarget);
}
} // namespace

TEST(FbxDeformers, BlendShapeCacheAndTargetComeBackThroughTheLayer)
{
    SFbxTempDir cDir;
    {
        SFbxSampleScene cSample;
        AddDeformers(cSample);
        ASSERT_TRUE(cSample.Save(cDir.File("d.fbx")));
    }
    SFbxLoadedScene cLoaded(cDir.File("d.fbx"));
    ASSERT_TRUE(cLoaded.m_bLoaded) << cLoaded.m_strError;
    FbxScene* pScene = cLoaded.m_pScene;

    FbxMesh* pCard = pScene->FindNodeByName("LeafCard")->GetMesh();
    ASSERT_EQ(pCard->GetDeformerCount(FbxDeformer::eBlendShape), 1);
    EXPECT_EQ(pCard->GetShapeCount(), 1);
    auto* pBlend = static_cast<FbxBlendShape*>(pCard->GetDeformer(0, FbxDeformer::eBlendShape));
    ASSERT_EQ(pBlend->GetBlendShapeChannelCount(), 1);
    FbxBlendShapeChannel* pChannel = pBlend->GetBlendShapeChannel(0);
    EXPECT_DOUBLE_EQ(pChannel->DeformPercent.Get(), 25.0);
    ASSERT_EQ(pChannel->GetTargetShapeCount(), 1);
    EXPECT_DOUBLE_EQ(pChannel->GetTargetShapeFullWeights()[0], 100.0);
    FbxShape* pShape = pChannel->GetTargetShape(0);
    ASSERT_EQ(pShape->GetControlPointsCount(), 3);
    EXPECT_DOUBLE_EQ(pShape->GetControlPoints()[1][0], 0.5);
    EXPECT_DOUBLE_EQ(pShape->GetControlPoints()[1][2], 2.0);
    EXPECT_DOUBLE_EQ(pShape->GetControlPoints()[2][0], -0.5);

    FbxMesh* pTrunk = pScene->FindNodeByName("Trunk")->GetMesh();
    ASSERT_EQ(pTrunk->GetDeformerCount(FbxDeformer::eVertexCache), 1);
    auto* pDeformer = static_cast<FbxVertexCacheDeformer*>(pTrunk->GetDeformer(0, FbxDeformer::eVertexCache));
    EXPECT_TRUE(pDeformer->Active.Get());
    EXPECT_EQ(pDeformer->ChannelName.Get(), "Trunk");
    ASSERT_NE(pDeformer->GetCache(), nullptr);
    EXPECT_EQ(pDeformer->GetCache()->GetCacheFileFormat(), FbxCache::eMaxPointCacheV2);
    FbxString strRelative, strAbsolute;
    pDeformer->GetCache()->GetCacheFileName(strRelative, strAbsolute);
    EXPECT_EQ(strRelative, "tree_fpc/Trunk/Trunk.pc2");
    EXPECT_EQ(strAbsolute, "/abs/tree_fpc/Trunk/Trunk.pc2");

    FbxNode* pCamera = pScene->FindNodeByName("ViewCam");
    ASSERT_NE(pCamera->GetTarget(), nullptr);
    EXPECT_STREQ(pCamera->GetTarget()->GetName(), "CamTarget");
    // A loaded scene lists its nodes among its sources, which the cache scan walks.
    EXPECT_GE(pScene->GetSrcObjectCount<FbxNode>(), 10);
}

TEST(FbxDeformers, AssimpReadsTheBlendShapeAsAnAnimatedMesh)
{
    SFbxTempDir cDir;
    SFbxSampleScene cSample;
    AddDeformers(cSample);
    ASSERT_TRUE(cSample.Save(cDir.File("d.fbx")));
    Assimp::Importer cImporter;
    const aiScene* pScene = cImporter.ReadFile(cDir.File("d.fbx"), 0);
    ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
    const aiMesh* pCard = nullptr;
    for (unsigned i = 0; i < pScene->mNumMeshes; ++i)
        if (pScene->mMeshes[i]->mNumVertices == 3)
            pCard = pScene->mMeshes[i];
    ASSERT_NE(pCard, nullptr);
    ASSERT_EQ(pCard->mNumAnimMeshes, 1u);
    const aiAnimMesh* pShape = pCard->mAnimMeshes[0];
    ASSERT_EQ(pShape->mNumVertices, 3u);
    EXPECT_FLOAT_EQ(pShape->mVertices[1].z, 2.0f);
    EXPECT_FLOAT_EQ(pShape->mVertices[1].x, 0.5f);
    EXPECT_FLOAT_EQ(pShape->mVertices[0].z, 0.0f);
}
