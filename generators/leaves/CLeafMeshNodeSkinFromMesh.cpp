// Copies one level of a mesh asset into a skin, deforming and placing it vertex by vertex.
#include "generators/leaves/CLeafMeshNode.h"

#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "model/skin/CSkinVertex.h"
#include "model/skin/WindPacking.h"
#include "model/tree/CTreeModel.h"
#include "ziz/curves/CNoise.h"
#include "ziz/curves/ZizBezierSpline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
constexpr float c_fTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float c_fToDegrees = 180.0f / std::numbers::pi_v<float>;

// A curve pair at x: the node's curve over the generator's when the node has one.
float Pair(ZizBezierSpline* pGenerator, ZizBezierSpline* pNode, float x)
{
    if (!pGenerator)
        return 1.0f;
    return pNode ? pNode->Evaluate(x, pGenerator) : pGenerator->Evaluate(x, nullptr);
}

ZizMatrix3 Turn(const ZizVec3& vecAxis, float fDegrees)
{
    ZizMatrix3 R(true);
    R.Rotate(vecAxis, fDegrees);
    return R;
}

uint32_t ColorByte(float v)
{
    if (v <= 0.0f)
        return 0u;
    if (v >= 1.0f)
        return 255u;
    return static_cast<uint32_t>(255.0f * v + 0.5f);
}

// The fold bends the leaf across its y axis: each side rolls onto a circle of radius 1 / (2 pi F).
void Fold(const CLeafMeshNode::SDNA& sDna, float fSideX, ZizVec3& p, ZizMatrix3& D)
{
    const float F = sDna.m_fFold;
    const float a = std::fabs(fSideX) * sDna.m_afScale[0];
    const float k = Pair(sDna.m_pFoldCurve, sDna.m_pFoldCurveEdit, a);
    const float r = 1.0f / (c_fTwoPi * F);
    const float th = c_fTwoPi * a * F;
    const bool bPositive = fSideX > 0.0f;
    const float x = p.x + k * ((bPositive ? r : -r) * std::sin(th) - p.x);
    const float d = bPositive ? 0.95f * p.z : p.z;
    const float fTurn = k * (sDna.m_bMirror == bPositive ? th : -th) * c_fToDegrees;
    const float z = p.z + k * (r * (1.0f - std::cos(th)) - p.z);
    if (fTurn != 0.0f)
        D.RotateY(fTurn);
    p = ZizVec3(x, p.y, z) + D * ZizVec3(0.0f, 0.0f, d);
}

void Curl(const CLeafMeshNode::SDNA& sDna, float fSideY, ZizVec3& p, ZizMatrix3& D)
{
    const float C = sDna.m_fCurl;
    const float ph = c_fTwoPi * std::fabs(p.y) * C;
    const float r = 1.0f / (c_fTwoPi * C);
    const ZizMatrix3 T = Turn(ZizVec3(1.0f, 0.0f, 0.0f), -45.0f * C);
    const float fSign = fSideY > 0.0f ? 1.0f : -1.0f;
    const float fAngle = -45.0f * C + fSign * ph * c_fToDegrees;
    const ZizMatrix3 Q = Turn(ZizVec3(1.0f, 0.0f, 0.0f), fAngle);
    p = T * ZizVec3(p.x, fSign * r * std::sin(ph), r * (1.0f - std::cos(ph))) + Q * ZizVec3(0.0f, 0.0f, p.z);
    D.RotateX(fAngle);
}
} // namespace

void CLeafMeshNode::SetupSkinForMesh(CSkin& cSkin, const SMeshInfo* pMesh, int nMeshLod, bool bQuads) const
{
    const SMeshInfo::SLod& sLod = pMesh->m_vLods[static_cast<size_t>(nMeshLod)];
    cSkin.SetNumVertices(static_cast<uint32_t>(sLod.m_vVertices.size()));
    cSkin.CopyIndices(sLod.m_vIndices);
    if (bQuads)
        cSkin.CopyQuadIndices(sLod.m_vQuadIndices, true);
    else
        cSkin.ClearQuadIndices(true);
    if (m_bFlipped)
        cSkin.ReverseWinding();
}

