#include "assets/mesh/MeshLoading.h"
#include "tests/export/exporters/ExporterTestGeometry.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/support/TestSysApp.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <QJsonArray>

namespace
{

// A computed trunk with limbs, gathered, batched by hierarchy and pre-processed as an export does.
class PlantExport : public ::testing::Test
{
protected:
    PlantExport() : m_cPlant(2)
    {
        TestSysApp::Get();
        m_cPlant.StraightTrunk(20.0f, 9);
        m_cPlant.Set(2, "Spine:Orientation:Start angle", 0.5f);
        m_cPlant.Set(2, "Generation:Frequency", 4.0f);
        m_cPlant.Compute();
        m_cPlant.m_pRoot->m_uiFlags.m_bValidPosition = true;
        SExportOptions sOptions;
        sOptions.m_nGroupingHierarchyLevel = 1;
        sOptions.m_bTransformSwapYZ = true;
        m_pGeometry = std::make_unique<CTreeGeometry>(&m_cPlant.m_cModel, sOptions);
        m_cPlant.m_cModel.GatherExportData(*m_pGeometry);
        m_pGeometry->PreProcessMaterials(nullptr);
        m_pGeometry->Batch();
        m_pGeometry->PreProcessBatchGeometryRecursive(&m_pGeometry->m_sRootBatch, ZizVec3::kZero);
        CountPolygons(&m_pGeometry->m_sRootBatch);
    }

    void CountPolygons(const STreeGeometryBatch* pBatch)
    {
        for (const auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
            for (const STreeGeometryBatch::SPolygon& s : vPolygons)
                (s.IsQuad() ? m_nQuads : m_nTriangles)++;
        for (const STreeGeometryBatch* pChild : pBatch->m_vChildren)
            CountPolygons(pChild);
    }

    CBranchTestPlant m_cPlant;
    std::unique_ptr<CTreeGeometry> m_pGeometry;
    CExportFolder m_cFolder;
    unsigned m_nTriangles = 0;
    unsigned m_nQuads = 0;
};

} // namespace

TEST_F(PlantExport, AssimpReadsEveryFaceOfTheObjExport)
{
    ASSERT_GT(m_nTriangles + m_nQuads, 0u);
    const std::string strPath = m_cFolder.Path("plant.obj");
    ASSERT_TRUE(CTreeGeometryExporter::GetExporterForFilename(strPath)->Export(m_pGeometry.get(), strPath));
    Assimp::Importer cImporter;
    const aiScene* pScene = cImporter.ReadFile(strPath, 0);
    ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
    unsigned uiTriangles = 0, uiQuads = 0;
    // Swap YZ puts the trunk's height on y.
    float fTop = 0.0f;
    for (unsigned i = 0; i < pScene->mNumMeshes; ++i)
    {
        const aiMesh* pMesh = pScene->mMeshes[i];
        for (unsigned f = 0; f < pMesh->mNumFaces; ++f)
            (pMesh->mFaces[f].mNumIndices == 4 ? uiQuads : uiTriangles)++;
        for (unsigned k = 0; k < pMesh->mNumVertices; ++k)
            fTop = std::max(fTop, pMesh->mVertices[k].y);
    }
    EXPECT_EQ(uiTriangles, m_nTriangles);
    EXPECT_EQ(uiQuads, m_nQuads);
    EXPECT_NEAR(fTop, m_pGeometry->m_sRootBatch.m_cExtentsWithChildren.m_vecMax.z, 1e-3f);
}

TEST_F(PlantExport, RawExportReadsBackWithEveryObjectAndFace)
{
    m_pGeometry->m_sOptions.m_bIncludeBones = true;
    const std::string strPath = m_cFolder.Path("plant.xml");
    ASSERT_TRUE(CTreeGeometryExporter::GetExporterForFilename(strPath)->Export(m_pGeometry.get(), strPath));
    const QJsonObject sRoot = ReadXmlWithPython(strPath);
    const QJsonObject sObjects = ChildElement(sRoot, "Objects");
    EXPECT_EQ(ChildElements(sObjects, "Object").size(), static_cast<size_t>(m_pGeometry->m_nBatchCount));
    EXPECT_EQ(ChildElement(sRoot, "Bones")["children"].toArray().size(),
              static_cast<qsizetype>(m_pGeometry->m_mapBones.size()));

    SMeshInfo::SLod cLod;
    cLod.m_strFilename = strPath;
    MeshLoading::ReadLevelFile(&cLod);
    EXPECT_EQ(cLod.m_vIndices.size(), 3u * m_nTriangles);
    EXPECT_EQ(cLod.m_vQuadIndices.size(), 4u * m_nQuads);
}
