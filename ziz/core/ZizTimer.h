#pragma once

#include <cstdint>

// A wall-clock stopwatch for timing compute stages and loading.
class ZizTimer
{
public:
    // A source of the current time in microseconds from any fixed origin.
    using FnClock = int64_t (*)();

    ZizTimer() = default;

    // Replaces the wall clock of every timer, so that time-sliced work can be driven by a
    // scripted clock; null restores the wall clock.
    static void SetClock(FnClock fnClock);

    void Start();
    void Stop();

    // Stop minus start; meaningless until both were called.
    float GetSec() const;
    float GetMilliSec() const { return GetSec() * 1000.0f; }
    float GetMicroSec() const { return GetSec() * 1000000.0f; }

    // Milliseconds from the start until now; the stop time is not touched.
    float ReportMilliSec() const;

private:
    int64_t m_nStartSec = 0;
    int64_t m_nStartMicroSec = 0;
    int64_t m_nStopSec = 0;
    int64_t m_nStopMicroSec = 0;
};
