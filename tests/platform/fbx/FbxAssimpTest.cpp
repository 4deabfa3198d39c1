// Files written by the scene layer, read by Assimp, an FBX reader no one here wrote; and files Assimp
// writes, read by the layer.
#include "FbxSampleScene.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace
{
const aiNode* FindNode(const aiNode* pNode, const std::string& strName)
{
    if (strName == pNode->mName.C_Str())
        return pNode;
    for (unsigned i = 0; i < pNode->mNumChildren; ++i)
        if (const aiNode* p = FindNode(pNode->mChildren[i], strName))
            return p;
    return nullptr;
}

std::string TexturePath(const aiMaterial* pMaterial, aiTextureType eType)
{
    aiString cPath;
    return pMaterial->GetTexture(eType, 0, &cPath) == AI_SUCCESS ? std::string(cPath.C_Str()) : std::string();
}

std::string MaterialName(const aiMaterial* pMaterial)
{
    aiString cName;
    pMaterial->Get(AI_MATKEY_NAME, cName);
    return cName.C_Str();
}

class FbxAssimpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cSample.Save(m_strPath)) << m_strPath;
        m_pScene = m_cImporter.ReadFile(m_strPath, 0);
        ASSERT_NE(m_pScene, nullptr) << m_cImporter.GetErrorString();
    }

    SFbxTempDir m_cDir;
    std::string m_strPath = m_cDir.File("sample.fbx");
    SFbxSampleScene m_cSample;
    Assimp::Importer m_cImporter;
    const aiScene* m_pScene = nullptr;
};
} // namespace

TEST_F(FbxAssimpTest, MeshesSplitByMaterialWithCountsNormalsAndUVSets)
{
    // Assimp splits the trunk by its two materials and keeps one mesh for the leaf card.
    ASSERT_EQ(m_pScene->mNumMeshes, 3u);
    std::map<std::string, const aiMesh*> cByMaterial;
    for (unsigned i = 0; i < m_pScene->mNumMeshes; ++i)
    {
        const aiMesh* pMesh = m_pScene->mMeshes[i];
        const std::string strMaterial = MaterialName(m_pScene->mMaterials[pMesh->mMaterialIndex]);
        if (pMesh->mNumFaces == 2 || pMesh->mNumVertices == 4)
            cByMaterial[strMaterial + (pMesh->mNumVertices == 4 ? "/quad" : "")] = pMesh;
        else
            cByMaterial[strMaterial + "/triangle"] = pMesh;
    }
    const aiMesh* pBarkQuad = cByMaterial["Bark/quad"];
    const aiMesh* pLeafQuad = cByMaterial["Leaf/quad"];
    const aiMesh* pCard = cByMaterial["Leaf/triangle"];
    ASSERT_TRUE(pBarkQuad && pLeafQuad && pCard);
    EXPECT_EQ(pBarkQuad->mNumFaces, 1u);
    EXPECT_EQ(pBarkQuad->mFaces[0].mNumIndices, 4u);
    EXPECT_EQ(pCard->mNumVertices, 3u);
    EXPECT_EQ(pCard->mFaces[0].mNumIndices, 3u);

    // Corners of the bark quad follow the polygon: control points 0, 1, 4, 3.
    const float aExpected[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ASSERT_TRUE(pBarkQuad->HasNormals());
    ASSERT_TRUE(pBarkQuad->HasTextureCoords(0));
    ASSERT_TRUE(pBarkQuad->HasTextureCoords(1)) << "the blend_ao set on layer 1";
    ASSERT_TRUE(pBarkQuad->HasVertexColors(0));
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_FLOAT_EQ(pBarkQuad->mVertices[c].x, aExpected[c][0]);
        EXPECT_FLOAT_EQ(pBarkQuad->mVertices[c].y, aExpected[c][1]);
        EXPECT_FLOAT_EQ(pBarkQuad->mNormals[c].z, 1.0f);
        EXPECT_FLOAT_EQ(pBarkQuad->mTextureCoords[0][c].x, aExpected[c][0] / 2);
        EXPECT_FLOAT_EQ(pBarkQuad->mTextureCoords[0][c].y, aExpected[c][1]);
        EXPECT_FLOAT_EQ(pBarkQuad->mTextureCoords[1][c].x, 0.25f);
        EXPECT_FLOAT_EQ(pBarkQuad->mTextureCoords[1][c].y, 0.75f);
    }
    // Control point 4 is the third corner; its colour is (0.8, 0.5, 0.2).
    EXPECT_NEAR(pBarkQuad->mColors[0][2].r, 0.8f, 1e-6);
    EXPECT_NEAR(pBarkQuad->mColors[0][2].b, 0.2f, 1e-6);
    if (pBarkQuad->HasTextureCoordsName(0))
    {
        EXPECT_STREQ(pBarkQuad->GetTextureCoordsName(0)->C_Str(), "uv0");
        EXPECT_STREQ(pBarkQuad->GetTextureCoordsName(1)->C_Str(), "blend_ao");
    }
}

