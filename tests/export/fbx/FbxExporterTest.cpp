// FBX exports of a small hand-made geometry, read back by Assimp (an FBX reader no one here wrote)
// and, for what Assimp skips, by a short Python reader written from the binary format notes.
#include "export/fbx/CTreeGeometryFBXExporter.h"
#include "tests/export/exporters/ExporterTestGeometry.h"
#include "tests/export/fbx/FbxExportCheck.h"
#include "tests/support/TestSysApp.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

namespace
{
aiMatrix4x4 GlobalTransform(const aiNode* pNode)
{
    aiMatrix4x4 m;
    for (; pNode; pNode = pNode->mParent)
        m = pNode->mTransformation * m;
    return m;
}

double MetaNumber(const aiScene* pScene, const char* szKey)
{
    const aiMetadata* pMeta = pScene->mMetaData;
    for (unsigned i = 0; pMeta && i < pMeta->mNumProperties; ++i)
        if (std::string(pMeta->mKeys[i].C_Str()) == szKey)
        {
            const aiMetadataEntry& e = pMeta->mValues[i];
            switch (e.mType)
            {
            case AI_INT32:
                return *static_cast<int32_t*>(e.mData);
            case AI_FLOAT:
                return *static_cast<float*>(e.mData);
            case AI_DOUBLE:
                return *static_cast<double*>(e.mData);
            case AI_UINT64:
                return double(*static_cast<uint64_t*>(e.mData));
            default:
                break;
            }
        }
    return std::nan("");
}

std::string TexturePath(const aiMaterial* pMaterial, aiTextureType eType)
{
    aiString cPath;
    return pMaterial->GetTexture(eType, 0, &cPath) == AI_SUCCESS ? std::string(cPath.C_Str()) : std::string();
}
// "Tree" at the origin; "Trunk" a quad of Bark; under it "Group", and "Twig" two triangles of Leaf
// at x = 2. Normals are (0, -2, 0) and colours (0.25, 0.5, 0.75).
class FbxExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        STreeGeometryBatch* pRoot = &m_cTest.m_cGeometry.m_sRootBatch;
        m_pTrunk = m_cTest.AddSquare(pRoot, "Trunk", ZizVec3(0, 0, 0), 1, true);
        STreeGeometryBatch* pGroup = m_cTest.AddGroup(m_pTrunk, "Group");
        m_pTwig = m_cTest.AddSquare(pGroup, "Twig", ZizVec3(2, 0, 0), 2, false);
        CAssets::SMaterial& sBark = m_cTest.AddMaterial(1, "Bark_Mat");
        sBark.m_aMaps[MAP_LAYER_COLOR].m_strFilename = SourceImage("bark.png", Qt::darkYellow);
        sBark.m_aMaps[MAP_LAYER_NORMAL].m_strFilename = SourceImage("bark_n.png", QColor(127, 127, 255));
        CAssets::SMaterial& sLeaf = m_cTest.AddMaterial(2, "Leaf_Mat");
        sLeaf.m_aMaps[MAP_LAYER_COLOR].m_vecColor = ZizVec3(0.2f, 0.6f, 0.1f);
        sLeaf.m_aMaps[MAP_LAYER_OPACITY].m_strFilename = SourceImage("leaf_a.png", Qt::white);
        m_cTest.Finish();
        // The scene stays in the Max axes it is built in (Z up), so file coordinates are the batches'.
        Options().m_nFBXAxis = 2;
    }

    const aiScene* Export(const std::string& strName = "tree.fbx")
    {
        m_strPath = m_cFolder.Path(strName);
        if (!STATIC_CTreeGeometryFBXExporter.Export(&m_cTest.m_cGeometry, m_strPath))
            return nullptr;
        const aiScene* pScene = m_cImporter.ReadFile(m_strPath, 0);
        EXPECT_NE(pScene, nullptr) << m_cImporter.GetErrorString();
        return pScene;
    }

    SExportOptions& Options() { return m_cTest.m_cGeometry.m_sOptions; }

    // A small flat image beside the export, for the material maps to be baked from.
    std::string SourceImage(const char* szName, const QColor& cColor)
    {
        QImage cImage(8, 8, QImage::Format_RGB32);
        cImage.fill(cColor);
        const std::string strPath = m_cFolder.Path(std::string("source_") + szName);
        EXPECT_TRUE(cImage.save(QString::fromStdString(strPath)));
        return strPath;
    }

    CExporterTestGeometry m_cTest;
    CExportFolder m_cFolder;
    std::string m_strPath;
    Assimp::Importer m_cImporter;
    STreeGeometryBatch* m_pTrunk = nullptr;
    STreeGeometryBatch* m_pTwig = nullptr;
};
} // namespace

