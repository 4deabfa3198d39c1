#include "tests/export/exporters/ExporterTestGeometry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

CExporterTestGeometry::CExporterTestGeometry()
{
    m_cGeometry.m_sRootBatch.m_strName = "Tree";
    m_cGeometry.m_sRootBatch.m_nIndex = 0;
}

STreeGeometryBatch* CExporterTestGeometry::AddGroup(STreeGeometryBatch* pParent, const std::string& strName)
{
    auto* pBatch = new STreeGeometryBatch;
    pBatch->m_strName = strName;
    pBatch->m_nIndex = m_nNextId++;
    pParent->m_vChildren.push_back(pBatch);
    return pBatch;
}

STreeGeometryBatch* CExporterTestGeometry::AddSquare(STreeGeometryBatch* pParent, const std::string& strName,
                                                     const ZizVec3& vecOrigin, unsigned uiMaterial, bool bQuad)
{
    STreeGeometryBatch* pBatch = AddGroup(pParent, strName);
    pBatch->m_vecAnchor = vecOrigin;
    pBatch->m_vecRelativeAnchor = vecOrigin - pParent->m_vecAnchor;
    const ZizVec3 avecCorners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    for (unsigned k = 0; k < 4; ++k)
    {
        SExportVertex v;
        v.m_vecAnchor = vecOrigin;
        v.m_vecOffset = avecCorners[k];
        v.m_vecLodOffset = avecCorners[k] * 0.5f;
        v.m_vecNormal = ZizVec3(0.0f, -2.0f, 0.0f);
        v.m_vecBinormal = ZizVec3(1.0f, 0.0f, 0.0f);
        v.m_vecTangent = ZizVec3(0.0f, 0.0f, 1.0f);
        v.m_vecTexCoords = ZizVec2(avecCorners[k].x, avecCorners[k].z);
        v.m_vecColor = ZizVec4(0.25f, 0.5f, 0.75f, 1.0f);
        v.m_fAmbientOcclusion = 1.0f;
        v.m_eGeometryType = EXPORT_GEOMETRY_BRANCHES;
        pBatch->m_vVertices.push_back(v);
        pBatch->m_vPoints.push_back(k);
        pBatch->m_cExtents.ExpandAround(vecOrigin + avecCorners[k]);
    }
    std::vector<STreeGeometryBatch::SPolygon>& vPolygons = pBatch->m_mapPolygons[uiMaterial];
    const unsigned aauiFaces[3][4] = {{0, 1, 2, 3}, {0, 1, 2, ~0u}, {0, 2, 3, ~0u}};
    for (int f = bQuad ? 0 : 1; f < (bQuad ? 1 : 3); ++f)
    {
        STreeGeometryBatch::SPolygon s;
        for (int k = 0; k < 4; ++k)
            s.m_auiPoints[k] = s.m_auiVertices[k] = aauiFaces[f][k];
        vPolygons.push_back(s);
    }
    return pBatch;
}

CAssets::SMaterial& CExporterTestGeometry::AddMaterial(int nId, const std::string& strName)
{
    CAssets::SMaterial& s = m_cGeometry.m_mapMaterials[nId];
    s.m_nID = nId;
    s.m_strName = strName;
    m_cGeometry.m_mapMaterialsByName[strName] = &s;
    return s;
}

namespace
{
void SumBoxes(STreeGeometryBatch* pBatch)
{
    pBatch->m_cExtentsWithChildren = pBatch->m_cExtents;
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        SumBoxes(pChild);
        pBatch->m_cExtentsWithChildren += pChild->m_cExtentsWithChildren;
    }
}
} // namespace

void CExporterTestGeometry::Finish()
{
    SumBoxes(&m_cGeometry.m_sRootBatch);
    m_cGeometry.RecomputeBatchCount();
}

std::string ReadTextFile(const std::string& strPath)
{
    std::ifstream cFile(strPath, std::ios::binary);
    std::stringstream cText;
    cText << cFile.rdbuf();
    return cText.str();
}

bool FileExists(const std::string& strPath)
{
    return std::ifstream(strPath).good();
}

QJsonObject ReadXmlWithPython(const std::string& strPath)
{
    QProcess cProcess;
    cProcess.start("python3",
                   {QString(VERDELUNE_TEST_DATA_DIR) + "/export/xml_to_json.py", QString::fromStdString(strPath)});
    EXPECT_TRUE(cProcess.waitForFinished(60000));
    EXPECT_EQ(cProcess.exitCode(), 0) << cProcess.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(cProcess.readAllStandardOutput()).object();
}

std::vector<QJsonObject> ChildElements(const QJsonObject& sElement, const char* szTag)
{
    std::vector<QJsonObject> vOut;
    for (const QJsonValue& v : sElement["children"].toArray())
        if (v.toObject()["tag"].toString() == szTag)
            vOut.push_back(v.toObject());
    return vOut;
}

QJsonObject ChildElement(const QJsonObject& sElement, const char* szTag)
{
    const std::vector<QJsonObject> v = ChildElements(sElement, szTag);
    return v.empty() ? QJsonObject() : v.front();
}

std::vector<float> ListValues(const QJsonObject& sElement)
{
    std::vector<float> vOut;
    for (const QString& s : sElement["text"].toString().split(' ', Qt::SkipEmptyParts))
        vOut.push_back(s.toFloat());
    return vOut;
}
