// A binary FBX file read into a scene, converted to Z-up triangles as the mesh reader does.
#include "platform/fbx/FbxBinary.h"
#include "platform/fbx/FbxSceneIO.h"
#include "platform/fbx/fbxsdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<fbxio::SFbxRecord> vRecords;
    uint32_t nVersion = 0;
    std::string strError;
    if (!fbxio::DecodeFbxBinary(pData, nSize, vRecords, nVersion, strError))
        return 0;
    FbxManager* pManager = FbxManager::Create();
    FbxScene* pScene = FbxScene::Create(pManager, "My Scene");
    if (fbxio::ReadSceneRecords(vRecords, *pScene, strError))
    {
        FbxAxisSystem::MayaZUp.ConvertScene(pScene);
        FbxGeometryConverter(pManager).Triangulate(pScene, true, false);
        for (int n = 0; n < pScene->GetNodeCount(); ++n)
            if (FbxMesh* pMesh = pScene->GetNode(n)->GetMesh())
                for (int p = 0; p < pMesh->GetPolygonCount(); ++p)
                    for (int k = 0; k < pMesh->GetPolygonSize(p); ++k)
                    {
                        FbxVector4 cNormal;
                        FbxVector2 cUV;
                        bool bUnmapped;
                        pMesh->GetPolygonVertexNormal(p, k, cNormal);
                        pMesh->GetPolygonVertexUV(p, k, nullptr, cUV, bUnmapped);
                    }
    }
    pManager->Destroy();
    return 0;
}
