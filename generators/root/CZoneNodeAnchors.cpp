// The weighted triangle list of a zone mesh and where the zone's children start on it.
#include "generators/root/CZoneNode.h"

#include "model/generation/CGenerator.h"
#include "scene/forces/CForceObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

const ZizVec3 c_vecZ(0.0f, 0.0f, 1.0f);

// The shared random table at an index, 10000 reading entry 0.
float Table(uint32_t uiIndex)
{
    return CRandom::m_pTable[uiIndex >= CRandom::c_uiTableSize ? 0u : uiIndex];
}

// The low 32 bits of a fraction scaled to 2^31.
uint32_t Scaled(float fFraction)
{
    return static_cast<uint32_t>(static_cast<int64_t>(static_cast<double>(fFraction) * 2147483648.0));
}

CRandom RandomAt(uint32_t uiIndex)
{
    CRandom cRandom;
    cRandom.m_uiIndex = uiIndex;
    return cRandom;
}

} // namespace

void CZoneNode::ComputeWeightedTriangles()
{
    if (m_vMeshSkins.empty())
        return;
    const CSkin& S = m_vMeshSkins[0];
    m_mapMaskedTriangles.clear();
    const ZizMatrix3& F = m_matStart;
    const ZizVec3 vecNormal = (F * ZizVec3(1.0f, 0.0f, 0.0f)).Cross(F * ZizVec3(0.0f, 1.0f, 0.0f)).Normalized();
    m_cPlane.m_fA = vecNormal.x;
    m_cPlane.m_fB = vecNormal.y;
    m_cPlane.m_fC = vecNormal.z;
    m_cPlane.m_fD = -vecNormal.Dot(m_vecCenter);
    m_vWeightedTriangles.clear();
    if (S.m_uiNumIndices <= 2)
        return;
    const uint32_t n = S.m_uiNumIndices / 3;
    m_vWeightedTriangles.resize(n);
    m_fArea = 0.0f;
    float fLargest = 0.0f;
    bool bForces = false;
    for (uint32_t k = 0; k < n; ++k)
    {
        STriangle& sTriangle = m_vWeightedTriangles[k];
        sTriangle.m_uiFirstIndex = 3 * k;
        const ZizVec3 p0 = S.m_pVertices[S.m_pIndices[3 * k]].m_vecPosition + S.m_vecPositionOffset;
        const ZizVec3 p1 = S.m_pVertices[S.m_pIndices[3 * k + 1]].m_vecPosition + S.m_vecPositionOffset;
        const ZizVec3 p2 = S.m_pVertices[S.m_pIndices[3 * k + 2]].m_vecPosition + S.m_vecPositionOffset;
        const ZizVec3 m = (p0 + p1 + p2) * 0.3333f;
        const ZizVec3 t = (p1 - p0).Cross(p2 - p0).Normalized();
        const ZizVec3 e = (p1 - p0).Normalized();
        const ZizVec3 b = t.Cross(e).Normalized();
        const ZizMatrix3 matTriangle(-b, e, t, true);
        ZizVec3 g(0.0f, 0.0f, 0.0f);
        for (const SForceOffsetProperty& sForce : m_vForceProperties)
        {
            const CForceObject* pForce = sForce.m_pForce;
            if (!pForce || pForce->m_eType == CForceObject::Knockout || !sForce.IsEnabled(this, true))
                continue;
            bForces = true;
            if (pForce->m_eType == CForceObject::Geometry)
                continue;
            ZizVec3 vecOut(0.0f, 0.0f, 0.0f);
            sForce.m_pForce->Compute(false, 0, sForce.ComputeStrength(1.0f, this, 1.0f), m, matTriangle, m, matTriangle,
                                     c_vecZ, c_vecZ, vecOut, 0);
            g += vecOut;
        }
        g = g.Normalized();
        sTriangle.m_fWeight = bForces ? t.Dot(g) : 0.0f;
        sTriangle.m_fArea = 0.5f * (p0 - p1).Cross(p2 - p1).Length();
        m_fArea += sTriangle.m_fArea;
        fLargest = std::max(fLargest, sTriangle.m_fArea);
    }
    if (RecordBool(REC_AREA_INFLUENCE) && fLargest != 0.0f)
        for (STriangle& sTriangle : m_vWeightedTriangles)
            sTriangle.m_fWeight = sTriangle.m_fWeight + ((sTriangle.m_fArea / fLargest - 1.0f) + 1.0f);
    std::sort(m_vWeightedTriangles.begin(), m_vWeightedTriangles.end(),
              [](const STriangle& a, const STriangle& b) { return a.m_fWeight > b.m_fWeight; });
    if (!bForces || n < 2)
        return;
    const float v = std::clamp(1.0f - RecordFloat(REC_INFLUENCE_OF_FORCES), 0.0f, 1.0f);
    const uint32_t w = static_cast<uint32_t>(static_cast<float>(n - 1) * v);
    m_vWeightedTriangles.resize(std::max(w, 1u));
}

