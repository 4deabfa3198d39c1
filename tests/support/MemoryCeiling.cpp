#include "tests/support/MemoryCeiling.h"

#include <cstdio>
#include <unistd.h>

namespace
{
// Sanitizer allocators end the process when an allocation fails instead of reporting it, so under
// them no ceiling is set (and tests that need a failed allocation skip).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool c_bSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool c_bSanitized = true;
#else
constexpr bool c_bSanitized = false;
#endif
#else
constexpr bool c_bSanitized = false;
#endif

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

bool SMemoryCeiling::IsAvailable()
{
    return !c_bSanitized;
}

SMemoryCeiling::SMemoryCeiling(size_t uiHeadroomBytes)
{
    const size_t uiNow = IsAvailable() ? CurrentAddressSpace() : 0;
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