TEST(FbxExporterRegistry, TheMeshExporterStandsUnderFbx)
{
    CTreeGeometryExporter* pExporter = CTreeGeometryExporter::GetExporterForFilename("a/Tree.FBX");
    EXPECT_EQ(pExporter, &STATIC_CTreeGeometryFBXExporter);
    EXPECT_EQ(pExporter->GetName(), "    Autodesk FBX");
    EXPECT_FALSE(pExporter->IsGameExporter());
    std::set<SExportOptions::EExportProperties> set;
    pExporter->SetupCombinedDialog(set);
    EXPECT_EQ(set.size(), 34u);
    EXPECT_TRUE(set.count(SExportOptions::FBX_BONES_SMOOTH) && !set.count(SExportOptions::ANIMATION_GROWTH));
}

TEST_F(FbxExport, OneNodePerBatchWithMeshesNormalsUVsAndColours)
{
    const aiScene* pScene = Export();
    ASSERT_NE(pScene, nullptr);
    for (const char* szName : {"Tree", "Trunk", "Group", "Twig"})
        EXPECT_NE(FindNode(pScene->mRootNode, szName), nullptr) << szName;
    EXPECT_EQ(FindNode(pScene->mRootNode, "Twig")->mParent, FindNode(pScene->mRootNode, "Group"));
    const aiNode* pTwig = FindNode(pScene->mRootNode, "Twig");
    const aiMatrix4x4 m = GlobalTransform(pTwig);
    EXPECT_NEAR(m.a4, 2.0, 1e-6) << "placed at its batch position";

    ASSERT_EQ(pScene->mNumMeshes, 2u);
    std::map<unsigned, const aiMesh*> mapByFaces;
    for (unsigned i = 0; i < pScene->mNumMeshes; ++i)
        mapByFaces[pScene->mMeshes[i]->mNumFaces] = pScene->mMeshes[i];
    const aiMesh* pQuad = mapByFaces[1];
    const aiMesh* pTriangles = mapByFaces[2];
    ASSERT_TRUE(pQuad && pTriangles);
    EXPECT_EQ(pQuad->mFaces[0].mNumIndices, 4u);
    EXPECT_EQ(pTriangles->mNumVertices, 6u);
    for (const aiMesh* pMesh : {pQuad, pTriangles})
    {
        ASSERT_TRUE(pMesh->HasNormals() && pMesh->HasTextureCoords(0) && pMesh->HasTextureCoords(1));
        ASSERT_TRUE(pMesh->HasVertexColors(0));
        for (unsigned v = 0; v < pMesh->mNumVertices; ++v)
        {
            EXPECT_NEAR(pMesh->mNormals[v].y, -1.0f, 1e-6) << "transformed and normalised";
            EXPECT_NEAR(pMesh->mColors[0][v].g, 0.5f, 1e-6);
            EXPECT_FLOAT_EQ(pMesh->mColors[0][v].a, 1.0f);
            // uv0 follows the corner; blend_ao holds (blend 0, occlusion 1).
            EXPECT_FLOAT_EQ(pMesh->mTextureCoords[0][v].x, pMesh->mVertices[v].x);
            EXPECT_FLOAT_EQ(pMesh->mTextureCoords[0][v].y, pMesh->mVertices[v].z);
            EXPECT_FLOAT_EQ(pMesh->mTextureCoords[1][v].y, 1.0f);
        }
    }
    // The set names, which Assimp does not report, as the file holds them.
    QStringList vNames;
    for (const QJsonObject& sGeometry : ObjectRecords(DumpFbx(m_strPath), "Geometry"))
        for (const QJsonValue& v : sGeometry["children"].toArray())
            if (v.toObject()["name"].toString() == "LayerElementUV")
                vNames << ChildRecord(v.toObject(), "Name")["props"].toArray()[0].toString();
    // Every batch gets a mesh, the empty "Tree" and "Group" too (Assimp drops those).
    EXPECT_EQ(vNames, QStringList({"uv0", "blend_ao", "uv0", "blend_ao", "uv0", "blend_ao", "uv0", "blend_ao"}));
}

