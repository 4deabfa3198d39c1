#include "model/skin/CSkin.h"

#include "scene/ZizCameraDescription.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizGeometryQueries.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/core/ZizSysApp.h"

#include <cfloat>
#include <cmath>

namespace
{
constexpr uint32_t c_uiNone = 0xFFFFFFFFu;

struct SWeightedHit
{
    uint32_t m_uiFirst = c_uiNone;
    float m_fDistance = FLT_MAX;
    float m_afWeights[3] = {0, 0, 0};
    uint32_t m_auiCorners[3] = {0, 0, 0};
};

// Writes the interpolated hit into the caller's vertex and extra; other fields stay untouched.
void FillHitVertex(const CSkin& cSkin, const SWeightedHit& sHit, bool bApplyOffset, CSkinVertex& vertex,
                   CSkinVertexExtra& extra, bool bReverse)
{
    const CSkinVertex* apCorners[3];
    const CSkinVertexExtra* apExtras[3];
    for (int i = 0; i < 3; ++i)
    {
        apCorners[i] = &cSkin.m_pVertices[sHit.m_auiCorners[i]];
        apExtras[i] = &cSkin.m_pVertexExtras[sHit.m_auiCorners[i]];
    }
    const float* w = sHit.m_afWeights;
    auto fnBlend3 = [&](auto pMember)
    { return (apCorners[0]->*pMember) * w[0] + (apCorners[1]->*pMember) * w[1] + (apCorners[2]->*pMember) * w[2]; };
    vertex.m_vecPosition = fnBlend3(&CSkinVertex::m_vecPosition);
    if (bApplyOffset)
        vertex.m_vecPosition += cSkin.m_vecPositionOffset;
    vertex.m_vecNormal = fnBlend3(&CSkinVertex::m_vecNormal);
    vertex.m_vecBinormal = fnBlend3(&CSkinVertex::m_vecBinormal);
    vertex.m_vecTangent = fnBlend3(&CSkinVertex::m_vecTangent);
    vertex.m_vecTexCoord = fnBlend3(&CSkinVertex::m_vecTexCoord);
    const uint32_t auiColors[3] = {apCorners[0]->m_uiColor, apCorners[1]->m_uiColor, apCorners[2]->m_uiColor};
    vertex.m_uiColor = WeightPackedColors(auiColors, w, 3);
    vertex.m_sBranchWindData = apCorners[0]->m_sBranchWindData;
    for (int i : {2, 5, 8, 11})
        vertex.m_sBranchWindData[i] = apCorners[0]->m_sBranchWindData[i] * w[0] +
                                      apCorners[1]->m_sBranchWindData[i] * w[1] +
                                      apCorners[2]->m_sBranchWindData[i] * w[2];
    extra.m_vecAux2 = apExtras[0]->m_vecAux2 * w[0] + apExtras[1]->m_vecAux2 * w[1] + apExtras[2]->m_vecAux2 * w[2];
    if (bReverse)
    {
        vertex.m_fAmbientOcclusion = fnBlend3(&CSkinVertex::m_fAmbientOcclusion);
        extra.m_vecAux = apExtras[0]->m_vecAux * w[0] + apExtras[1]->m_vecAux * w[1] + apExtras[2]->m_vecAux * w[2];
    }
}
// Widens the box by fnPlace of every position a triangle uses (once per use); positions with a NaN
// coordinate are skipped.
template <class TPlace> void AddUsedPositions(const CSkin& cSkin, ZizBox3& box, TPlace fnPlace)
{
    for (uint32_t i = 0; i < cSkin.m_uiNumIndices; ++i)
    {
        const ZizVec3& p = cSkin.m_pVertices[cSkin.m_pIndices[i]].m_vecPosition;
        if (!std::isnan(p.x) && !std::isnan(p.y) && !std::isnan(p.z))
            box.ExpandAround(fnPlace(p));
    }
}
} // namespace

