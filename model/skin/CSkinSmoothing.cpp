#include "model/skin/CPositionWeldGrid.h"
#include "model/skin/CSkin.h"
#include "model/skin/SkinParallel.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float c_fAcrossSkinsTolerance = 1e-5f;

// One triangle's unnormalised face normal, binormal and tangent (larger triangles weigh more).
struct SFaceFrame
{
    ZizVec3 m_vecNormal;
    ZizVec3 m_vecBinormal;
    ZizVec3 m_vecTangent;
};

SFaceFrame FaceFrame(const CSkinVertex& c0, const CSkinVertex& c1, const CSkinVertex& c2)
{
    const ZizVec3 e1 = c1.m_vecPosition - c0.m_vecPosition;
    const ZizVec3 e2 = c2.m_vecPosition - c0.m_vecPosition;
    const float dU1 = c1.m_vecTexCoord.x - c0.m_vecTexCoord.x;
    const float dV1 = c1.m_vecTexCoord.y - c0.m_vecTexCoord.y;
    const float dU2 = c2.m_vecTexCoord.x - c0.m_vecTexCoord.x;
    const float dV2 = c2.m_vecTexCoord.y - c0.m_vecTexCoord.y;
    const float fDet = dU1 * dV2 - dU2 * dV1;
    SFaceFrame sFrame{e1.Cross(e2), e2 * dU1 - e1 * dU2, e1 * dV2 - e2 * dV1};
    if (!(fDet == 0.0f))
    {
        sFrame.m_vecBinormal /= fDet;
        sFrame.m_vecTangent /= fDet;
    }
    return sFrame;
}

float ClampAmount(float fAmount)
{
    if (std::isnan(fAmount) || fAmount >= 1.0f)
        return 1.0f;
    return fAmount < 0.0f ? 0.0f : fAmount;
}

ZizVec3 Blend(const ZizVec3& vecOld, ZizVec3 vecSmoothed, float fAmount)
{
    vecSmoothed.Normalize();
    ZizVec3 vecNew = vecOld + (vecSmoothed - vecOld) * fAmount;
    vecNew.Normalize();
    return vecNew;
}

void BlendFrame(CSkinVertex& vertex, const ZizVec3& vecNormal, const ZizVec3& vecBinormal, const ZizVec3& vecTangent,
                float fAmount, bool bFlipTangents)
{
    vertex.m_vecNormal = Blend(vertex.m_vecNormal, vecNormal, fAmount);
    vertex.m_vecBinormal = Blend(vertex.m_vecBinormal, vecBinormal, fAmount);
    vertex.m_vecTangent = Blend(vertex.m_vecTangent, vecTangent, fAmount);
    if (bFlipTangents)
        vertex.m_vecTangent = -vertex.m_vecTangent;
}

// Face frames of all triangles, computed in parallel and summed per vertex in triangle order,
// so that the result is the same plain sum whatever the number of threads.
void AccumulatePerVertex(const CSkin& cSkin, std::vector<ZizVec3>& vNormals, std::vector<ZizVec3>& vBinormals,
                         std::vector<ZizVec3>& vTangents)
{
    vNormals.assign(cSkin.m_uiNumVertices, ZizVec3::kZero);
    vBinormals.assign(cSkin.m_uiNumVertices, ZizVec3::kZero);
    vTangents.assign(cSkin.m_uiNumVertices, ZizVec3::kZero);
    const uint32_t uiTriangles = cSkin.m_uiNumIndices / 3;
    std::vector<SFaceFrame> vFrames(uiTriangles);
    SkinParallelFor(uiTriangles,
                    [&](int64_t k)
                    {
                        const uint32_t* pTri = cSkin.m_pIndices + 3 * k;
                        vFrames[k] = FaceFrame(cSkin.m_pVertices[pTri[0]], cSkin.m_pVertices[pTri[1]],
                                               cSkin.m_pVertices[pTri[2]]);
                    });
    for (uint32_t k = 0; k < uiTriangles; ++k)
        for (int c = 0; c < 3; ++c)
        {
            const uint32_t uiVertex = cSkin.m_pIndices[3 * k + c];
            vNormals[uiVertex] += vFrames[k].m_vecNormal;
            vBinormals[uiVertex] += vFrames[k].m_vecBinormal;
            vTangents[uiVertex] += vFrames[k].m_vecTangent;
        }
}

