#pragma once

#include "platform/fbx/FbxTypes.h"

// A point in time in ticks (46186158000 per second), the file's time unit.
class FbxTime
{
public:
    enum EMode
    {
        eDefaultMode = 0,
        eFrames120 = 1,
        eFrames100 = 2,
        eFrames60 = 3,
        eFrames50 = 4,
        eFrames48 = 5,
        eFrames30 = 6,
        eFrames30Drop = 7,
        eNTSCDropFrame = 8,
        eNTSCFullFrame = 9,
        ePAL = 10,
        eFrames24 = 11,
        eFrames1000 = 12,
        eFilmFullFrame = 13,
        eCustom = 14,
        eFrames96 = 15,
        eFrames72 = 16,
        eFrames59dot94 = 17,
        eFrames119dot88 = 18,
        eModesCount
    };

    static constexpr FbxLongLong c_nTicksPerSecond = 46186158000LL;

    FbxTime(FbxLongLong nTicks = 0) : m_nTicks(nTicks) {}

    void Set(FbxLongLong nTicks) { m_nTicks = nTicks; }
    FbxLongLong Get() const { return m_nTicks; }
    void SetSecondDouble(double dSeconds);
    double GetSecondDouble() const;
    // Time of the given clock reading; frames count in the given mode (the global mode by default).
    void SetTime(int nHour, int nMinute, int nSecond, int nFrame = 0, int nField = 0, EMode eMode = eDefaultMode);
    void SetFrame(FbxLongLong nFrame, EMode eMode = eDefaultMode);
    FbxLongLong GetFrameCount(EMode eMode = eDefaultMode) const;

    // Frames per second of a mode; eDefaultMode means the global mode, eCustom the global custom rate.
    static double GetFrameRate(EMode eMode);
    static EMode ConvertFrameRateToTimeMode(double dFrameRate, double dPrecision = 0.00000001);
    // The process-wide mode that eDefaultMode stands for.
    static void SetGlobalTimeMode(EMode eMode, double dFrameRate = 0.0);
    static EMode GetGlobalTimeMode();

    FbxTime operator+(const FbxTime& o) const { return FbxTime(m_nTicks + o.m_nTicks); }
    FbxTime operator-(const FbxTime& o) const { return FbxTime(m_nTicks - o.m_nTicks); }
    FbxTime& operator+=(const FbxTime& o)
    {
        m_nTicks += o.m_nTicks;
        return *this;
    }
    FbxTime& operator-=(const FbxTime& o)
    {
        m_nTicks -= o.m_nTicks;
        return *this;
    }
    bool operator==(const FbxTime& o) const { return m_nTicks == o.m_nTicks; }
    bool operator!=(const FbxTime& o) const { return m_nTicks != o.m_nTicks; }
    bool operator<(const FbxTime& o) const { return m_nTicks < o.m_nTicks; }
    bool operator<=(const FbxTime& o) const { return m_nTicks <= o.m_nTicks; }
    bool operator>(const FbxTime& o) const { return m_nTicks > o.m_nTicks; }
    bool operator>=(const FbxTime& o) const { return m_nTicks >= o.m_nTicks; }

private:
    FbxLongLong m_nTicks;
};

#define FBXSDK_TIME_INFINITE FbxTime(0x7FFFFFFFFFFFFFFFLL)
#define FBXSDK_TIME_MINUS_INFINITE FbxTime(-0x7FFFFFFFFFFFFFFFLL)
#define FBXSDK_TIME_ZERO FbxTime(0)

class FbxTimeSpan
{
public:
    FbxTimeSpan() = default;
    FbxTimeSpan(FbxTime tStart, FbxTime tStop) : m_tStart(tStart), m_tStop(tStop) {}
    void Set(FbxTime tStart, FbxTime tStop)
    {
        m_tStart = tStart;
        m_tStop = tStop;
    }
    void SetStart(FbxTime t) { m_tStart = t; }
    void SetStop(FbxTime t) { m_tStop = t; }
    FbxTime GetStart() const { return m_tStart; }
    FbxTime GetStop() const { return m_tStop; }
    FbxTime GetDuration() const { return m_tStop - m_tStart; }

private:
    FbxTime m_tStart, m_tStop;
};
