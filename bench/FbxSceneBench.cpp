// Writing and reading a large mesh through the FBX scene layer, and indexed walks over a loaded
// scene's objects.
#include "platform/fbx/FbxBinary.h"
#include "platform/fbx/FbxSceneIO.h"
#include "platform/fbx/fbxsdk.h"

#include <benchmark/benchmark.h>

namespace
{
// A grid of n x n quads with per-corner normals and UVs, under one node.
FbxScene* GridScene(FbxManager* pManager, int n)
{
    FbxScene* pScene = FbxScene::Create(pManager, "");
    FbxNode* pNode = FbxNode::Create(pManager, "Grid");
    pScene->GetRootNode()->AddChild(pNode);
    FbxMesh* pMesh = FbxMesh::Create(pManager, "Grid");
    pNode->SetNodeAttribute(pMesh);
    pMesh->InitControlPoints((n + 1) * (n + 1));
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x)
            pMesh->GetControlPoints()[y * (n + 1) + x] = FbxVector4(x, y, 0.01 * x * y);
    pMesh->CreateLayer();
    auto* pNormals = FbxLayerElementNormal::Create(pMesh, "normal");
    pNormals->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    auto* pUVs = FbxLayerElementUV::Create(pMesh, "uv0");
    pUVs->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    pMesh->GetLayer(0)->SetNormals(pNormals);
    pMesh->GetLayer(0)->SetUVs(pUVs);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            pMesh->BeginPolygon();
            for (int c : {y * (n + 1) + x, y * (n + 1) + x + 1, (y + 1) * (n + 1) + x + 1, (y + 1) * (n + 1) + x})
            {
                pMesh->AddPolygon(c);
                pNormals->GetDirectArray().Add(FbxVector4(0, 0, 1));
                pUVs->GetDirectArray().Add(FbxVector2(double(c % (n + 1)) / n, double(c / (n + 1)) / n));
            }
            pMesh->EndPolygon();
        }
    return pScene;
}

void FbxWriteGrid(benchmark::State& state)
{
    FbxManager* pManager = FbxManager::Create();
    FbxScene* pScene = GridScene(pManager, int(state.range(0)));
    for (auto _ : state)
    {
        std::vector<uint8_t> v = fbxio::EncodeFbxBinary(fbxio::WriteSceneRecords(*pScene, fbxio::c_nFbxVersion74));
        benchmark::DoNotOptimize(v.data());
    }
    pManager->Destroy();
}
BENCHMARK(FbxWriteGrid)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void FbxReadGrid(benchmark::State& state)
{
    FbxManager* pSource = FbxManager::Create();
    const std::vector<uint8_t> v =
        fbxio::EncodeFbxBinary(fbxio::WriteSceneRecords(*GridScene(pSource, int(state.range(0))), 7400));
    pSource->Destroy();
    for (auto _ : state)
    {
        FbxManager* pManager = FbxManager::Create();
        FbxScene* pScene = FbxScene::Create(pManager, "");
        std::vector<fbxio::SFbxRecord> vRecords;
        uint32_t nVersion = 0;
        std::string strError;
        fbxio::DecodeFbxBinary(v.data(), v.size(), vRecords, nVersion, strError);
        fbxio::ReadSceneRecords(vRecords, *pScene, strError);
        FbxGeometryConverter(pManager).Triangulate(pScene, true);
        benchmark::DoNotOptimize(pScene);
        pManager->Destroy();
    }
}
BENCHMARK(FbxReadGrid)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// A loaded scene lists every object among its sources; walks ask for the nth node again and again.
void FbxIndexedNodeWalk(benchmark::State& state)
{
    FbxManager* pManager = FbxManager::Create();
    FbxScene* pScene = FbxScene::Create(pManager, "");
    for (int i = 0; i < state.range(0); ++i)
    {
        FbxNode* pNode = FbxNode::Create(pManager, "n");
        pScene->GetRootNode()->AddChild(pNode);
        pScene->ConnectSrcObject(pNode);
        pScene->ConnectSrcObject(FbxSurfacePhong::Create(pManager, "m"));
    }
    for (auto _ : state)
    {
        int nNamed = 0;
        for (int i = 0; i < pScene->GetSrcObjectCount<FbxNode>(); ++i)
            nNamed += pScene->GetSrcObject<FbxNode>(i)->GetName()[0] == 'n';
        benchmark::DoNotOptimize(nNamed);
    }
    pManager->Destroy();
}
BENCHMARK(FbxIndexedNodeWalk)->Arg(1000)->Arg(10000);
} // namespace