TEST_F(FbxAssimpTest, MaterialsCarryColoursAndTextureFileNames)
{
    std::map<std::string, const aiMaterial*> cMaterials;
    for (unsigned i = 0; i < m_pScene->mNumMaterials; ++i)
        cMaterials[MaterialName(m_pScene->mMaterials[i])] = m_pScene->mMaterials[i];
    ASSERT_TRUE(cMaterials.count("Bark") && cMaterials.count("Leaf"));
    EXPECT_EQ(TexturePath(cMaterials["Bark"], aiTextureType_DIFFUSE), "bark.png");
    EXPECT_EQ(TexturePath(cMaterials["Bark"], aiTextureType_NORMALS), "bark_n.png");
    EXPECT_EQ(TexturePath(cMaterials["Leaf"], aiTextureType_OPACITY), "leaf_a.png");
    EXPECT_EQ(TexturePath(cMaterials["Leaf"], aiTextureType_DIFFUSE), "");
    aiColor3D cDiffuse;
    ASSERT_EQ(cMaterials["Leaf"]->Get(AI_MATKEY_COLOR_DIFFUSE, cDiffuse), AI_SUCCESS);
    EXPECT_NEAR(cDiffuse.r, 0.2f, 1e-6);
    EXPECT_NEAR(cDiffuse.g, 0.6f, 1e-6);
    EXPECT_NEAR(cDiffuse.b, 0.1f, 1e-6);
}

TEST_F(FbxAssimpTest, HierarchyAndTransforms)
{
    const aiNode* pTrunk = FindNode(m_pScene->mRootNode, "Trunk");
    const aiNode* pCard = FindNode(m_pScene->mRootNode, "LeafCard");
    const aiNode* pLod = FindNode(m_pScene->mRootNode, "Lods");
    ASSERT_TRUE(pTrunk && pCard && pLod);
    EXPECT_EQ(pCard->mParent, pTrunk);
    EXPECT_EQ(pLod->mNumChildren, 2u);
    EXPECT_STREQ(pLod->mChildren[0]->mName.C_Str(), "Lod0");
    // Translation (1, 2, 3) and 90 degrees about Z: local x maps to world y.
    const aiMatrix4x4& m = pTrunk->mTransformation;
    EXPECT_NEAR(m.a4, 1.0, 1e-5);
    EXPECT_NEAR(m.b4, 2.0, 1e-5);
    EXPECT_NEAR(m.c4, 3.0, 1e-5);
    const aiVector3D x = m * aiVector3D(1, 0, 0) - aiVector3D(1, 2, 3);
    EXPECT_NEAR(x.x, 0.0, 1e-5);
    EXPECT_NEAR(x.y, 1.0, 1e-5);
    EXPECT_NEAR(pCard->mTransformation.c4, 5.0, 1e-5);
}