bool CSkin::RayIntersects(const ZizRay& ray, CSkinVertex& vertex, CSkinVertexExtra& extra, float& fDistance,
                          float fAcceptDistance, unsigned uiStartIndex, bool bApplyOffset, bool bAcceptFirstHit,
                          float fMaxNormalDot) const
{
    if (uiStartIndex >= m_uiNumIndices)
        return false;
    const ZizVec3& o = ray.m_vecOrigin;
    const ZizVec3& d = ray.m_vecDirection;
    const ZizVec3 vecOffset = bApplyOffset ? m_vecPositionOffset : ZizVec3::kZero;
    SWeightedHit sBest;
    for (uint32_t i = uiStartIndex; i + 2 < m_uiNumIndices; i += 3)
    {
        const uint32_t* pTri = m_pIndices + i;
        float t, u, v;
        if (!IntersectsTriangle(o, d, m_pVertices[pTri[0]].m_vecPosition + vecOffset,
                         m_pVertices[pTri[1]].m_vecPosition + vecOffset, m_pVertices[pTri[2]].m_vecPosition + vecOffset,
                         t, u, v))
            continue;
        if (t < 0.0f || !(t < sBest.m_fDistance))
            continue;
        if (fMaxNormalDot < 1.0f)
        {
            ZizVec3 vecAverage =
                m_pVertices[pTri[0]].m_vecNormal + m_pVertices[pTri[1]].m_vecNormal + m_pVertices[pTri[2]].m_vecNormal;
            vecAverage.Normalize();
            if (vecAverage.Dot(d) >= fMaxNormalDot)
                continue;
        }
        sBest.m_uiFirst = i;
        sBest.m_fDistance = t;
        sBest.m_afWeights[0] = 1.0f - u - v;
        sBest.m_afWeights[1] = u;
        sBest.m_afWeights[2] = v;
        for (int k = 0; k < 3; ++k)
            sBest.m_auiCorners[k] = pTri[k];
        if (bAcceptFirstHit && t < fAcceptDistance)
            break;
    }
    if (sBest.m_uiFirst == c_uiNone)
        return false;
    fDistance = sBest.m_fDistance;
    FillHitVertex(*this, sBest, bApplyOffset, vertex, extra, false);
    return true;
}

bool CSkin::RayIntersectsReverse(const ZizRay& ray, CSkinVertex& vertex, CSkinVertexExtra& extra,
                                 bool bApplyOffset) const
{
    const ZizVec3 vecOffset = bApplyOffset ? m_vecPositionOffset : ZizVec3::kZero;
    SWeightedHit sBest;
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
    {
        const uint32_t* pTri = m_pIndices + i;
        float t, u, v;
        if (!IntersectsTriangle(ray.m_vecOrigin, ray.m_vecDirection, m_pVertices[pTri[2]].m_vecPosition + vecOffset,
                         m_pVertices[pTri[1]].m_vecPosition + vecOffset, m_pVertices[pTri[0]].m_vecPosition + vecOffset,
                         t, u, v))
            continue;
        if (t < 0.0f || !(t < sBest.m_fDistance))
            continue;
        sBest.m_uiFirst = i;
        sBest.m_fDistance = t;
        // Corners in the tested order C2, C1, C0.
        sBest.m_auiCorners[0] = pTri[2];
        sBest.m_auiCorners[1] = pTri[1];
        sBest.m_auiCorners[2] = pTri[0];
        sBest.m_afWeights[0] = 1.0f - u - v;
        sBest.m_afWeights[1] = u;
        sBest.m_afWeights[2] = v;
    }
    if (sBest.m_uiFirst == c_uiNone)
        return false;
    FillHitVertex(*this, sBest, bApplyOffset, vertex, extra, true);
    return true;
}

bool CSkin::RayIntersects(const ZizRay& ray, ZizVec3& vecPoint, ZizVec3& vecNormal, float& fDistance)
{
    // The plane normal comes from the per-triangle data, built here when missing.
    EnsureComputationData();
    const SComputationData& sData = *m_pComputationData;
    uint32_t uiBest = c_uiNone;
    float fBest = FLT_MAX;
    ZizVec3 vecBestPoint;
    for (uint32_t i = 0; i + 2 < m_uiNumIndices && i / 3 < sData.m_vPlanes.size(); i += 3)
    {
        const ZizVec3& a = m_pVertices[m_pIndices[i]].m_vecPosition;
        const ZizVec3& b = m_pVertices[m_pIndices[i + 1]].m_vecPosition;
        const ZizVec3& c = m_pVertices[m_pIndices[i + 2]].m_vecPosition;
        float t, u, v;
        if (!IntersectsTriangle(ray.m_vecOrigin, ray.m_vecDirection, a, b, c, t, u, v) || t < 0.0f || !(t < fBest))
            continue;
        fBest = t;
        uiBest = i;
        vecBestPoint = a * (1.0f - u - v) + b * u + c * v;
    }
    if (uiBest == c_uiNone)
        return false;
    fDistance = fBest;
    vecPoint = vecBestPoint;
    vecNormal = sData.m_vPlanes[uiBest / 3].Xyz();
    return true;
}

