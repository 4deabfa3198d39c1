#include "export/obj/COBJExporterInner.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "ziz/xml/ZizNumberText.h"

void WriteObjNumber(FILE* pFile, float fValue)
{
    std::fputs(ZizNumberText(static_cast<double>(fValue), 6).c_str(), pFile);
}

float ObjSpecularExponent(float fGloss)
{
    const float r = 1.0f - fGloss;
    if (r <= 0.001f)
        return 128.0f;
    const float n = (1.0f / (r * r) - 1.0f) * 2.0f * 126.0f + 1.0f;
    if (n >= 128.0f)
        return 128.0f;
    return n > 1.0f ? n : 1.0f;
}

namespace
{
void WriteVector(FILE* pFile, const char* szTag, const ZizVec3& v)
{
    std::fputs(szTag, pFile);
    for (int i = 0; i < 3; ++i)
    {
        std::fputc(' ', pFile);
        WriteObjNumber(pFile, v[i]);
    }
    std::fputc('\n', pFile);
}
} // namespace

void COBJExporterInner::ExportBatchRecursive(STreeGeometryBatch* pBatch, CTreeGeometryExporter* pExporter,
                                             CTreeGeometry* pGeometry)
{
    if (ExporterCancelled())
        return;
    ExporterSetProgress("Exporting geometry",
                        static_cast<float>(m_uiBatchCounter) / static_cast<float>(pGeometry->m_nBatchCount));
    ++m_uiBatchCounter;

    if (!pBatch->m_vVertices.empty())
    {
        const ZizMatrix3& m = pGeometry->m_matTransform;
        for (unsigned uiVertex : pBatch->m_vPoints)
            WriteVector(m_pFile, "v", m * pBatch->m_vVertices[uiVertex].GetPosition());
        for (const SExportVertex& v : pBatch->m_vVertices)
        {
            ZizVec3 n = m * v.m_vecNormal;
            if (n.LengthSquared() != 0.0f)
                n = n / n.Length();
            WriteVector(m_pFile, "vn", n);
            std::fputs("vt ", m_pFile);
            WriteObjNumber(m_pFile, v.m_vecTexCoords.x);
            std::fputc(' ', m_pFile);
            WriteObjNumber(m_pFile, v.m_vecTexCoords.y);
            std::fputc('\n', m_pFile);
        }
        std::fprintf(m_pFile, "g %sSG\n", pBatch->m_strName.c_str());
        if (!WriteFaces(pBatch, pGeometry))
            return;
        m_nPositionBase += static_cast<int>(pBatch->m_vPoints.size());
        m_nVertexBase += static_cast<int>(pBatch->m_vVertices.size());
        std::fputs("\n\n", m_pFile);
    }

    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
        if (!ExporterCancelled())
            ExportBatchRecursive(pChild, pExporter, pGeometry);
}

bool COBJExporterInner::WriteFaces(STreeGeometryBatch* pBatch, CTreeGeometry* pGeometry)
{
    for (const auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
    {
        // A missing id is entered with a default record, whose empty name is written.
        const CAssets::SMaterial& sMaterial = pGeometry->m_mapMaterials[static_cast<int>(uiMaterial)];
        std::fprintf(m_pFile, "usemtl %s\ns 1\n\n", sMaterial.m_strName.c_str());
        for (const STreeGeometryBatch::SPolygon& s : vPolygons)
        {
            std::fputs("f ", m_pFile);
            const int nCorners = s.IsQuad() ? 4 : 3;
            for (int k = 0; k < nCorners; ++k)
            {
                const int nVertex = m_nVertexBase + static_cast<int>(s.m_auiVertices[k]);
                std::fprintf(m_pFile, "%d/%d/%d ", m_nPositionBase + static_cast<int>(s.m_auiPoints[k]), nVertex,
                             nVertex);
            }
            std::fputc('\n', m_pFile);
            if (ExporterCancelled())
                return false;
        }
        std::fputc('\n', m_pFile);
    }
    return true;
}