TEST_F(FbxAssimpTest, SkinBecomesBonesWithWeights)
{
    const aiMesh* pBarkQuad = nullptr;
    for (unsigned i = 0; i < m_pScene->mNumMeshes; ++i)
        if (MaterialName(m_pScene->mMaterials[m_pScene->mMeshes[i]->mMaterialIndex]) == "Bark" &&
            m_pScene->mMeshes[i]->mNumVertices == 4)
            pBarkQuad = m_pScene->mMeshes[i];
    ASSERT_NE(pBarkQuad, nullptr);
    ASSERT_TRUE(pBarkQuad->HasBones());
    std::map<std::string, const aiBone*> cBones;
    for (unsigned b = 0; b < pBarkQuad->mNumBones; ++b)
        cBones[pBarkQuad->mBones[b]->mName.C_Str()] = pBarkQuad->mBones[b];
    ASSERT_TRUE(cBones.count("Root"));
    // Corners 0, 1 (control points 0, 1) have weight 1 on the root; corners 2, 3 (points 4, 3) 0.25.
    std::map<unsigned, float> cWeights;
    for (unsigned w = 0; w < cBones["Root"]->mNumWeights; ++w)
        cWeights[cBones["Root"]->mWeights[w].mVertexId] = cBones["Root"]->mWeights[w].mWeight;
    EXPECT_FLOAT_EQ(cWeights[0], 1.0f);
    EXPECT_FLOAT_EQ(cWeights[1], 1.0f);
    EXPECT_FLOAT_EQ(cWeights[2], 0.25f);
    EXPECT_FLOAT_EQ(cWeights[3], 0.25f);
    ASSERT_TRUE(cBones.count("Bone_1_End"));
}

TEST_F(FbxAssimpTest, CameraKeepsItsLensAndClipPlanes)
{
    ASSERT_EQ(m_pScene->mNumCameras, 1u);
    const aiCamera* pCamera = m_pScene->mCameras[0];
    EXPECT_STREQ(pCamera->mName.C_Str(), "ViewCam");
    EXPECT_NEAR(pCamera->mClipPlaneNear, 0.5f, 1e-6);
    EXPECT_NEAR(pCamera->mClipPlaneFar, 500.0f, 1e-4);
    EXPECT_NEAR(pCamera->mAspect, 1.5f, 1e-6);
    EXPECT_NEAR(pCamera->mHorizontalFOV, 60.0 * M_PI / 180.0, 1e-5);
}

TEST_F(FbxAssimpTest, AnimationCurveIsReadAsKeys)
{
    ASSERT_GE(m_pScene->mNumAnimations, 1u);
    const aiAnimation* pAnimation = m_pScene->mAnimations[0];
    const aiNodeAnim* pChannel = nullptr;
    for (unsigned c = 0; c < pAnimation->mNumChannels; ++c)
        if (std::string(pAnimation->mChannels[c]->mNodeName.C_Str()).find("ViewCam") != std::string::npos)
            pChannel = pAnimation->mChannels[c];
    ASSERT_NE(pChannel, nullptr);
    ASSERT_GE(pChannel->mNumPositionKeys, 2u);
    EXPECT_NEAR(pChannel->mPositionKeys[0].mValue.x, -10.0f, 1e-5);
    EXPECT_NEAR(pChannel->mPositionKeys[pChannel->mNumPositionKeys - 1].mValue.x, -20.0f, 1e-5);
}