bool CSkin::IntersectsSingleTriangle(unsigned uiFirstIndex, ZizRay& ray, ZizVec3& vecPoint, ZizVec3& vecNormal,
                                     float& fDistance)
{
    if (uint64_t(uiFirstIndex) + 2 >= m_uiNumIndices)
        return false;
    EnsureComputationData();
    const SComputationData& sData = *m_pComputationData;
    const uint32_t uiTriangle = uiFirstIndex / 3;
    if (uiTriangle >= sData.m_vNormals.size() || sData.m_vNormals[uiTriangle].Dot(ray.m_vecDirection) > 0.0f)
        return false;
    const ZizVec3& a = m_pVertices[m_pIndices[uiFirstIndex]].m_vecPosition;
    const ZizVec3& b = m_pVertices[m_pIndices[uiFirstIndex + 1]].m_vecPosition;
    const ZizVec3& c = m_pVertices[m_pIndices[uiFirstIndex + 2]].m_vecPosition;
    float t, u, v;
    if (!IntersectsTriangle(ray.m_vecOrigin, ray.m_vecDirection, a, b, c, t, u, v) || t < 0.0f)
        return false;
    fDistance = t;
    vecPoint = a * (1.0f - u - v) + b * u + c * v;
    vecNormal = sData.m_vPlanes[uiTriangle].Xyz();
    return true;
}

bool CSkin::RayIntersectsOctree(const ZizRay&, CSkinVertex&, CSkinVertexExtra&, float&, bool) const
{
    ZizPrintToConsole("<error>INTERNAL: CSkin::RayIntersectsOctree() called unexpectedly.\n");
    return false;
}

uint32_t CSkin::FindClosestTriangleOctree(const ZizVec3&, ZizVec3&, float&, bool) const
{
    ZizPrintToConsole("<error>INTERNAL: CSkin::FindClosestTriangleOctree() called unexpectedly.\n");
    return 0;
}

uint32_t CSkin::FindClosestTriangle(const ZizVec3& vecPoint, ZizVec3& vecClosest, float& fDistance, bool bAllTriangles)
{
    EnsureComputationData();
    const SComputationData& sData = *m_pComputationData;
    float fBest = FLT_MAX;
    uint32_t uiResult = c_uiNone;
    const uint32_t uiTriangles = std::min<uint32_t>(m_uiNumIndices / 3, sData.m_vPlanes.size());
    for (uint32_t k = 0; k < uiTriangles; ++k)
    {
        const ZizVec3& p0 = m_pVertices[m_pIndices[3 * k]].m_vecPosition;
        if (!bAllTriangles && (p0 - vecPoint).Dot(sData.m_vNormals[k]) > 0.0f)
            continue;
        const ZizVec4& vecPlane = sData.m_vPlanes[k];
        const float fPlane = vecPlane.Xyz().Dot(vecPoint) + vecPlane.w;
        if (fPlane * fPlane > fBest)
            continue;
        const ZizVec3 vecCandidate =
            ClosestPointOnTriangle(p0, m_pVertices[m_pIndices[3 * k + 1]].m_vecPosition,
                                   m_pVertices[m_pIndices[3 * k + 2]].m_vecPosition, sData.m_vEdges0[k],
                                   sData.m_vEdges1[k], vecPoint);
        const float fSquared = (vecCandidate - vecPoint).LengthSquared();
        if (fSquared < fBest)
        {
            fBest = fSquared;
            vecClosest = vecCandidate;
            uiResult = 3 * k;
        }
    }
    fDistance = std::sqrt(fBest);
    return uiResult;
}

