#include "ziz/core/ZizTimer.h"

#include <sys/time.h>

#include <atomic>

namespace
{

std::atomic<ZizTimer::FnClock> g_fnClock{nullptr};

void Now(int64_t& seconds, int64_t& microSeconds)
{
    if (const ZizTimer::FnClock fnClock = g_fnClock.load(std::memory_order_acquire))
    {
        const int64_t nNow = fnClock();
        seconds = nNow / 1000000;
        microSeconds = nNow % 1000000;
        return;
    }
    struct timeval now;
    gettimeofday(&now, nullptr);
    seconds = now.tv_sec;
    microSeconds = now.tv_usec;
}

float Elapsed(int64_t startSec, int64_t startMicroSec, int64_t stopSec, int64_t stopMicroSec)
{
    return static_cast<float>(stopSec - startSec) + static_cast<float>(stopMicroSec - startMicroSec) / 1000000.0f;
}

} // namespace

void ZizTimer::SetClock(FnClock fnClock)
{
    g_fnClock.store(fnClock, std::memory_order_release);
}

void ZizTimer::Start()
{
    Now(m_nStartSec, m_nStartMicroSec);
}

void ZizTimer::Stop()
{
    Now(m_nStopSec, m_nStopMicroSec);
}

float ZizTimer::GetSec() const
{
    return Elapsed(m_nStartSec, m_nStartMicroSec, m_nStopSec, m_nStopMicroSec);
}

float ZizTimer::ReportMilliSec() const
{
    int64_t seconds = 0, microSeconds = 0;
    Now(seconds, microSeconds);
    return Elapsed(m_nStartSec, m_nStartMicroSec, seconds, microSeconds) * 1000.0f;
}
