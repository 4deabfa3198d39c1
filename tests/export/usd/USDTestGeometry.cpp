#include "tests/export/usd/USDTestGeometry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

STreeGeometryBatch& AddBatch(STreeGeometryBatch& sParent, const std::string& strName)
{
    STreeGeometryBatch* pBatch = new STreeGeometryBatch;
    pBatch->m_strName = strName;
    sParent.m_vChildren.push_back(pBatch);
    return *pBatch;
}

void AddTriangle(STreeGeometryBatch& sBatch, unsigned uiMaterial, const ZizVec3& a, const ZizVec3& b, const ZizVec3& c)
{
    STreeGeometryBatch::SPolygon sPolygon;
    const ZizVec3 avecCorners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i)
    {
        SExportVertex v;
        v.m_vecAnchor = avecCorners[i];
        v.m_vecNormal = ZizVec3(0.0f, 0.0f, 2.0f);
        v.m_vecTexCoords = ZizVec2(static_cast<float>(i), 0.5f);
        v.m_fBlend = 0.25f;
        v.m_fAmbientOcclusion = 0.75f;
        v.m_vecColor = ZizVec4(1.0f, 0.5f, 0.0f, 1.0f);
        const unsigned uiIndex = static_cast<unsigned>(sBatch.m_vVertices.size());
        sBatch.m_vVertices.push_back(v);
        sBatch.m_vPoints.push_back(uiIndex);
        sPolygon.m_auiPoints[i] = uiIndex;
        sPolygon.m_auiVertices[i] = uiIndex;
    }
    sBatch.m_mapPolygons[uiMaterial].push_back(sPolygon);
    ++sBatch.m_nNumTriangles;
    ++sBatch.m_nNumPolygons;
}

CAssets::SMaterial USDMaterial(int nId, const std::string& strName, bool bTwoSided, const std::string& strColorFile)
{
    CAssets::SMaterial sMaterial;
    sMaterial.m_nID = nId;
    sMaterial.m_strName = strName;
    sMaterial.m_bTwoSided = bTwoSided;
    sMaterial.m_aMaps[MAP_LAYER_COLOR].m_strFilename = strColorFile;
    sMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecColor = ZizVec3(0.25f, 0.5f, 0.75f);
    sMaterial.m_aMaps[MAP_LAYER_OPACITY].m_vecColor = ZizVec3(0.5f, 0.0f, 0.0f);
    return sMaterial;
}

SUSDTempDir::SUSDTempDir()
{
    static std::atomic<int> c_nCount{0};
    m_path = std::filesystem::temp_directory_path() /
             ("usd-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              std::to_string(c_nCount++) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

SUSDTempDir::~SUSDTempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}
