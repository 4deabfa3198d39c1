// A scene written through the layer and read back through it comes back the same.
#include "FbxSampleScene.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class FbxRoundTripTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cSample.Save(m_cDir.File("round.fbx"), GetParam()));
        m_pLoaded = std::make_unique<SFbxLoadedScene>(m_cDir.File("round.fbx"));
        ASSERT_TRUE(m_pLoaded->m_bLoaded) << m_pLoaded->m_strError;
        m_pScene = m_pLoaded->m_pScene;
    }
    FbxNode* Node(const char* pName) const { return m_pScene->FindNodeByName(pName); }

    SFbxTempDir m_cDir;
    SFbxSampleScene m_cSample;
    std::unique_ptr<SFbxLoadedScene> m_pLoaded;
    FbxScene* m_pScene = nullptr;
};

void ExpectNear(const FbxDouble3& a, const FbxDouble3& b)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-12) << i;
}
} // namespace

TEST_P(FbxRoundTripTest, HierarchySettingsAndDocumentInfo)
{
    FbxNode* pRoot = m_pScene->GetRootNode();
    ASSERT_EQ(pRoot->GetChildCount(), 5);
    const char* aNames[5] = {"Trunk", "ViewCam", "Root", "Lods", "Trunk_Spine"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(pRoot->GetChild(i)->GetName(), aNames[i]);
    ASSERT_NE(Node("LeafCard"), nullptr);
    EXPECT_EQ(Node("LeafCard")->GetParent(), Node("Trunk"));
    ExpectNear(Node("Trunk")->LclTranslation.Get(), FbxDouble3(1, 2, 3));
    ExpectNear(Node("Trunk")->LclRotation.Get(), FbxDouble3(0, 0, 90));
    EXPECT_EQ(m_pScene->GetGlobalSettings().GetAxisSystem(), FbxAxisSystem::Max);
    EXPECT_DOUBLE_EQ(m_pScene->GetGlobalSettings().GetSystemUnit().GetScaleFactor(), 100.0);
    ASSERT_NE(m_pScene->GetDocumentInfo(), nullptr);
    EXPECT_EQ(m_pScene->GetDocumentInfo()->mAuthor, "verdelune");
    EXPECT_EQ(m_pScene->GetDocumentInfo()->mRevision, "Names: Oak\n");
    EXPECT_EQ(m_pScene->GetDocumentInfo()->Original_ApplicationName.Get(), "Verdelune Varirev");
}

TEST_P(FbxRoundTripTest, MeshLayersAndMaterials)
{
    FbxNode* pTrunk = Node("Trunk");
    FbxMesh* pMesh = pTrunk->GetMesh();
    ASSERT_NE(pMesh, nullptr);
    ASSERT_EQ(pMesh->GetControlPointsCount(), 6);
    ASSERT_EQ(pMesh->GetPolygonCount(), 2);
    EXPECT_EQ(pMesh->GetPolygonVertex(1, 2), 5);
    ASSERT_EQ(pMesh->GetLayerCount(), 2);
    FbxStringList cNames;
    pMesh->GetUVSetNames(cNames);
    ASSERT_EQ(cNames.GetCount(), 2);
    EXPECT_STREQ(cNames.GetStringAt(0), "uv0");
    EXPECT_STREQ(cNames.GetStringAt(1), "blend_ao");
    FbxVector2 cUV;
    bool bUnmapped = true;
    ASSERT_TRUE(pMesh->GetPolygonVertexUV(1, 1, "uv0", cUV, bUnmapped));
    EXPECT_FALSE(bUnmapped);
    EXPECT_DOUBLE_EQ(cUV[0], 1.0); // control point 2 at x = 2
    ASSERT_TRUE(pMesh->GetPolygonVertexUV(0, 0, "blend_ao", cUV, bUnmapped));
    EXPECT_DOUBLE_EQ(cUV[1], 0.75);
    FbxVector4 cNormal;
    ASSERT_TRUE(pMesh->GetPolygonVertexNormal(0, 3, cNormal));
    EXPECT_DOUBLE_EQ(cNormal[2], 1.0);
    FbxLayerElementVertexColor* pColors = pMesh->GetElementVertexColor(0);
    ASSERT_NE(pColors, nullptr);
    EXPECT_STREQ(pColors->GetName(), "color");
    EXPECT_EQ(pColors->GetMappingMode(), FbxLayerElement::eByPolygonVertex);
    EXPECT_EQ(pColors->GetReferenceMode(), FbxLayerElement::eIndexToDirect);
    EXPECT_DOUBLE_EQ(pColors->GetDirectArray().GetAt(pColors->GetIndexArray().GetAt(5)).mRed, 0.4);
    FbxLayerElementMaterial* pMaterials = pMesh->GetElementMaterial(0);
    ASSERT_NE(pMaterials, nullptr);
    ASSERT_EQ(pMaterials->GetIndexArray().GetCount(), 2);
    EXPECT_EQ(pMaterials->GetIndexArray().GetAt(1), 1);
    ASSERT_EQ(pTrunk->GetMaterialCount(), 2);
    EXPECT_STREQ(pTrunk->GetMaterial(0)->GetName(), "Bark");
    EXPECT_STREQ(pTrunk->GetMaterial(1)->GetName(), "Leaf");
    auto* pBark = dynamic_cast<FbxSurfacePhong*>(pTrunk->GetMaterial(0));
    ASSERT_NE(pBark, nullptr);
    FbxProperty cDiffuse = pBark->FindProperty(FbxSurfaceMaterial::sDiffuse);
    ASSERT_EQ(cDiffuse.GetSrcObjectCount<FbxFileTexture>(), 1);
    FbxFileTexture* pTexture = cDiffuse.GetSrcObject<FbxFileTexture>(0);
    EXPECT_STREQ(pTexture->GetName(), "Bark_Color");
    EXPECT_STREQ(pTexture->GetFileName(), "bark.png");
    EXPECT_STREQ(pTexture->GetRelativeFileName(), "bark.png");
    EXPECT_EQ(pTexture->UVSet.Get(), "uv0");
    EXPECT_EQ(pTexture->GetBlendMode(), FbxTexture::eOver);
    EXPECT_FALSE(pTexture->GetPremultiplyAlpha());
    EXPECT_EQ(pBark->FindProperty(FbxSurfaceMaterial::sNormalMap).GetSrcObjectCount<FbxFileTexture>(), 1);
    // The leaf card shares the leaf material.
    EXPECT_EQ(Node("LeafCard")->GetMaterial(0), pTrunk->GetMaterial(1));
}

TEST_P(FbxRoundTripTest, SkinClustersAndBindPose)
{
    FbxMesh* pMesh = Node("Trunk")->GetMesh();
    ASSERT_EQ(pMesh->GetDeformerCount(FbxDeformer::eSkin), 1);
    auto* pSkin = static_cast<FbxSkin*>(pMesh->GetDeformer(0, FbxDeformer::eSkin));
    ASSERT_EQ(pSkin->GetClusterCount(), 2);
    FbxCluster* pCluster = pSkin->GetCluster(1);
    EXPECT_EQ(pCluster->GetLink(), Node("Bone_1_End"));
    ASSERT_EQ(pCluster->GetControlPointIndicesCount(), 6);
    EXPECT_DOUBLE_EQ(pCluster->GetControlPointWeights()[4], 0.75);
    FbxAMatrix cLink, cMesh;
    pCluster->GetTransformLinkMatrix(cLink);
    pCluster->GetTransformMatrix(cMesh);
    EXPECT_NEAR(cLink.GetT()[2], 2.0, 1e-12);
    const FbxAMatrix cTrunk = Node("Trunk")->EvaluateGlobalTransform();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(cMesh[r][c], cTrunk[r][c], 1e-12);
    EXPECT_EQ(Node("Root")->GetSkeleton()->GetSkeletonType(), FbxSkeleton::eRoot);
    EXPECT_DOUBLE_EQ(Node("Root")->GetSkeleton()->Size.Get(), 10.0);
    EXPECT_EQ(Node("Bone_1_End")->GetSkeleton()->GetSkeletonType(), FbxSkeleton::eLimbNode);
    ASSERT_EQ(m_pScene->GetPoseCount(), 1);
    FbxPose* pPose = m_pScene->GetPose(0);
    EXPECT_TRUE(pPose->IsBindPose());
    EXPECT_GE(pPose->Find(Node("Trunk")), 0);
    EXPECT_GE(pPose->Find(Node("Bone_1_End")), 0);
}

TEST_P(FbxRoundTripTest, CameraLodCurveAndAnimation)
{
    FbxCamera* pCamera = Node("ViewCam")->GetCamera();
    ASSERT_NE(pCamera, nullptr);
    EXPECT_DOUBLE_EQ(pCamera->FieldOfView.Get(), 60.0);
    EXPECT_EQ(pCamera->GetApertureMode(), FbxCamera::eHorizontal);
    EXPECT_EQ(pCamera->GetAspectRatioMode(), FbxCamera::eFixedRatio);
    EXPECT_DOUBLE_EQ(pCamera->GetAspectWidth(), 1.5);
    EXPECT_DOUBLE_EQ(pCamera->GetNearPlane(), 0.5);

    FbxLODGroup* pLod = Node("Lods")->GetLodGroup();
    ASSERT_NE(pLod, nullptr);
    double dThreshold = 0;
    ASSERT_EQ(pLod->GetNumThresholds(), 1);
    ASSERT_TRUE(pLod->GetThreshold(0, dThreshold));
    EXPECT_DOUBLE_EQ(dThreshold, 50.0);
    EXPECT_STREQ(Node("Lods")->GetChild(1)->GetName(), "Lod1");

    FbxNurbsCurve* pCurve = Node("Trunk_Spine")->GetNurbsCurve();
    ASSERT_NE(pCurve, nullptr);
    EXPECT_EQ(pCurve->GetOrder(), 4);
    ASSERT_EQ(pCurve->GetControlPointsCount(), 4);
    EXPECT_DOUBLE_EQ(pCurve->GetControlPoints()[3][2], 3.0);
    ASSERT_EQ(pCurve->GetKnotCount(), 8);
    EXPECT_DOUBLE_EQ(pCurve->GetKnotVector()[4], 1.0);

    FbxArray<FbxString*> vStacks;
    m_pScene->FillAnimStackNameArray(vStacks);
    ASSERT_EQ(vStacks.GetCount(), 1);
    EXPECT_EQ(*vStacks[0], "Take 001");
    for (FbxString* p : vStacks)
        delete p;
    const FbxTakeInfo* pTake = m_pScene->GetTakeInfo("Take 001");
    ASSERT_NE(pTake, nullptr);
    EXPECT_DOUBLE_EQ(pTake->mLocalTimeSpan.GetStop().GetSecondDouble(), 1.0);
    FbxAnimStack* pStack = m_pScene->GetSrcObject<FbxAnimStack>(0);
    m_pScene->SetCurrentAnimationStack(pStack);
    FbxAnimLayer* pLayer = pStack->GetSrcObject<FbxAnimLayer>(0);
    FbxAnimCurve* pX = Node("ViewCam")->LclTranslation.GetCurve(pLayer, FBXSDK_CURVENODE_COMPONENT_X);
    ASSERT_NE(pX, nullptr);
    FbxTime tHalf;
    tHalf.SetSecondDouble(0.5);
    EXPECT_FLOAT_EQ(pX->Evaluate(tHalf), -15.0f);
    EXPECT_NEAR(Node("ViewCam")->EvaluateGlobalTransform(tHalf).GetT()[0], -15.0, 1e-6);
    EXPECT_NEAR(Node("ViewCam")->EvaluateGlobalTransform().GetT()[0], -10.0, 1e-12) << "stored value";
}

INSTANTIATE_TEST_SUITE_P(FileVersions, FbxRoundTripTest, ::testing::Values(nullptr, "FBX201300", "FBX201600"));
