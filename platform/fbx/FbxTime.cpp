#include "platform/fbx/FbxTime.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace
{
std::atomic<int> g_nGlobalMode{FbxTime::eFrames30};
std::atomic<double> g_dCustomRate{30.0};

double FixedRate(FbxTime::EMode eMode)
{
    switch (eMode)
    {
    case FbxTime::eFrames120:
        return 120;
    case FbxTime::eFrames100:
        return 100;
    case FbxTime::eFrames60:
        return 60;
    case FbxTime::eFrames50:
        return 50;
    case FbxTime::eFrames48:
        return 48;
    case FbxTime::eFrames30:
    case FbxTime::eFrames30Drop:
        return 30;
    case FbxTime::eNTSCDropFrame:
    case FbxTime::eNTSCFullFrame:
        return 29.97002617;
    case FbxTime::ePAL:
        return 25;
    case FbxTime::eFrames24:
        return 24;
    case FbxTime::eFrames1000:
        return 1000;
    case FbxTime::eFilmFullFrame:
        return 23.976;
    case FbxTime::eFrames96:
        return 96;
    case FbxTime::eFrames72:
        return 72;
    case FbxTime::eFrames59dot94:
        return 59.94;
    case FbxTime::eFrames119dot88:
        return 119.88;
    default:
        return 0;
    }
}
} // namespace

void FbxTime::SetSecondDouble(double dSeconds)
{
    m_nTicks = static_cast<FbxLongLong>(std::llround(dSeconds * double(c_nTicksPerSecond)));
}

double FbxTime::GetSecondDouble() const { return double(m_nTicks) / double(c_nTicksPerSecond); }

void FbxTime::SetTime(int nHour, int nMinute, int nSecond, int nFrame, int nField, EMode eMode)
{
    const double dRate = GetFrameRate(eMode);
    const FbxLongLong nSeconds = FbxLongLong(nHour) * 3600 + FbxLongLong(nMinute) * 60 + nSecond;
    double dFrameTicks = dRate > 0 ? double(c_nTicksPerSecond) / dRate : 0.0;
    m_nTicks = nSeconds * c_nTicksPerSecond + std::llround(dFrameTicks * (nFrame + 0.5 * nField));
}

void FbxTime::SetFrame(FbxLongLong nFrame, EMode eMode)
{
    const double dRate = GetFrameRate(eMode);
    m_nTicks = dRate > 0 ? std::llround(double(nFrame) * double(c_nTicksPerSecond) / dRate) : 0;
}

FbxLongLong FbxTime::GetFrameCount(EMode eMode) const
{
    const double dRate = GetFrameRate(eMode);
    return static_cast<FbxLongLong>(std::floor(GetSecondDouble() * dRate + 1e-6));
}

double FbxTime::GetFrameRate(EMode eMode)
{
    if (eMode == eDefaultMode)
        eMode = GetGlobalTimeMode();
    if (eMode == eCustom)
        return g_dCustomRate.load();
    const double dRate = FixedRate(eMode);
    return dRate > 0 ? dRate : 30.0;
}

FbxTime::EMode FbxTime::ConvertFrameRateToTimeMode(double dFrameRate, double dPrecision)
{
    for (int n = eFrames120; n < eModesCount; ++n)
        if (n != eCustom && n != eFrames30Drop && n != eNTSCDropFrame &&
            std::fabs(FixedRate(EMode(n)) - dFrameRate) < dPrecision)
            return EMode(n);
    return eDefaultMode;
}

void FbxTime::SetGlobalTimeMode(EMode eMode, double dFrameRate)
{
    if (eMode == eDefaultMode)
        return;
    g_nGlobalMode = eMode;
    if (eMode == eCustom && dFrameRate > 0)
        g_dCustomRate = dFrameRate;
}

FbxTime::EMode FbxTime::GetGlobalTimeMode() { return EMode(g_nGlobalMode.load()); }
