#include "FbxSampleScene.h"

#include <filesystem>
#include <random>

namespace
{
FbxFileTexture* MakeTexture(FbxManager* pManager, const char* pName, const char* pFile)
{
    FbxFileTexture* pTexture = FbxFileTexture::Create(pManager, pName);
    pTexture->SetFileName(pFile);
    pTexture->SetRelativeFileName(pFile);
    pTexture->SetTextureUse(FbxTexture::eStandard);
    pTexture->SetMappingType(FbxTexture::eUV);
    pTexture->SetMaterialUse(FbxFileTexture::eModelMaterial);
    pTexture->SetSwapUV(false);
    pTexture->SetPremultiplyAlpha(false);
    pTexture->SetBlendMode(FbxTexture::eOver);
    pTexture->UVSet.Set(FbxString("uv0"));
    return pTexture;
}

template <class E> E* PerCorner(FbxMesh* pMesh, const char* pName)
{
    E* p = E::Create(pMesh, pName);
    p->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    p->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    return p;
}
} // namespace

SFbxSampleScene::SFbxSampleScene()
{
    m_pManager = FbxManager::Create();
    m_pScene = FbxScene::Create(m_pManager, "");
    m_pScene->GetGlobalSettings().SetAxisSystem(FbxAxisSystem::Max);
    m_pScene->GetGlobalSettings().SetSystemUnit(FbxSystemUnit::m);
    FbxDocumentInfo* pInfo = FbxDocumentInfo::Create(m_pManager, "SceneInfo");
    pInfo->mAuthor = "verdelune";
    pInfo->mRevision = "Names: Oak\n";
    pInfo->Original_ApplicationName.Set(FbxString("Verdelune Varirev"));
    m_pScene->SetDocumentInfo(pInfo);

    m_pBark = FbxSurfacePhong::Create(m_pManager, "Bark");
    m_pBark->Diffuse.Set(FbxDouble3(1, 1, 1));
    m_pBark->FindProperty(FbxSurfaceMaterial::sDiffuse).ConnectSrcObject(MakeTexture(m_pManager, "Bark_Color", "bark.png"));
    m_pBark->FindProperty(FbxSurfaceMaterial::sNormalMap)
        .ConnectSrcObject(MakeTexture(m_pManager, "Bark_Normal", "bark_n.png"));
    m_pLeafMaterial = FbxSurfacePhong::Create(m_pManager, "Leaf");
    m_pLeafMaterial->Diffuse.Set(FbxDouble3(0.2, 0.6, 0.1));
    m_pLeafMaterial->FindProperty(FbxSurfaceMaterial::sTransparentColor)
        .ConnectSrcObject(MakeTexture(m_pManager, "Leaf_Opacity", "leaf_a.png"));

    // Trunk: two quads side by side, six control points, one material each.
    m_pTrunk = FbxNode::Create(m_pManager, "Trunk");
    m_pTrunk->LclTranslation.Set(FbxDouble3(1, 2, 3));
    m_pTrunk->LclRotation.Set(FbxDouble3(0, 0, 90));
    m_pScene->GetRootNode()->AddChild(m_pTrunk);
    m_pTrunkMesh = FbxMesh::Create(m_pManager, "Trunk");
    m_pTrunk->SetNodeAttribute(m_pTrunkMesh);
    m_pTrunk->SetShadingMode(FbxNode::eFullShading);
    m_pTrunkMesh->InitControlPoints(6);
    const double aPoints[6][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
    for (int i = 0; i < 6; ++i)
        m_pTrunkMesh->GetControlPoints()[i] = FbxVector4(aPoints[i][0], aPoints[i][1], aPoints[i][2]);
    m_pTrunkMesh->CreateLayer();
    m_pTrunkMesh->CreateLayer();
    auto* pMaterials = FbxLayerElementMaterial::Create(m_pTrunkMesh, "material");
    pMaterials->SetMappingMode(FbxLayerElement::eByPolygon);
    pMaterials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    pMaterials->GetIndexArray().SetCount(2);
    auto* pNormals = PerCorner<FbxLayerElementNormal>(m_pTrunkMesh, "normal");
    auto* pUV0 = PerCorner<FbxLayerElementUV>(m_pTrunkMesh, "uv0");
    auto* pColors = PerCorner<FbxLayerElementVertexColor>(m_pTrunkMesh, "color");
    auto* pBlend = PerCorner<FbxLayerElementUV>(m_pTrunkMesh, "blend_ao");
    for (int i = 0; i < 6; ++i)
    {
        pNormals->GetDirectArray().Add(FbxVector4(0, 0, 1, 1));
        pUV0->GetDirectArray().Add(FbxVector2(aPoints[i][0] / 2, aPoints[i][1]));
        pColors->GetDirectArray().Add(FbxColor(i / 5.0, 0.5, 1.0 - i / 5.0, 1));
        pBlend->GetDirectArray().Add(FbxVector2(0.25, 0.75));
    }
    FbxLayer* pLayer0 = m_pTrunkMesh->GetLayer(0);
    pLayer0->SetMaterials(pMaterials);
    pLayer0->SetNormals(pNormals);
    pLayer0->SetUVs(pUV0, FbxLayerElement::eTextureDiffuse);
    pLayer0->SetVertexColors(pColors);
    m_pTrunkMesh->GetLayer(1)->SetUVs(pBlend, FbxLayerElement::eTextureDiffuse);
    const int aQuads[2][4] = {{0, 1, 4, 3}, {1, 2, 5, 4}};
    const int nBark = m_pTrunk->AddMaterial(m_pBark), nLeaf = m_pTrunk->AddMaterial(m_pLeafMaterial);
    for (int q = 0; q < 2; ++q)
    {
        m_pTrunkMesh->BeginPolygon(q == 0 ? nBark : nLeaf, -1, -1, false);
        for (int c : aQuads[q])
        {
            m_pTrunkMesh->AddPolygon(c, c);
            pNormals->GetIndexArray().Add(c);
            pColors->GetIndexArray().Add(c);
            pBlend->GetIndexArray().Add(c);
        }
        m_pTrunkMesh->EndPolygon();
    }

    // A triangle below the trunk.
    m_pLeaf = FbxNode::Create(m_pManager, "LeafCard");
    m_pLeaf->LclTranslation.Set(FbxDouble3(0, 0, 5));
    m_pTrunk->AddChild(m_pLeaf);
    FbxMesh* pLeafMesh = FbxMesh::Create(m_pManager, "LeafCard");
    m_pLeaf->SetNodeAttribute(pLeafMesh);
    pLeafMesh->InitControlPoints(3);
    pLeafMesh->GetControlPoints()[1] = FbxVector4(0.5, 1, 0);
    pLeafMesh->GetControlPoints()[2] = FbxVector4(-0.5, 1, 0);
    auto* pLeafMaterials = FbxLayerElementMaterial::Create(pLeafMesh, "MaterialLayer");
    pLeafMaterials->SetMappingMode(FbxLayerElement::eByPolygon);
    pLeafMaterials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    pLeafMaterials->GetIndexArray().SetCount(1);
    pLeafMesh->CreateLayer();
    pLeafMesh->GetLayer(0)->SetMaterials(pLeafMaterials);
    m_pLeaf->AddMaterial(m_pLeafMaterial);
    pLeafMesh->BeginPolygon(0, -1, -1, true);
    for (int c = 0; c < 3; ++c)
        pLeafMesh->AddPolygon(c);
    pLeafMesh->EndPolygon();

    // A camera looking along +X from (-10, 0, 1).
    m_pCamera = FbxNode::Create(m_pManager, "ViewCam");
    m_pCamera->LclTranslation.Set(FbxDouble3(-10, 0, 1));
    FbxCamera* pCamera = FbxCamera::Create(m_pManager, "ViewCam");
    pCamera->SetApertureMode(FbxCamera::eHorizontal);
    pCamera->FieldOfView.Set(60.0);
    pCamera->SetNearPlane(0.5);
    pCamera->SetFarPlane(500.0);
    pCamera->SetAspect(FbxCamera::eFixedRatio, 1.5, 1.0);
    m_pCamera->SetNodeAttribute(pCamera);
    m_pScene->GetRootNode()->AddChild(m_pCamera);

    // A bone from the origin to (0, 0, 2), binding the trunk's points.
    m_pBoneStart = FbxNode::Create(m_pManager, "Root");
    FbxSkeleton* pRootSkeleton = FbxSkeleton::Create(m_pManager, "");
    pRootSkeleton->SetSkeletonType(FbxSkeleton::eRoot);
    pRootSkeleton->Size.Set(10.0);
    m_pBoneStart->SetNodeAttribute(pRootSkeleton);
    m_pScene->GetRootNode()->AddChild(m_pBoneStart);
    m_pBoneEnd = FbxNode::Create(m_pManager, "Bone_1_End");
    FbxSkeleton* pEndSkeleton = FbxSkeleton::Create(m_pManager, "");
    pEndSkeleton->SetSkeletonType(FbxSkeleton::eLimbNode);
    m_pBoneEnd->SetNodeAttribute(pEndSkeleton);
    m_pBoneEnd->LclTranslation.Set(FbxDouble3(0, 0, 2));
    m_pBoneStart->AddChild(m_pBoneEnd);
    FbxSkin* pSkin = FbxSkin::Create(m_pManager, "");
    for (FbxNode* pBone : {m_pBoneStart, m_pBoneEnd})
    {
        FbxCluster* pCluster = FbxCluster::Create(m_pManager, "");
        pCluster->SetLink(pBone);
        pCluster->SetLinkMode(FbxCluster::eNormalize);
        for (int i = 0; i < 6; ++i)
            pCluster->AddControlPointIndex(i, pBone == m_pBoneStart ? (i < 3 ? 1.0 : 0.25) : (i < 3 ? 0.0 : 0.75));
        pCluster->SetTransformLinkMatrix(pBone->EvaluateGlobalTransform());
        pCluster->SetTransformMatrix(m_pTrunk->EvaluateGlobalTransform());
        pSkin->AddCluster(pCluster);
    }
    m_pTrunkMesh->AddDeformer(pSkin);

    // A level-of-detail group with two levels.
    m_pLod = FbxNode::Create(m_pManager, "Lods");
    FbxLODGroup* pLodGroup = FbxLODGroup::Create(m_pManager, "Lods");
    pLodGroup->AddThreshold(50.0);
    m_pLod->SetNodeAttribute(pLodGroup);
    m_pScene->GetRootNode()->AddChild(m_pLod);
    for (const char* pName : {"Lod0", "Lod1"})
    {
        FbxNode* pLevel = FbxNode::Create(m_pManager, pName);
        m_pLod->AddChild(pLevel);
    }

    // A spine curve of two segments.
    m_pSpine = FbxNode::Create(m_pManager, "Trunk_Spine");
    FbxNurbsCurve* pCurve = FbxNurbsCurve::Create(m_pManager, "Trunk_Spine");
    pCurve->SetOrder(4);
    pCurve->SetDimension(FbxNurbsCurve::e3D);
    pCurve->InitControlPoints(4, FbxNurbsCurve::eOpen);
    for (int i = 0; i < 4; ++i)
        pCurve->GetControlPoints()[i] = FbxVector4(0, 0, i, 1);
    for (int j = 0; j < pCurve->GetKnotCount(); ++j)
        pCurve->GetKnotVector()[j] = j < 4 ? 0 : 1;
    m_pSpine->SetNodeAttribute(pCurve);
    m_pScene->GetRootNode()->AddChild(m_pSpine);

    // The camera moves from x = -10 to x = -20 over one second.
    FbxAnimStack* pStack = FbxAnimStack::Create(m_pScene, "Take 001");
    FbxTime tOne;
    tOne.SetSecondDouble(1.0);
    pStack->SetLocalTimeSpan(FbxTimeSpan(FbxTime(0), tOne));
    FbxAnimLayer* pAnimLayer = FbxAnimLayer::Create(m_pManager, "Base Layer");
    pStack->ConnectSrcObject(pAnimLayer);
    FbxAnimCurve* pX = m_pCamera->LclTranslation.GetCurve(pAnimLayer, FBXSDK_CURVENODE_COMPONENT_X, true);
    pX->KeySet(pX->KeyAdd(FbxTime(0)), FbxTime(0), -10.0f);
    pX->KeySet(pX->KeyAdd(tOne), tOne, -20.0f);

    m_pManager->CreateMissingBindPoses(m_pScene);
}

SFbxSampleScene::~SFbxSampleScene() { m_pManager->Destroy(); }

bool SFbxSampleScene::Save(const std::string& strPath, const char* pVersion)
{
    FbxExporter* pExporter = FbxExporter::Create(m_pManager, "");
    if (pVersion)
        pExporter->SetFileExportVersion(pVersion, FbxSceneRenamer::eNone);
    const bool bOk = pExporter->Initialize(strPath.c_str(), -1, nullptr) && pExporter->Export(m_pScene);
    pExporter->Destroy();
    return bOk;
}

SFbxLoadedScene::SFbxLoadedScene(const std::string& strPath)
{
    m_pManager = FbxManager::Create();
    m_pScene = FbxScene::Create(m_pManager, "My Scene");
    FbxImporter* pImporter = FbxImporter::Create(m_pManager, "");
    m_bLoaded = pImporter->Initialize(strPath.c_str(), -1, nullptr) && pImporter->Import(m_pScene);
    m_strError = pImporter->GetStatus().GetErrorString();
    pImporter->Destroy();
}

SFbxLoadedScene::~SFbxLoadedScene() { m_pManager->Destroy(); }

SFbxTempDir::SFbxTempDir()
{
    std::random_device cRandom;
    m_strPath = (std::filesystem::temp_directory_path() / ("fbx-test-" + std::to_string(cRandom()))).string();
    std::filesystem::create_directories(m_strPath);
}

SFbxTempDir::~SFbxTempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_strPath, ec);
}
