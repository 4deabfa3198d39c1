// Polygon building, element lookups, triangulation and the importer's refusals.
#include "FbxSampleScene.h"

#include "platform/fbx/FbxBinary.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(FbxMeshBuild, BeginPolygonFillsThePerPolygonMaterialAndAddPolygonTheFirstUVIndex)
{
    FbxManager* pManager = FbxManager::Create();
    FbxMesh* pMesh = FbxMesh::Create(pManager, "m");
    pMesh->InitControlPoints(4);
    pMesh->CreateLayer();
    auto* pMaterials = FbxLayerElementMaterial::Create(pMesh, "material");
    pMaterials->SetMappingMode(FbxLayerElement::eByPolygon);
    pMaterials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    auto* pUV = FbxLayerElementUV::Create(pMesh, "uv0");
    pUV->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    pUV->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    pMesh->GetLayer(0)->SetMaterials(pMaterials);
    pMesh->GetLayer(0)->SetUVs(pUV);
    for (int i = 0; i < 4; ++i)
        pUV->GetDirectArray().Add(FbxVector2(i, 10 + i));
    const int aPolygons[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int p = 0; p < 2; ++p)
    {
        pMesh->BeginPolygon(p == 0 ? 3 : 1);
        for (int c : aPolygons[p])
            pMesh->AddPolygon(c, 3 - c);
        pMesh->EndPolygon();
    }
    EXPECT_EQ(pMaterials->GetIndexArray().GetCount(), 2);
    EXPECT_EQ(pMaterials->GetIndexArray().GetAt(0), 3);
    EXPECT_EQ(pMaterials->GetIndexArray().GetAt(1), 1);
    ASSERT_EQ(pUV->GetIndexArray().GetCount(), 6);
    FbxVector2 cUV;
    bool bUnmapped = true;
    ASSERT_TRUE(pMesh->GetPolygonVertexUV(1, 2, "uv0", cUV, bUnmapped));
    EXPECT_EQ(cUV[0], 0.0); // corner at control point 3 was given UV index 0
    EXPECT_FALSE(pMesh->GetPolygonVertexUV(1, 2, "missing", cUV, bUnmapped));
    EXPECT_TRUE(bUnmapped);
    EXPECT_EQ(pMesh->GetPolygonVertex(1, 3), -1);
    pManager->Destroy();
}

TEST(FbxTriangulate, PolygonsBecomeFansCarryingCornerAndPolygonData)
{
    FbxManager* pManager = FbxManager::Create();
    FbxScene* pScene = FbxScene::Create(pManager, "");
    FbxNode* pNode = FbxNode::Create(pManager, "n");
    pScene->GetRootNode()->AddChild(pNode);
    FbxMesh* pMesh = FbxMesh::Create(pManager, "m");
    pNode->SetNodeAttribute(pMesh);
    pMesh->InitControlPoints(6);
    pMesh->CreateLayer();
    auto* pUV = FbxLayerElementUV::Create(pMesh, "direct");
    pUV->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    auto* pColors = FbxLayerElementVertexColor::Create(pMesh, "indexed");
    pColors->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    pColors->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    auto* pMaterials = FbxLayerElementMaterial::Create(pMesh, "material");
    pMaterials->SetMappingMode(FbxLayerElement::eByPolygon);
    pMaterials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    pMesh->GetLayer(0)->SetUVs(pUV);
    pMesh->GetLayer(0)->SetVertexColors(pColors);
    pMesh->GetLayer(0)->SetMaterials(pMaterials);
    // A quad (material 4) and a pentagon (material 7); corner k of the mesh has UV (k, 0) and colour k.
    pMesh->SetPolygonVertexIndices({0, 1, 2, ~3, 0, 2, 3, 4, ~5});
    for (int k = 0; k < 9; ++k)
    {
        pUV->GetDirectArray().Add(FbxVector2(k, 0));
        pColors->GetDirectArray().Add(FbxColor(k, 0, 0));
        pColors->GetIndexArray().Add(k);
    }
    pMaterials->GetIndexArray().Add(4);
    pMaterials->GetIndexArray().Add(7);
    ASSERT_TRUE(FbxGeometryConverter(pManager).Triangulate(pScene, true, false));
    ASSERT_TRUE(pMesh->IsTriangleMesh());
    ASSERT_EQ(pMesh->GetPolygonCount(), 5);
    const int aExpected[5][3] = {{0, 1, 2}, {0, 2, 3}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}};
    const int aCorners[5][3] = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}, {4, 7, 8}};
    const int aMaterials[5] = {4, 4, 7, 7, 7};
    for (int p = 0; p < 5; ++p)
    {
        EXPECT_EQ(pMaterials->GetIndexArray().GetAt(p), aMaterials[p]) << p;
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(pMesh->GetPolygonVertex(p, k), aExpected[p][k]) << p << "," << k;
            FbxVector2 cUV;
            bool bUnmapped;
            ASSERT_TRUE(pMesh->GetPolygonVertexUV(p, k, "direct", cUV, bUnmapped));
            EXPECT_EQ(cUV[0], aCorners[p][k]) << p << "," << k;
            const int n = pColors->GetIndexArray().GetAt(pMesh->GetPolygonVertexIndex(p) + k);
            EXPECT_EQ(pColors->GetDirectArray().GetAt(n).mRed, aCorners[p][k]);
        }
    }
    pManager->Destroy();
}

