#include "tests/generators/branch/WeldTestParents.h"

#include "ziz/math/ZizRay.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cfloat>
#include <cmath>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CWeldTestMesh)

namespace
{
using SKernel = CGAL::Exact_predicates_inexact_constructions_kernel;

SKernel::Point_3 Point(const ZizVec3& v)
{
    return SKernel::Point_3(v.x, v.y, v.z);
}
} // namespace

float DistanceToSkin(const CSkin& cSkin, const ZizVec3& vecPoint)
{
    double fBest = DBL_MAX;
    const SKernel::Point_3 p = Point(vecPoint);
    for (uint32_t i = 0; i + 2 < cSkin.m_uiNumIndices; i += 3)
    {
        const SKernel::Triangle_3 t(Point(cSkin.m_pVertices[cSkin.m_pIndices[i]].m_vecPosition),
                                    Point(cSkin.m_pVertices[cSkin.m_pIndices[i + 1]].m_vecPosition),
                                    Point(cSkin.m_pVertices[cSkin.m_pIndices[i + 2]].m_vecPosition));
        if (t.is_degenerate())
            continue;
        fBest = std::min(fBest, CGAL::to_double(CGAL::squared_distance(p, t)));
    }
    return static_cast<float>(std::sqrt(fBest));
}

void MakeSphereSkin(CSkin& cSkin, const ZizVec3& vecCentre, float fRadius, int nRings, int nSegments)
{
    const int nColumns = nSegments + 1;
    cSkin.Clear();
    cSkin.SetNumVertices(static_cast<uint32_t>((nRings + 1) * nColumns));
    for (int r = 0; r <= nRings; ++r)
        for (int s = 0; s <= nSegments; ++s)
        {
            const float fTheta = 3.14159265f * static_cast<float>(r) / static_cast<float>(nRings);
            const float fPhi = 6.28318531f * static_cast<float>(s) / static_cast<float>(nSegments);
            const ZizVec3 n(std::sin(fTheta) * std::cos(fPhi), std::sin(fTheta) * std::sin(fPhi), std::cos(fTheta));
            CSkinVertex& v = cSkin.m_pVertices[r * nColumns + s];
            CSkinVertex::SetDefaultValues(&v);
            v.m_vecPosition = vecCentre + n * fRadius;
            v.m_vecNormal = n;
            v.m_vecTexCoord = ZizVec2(static_cast<float>(s) / static_cast<float>(nSegments),
                                      static_cast<float>(r) / static_cast<float>(nRings));
            CSkinVertexExtra::SetDefaultValues(&cSkin.m_pVertexExtras[r * nColumns + s]);
        }
    std::vector<uint32_t> vIndices;
    for (int r = 0; r < nRings; ++r)
        for (int s = 0; s < nSegments; ++s)
        {
            const uint32_t a = static_cast<uint32_t>(r * nColumns + s), b = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(nColumns), d = c + 1;
            for (uint32_t k : {a, c, b, b, c, d})
                vIndices.push_back(k);
        }
    cSkin.SetNumIndices(static_cast<uint32_t>(vIndices.size()));
    for (size_t i = 0; i < vIndices.size(); ++i)
        cSkin.m_pIndices[i] = vIndices[i];
}

std::vector<CNode*> CWeldTestMesh::CloneMultiple(unsigned int uiCount)
{
    std::vector<CNode*> vNodes;
    for (unsigned int i = 0; i < uiCount; ++i)
        vNodes.push_back(Clone());
    return vNodes;
}

bool CWeldTestMesh::RayIntersects(const ZizRay& cRay, float, CSkinVertex& sHit, CSkinVertexExtra& sExtra, unsigned int,
                                  float, SWeldHints*, int&)
{
    // A mesh answers from both sides, as a ray-tracing scene does: the nearer of the two hits.
    float fDistance = 0.0f;
    const bool bFront = m_cSkin.RayIntersects(cRay, sHit, sExtra, fDistance, 0.0f, 0, false, false, 1.0f);
    CSkinVertex sBack;
    CSkinVertexExtra sBackExtra;
    if (!m_cSkin.RayIntersectsReverse(cRay, sBack, sBackExtra, false))
        return bFront;
    const float fBack = (sBack.m_vecPosition - cRay.m_vecOrigin).Dot(cRay.m_vecDirection);
    if (bFront && fDistance * cRay.m_vecDirection.Dot(cRay.m_vecDirection) <= fBack)
        return true;
    sHit = sBack;
    sExtra = sBackExtra;
    return true;
}

bool CWeldTestMesh::RayIntersectsReverse(const ZizRay& cRay, CSkinVertex& sHit, CSkinVertexExtra& sExtra)
{
    return m_cSkin.RayIntersectsReverse(cRay, sHit, sExtra, false);
}
