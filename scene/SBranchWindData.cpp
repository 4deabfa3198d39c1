#include "scene/SBranchWindData.h"

#include "model/skin/WindPacking.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizMath.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace
{
// Packed up direction (0, 0, 1) and the packed zero vector.
constexpr float c_fPackedUp = 50.5099f;
constexpr float c_fPackedZero = 0.0001f;

// The mode pinned by the running compute; negative when none is.
std::atomic<int> g_nComputeWindMode{-1};

// Legacy weight words: thousandths in the whole part, an oscillation offset in the fraction.
float LerpWeightAndOffset(float a, float b, float t)
{
    const float fWholeA = std::trunc(a);
    const float fWholeB = std::trunc(b);
    const float fWhole = std::trunc(ZizLerp(fWholeA / 1000.0f, fWholeB / 1000.0f, t) * 1000.0f);
    return fWhole + ZizLerp(a - fWholeA, b - fWholeB, t);
}

float LerpPackedDirections(float a, float b, float t)
{
    const ZizVec3 vecA = UnpackNormalizedFloat(a);
    const ZizVec3 vecB = UnpackNormalizedFloat(b);
    ZizVec3 vecBlend = vecA + (vecB - vecA) * t;
    vecBlend.Normalize();
    return PackNormalizedFloat(vecBlend);
}
} // namespace

CComputeWindMode::CComputeWindMode(Verdelune::EWindMode eMode) : m_nPrevious(g_nComputeWindMode.exchange(eMode))
{
}

CComputeWindMode::~CComputeWindMode()
{
    g_nComputeWindMode.store(m_nPrevious);
}

Verdelune::EWindMode CurrentHostWindMode()
{
    const int nPinned = g_nComputeWindMode.load(std::memory_order_relaxed);
    if (nPinned >= 0)
        return static_cast<Verdelune::EWindMode>(nPinned);
    if (!ZizSysApp::m_pZizSysApp)
        return Verdelune::OFF;
    return ZizSysApp::m_pZizSysApp->GetWindMode();
}

SBranchWindData::SBranchWindData()
{
    SetDefaults(CurrentHostWindMode());
}

void SBranchWindData::SetDefaults(Verdelune::EWindMode eHostMode)
{
    Zero();
    if (eHostMode == Verdelune::VFX)
    {
        for (int k = 0; k < 4; ++k)
        {
            m_afData[3 * k] = c_fPackedZero;
            m_afData[3 * k + 1] = c_fPackedUp;
        }
    }
    else if (eHostMode == Verdelune::SDK)
    {
        m_afData[8] = c_fPackedUp;
        m_afData[9] = c_fPackedUp;
    }
}

void SBranchWindData::Zero()
{
    std::memset(m_afData, 0, sizeof(m_afData));
}

void SBranchWindData::Lerp(const SBranchWindData& aIn, const SBranchWindData& bIn, float t, Verdelune::EWindMode eMode)
{
    // Copies first: this record may be one of the inputs.
    const SBranchWindData a = aIn;
    const SBranchWindData b = bIn;
    SetDefaults(CurrentHostWindMode());

    if (Verdelune::IsLegacyWindMode(eMode))
    {
        std::memcpy(m_afData, a.m_afData, sizeof(m_afData));
        for (int i : {0, 2})
            m_afData[i] = LerpWeightAndOffset(a[i], b[i], t);
        for (int i : {1, 3})
            m_afData[i] = a[i] == b[i] ? a[i] : LerpPackedDirections(a[i], b[i], t);
    }
    else if (eMode == Verdelune::SDK)
    {
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11})
            m_afData[i] = ZizLerp(a[i], b[i], t);
        for (int i : {8, 9})
            m_afData[i] = LerpPackedDirections(a[i], b[i], t);
    }
    else if (eMode == Verdelune::VFX)
    {
        for (int k = 0; k < 4; ++k)
        {
            m_afData[3 * k] = LerpPackedVectors(a[3 * k], b[3 * k], t);
            if (a[3 * k + 1] == b[3 * k + 1])
                m_afData[3 * k + 1] = a[3 * k + 1];
            m_afData[3 * k + 2] = ZizLerp(a[3 * k + 2], b[3 * k + 2], t);
        }
    }
}

float SBranchWindData::LerpPackedVectors(float fP, float fQ, float t)
{
    if (fP == fQ)
        return fP;
    const ZizVec3 vecP = UnpackArbitraryVector(fP);
    const ZizVec3 vecQ = UnpackArbitraryVector(fQ);
    return PackArbitraryVector(vecP + (vecQ - vecP) * t);
}