TEST_F(FbxExport, MaterialsCarryColoursAndTextureFiles)
{
    const aiScene* pScene = Export();
    ASSERT_NE(pScene, nullptr);
    std::map<std::string, const aiMaterial*> mapMaterials;
    for (unsigned i = 0; i < pScene->mNumMaterials; ++i)
    {
        aiString cName;
        pScene->mMaterials[i]->Get(AI_MATKEY_NAME, cName);
        mapMaterials[cName.C_Str()] = pScene->mMaterials[i];
    }
    ASSERT_TRUE(mapMaterials.count("Bark_Mat") && mapMaterials.count("Leaf_Mat"));
    EXPECT_NE(TexturePath(mapMaterials["Bark_Mat"], aiTextureType_DIFFUSE).find("Bark."), std::string::npos);
    EXPECT_NE(TexturePath(mapMaterials["Bark_Mat"], aiTextureType_NORMALS).find("Bark_Normal."), std::string::npos);
    EXPECT_EQ(TexturePath(mapMaterials["Leaf_Mat"], aiTextureType_DIFFUSE), "");
    EXPECT_NE(TexturePath(mapMaterials["Leaf_Mat"], aiTextureType_OPACITY).find("Leaf_Opacity."), std::string::npos);
    aiColor3D cDiffuse;
    ASSERT_EQ(mapMaterials["Leaf_Mat"]->Get(AI_MATKEY_COLOR_DIFFUSE, cDiffuse), AI_SUCCESS);
    EXPECT_NEAR(cDiffuse.g, 0.6f, 1e-6);
    ASSERT_EQ(mapMaterials["Bark_Mat"]->Get(AI_MATKEY_COLOR_DIFFUSE, cDiffuse), AI_SUCCESS);
    EXPECT_NEAR(cDiffuse.g, 1.0f, 1e-6) << "a textured colour is white";
    // Every texture reads the "uv0" set.
    const QJsonObject sFile = DumpFbx(m_strPath);
    int nTextures = 0;
    for (const QJsonObject& sTexture : ObjectRecords(sFile, "Texture"))
        for (const QJsonValue& v : ChildRecord(sTexture, "Properties70")["children"].toArray())
            if (v.toObject()["props"].toArray()[0].toString() == "UVSet")
                nTextures += v.toObject()["props"].toArray()[4].toString() == "uv0";
    EXPECT_EQ(nTextures, 3);
}

TEST_F(FbxExport, AxesOfEveryChoiceAreDeclaredAndAppliedToTheData)
{
    // The square's far corner (0, 0, 1) is "up" in the Max axes the scene is built in.
    const struct
    {
        int m_nAxis;
        int m_nUp;
    } aCases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};
    for (const auto& s : aCases)
    {
        SCOPED_TRACE(s.m_nAxis);
        Options().m_nFBXAxis = s.m_nAxis;
        const aiScene* pScene = Export("axis" + std::to_string(s.m_nAxis) + ".fbx");
        ASSERT_NE(pScene, nullptr);
        const int nUp = static_cast<int>(MetaNumber(pScene, "UpAxis"));
        const double dSign = MetaNumber(pScene, "UpAxisSign");
        EXPECT_EQ(nUp, s.m_nUp);
        const aiNode* pTrunk = FindNode(pScene->mRootNode, "Trunk");
        const aiMesh* pMesh = pScene->mMeshes[pTrunk->mMeshes[0]];
        bool bFound = false;
        for (unsigned v = 0; v < pMesh->mNumVertices && !bFound; ++v)
        {
            const aiVector3D p = GlobalTransform(pTrunk) * pMesh->mVertices[v];
            // The corner that lies along the declared up axis, at distance 1.
            bFound = std::fabs(p[nUp] - dSign) < 1e-5 && std::fabs(p.Length() - 1.0f) < 1e-5;
        }
        EXPECT_TRUE(bFound);
    }
}