uint32_t CSkin::FindClosestTriangleBruteForce(const ZizVec3& vecPoint, ZizVec3& vecClosest, float& fDistance,
                                              bool bAllTriangles) const
{
    float fBest = FLT_MAX;
    uint32_t uiResult = c_uiNone;
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
    {
        const ZizVec3& p0 = m_pVertices[m_pIndices[i]].m_vecPosition;
        const ZizVec3& p1 = m_pVertices[m_pIndices[i + 1]].m_vecPosition;
        const ZizVec3& p2 = m_pVertices[m_pIndices[i + 2]].m_vecPosition;
        const ZizVec3 ab = p1 - p0;
        const ZizVec3 ac = p2 - p0;
        if (!bAllTriangles)
        {
            ZizVec3 vecNormal = ab.Normalized().Cross(ac);
            vecNormal.Normalize();
            if ((p0 - vecPoint).Dot(vecNormal) > 0.0f)
                continue;
        }
        const ZizVec3 vecCandidate = ClosestPointOnTriangle(p0, p1, p2, ab, ac, vecPoint);
        const float fSquared = (vecCandidate - vecPoint).LengthSquared();
        if (fSquared < fBest)
        {
            fBest = fSquared;
            vecClosest = vecCandidate;
            uiResult = i;
        }
    }
    fDistance = std::sqrt(fBest);
    return uiResult;
}

float CSkin::ComputeSurfaceArea() const
{
    float fArea = 0.0f;
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
    {
        const ZizVec3& p0 = m_pVertices[m_pIndices[i]].m_vecPosition;
        const ZizVec3& p1 = m_pVertices[m_pIndices[i + 1]].m_vecPosition;
        const ZizVec3& p2 = m_pVertices[m_pIndices[i + 2]].m_vecPosition;
        fArea += 0.5f * (p0 - p1).Cross(p2 - p1).Length();
    }
    return fArea;
}

float CSkin::ComputeScreenArea(const ZizCameraDescription* pCamera, unsigned uiCullFace) const
{
    if (!pCamera)
        return 0.0f;
    float fArea = 0.0f;
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
    {
        const ZizVec3* apCorners[3] = {&m_pVertices[m_pIndices[i]].m_vecPosition,
                                       &m_pVertices[m_pIndices[i + 1]].m_vecPosition,
                                       &m_pVertices[m_pIndices[i + 2]].m_vecPosition};
        const float fFacing =
            (*apCorners[1] - *apCorners[0]).Cross(*apCorners[2] - *apCorners[0]).Dot(pCamera->m_vecLookDir);
        if ((uiCullFace == GL_BACK && fFacing > 0.0f) || (uiCullFace == GL_FRONT && fFacing < 0.0f))
            continue;
        double adWindow[3][3];
        bool bProjected = true;
        for (int k = 0; k < 3 && bProjected; ++k)
        {
            bProjected = gluProject(apCorners[k]->x, apCorners[k]->y, apCorners[k]->z, pCamera->m_adModelview,
                                    pCamera->m_adProjection, pCamera->m_anViewport, &adWindow[k][0], &adWindow[k][1],
                                    &adWindow[k][2]) == GL_TRUE &&
                         adWindow[k][2] >= 0.0 && adWindow[k][2] <= 1.0;
        }
        if (!bProjected)
            continue;
        const double dCross = (adWindow[0][0] - adWindow[1][0]) * (adWindow[2][1] - adWindow[1][1]) -
                              (adWindow[0][1] - adWindow[1][1]) * (adWindow[2][0] - adWindow[1][0]);
        fArea += static_cast<float>(0.5 * std::fabs(dCross));
    }
    return fArea;
}

void CSkin::ComputeCollisionInfo(ZizVec4& vecSphere) const
{
    if (m_uiNumVertices == 0)
    {
        vecSphere = ZizVec4::kZero;
        return;
    }
    const ZizVec3 vecOffset = m_bUsePositionOffset ? m_vecPositionOffset : ZizVec3::kZero;
    ZizVec3 vecCentre = ZizVec3::kZero;
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        vecCentre += m_pVertices[i].m_vecPosition + vecOffset;
    vecCentre /= static_cast<float>(m_uiNumVertices);
    float fRadius = 0.0f;
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        fRadius = std::max(fRadius, (m_pVertices[i].m_vecPosition + vecOffset - vecCentre).Length());
    vecSphere = ZizVec4(vecCentre, fRadius);
}

void CSkin::AddExtents(ZizBox3& box) const
{
    const ZizVec3 vecOffset = m_bUsePositionOffset ? m_vecPositionOffset : ZizVec3::kZero;
    AddUsedPositions(*this, box, [&](const ZizVec3& p) { return p + vecOffset; });
}

void CSkin::AddExtents(ZizBox3& box, const ZizMatrix4& matrix) const
{
    const ZizVec3 vecOffset = m_bUsePositionOffset ? m_vecPositionOffset : ZizVec3::kZero;
    AddUsedPositions(*this, box, [&](const ZizVec3& p) { return matrix * p + vecOffset; });
}
