#include "model/skin/CSkinVertex.h"

#include "model/skin/WindPacking.h"
#include "ziz/math/ZizMath.h"

#include <cfloat>
#include <cstring>

namespace
{
// Maps float bits onto unsigned keys whose order is the IEEE total order: negative values
// reversed below positive ones, NaNs at the ends. Maps keyed by vertices need a strict order,
// and comparing NaN words as floats would make them equal to everything.
uint32_t TotalOrderKey(uint32_t uiBits)
{
    return (uiBits & 0x80000000u) ? ~uiBits : (uiBits | 0x80000000u);
}
} // namespace

uint32_t LerpPackedColor(uint32_t uiA, uint32_t uiB, float t)
{
    uint32_t uiResult = 0;
    for (int nShift = 0; nShift < 32; nShift += 8)
    {
        const float fA = static_cast<float>((uiA >> nShift) & 0xFFu) / 255.0f;
        const float fB = static_cast<float>((uiB >> nShift) & 0xFFu) / 255.0f;
        const uint32_t uiChannel = static_cast<uint32_t>(ZizLerp(fA, fB, t) * 255.0f + 0.5f);
        uiResult |= (uiChannel & 0xFFu) << nShift;
    }
    return uiResult;
}

uint32_t WeightPackedColors(const uint32_t* pColors, const float* pWeights, int nCount)
{
    uint32_t uiResult = 0;
    for (int nShift = 0; nShift < 32; nShift += 8)
    {
        float fChannel = 0.0f;
        for (int i = 0; i < nCount; ++i)
            fChannel += static_cast<float>((pColors[i] >> nShift) & 0xFFu) / 255.0f * pWeights[i];
        uiResult |= (static_cast<uint32_t>(fChannel * 255.0f + 0.5f) & 0xFFu) << nShift;
    }
    return uiResult;
}

CSkinVertex::CSkinVertex()
    : m_vecPosition(0.0f, 0.0f, 0.0f), m_fAmbientOcclusion(1.0f), m_vecNormal(0.0f, 0.0f, 1.0f), m_fNormalW(0.0f),
      m_vecBinormal(0.0f, 1.0f, 0.0f), m_fBinormalW(0.0f), m_vecTangent(1.0f, 0.0f, 0.0f), m_vecTexCoord(0.0f, 0.0f),
      m_vecWindExtraXY(0.0f, 0.0f), m_vecLodPosition(0.0f, 0.0f, 0.0f), m_fBlendValue(0.0f),
      m_vecAnchor(0.0f, 0.0f, 0.0f), m_fWindExtraZ(0.0f), m_uiPickIndex(0), m_uiColor(0)
{
}

void CSkinVertex::SetDefaultValues(CSkinVertex* pVertex)
{
    pVertex->m_vecPosition = ZizVec3::kZero;
    pVertex->m_fAmbientOcclusion = 1.0f;
    pVertex->m_vecNormal = ZizVec3::kUnitZ;
    pVertex->m_vecBinormal = ZizVec3::kUnitY;
    pVertex->m_fBinormalW = 1.0f;
    pVertex->m_vecTangent = ZizVec3::kUnitX;
    pVertex->m_vecTexCoord = ZizVec2::kZero;
    pVertex->m_vecWindExtraXY = ZizVec2::kZero;
    pVertex->m_vecLodPosition = ZizVec3::kZero;
    pVertex->m_fBlendValue = 1.0f;
    pVertex->m_sBranchWindData.Zero();
    pVertex->m_vecAnchor = ZizVec3::kZero;
    pVertex->m_fWindExtraZ = 1.0f;
    pVertex->m_uiPickIndex = 0xFFFFFFFFu;
    pVertex->m_uiColor = 0xFFFFFFFFu;
}

void CSkinVertex::Lerp(CSkinVertex* pOut, const CSkinVertex* pA, const CSkinVertex* pB, float t,
                       Verdelune::EWindMode eMode)
{
    // Copies first: the output may be one of the inputs.
    const CSkinVertex a = *pA;
    const CSkinVertex b = *pB;
    CSkinVertex& out = *pOut;
    for (int i = 0; i <= 22; ++i)
        out.Floats()[i] = ZizLerp(a.Floats()[i], b.Floats()[i], t);
    out.m_sBranchWindData.Lerp(a.m_sBranchWindData, b.m_sBranchWindData, t, eMode);
    out.m_vecAnchor = a.m_vecAnchor + (b.m_vecAnchor - a.m_vecAnchor) * t;
    out.m_fWindExtraZ = ZizLerp(a.m_fWindExtraZ, b.m_fWindExtraZ, t);
    out.m_uiColor = LerpPackedColor(a.m_uiColor, b.m_uiColor, t);
    out.m_vecNormal.Normalize();
    out.m_vecBinormal.Normalize();
    out.m_vecTangent.Normalize();
    out.m_uiPickIndex = a.m_uiPickIndex;
}