void CLeafMeshNode::ComputeSkinFromMesh(const SMeshInfo* pMesh, unsigned int uiFirstVertex, CSkin& cSkin, float,
                                        int nMeshLod, const ZizMatrix3& M, const SDNA& sDna, bool bVertexColors, bool,
                                        int nWindMode, CTreeModel* pModel, unsigned int uiMaterialId)
{
    if (!pMesh || nMeshLod < 0 || static_cast<size_t>(nMeshLod) >= pMesh->m_vLods.size())
        return;
    const SMeshInfo::SLod& sLod = pMesh->m_vLods[static_cast<size_t>(nMeshLod)];
    float L = sDna.m_fLeafSize;
    if (sDna.m_bUseActualSize && !pMesh->m_vLods.empty())
        L *= pMesh->m_bUnitized ? sLod.m_fOrigScale : pMesh->m_vLods[0].m_fOrigScale;
    const bool bDeform = sDna.m_fCurl != 0.0f || sDna.m_fFold != 0.0f || sDna.m_fTwist != 0.0f;
    ZizMatrix3 E(true);
    E.RotateY(90.0f);
    CAssets* pAssets = sDna.m_fHeight != 0.0f && pModel ? pModel->GetAssets() : nullptr;
    CNoise cNoise(2, 0.8f);
    cNoise.SetSeed(sDna.m_nVertexSeed);

    for (size_t i = 0; i < sLod.m_vVertices.size(); ++i)
    {
        const SMeshAssetVertex& sIn = sLod.m_vVertices[i];
        const float s = i < sLod.m_vDistanceScales.size() ? sLod.m_vDistanceScales[i] : 0.0f;
        CSkinVertex& sOut = cSkin.m_pVertices[uiFirstVertex + i];
        ZizVec3 p = sIn.m_vecPosition, n = sIn.m_vecNormal, bn = sIn.m_vecBinormal, t = sIn.m_vecTangent;
        if (sDna.m_bCross)
        {
            p = E * p;
            n = E * n;
            bn = E * bn;
            t = E * t;
        }
        sOut.m_fAmbientOcclusion = 0.0f;
        if (sDna.m_fVertexAmount != 0.0f)
        {
            const float F = sDna.m_fVertexNoise;
            const float v =
                cNoise.GetNoise(F * p.x + 1000.0f, F * p.y + 1000.0f, F * p.z + 1000.0f) * cNoise.GetAmplitude();
            p += n * (v * sDna.m_fVertexAmount * Pair(sDna.m_pVertexAmountCurve, sDna.m_pVertexAmountCurveEdit, s));
        }
        const ZizVec3 p0 = p;
        ZizVec3 q(p0.x * sDna.m_afScale[0], p0.y * sDna.m_afScale[1], p0.z * sDna.m_afScale[2]);
        if (pAssets)
        {
            const float h = pAssets->GetMaterialRoughness(uiMaterialId, sIn.m_vecTexCoords.x, sIn.m_vecTexCoords.y);
            q += n * (sDna.m_fHeight * (h - sDna.m_fHeightReference) *
                      Pair(sDna.m_pHeightCurve, sDna.m_pHeightCurveEdit, s));
        }
        ZizMatrix3 D(true);
        if (sDna.m_fFold != 0.0f)
            Fold(sDna, p0.x, q, D);
        if (sDna.m_fCurl != 0.0f)
            Curl(sDna, p0.y, q, D);
        if (sDna.m_fTwist != 0.0f)
        {
            const float tw = sDna.m_fTwist * Pair(sDna.m_pTwistCurve, sDna.m_pTwistCurveEdit, p0.y) * 90.0f;
            q = Turn(ZizVec3(0.0f, 1.0f, 0.0f), tw) * q;
            D.RotateY(sDna.m_bMirror ? -tw : tw);
        }
        q = q * L;
        if (sDna.m_bMirror)
            q.x = -q.x;
        ZizVec3 vecPosition = M * q;
        if (vecPosition.Length() < 0.001f * sDna.m_fLeafSize)
            vecPosition.z += 0.001f * sDna.m_fLeafSize;

        ZizVec3* apFrame[3] = {&n, &bn, &t};
        for (ZizVec3* pAxis : apFrame)
        {
            if (sDna.m_bMirror)
                pAxis->x = -pAxis->x;
            *pAxis = bDeform ? M * (D * *pAxis) : M * *pAxis;
        }
        sOut.m_vecNormal = n;
        sOut.m_vecBinormal = bn;
        sOut.m_vecTangent = t;
        sOut.m_vecTexCoord = sIn.m_vecTexCoords;

        float ww = sDna.m_fWindWeight;
        if (sDna.m_pWindWeightCurve)
            ww *= Pair(sDna.m_pWindWeightCurve, sDna.m_pWindWeightCurveEdit, s);
        if (sDna.m_pWindCrossCurve)
            ww += sDna.m_fWindWeight *
                  Pair(sDna.m_pWindCrossCurve, sDna.m_pWindCrossCurveEdit, std::fabs(sIn.m_vecPosition.x));
        ww = nWindMode == 6 ? std::clamp(ww, 0.0f, 1.0f) : std::clamp(ww, -10.0f, 10.0f);
        sOut.m_fBinormalW = sDna.m_fWindRandom;
        sOut.m_vecWindExtraXY = ZizVec2(ww, sDna.m_fWindDirection);
        sOut.m_fBlendValue = 1.0f;
        sOut.m_sBranchWindData = sDna.m_sBranchWind;
        if (nWindMode == 6)
        {
            sOut.m_sBranchWindData.m_afData[3] += sDna.m_fWindPropagation1 * L * s;
            sOut.m_sBranchWindData.m_afData[7] += sDna.m_fWindPropagation2 * L * s;
        }
        sOut.m_fWindExtraZ = PackNormalizedFloat(pMesh->m_bRippleDirectionIsNormal ? n : M * pMesh->m_vecRippleDir);
        sOut.m_uiColor = VertexColor(sDna, sIn, s, bVertexColors, nWindMode);

        CSkinVertexExtra& sExtra = cSkin.m_pVertexExtras[uiFirstVertex + i];
        sExtra.m_vecAmbientOcclusion = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
        ZizVec3 vecOffset = sDna.m_vecOffset;
        if (sDna.m_fTransition > 0.0f)
            vecOffset +=
                (vecPosition.LengthSquared() > 0.0f ? vecPosition.Normalized() : vecPosition) * sDna.m_fTransition;
        sExtra.m_vecAux2 = ZizVec2(0.0f, 0.0f);
        sExtra.m_vecVelocity = vecOffset;
        sExtra.m_vecLightmapTexCoord = sIn.m_vecTexCoords2;
        static_assert(sizeof(sExtra.m_auiTag) == sizeof(CNode*));
        std::memcpy(sExtra.m_auiTag, &sDna.m_pNode, sizeof(CNode*));
        sExtra.m_vecAux3 = ZizVec2(sDna.m_fExtraA, sDna.m_fExtraB);

        vecPosition += sDna.m_vecAnchor + sDna.m_vecPositionOffset;
        sOut.m_vecPosition = vecPosition;
        sOut.m_vecLodPosition = vecPosition;
        sExtra.m_vecRestPosition = vecPosition;
        sOut.m_vecAnchor = sDna.m_vecAnchor;
        if (sDna.m_bFallen)
        {
            sOut.m_fWindExtraZ = 0.0f;
            sOut.m_vecWindExtraXY = ZizVec2(0.0f, 0.0f);
            std::fill(std::begin(sOut.m_sBranchWindData.m_afData), std::end(sOut.m_sBranchWindData.m_afData), 0.0f);
        }
    }
}

