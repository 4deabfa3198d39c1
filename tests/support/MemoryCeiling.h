#pragma once

// Caps the address space of the test process a given number of bytes above what it uses now, so
// an allocation that a hostile file would make fails at once instead of taking the machine's memory.
// The previous limit comes back when the ceiling goes out of scope.

#include <sys/resource.h>

#include <cstddef>

class SMemoryCeiling
{
public:
    explicit SMemoryCeiling(size_t uiHeadroomBytes);
    ~SMemoryCeiling();
    SMemoryCeiling(const SMemoryCeiling&) = delete;
    SMemoryCeiling& operator=(const SMemoryCeiling&) = delete;

    // False under the sanitizers, whose allocators cannot survive a failed allocation: there the
    // ceiling sets nothing.
    static bool IsAvailable();

private:
    struct rlimit m_sPrevious
    {
    };
    bool m_bSet = false;
};
