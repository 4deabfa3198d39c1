#include "ziz/math/CQuad.h"

#include "ziz/core/ZizSysApp.h"

ZizVec3 CQuad::ComputeNormal(const std::vector<CSubDivVertex>* pVertices) const
{
    const size_t uiCount = pVertices ? pVertices->size() : 0;
    ZizVec3 avecCorner[4];
    for (int i = 0; i < 4; ++i)
    {
        if (m_anCorners[i] < 0 || size_t(m_anCorners[i]) >= uiCount)
        {
            ZizPrintToConsole(
                "<warning>Subdivision quad corner %d is vertex %d of %zu; its normal is left zero.\n<flush>", i,
                int(m_anCorners[i]), uiCount);
            return ZizVec3::kZero;
        }
        avecCorner[i] = (*pVertices)[size_t(m_anCorners[i])].m_vecPosition;
    }
    // The normals of the triangles (p0, p1, p2) and (p2, p3, p0), averaged.
    const ZizVec3 vecA = (avecCorner[0] - avecCorner[2]).Cross(avecCorner[1] - avecCorner[2]).Normalized();
    const ZizVec3 vecB = (avecCorner[3] - avecCorner[2]).Cross(avecCorner[0] - avecCorner[2]).Normalized();
    return (vecA + vecB).Normalized();
}