uint32_t CLeafMeshNode::VertexColor(const SDNA& sDna, const SMeshAssetVertex& sIn, float s, bool bVertexColors,
                                    int nWindMode)
{
    if (bVertexColors)
    {
        const float afValue[3] = {sDna.m_fRed, sDna.m_fGreen, sDna.m_fBlue};
        const float afMesh[3] = {sIn.m_vecColor.x, sIn.m_vecColor.y, sIn.m_vecColor.z};
        uint32_t uiColor = 0xFF000000u;
        for (int c = 0; c < 3; ++c)
        {
            float v =
                sDna.m_afParentColor[c] + Pair(sDna.m_apColorCurve[c], sDna.m_apColorCurveEdit[c], s) * afValue[c];
            const float K = sDna.m_fMeshContribution;
            if (K > 0.0f)
            {
                const float m = Pair(sDna.m_apColorCurve[3], sDna.m_apColorCurveEdit[3], s) * afMesh[c];
                v = sDna.m_bAddMeshColor ? v + m * K : v + (m - v) * K;
            }
            uiColor |= ColorByte(v) << (8 * c);
        }
        return uiColor;
    }
    if (nWindMode == 8)
    {
        float fWeight = sDna.m_fWindWeight;
        if (sDna.m_pWindWeightCurve)
            fWeight *= Pair(sDna.m_pWindWeightCurve, sDna.m_pWindWeightCurveEdit, s);
        const uint32_t g = static_cast<uint32_t>(static_cast<int>(255.0f * sDna.m_afParentColor[1] + 0.5f)) & 0xFFu;
        const uint32_t b = static_cast<uint32_t>(static_cast<int>(255.0f * sDna.m_afParentColor[2] + 0.5f)) & 0xFFu;
        return 0xFF000000u | (b << 16) | (g << 8) | ColorByte(fWeight);
    }
    return 0xFFFFFFFFu;
}