bool CZoneNode::ComputeWeightedTriangleAnchorPoint(float fPercent, float fAnglePercent, ZizVec3& vecPosition,
                                                   ZizMatrix3& matFrame, SWeldHints*, unsigned int uiSeedId,
                                                   CGenerator* pGenerator)
{
    if (m_vMeshSkins.empty())
        return false;
    const CSkin& S = m_vMeshSkins[0];
    const ZizMatrix3& F = m_matStart;
    const ZizVec3 vecUp = F * c_vecZ;
    std::vector<unsigned int> vMaskIds;
    if (pGenerator)
        pGenerator->GetMasks(vMaskIds);

    const bool bAdapt = RecordBool(REC_ADAPT_TO_MASKS);
    const std::vector<STriangle>* pCandidates = &m_vWeightedTriangles;
    if (bAdapt)
    {
        // The cache is shared by every child of the zone; the list found is only read afterwards.
#pragma omp critical(ComputeWeightedTriangleAnchorPoint)
        {
            auto it = m_mapMaskedTriangles.find(vMaskIds);
            if (it == m_mapMaskedTriangles.end())
            {
                SMaskedTriangleList sList;
                BuildTrianglesFromMasks(vMaskIds, sList);
                it = m_mapMaskedTriangles.emplace(vMaskIds, std::move(sList)).first;
            }
            pCandidates = &it->second.m_vTriangles;
        }
    }
    const std::vector<STriangle>& vCandidates = *pCandidates;
    const uint32_t n = static_cast<uint32_t>(vCandidates.size());
    if (n == 0)
        return false;

    const float fAdhesion = RecordFloat(REC_SURFACE_ADHESION);
    const uint32_t uiTries =
        bAdapt ? static_cast<uint32_t>(static_cast<float>(n) * RecordFloat(REC_ITERATION_SCALE)) : 1u;
    const bool bArea = RecordBool(REC_AREA_INFLUENCE);
    std::vector<float> vCumulative;
    if (bArea)
    {
        vCumulative.resize(n);
        float fSum = 0.0f;
        for (uint32_t i = 0; i < n; ++i)
            vCumulative[i] = fSum += vCandidates[i].m_fArea;
    }
    const float fTotal = bArea ? vCumulative[n - 1] : 0.0f;

    const uint32_t a = Scaled(fPercent) - 1u;
    const uint32_t b0 = Scaled(fAnglePercent);
    const uint32_t b = b0 - 1u;
    const uint32_t c = uiSeedId - 1u;
    float u = Table(b0 % 9999u + 1u);
    float w = Table(b0 % 9999u + 2u);
    if (u + w > 1.0f)
    {
        u = 1.0f - u;
        w = 1.0f - w;
    }

    CAssets* pAssets = Assets();
    const bool bRelative = S.m_bUsePositionOffset;
    const ZizVec3 vecAnchor = bRelative ? S.m_vecPositionOffset : ZizVec3(0.0f, 0.0f, 0.0f);
    CSkinVertex sSpot;
    ZizVec3 vecTriangleNormal;
    bool bAccepted = false;
    vecPosition = ZizVec3(0.0f, 0.0f, 0.0f);
    for (uint32_t k = 1; k <= uiTries && !bAccepted; ++k)
    {
        const float r =
            fmodf(Table((a + k) % 9999u + 1u) + Table((b + k) % 9999u + 1u) + Table((c + k) % 9999u + 1u), 1.0f);
        CRandom cRandomB = RandomAt((b + k) % 9999u + 1u);
        CRandom cRandomA = RandomAt((a + k) % 9999u + 1u);
        CRandom* pRandom = (k % 2u == 1u) ? &cRandomB : &cRandomA;
        uint32_t i;
        if (bArea)
        {
            i = n - 1;
            for (uint32_t j = 0; j < n; ++j)
                if (r * fTotal < vCumulative[j])
                {
                    i = j;
                    break;
                }
        }
        else
            i = static_cast<uint32_t>((static_cast<float>(n) - 1.0f) * r + 0.5f);
        const uint32_t uiFirst = vCandidates[i].m_uiFirstIndex;
        const CSkinVertex& v0 = S.m_pVertices[S.m_pIndices[uiFirst]];
        const CSkinVertex& v1 = S.m_pVertices[S.m_pIndices[uiFirst + 1]];
        const CSkinVertex& v2 = S.m_pVertices[S.m_pIndices[uiFirst + 2]];
        const ZizVec3 q0 = v0.m_vecPosition + vecAnchor;
        const ZizVec3 q1 = v1.m_vecPosition + vecAnchor;
        const ZizVec3 q2 = v2.m_vecPosition + vecAnchor;
        const float z = 1.0f - u - w;
        sSpot = CSkinVertex();
        sSpot.m_vecPosition = q0 * u + q1 * w + q2 * z;
        sSpot.m_vecNormal = v0.m_vecNormal * u + v1.m_vecNormal * w + v2.m_vecNormal * z;
        sSpot.m_vecTexCoord = v0.m_vecTexCoord * u + v1.m_vecTexCoord * w + v2.m_vecTexCoord * z;
        vecTriangleNormal = (q1 - q0).Cross(q2 - q0).Normalized();
        vecPosition = sSpot.m_vecPosition;
        bAccepted = true;
        for (unsigned int uiId : vMaskIds)
        {
            const CAssets::SMask* pMask = pAssets ? pAssets->GetMask(uiId) : nullptr;
            if (pMask && !SpotPassesMask(&sSpot, vecUp, pMask, nullptr, pRandom, bRelative))
            {
                bAccepted = false;
                break;
            }
        }
    }
    if (!bAccepted)
        return false;

    matFrame = F;
    if (fAdhesion != 0.0f)
    {
        const float fTheta = vecUp.AngleTo(vecTriangleNormal);
        if (fTheta > 0.001f)
        {
            ZizMatrix3 matTurn;
            matTurn.Rotate(vecTriangleNormal.Cross(vecUp).Normalized(), -fTheta * fAdhesion);
            matFrame.MultiplyLeft(matTurn);
        }
        matFrame.OrthoNormalize();
    }
    float s = RecordFloat(REC_CONSTANT_SINK);
    if (const float fSlope = RecordFloat(REC_SLOPE_SINK); fSlope > 0.0f)
        s = s + (sSpot.m_vecNormal.Dot(vecUp) - 1.0f) * -0.5f * fSlope;
    if (s != 0.0f)
        vecPosition -= vecUp * s;
    return true;
}