TEST_F(FbxExport, UnitsAndFrameRates)
{
    const struct
    {
        int m_nConvert;
        float m_fManHeight;
        double m_dCentimetres;
    } aUnits[] = {{0, 1.8288f, 100.0}, {6, 1.8288f, 30.48}, {7, 6.0f, 2.54}, {2, 6.0f, 100.0}};
    for (const auto& s : aUnits)
    {
        SCOPED_TRACE(s.m_nConvert);
        TestSysApp::Get().m_fManHeight = s.m_fManHeight;
        Options().m_nTransformConvertUnit = s.m_nConvert;
        const aiScene* pScene = Export("unit.fbx");
        ASSERT_NE(pScene, nullptr);
        EXPECT_NEAR(MetaNumber(pScene, "UnitScaleFactor"), s.m_dCentimetres, 1e-6);
        // Declared only: the vertices keep their numbers.
        const aiNode* pTwig = FindNode(pScene->mRootNode, "Twig");
        EXPECT_NEAR(GlobalTransform(pTwig).a4, 2.0, 1e-6);
    }
    TestSysApp::Get().m_fManHeight = 6.0f;
    Options().m_nTransformConvertUnit = 0;
    for (float fFps : {30.0f, 24.0f})
    {
        SCOPED_TRACE(fFps);
        Options().m_fAnimationFPS = fFps;
        const aiScene* pScene = Export("fps.fbx");
        ASSERT_NE(pScene, nullptr);
        // Time mode 6 is 30 frames a second, 14 a custom rate.
        EXPECT_EQ(MetaNumber(pScene, "FrameRate"), fFps == 30.0f ? 6.0 : 14.0);
        if (fFps != 30.0f)
        {
            EXPECT_NEAR(MetaNumber(pScene, "CustomFrameRate"), 24.0, 1e-6);
        }
    }
}

TEST_F(FbxExport, SpinesAndTheCompatibleVersionAsTheFileHoldsThem)
{
    for (const ZizVec3& p : {ZizVec3(0, 0, 0), ZizVec3(0, 0, 4)})
    {
        SExportSpinePoint s;
        s.m_vecPosition = p;
        m_pTrunk->m_vSpine.push_back(s);
    }
    Options().m_bIncludeBranchSpines = true;
    Options().m_bFBXCacheCompatible = true;
    ASSERT_NE(Export(), nullptr);
    const QJsonObject sFile = DumpFbx(m_strPath);
    EXPECT_EQ(sFile["version"].toInt(), 7300);
    int nCurves = 0;
    for (const QJsonObject& sGeometry : ObjectRecords(sFile, "Geometry"))
    {
        if (sGeometry["props"].toArray()[2].toString() != "NurbsCurve")
            continue;
        ++nCurves;
        EXPECT_EQ(sGeometry["props"].toArray()[1].toString(), "Trunk_Spine::Geometry");
        const QJsonArray vKnots = ChildRecord(sGeometry, "KnotVector")["props"].toArray()[0].toArray();
        EXPECT_EQ(vKnots, QJsonArray({0, 0, 0, 0, 1, 1, 1, 1}));
        const QJsonArray vPoints = ChildRecord(sGeometry, "Points")["props"].toArray()[0].toArray();
        ASSERT_EQ(vPoints.size(), 16);
        const double adZ[4] = {0.0, 1.0, 3.0, 4.0}; // P0, (3 P0 + P1) / 4, (P0 + 3 P1) / 4, P1
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_DOUBLE_EQ(vPoints[4 * i + 2].toDouble(), adZ[i]);
            EXPECT_DOUBLE_EQ(vPoints[4 * i + 3].toDouble(), 1.0);
        }
    }
    EXPECT_EQ(nCurves, 1);
}

