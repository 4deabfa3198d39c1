#include "tests/support/ThreadCpuTime.h"

#include <ctime>

std::chrono::nanoseconds ThreadCpuTime()
{
    timespec sNow{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &sNow);
    return std::chrono::seconds(sNow.tv_sec) + std::chrono::nanoseconds(sNow.tv_nsec);
}
