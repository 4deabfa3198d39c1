#include "tests/support/MemoryCeiling.h"

#include <cstdio>
#include <unistd.h>

namespace
{
// The virtual size of this process now; sanitizers reserve terabytes, so the ceiling is relative to it.
size_t CurrentAddressSpace()
{
    std::FILE* pFile = std::fopen("/proc/self/statm", "r");
    if (!pFile)
        return 0;
    unsigned long long uiPages = 0;
    const bool bRead = std::fscanf(pFile, "%llu", &uiPages) == 1;
    std::fclose(pFile);
    return bRead ? size_t(uiPages) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}
} // namespace

SMemoryCeiling::SMemoryCeiling(size_t uiHeadroomBytes)
{
    const size_t uiNow = CurrentAddressSpace();
    if (uiNow == 0 || getrlimit(RLIMIT_AS, &m_sPrevious) != 0)
        return;
    struct rlimit sLimited = m_sPrevious;
    sLimited.rlim_cur = rlim_t(uiNow + uiHeadroomBytes);
    if (m_sPrevious.rlim_max != RLIM_INFINITY && sLimited.rlim_cur > m_sPrevious.rlim_max)
        sLimited.rlim_cur = m_sPrevious.rlim_max;
    m_bSet = setrlimit(RLIMIT_AS, &sLimited) == 0;
}

SMemoryCeiling::~SMemoryCeiling()
{
    if (m_bSet)
        setrlimit(RLIMIT_AS, &m_sPrevious);
}