SBranchWindData CSkinVertex::BaryWind(const CSkinVertex* a, const CSkinVertex* b, const CSkinVertex* c,
                                      const ZizVec3& vecBary, Verdelune::EWindMode eMode)
{
    SBranchWindData sResult;
    const SBranchWindData& wa = a->m_sBranchWindData;
    const SBranchWindData& wb = b->m_sBranchWindData;
    const SBranchWindData& wc = c->m_sBranchWindData;
    auto fnSum = [&](int i) { return wa[i] * vecBary.x + wb[i] * vecBary.y + wc[i] * vecBary.z; };

    if (Verdelune::IsLegacyWindMode(eMode))
        return wa;
    if (eMode == Verdelune::SDK)
    {
        for (int i = 0; i < 8; ++i)
            sResult[i] = fnSum(i);
        for (int i : {8, 9})
        {
            const ZizVec3 vecSum = UnpackNormalizedFloat(wa[i]) * vecBary.x + UnpackNormalizedFloat(wb[i]) * vecBary.y +
                                   UnpackNormalizedFloat(wc[i]) * vecBary.z;
            sResult[i] = PackNormalizedFloat(vecSum);
        }
    }
    else if (eMode == Verdelune::VFX)
    {
        for (int k = 0; k < 12; k += 3)
        {
            sResult[k] = BaryLerpPackedVectors(wa[k], wb[k], wc[k], vecBary);
            sResult[k + 1] = BaryLerpPackedNormalizedFloats(wa[k + 1], wb[k + 1], wc[k + 1], vecBary);
            sResult[k + 2] = fnSum(k + 2);
        }
    }
    return sResult;
}

bool CSkinVertex::operator<(const CSkinVertex& other) const
{
    const uint32_t* pThis = Words();
    const uint32_t* pOther = other.Words();
    for (int i = 0; i < c_nWords; ++i)
    {
        const uint32_t uiA = TotalOrderKey(pThis[i]);
        const uint32_t uiB = TotalOrderKey(pOther[i]);
        if (uiA != uiB)
            return uiA < uiB;
    }
    return false;
}

CSkinVertexExtra::CSkinVertexExtra()
    : m_vecAux(0.0f, 0.0f), m_vecAmbientOcclusion(1.0f, 0.0f, 0.0f, 1.0f), m_uiBoneId(0), m_vecAux2(0.0f, 0.0f),
      m_vecVelocity(0.0f, 0.0f, 0.0f), m_vecLightmapTexCoord(0.0f, 0.0f), m_auiTag{0, 0}, m_vecAux3(0.0f, 0.0f),
      m_vecRestPosition(0.0f, 0.0f, 0.0f), m_vecSpinePosition(0.0f, 0.0f, 0.0f), m_vecAux4(0.0f, 0.0f)
{
}

void CSkinVertexExtra::SetDefaultValues(CSkinVertexExtra* pExtra)
{
    *pExtra = CSkinVertexExtra();
    pExtra->m_vecAmbientOcclusion = ZizVec4(0.0f, 0.0f, 1.0f, 1.0f);
    pExtra->m_vecRestPosition = ZizVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void CSkinVertexExtra::Lerp(CSkinVertexExtra* pOut, const CSkinVertexExtra* pA, const CSkinVertexExtra* pB, float t,
                            Verdelune::EWindMode)
{
    const CSkinVertexExtra a = *pA;
    const CSkinVertexExtra b = *pB;
    const float* pfA = reinterpret_cast<const float*>(&a);
    const float* pfB = reinterpret_cast<const float*>(&b);
    float* pfOut = reinterpret_cast<float*>(pOut);
    for (int i = 0; i < c_nWords; ++i)
    {
        if (i == 6 || i == 14 || i == 15)
            continue;
        pfOut[i] = ZizLerp(pfA[i], pfB[i], t);
    }
    pOut->m_uiBoneId = a.m_uiBoneId;
    pOut->m_auiTag[0] = a.m_auiTag[0];
    pOut->m_auiTag[1] = a.m_auiTag[1];
}

CSpineVertex::CSpineVertex()
    : m_matFrame(true), m_vecPosition(0.0f, 0.0f, 0.0f), m_afValuesA{0, 0, 0, 0, 0}, m_afValuesB{0, 1, 0, 0},
      m_uiRingStart(0xFFFFFFFFu), m_nRingVertices(0), m_anValues{-1, 0}, m_afValuesC{0, 0, 0}, m_fValueD(0.0f),
      m_uiColor(0xFF000000u), m_bFlag0(0), m_bFlag1(0)
{
}

CSpineVertex CSpineVertex::Lerp(const CSpineVertex& a, const CSpineVertex& b, float t, Verdelune::EWindMode eMode)
{
    CSpineVertex cResult;
    for (int i = 0; i < 9; ++i)
        cResult.m_matFrame.Data()[i] = ZizLerp(a.m_matFrame.Data()[i], b.m_matFrame.Data()[i], t);
    cResult.m_matFrame.OrthoNormalize();
    cResult.m_vecPosition = a.m_vecPosition + (b.m_vecPosition - a.m_vecPosition) * t;
    for (int i = 0; i < 5; ++i)
        cResult.m_afValuesA[i] = ZizLerp(a.m_afValuesA[i], b.m_afValuesA[i], t);
    for (int i = 0; i < 4; ++i)
        cResult.m_afValuesB[i] = ZizLerp(a.m_afValuesB[i], b.m_afValuesB[i], t);
    for (int i = 0; i < 3; ++i)
        cResult.m_afValuesC[i] = ZizLerp(a.m_afValuesC[i], b.m_afValuesC[i], t);
    cResult.m_uiRingStart = a.m_uiRingStart;
    cResult.m_nRingVertices = a.m_nRingVertices;
    cResult.m_anValues[0] = 0;
    cResult.m_anValues[1] = 0;
    cResult.m_sBranchWindData.Lerp(a.m_sBranchWindData, b.m_sBranchWindData, t, eMode);
    cResult.m_uiColor = LerpPackedColor(a.m_uiColor, b.m_uiColor, t);
    return cResult;
}