TEST_F(FbxExport, LeafReferencesShareOnePlaceholderMesh)
{
    // Leaf groups and instances are named after the material.
    m_cTest.m_cGeometry.m_mapMaterials[2].m_strName = "Leaf";
    m_cTest.m_cGeometry.m_vChunks.reserve(2);
    for (int i = 0; i < 2; ++i)
    {
        STreeGeometryChunk& s = m_cTest.m_cGeometry.m_vChunks.emplace_back();
        s.m_nMaterialId = 2;
        s.m_vecPosition = ZizVec3(float(i), 0, 0);
        s.m_vecRotationAxis = ZizVec3(0, 0, 1);
        s.m_fRotationAngle = 90.0f;
        s.m_fScale = 2.0f;
    }
    for (STreeGeometryChunk& s : m_cTest.m_cGeometry.m_vChunks)
        m_pTrunk->m_mapLeafReferences[2].push_back(&s);
    Options().m_bIncludeLeafReferences = true;
    const aiScene* pScene = Export();
    ASSERT_NE(pScene, nullptr);
    const aiNode* pGroup = FindNode(FindNode(pScene->mRootNode, "Trunk"), "Leaf");
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->mNumChildren, 2u);
    for (unsigned i = 0; i < 2; ++i)
    {
        const aiNode* pInstance = pGroup->mChildren[i];
        EXPECT_EQ(std::string(pInstance->mName.C_Str()).rfind("Leaf Instance", 0), 0u) << pInstance->mName.C_Str();
        ASSERT_EQ(pInstance->mNumMeshes, 1u);
        // Scale 2 and a quarter turn about z: local x runs along world y.
        const aiMatrix4x4 m = GlobalTransform(pInstance);
        const aiVector3D x = m * aiVector3D(1, 0, 0) - m * aiVector3D(0, 0, 0);
        EXPECT_NEAR(x.y, 2.0, 1e-5);
        EXPECT_NEAR(m.a4, double(i), 1e-5);
    }
    const aiMesh* pFirst = pScene->mMeshes[pGroup->mChildren[0]->mMeshes[0]];
    EXPECT_EQ(pFirst->mNumVertices, 3u);
    // In the file both instances carry the same name and link the same geometry.
    int nInstances = 0;
    for (const QJsonObject& s : ObjectRecords(DumpFbx(m_strPath), "Model"))
        nInstances += s["props"].toArray()[1].toString() == "Leaf Instance::Model";
    EXPECT_EQ(nInstances, 2);
}

namespace
{
CNode* FakeNode(int n)
{
    static char ac[4];
    return reinterpret_cast<CNode*>(&ac[n]);
}

void AddBone(CTreeGeometry& cGeometry, unsigned uiId, int nParent, int nNode, ZizVec3 vecStart, ZizVec3 vecEnd)
{
    STreeGeometryBone& s = cGeometry.m_mapBones[uiId];
    s.m_uiID = uiId;
    s.m_nParentID = nParent;
    s.m_pNode = FakeNode(nNode);
    s.m_vecStart = vecStart;
    s.m_vecEnd = vecEnd;
    s.m_fRadius = 0.5f;
}

std::map<std::string, std::map<std::tuple<float, float, float>, float>> Weights(const aiScene* pScene)
{
    std::map<std::string, std::map<std::tuple<float, float, float>, float>> map;
    for (unsigned m = 0; m < pScene->mNumMeshes; ++m)
    {
        const aiMesh* pMesh = pScene->mMeshes[m];
        for (unsigned b = 0; b < pMesh->mNumBones; ++b)
            for (unsigned w = 0; w < pMesh->mBones[b]->mNumWeights; ++w)
            {
                const aiVertexWeight& s = pMesh->mBones[b]->mWeights[w];
                const aiVector3D& p = pMesh->mVertices[s.mVertexId];
                map[pMesh->mBones[b]->mName.C_Str()][{p.x, p.y, p.z}] = s.mWeight;
            }
    }
    return map;
}
using WeightMap = std::map<std::string, std::map<std::tuple<float, float, float>, float>>;

// The weight of the bone at the position; -1 when the bone does not bind it.
float WeightAt(WeightMap& map, const char* szBone, float x, float y, float z)
{
    auto it = map[szBone].find({x, y, z});
    return it == map[szBone].end() ? -1.0f : it->second;
}
} // namespace