TEST(FbxImporterFailures, MissingTextAndDamagedFilesAreRefusedWithAMessage)
{
    SFbxTempDir cDir;
    std::ofstream(cDir.File("text.fbx")) << "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n}\n";
    SFbxSampleScene cSample;
    ASSERT_TRUE(cSample.Save(cDir.File("good.fbx")));
    std::vector<uint8_t> vBytes;
    ASSERT_TRUE(fbxio::ReadFileBytes(cDir.File("good.fbx"), vBytes));
    vBytes.resize(vBytes.size() / 2);
    ASSERT_TRUE(fbxio::WriteFileBytes(cDir.File("cut.fbx"), vBytes));

    FbxManager* pManager = FbxManager::Create();
    int nFormat = 7;
    EXPECT_FALSE(pManager->GetIOPluginRegistry()->DetectReaderFileFormat(cDir.File("text.fbx").c_str(), nFormat));
    EXPECT_EQ(nFormat, -1);
    EXPECT_TRUE(pManager->GetIOPluginRegistry()->DetectReaderFileFormat(cDir.File("good.fbx").c_str(), nFormat));
    EXPECT_EQ(nFormat, pManager->GetIOPluginRegistry()->FindReaderIDByDescription("FBX binary (*.fbx)"));
    EXPECT_EQ(pManager->GetIOPluginRegistry()->FindReaderIDByDescription("nonsense"), -1);
    pManager->Destroy();

    struct SCase
    {
        const char* m_pFile;
        const char* m_pMessage;
    };
    for (const SCase& c : {SCase{"missing.fbx", "cannot open"}, SCase{"text.fbx", "not a binary FBX"},
                           SCase{"cut.fbx", "outside the file"}})
    {
        SFbxLoadedScene cLoaded(cDir.File(c.m_pFile));
        EXPECT_FALSE(cLoaded.m_bLoaded) << c.m_pFile;
        EXPECT_NE(cLoaded.m_strError.find(c.m_pMessage), std::string::npos) << c.m_pFile << ": " << cLoaded.m_strError;
        EXPECT_EQ(cLoaded.m_pScene->GetRootNode()->GetChildCount(), 0) << c.m_pFile;
    }
}

TEST(FbxImporterFailures, APolygonCornerBeyondTheControlPointsRefusesTheFile)
{
    SFbxTempDir cDir;
    {
        SFbxSampleScene cSample;
        // Corner 2 of the leaf card names control point 9 of a three-point mesh.
        cSample.m_pLeaf->GetMesh()->SetPolygonVertexIndices({0, 1, ~9});
        ASSERT_TRUE(cSample.Save(cDir.File("bad.fbx")));
    }
    SFbxLoadedScene cLoaded(cDir.File("bad.fbx"));
    EXPECT_FALSE(cLoaded.m_bLoaded);
    EXPECT_NE(cLoaded.m_strError.find("vertex the mesh does not have"), std::string::npos) << cLoaded.m_strError;
}

TEST(FbxExporterFailures, AnUnwritableTargetFailsAndLeavesNoFile)
{
    SFbxTempDir cDir;
    SFbxSampleScene cSample;
    EXPECT_FALSE(cSample.Save(cDir.File("no/such/folder/x.fbx")));
    EXPECT_FALSE(cSample.Save(""));
}