// Smooths several skins as one mesh: face normals are summed per position (positions within
// fTolerance share one sum; 0 means exactly equal), binormals and tangents per vertex, in the order
// skins, triangles, corners; then every vertex is blended towards its sums.
void SmoothWelded(const std::vector<CSkin*>& vSkins, float fTolerance, float fAmount, bool bFlipTangents)
{
    std::vector<size_t> vFirstVertex;
    size_t uiTotal = 0;
    for (const CSkin* pSkin : vSkins)
    {
        vFirstVertex.push_back(uiTotal);
        uiTotal += pSkin ? pSkin->m_uiNumVertices : 0;
    }
    std::vector<ZizVec3> vBinormals(uiTotal, ZizVec3::kZero);
    std::vector<ZizVec3> vTangents(uiTotal, ZizVec3::kZero);
    CPositionWeldGrid cPositions(fTolerance);
    cPositions.Reserve(uiTotal);
    std::vector<ZizVec3> vPositionNormals;
    for (size_t s = 0; s < vSkins.size(); ++s)
    {
        const CSkin* pSkin = vSkins[s];
        if (!pSkin)
            continue;
        for (uint32_t i = 0; i + 2 < pSkin->m_uiNumIndices; i += 3)
        {
            const uint32_t* pTri = pSkin->m_pIndices + i;
            const SFaceFrame sFrame =
                FaceFrame(pSkin->m_pVertices[pTri[0]], pSkin->m_pVertices[pTri[1]], pSkin->m_pVertices[pTri[2]]);
            for (int c = 0; c < 3; ++c)
            {
                const uint32_t uiId = cPositions.FindOrAdd(pSkin->m_pVertices[pTri[c]].m_vecPosition);
                vPositionNormals.resize(cPositions.Size(), ZizVec3::kZero);
                vPositionNormals[uiId] += sFrame.m_vecNormal;
                vBinormals[vFirstVertex[s] + pTri[c]] += sFrame.m_vecBinormal;
                vTangents[vFirstVertex[s] + pTri[c]] += sFrame.m_vecTangent;
            }
        }
    }
    for (size_t s = 0; s < vSkins.size(); ++s)
    {
        CSkin* pSkin = vSkins[s];
        if (!pSkin)
            continue;
        SkinParallelFor(pSkin->m_uiNumVertices,
                        [&](int64_t i)
                        {
                            CSkinVertex& vertex = pSkin->m_pVertices[i];
                            const uint32_t uiId = cPositions.Find(vertex.m_vecPosition);
                            const ZizVec3 vecNormal =
                                uiId == CPositionWeldGrid::c_uiNone ? ZizVec3::kZero : vPositionNormals[uiId];
                            BlendFrame(vertex, vecNormal, vBinormals[vFirstVertex[s] + i],
                                       vTangents[vFirstVertex[s] + i], fAmount, bFlipTangents);
                        });
    }
}
} // namespace

void CSkin::ComputeSmoothNormals()
{
    std::vector<ZizVec3> vNormals, vBinormals, vTangents;
    AccumulatePerVertex(*this, vNormals, vBinormals, vTangents);
    SkinParallelFor(m_uiNumVertices,
                    [&](int64_t i)
                    {
                        CSkinVertex& vertex = m_pVertices[i];
                        vertex.m_vecNormal = vNormals[i].Normalized();
                        vertex.m_vecBinormal = vBinormals[i].Normalized();
                        vertex.m_vecTangent = vTangents[i].Normalized();
                    });
}

void CSkin::SmoothNormals(float fAmount, bool bFlipTangents)
{
    fAmount = ClampAmount(fAmount);
    std::vector<ZizVec3> vNormals, vBinormals, vTangents;
    AccumulatePerVertex(*this, vNormals, vBinormals, vTangents);
    SkinParallelFor(m_uiNumVertices, [&](int64_t i)
                    { BlendFrame(m_pVertices[i], vNormals[i], vBinormals[i], vTangents[i], fAmount, bFlipTangents); });
}

void CSkin::SmoothNormalsNoSeams(float fAmount, bool bFlipTangents)
{
    // Normals are shared by exactly equal positions, so texture seams do not show as creases.
    SmoothWelded({this}, 0.0f, ClampAmount(fAmount), bFlipTangents);
}

void CSkin::SmoothNormalsMultipleSkins(std::vector<CSkin*>& vSkins, float fAmount, bool bFlipTangents)
{
    SmoothWelded(vSkins, c_fAcrossSkinsTolerance, ClampAmount(fAmount), bFlipTangents);
}

void CSkin::ComputeTangents()
{
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
    {
        m_pVertices[i].m_vecBinormal = ZizVec3::kZero;
        m_pVertices[i].m_vecTangent = ZizVec3::kZero;
    }
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
    {
        const SFaceFrame sFrame =
            FaceFrame(m_pVertices[m_pIndices[i]], m_pVertices[m_pIndices[i + 1]], m_pVertices[m_pIndices[i + 2]]);
        for (int c = 0; c < 3; ++c)
        {
            m_pVertices[m_pIndices[i + c]].m_vecBinormal += sFrame.m_vecBinormal;
            m_pVertices[m_pIndices[i + c]].m_vecTangent += sFrame.m_vecTangent;
        }
    }
    auto fnAbs = [](const ZizVec3& v) { return ZizVec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); };
    auto fnSigned = [](ZizVec3 v, const ZizVec3& vecSigns)
    {
        for (int k = 0; k < 3; ++k)
            if (vecSigns[k] < 0.0f)
                v[k] = -v[k];
        return v;
    };
    SkinParallelFor(m_uiNumVertices,
                    [&](int64_t i)
                    {
                        CSkinVertex& vertex = m_pVertices[i];
                        const ZizVec3 vecB = vertex.m_vecBinormal;
                        const ZizVec3 vecT = vertex.m_vecTangent;
                        ZizVec3 vecTangent = fnAbs(vertex.m_vecNormal.Cross(vecB));
                        ZizVec3 vecBinormal = fnAbs(vertex.m_vecNormal.Cross(vecTangent));
                        vecBinormal.Normalize();
                        vecTangent.Normalize();
                        vertex.m_vecTangent = fnSigned(vecTangent, vecT);
                        vertex.m_vecBinormal = fnSigned(vecBinormal, vecB);
                    });
}