TEST_F(FbxExport, OneTopLevelChainWithSmoothWeights)
{
    CTreeGeometry& cGeometry = m_cTest.m_cGeometry;
    // Bone 2 continues bone 1 on the same node; bone 3 starts 1e-6 past bone 1's end.
    AddBone(cGeometry, 1, 0, 0, ZizVec3(0, 0, 0), ZizVec3(0, 0, 1));
    AddBone(cGeometry, 2, 1, 0, ZizVec3(0, 0, 1), ZizVec3(0, 0, 2));
    AddBone(cGeometry, 3, 1, 0, ZizVec3(0, 0, 1.000001f), ZizVec3(0, 0, 2));
    for (SExportVertex& v : m_pTrunk->m_vVertices)
        v.m_uiBoneId = 3;
    Options().m_bIncludeBones = true;
    Options().m_bFBXBonesSmooth = true;
    const aiScene* pScene = Export();
    ASSERT_NE(pScene, nullptr);
    const aiNode* pRoot = FindNode(pScene->mRootNode, "Root");
    ASSERT_NE(pRoot, nullptr) << "the single chain's start node";
    EXPECT_EQ(FindNode(pScene->mRootNode, "Bone_1_Start"), nullptr);
    EXPECT_EQ(FindNode(pScene->mRootNode, "Bone_2_Start"), nullptr) << "bone 2 continues the chain";
    const aiNode* pEnd1 = FindNode(pRoot, "Bone_1_End");
    ASSERT_NE(pEnd1, nullptr);
    EXPECT_NE(FindNode(pEnd1, "Bone_2_End"), nullptr);
    const aiNode* pStart3 = FindNode(pRoot, "Bone_3_Start");
    ASSERT_NE(pStart3, nullptr);
    EXPECT_EQ(pStart3->mParent, pRoot);
    EXPECT_NEAR(GlobalTransform(pStart3).c4, 1.000001, 1e-6);

    // Batch nodes are not placed with bones: the twig's corners are absolute.
    EXPECT_NEAR(GlobalTransform(FindNode(pScene->mRootNode, "Twig")).a4, 0.0, 1e-6);
    auto map = Weights(pScene);
    // The corner at bone 3's start: almost all on the parent; one beyond its end: all on bone 3.
    EXPECT_NEAR(WeightAt(map, "Bone_3_Start", 0.0f, 0.0f, 1.0f), 1e-5, 1e-6);
    EXPECT_NEAR(WeightAt(map, "Root", 0.0f, 0.0f, 1.0f), 1.0 - 1e-5, 1e-6);
    EXPECT_NEAR(WeightAt(map, "Bone_3_Start", 0.0f, 0.0f, 0.0f), 1.0, 1e-6);
    // Twig corners have bone 0 and no extra root: they join the first chain's start.
    EXPECT_NEAR(WeightAt(map, "Root", 2.0f, 0.0f, 0.0f), 1.0, 1e-6);
}