TEST(FbxAssimpExport, LayerReadsWhatAssimpWrites)
{
    // Assimp builds a box and writes it as binary FBX; the layer reads it back.
    SFbxTempDir cDir;
    const std::string strPath = cDir.File("assimp.fbx");
    aiScene cScene;
    cScene.mRootNode = new aiNode("Root");
    cScene.mRootNode->mNumChildren = 1;
    cScene.mRootNode->mChildren = new aiNode*[1]{new aiNode("Quad")};
    cScene.mRootNode->mChildren[0]->mParent = cScene.mRootNode;
    cScene.mRootNode->mChildren[0]->mTransformation = aiMatrix4x4(aiVector3D(1, 1, 1), aiQuaternion(),
                                                                  aiVector3D(4, 5, 6));
    cScene.mRootNode->mChildren[0]->mNumMeshes = 1;
    cScene.mRootNode->mChildren[0]->mMeshes = new unsigned[1]{0};
    cScene.mNumMaterials = 1;
    cScene.mMaterials = new aiMaterial*[1]{new aiMaterial()};
    aiString cName("Stone");
    cScene.mMaterials[0]->AddProperty(&cName, AI_MATKEY_NAME);
    cScene.mNumMeshes = 1;
    aiMesh* pMesh = new aiMesh();
    cScene.mMeshes = new aiMesh*[1]{pMesh};
    pMesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    pMesh->mNumVertices = 4;
    pMesh->mVertices = new aiVector3D[4]{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    pMesh->mNormals = new aiVector3D[4]{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    pMesh->mNumFaces = 2;
    pMesh->mFaces = new aiFace[2];
    const unsigned aFaces[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int f = 0; f < 2; ++f)
    {
        pMesh->mFaces[f].mNumIndices = 3;
        pMesh->mFaces[f].mIndices = new unsigned[3]{aFaces[f][0], aFaces[f][1], aFaces[f][2]};
    }
    Assimp::Exporter cExporter;
    ASSERT_EQ(cExporter.Export(&cScene, "fbx", strPath), AI_SUCCESS) << cExporter.GetErrorString();

    SFbxLoadedScene cLoaded(strPath);
    ASSERT_TRUE(cLoaded.m_bLoaded) << cLoaded.m_strError;
    FbxNode* pQuad = cLoaded.m_pScene->FindNodeByName("Quad");
    ASSERT_NE(pQuad, nullptr);
    FbxMesh* pLoadedMesh = pQuad->GetMesh();
    ASSERT_NE(pLoadedMesh, nullptr);
    EXPECT_EQ(pLoadedMesh->GetControlPointsCount(), 4);
    EXPECT_EQ(pLoadedMesh->GetPolygonCount(), 2);
    EXPECT_EQ(pLoadedMesh->GetPolygonSize(1), 3);
    EXPECT_EQ(pLoadedMesh->GetPolygonVertex(1, 2), 3);
    FbxVector4 cNormal;
    ASSERT_TRUE(pLoadedMesh->GetPolygonVertexNormal(1, 0, cNormal));
    EXPECT_DOUBLE_EQ(cNormal[2], 1.0);
    ASSERT_EQ(pQuad->GetMaterialCount(), 1);
    EXPECT_STREQ(pQuad->GetMaterial(0)->GetName(), "Stone");
    const FbxVector4 t = pQuad->EvaluateGlobalTransform().GetT();
    EXPECT_NEAR(t[0], 4.0, 1e-9);
    EXPECT_NEAR(t[1], 5.0, 1e-9);
    EXPECT_NEAR(t[2], 6.0, 1e-9);
}

TEST(FbxAssimpVersions, EveryWrittenFileVersionIsReadable)
{
    // 7300 and 7400 use 32-bit record headers, 7500 64-bit ones.
    for (const char* pVersion : {"FBX201300", "FBX201400", "FBX201600"})
    {
        SFbxTempDir cDir;
        SFbxSampleScene cSample;
        ASSERT_TRUE(cSample.Save(cDir.File("v.fbx"), pVersion));
        Assimp::Importer cImporter;
        const aiScene* pScene = cImporter.ReadFile(cDir.File("v.fbx"), 0);
        ASSERT_NE(pScene, nullptr) << pVersion << ": " << cImporter.GetErrorString();
        EXPECT_EQ(pScene->mNumMeshes, 3u) << pVersion;
        EXPECT_EQ(pScene->mNumCameras, 1u) << pVersion;
    }
}