bool CZoneNode::ComputeAnchorPoint(float fPercent, float fAnglePercent, int, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                                   ZizMatrix3& matFrame2, float& fAnchorValue, float& fRadiusLimit, SWeldHints* pHints,
                                   unsigned int uiSeedId, CGenerator* pGenerator, bool bUseMesh)
{
    if (!m_uiFlags.m_bValidPosition)
        return false;
    if (m_bUseMesh && bUseMesh)
    {
        if (!ComputeWeightedTriangleAnchorPoint(fPercent, fAnglePercent, vecPosition, matFrame, pHints, uiSeedId,
                                                pGenerator))
            return false;
    }
    else
    {
        const float r = fPercent * m_fRadius;
        const float fAlpha = fAnglePercent * 360.0f;
        const float fRadians = fAlpha * 0.017453292f;
        vecPosition = m_vecCenter + m_matStart * ZizVec3(r * std::cos(fRadians), r * std::sin(fRadians), 0.0f);
        matFrame = m_matStart;
        matFrame.RotateZ(fAlpha + (RecordBool(REC_FAN_OUT) ? 90.0f : 0.0f));
        fAnchorValue = m_fStartDistance;
        fRadiusLimit = -1.0f;
    }
    matFrame2 = matFrame;
    return true;
}

bool CZoneNode::FetchGrowthStartData(float fPercent, float fAnglePercent, int nAnchor, ZizVec3& vecPosition,
                                     ZizMatrix3& matFrame, ZizVec3&)
{
    ZizMatrix3 matScratch;
    float fScratch1 = 0.0f;
    float fScratch2 = 0.0f;
    return ComputeAnchorPoint(fPercent, fAnglePercent, nAnchor, vecPosition, matFrame, matScratch, fScratch1, fScratch2,
                              nullptr, 0, nullptr, true);
}