TEST_F(FbxExport, SeveralTopLevelBonesHangUnderAnExtraRoot)
{
    CTreeGeometry& cGeometry = m_cTest.m_cGeometry;
    AddBone(cGeometry, 1, 0, 0, ZizVec3(0, 0, 0), ZizVec3(0, 0, 1));
    AddBone(cGeometry, 2, 0, 1, ZizVec3(3, 0, 0), ZizVec3(3, 0, 1));
    for (SExportVertex& v : m_pTwig->m_vVertices)
        v.m_uiBoneId = 2;
    Options().m_bIncludeBones = true;
    Options().m_bFBXBonesSmooth = false;
    const aiScene* pScene = Export();
    ASSERT_NE(pScene, nullptr);
    const aiNode* pRoot = FindNode(pScene->mRootNode, "Root");
    ASSERT_NE(pRoot, nullptr);
    const aiNode* pStart2 = FindNode(pRoot, "Bone_2_Start");
    ASSERT_TRUE(pStart2 && FindNode(pRoot, "Bone_1_Start"));
    EXPECT_NEAR(GlobalTransform(pStart2).a4, 3.0, 1e-6) << "at its absolute start";
    auto map = Weights(pScene);
    EXPECT_NEAR(WeightAt(map, "Bone_2_Start", 2.0f, 0.0f, 1.0f), 1.0, 1e-6) << "rigid";
    EXPECT_NEAR(WeightAt(map, "Root", 0.0f, 0.0f, 0.0f), 1.0, 1e-6) << "bone 0 joins the extra root";
    // The extra root's skeleton size is 100 (Assimp does not report it).
    bool bSize = false;
    for (const QJsonObject& s : ObjectRecords(DumpFbx(m_strPath), "NodeAttribute"))
        for (const QJsonValue& v : ChildRecord(s, "Properties70")["children"].toArray())
        {
            const QJsonArray p = v.toObject()["props"].toArray();
            bSize = bSize || (p[0].toString() == "Size" && p[4].toDouble() == 100.0);
        }
    EXPECT_TRUE(bSize);
}

TEST_F(FbxExport, WindWritesPointCachesNamedSafelyInsideTheOutputFolder)
{
    m_pTrunk->m_strName = "../Up";
    Options().m_bAnimationWind = true;
    Options().m_nFBXCacheFormat = 2; // PC2
    Options().m_fAnimationFPS = 4.0f;
    Options().m_fAnimationLength = 1.0f;
    ASSERT_NE(Export(), nullptr);
    const std::string strCache = m_cFolder.Path("tree_fpc/___Up/___Up.pc2");
    std::ifstream cFile(strCache, std::ios::binary);
    ASSERT_TRUE(cFile.good()) << strCache;
    const std::string strBytes((std::istreambuf_iterator<char>(cFile)), {});
    ASSERT_GE(strBytes.size(), 32u);
    EXPECT_EQ(strBytes.substr(0, 12), std::string("POINTCACHE2\0", 12));
    int32_t aiHeader[5];
    std::memcpy(aiHeader, strBytes.data() + 12, sizeof(aiHeader));
    float afTimes[2];
    std::memcpy(afTimes, strBytes.data() + 20, sizeof(afTimes));
    EXPECT_EQ(aiHeader[0], 1);
    EXPECT_EQ(aiHeader[1], 4) << "one point per control point";
    EXPECT_EQ(afTimes[0], 0.0f);
    EXPECT_EQ(afTimes[1], 1.0f);
    // The sample count is the frames actually written.
    const int32_t nSamples = aiHeader[4];
    EXPECT_GE(nSamples, 1);
    EXPECT_EQ(strBytes.size(), 32u + size_t(nSamples) * 4 * 12);
    // Static wind-free corners: every sample holds the trunk square relative to its batch.
    float afFirst[12];
    std::memcpy(afFirst, strBytes.data() + 32, sizeof(afFirst));
    EXPECT_FLOAT_EQ(afFirst[3], 1.0f);
    EXPECT_FALSE(QDir(QString::fromStdString(m_cFolder.Path("Up"))).exists());

    // The cache deformer names the file relative to the FBX file.
    bool bFound = false;
    for (const QJsonObject& s : ObjectRecords(DumpFbx(m_strPath), "Cache"))
        for (const QJsonValue& v : ChildRecord(s, "Properties70")["children"].toArray())
        {
            const QJsonArray p = v.toObject()["props"].toArray();
            bFound = bFound || (p[0].toString() == "CacheFile" && p[4].toString() == "tree_fpc/___Up/___Up.pc2");
        }
    EXPECT_TRUE(bFound);
}
