#pragma once

#include <omp.h>

#include <cstdint>

// Whether a loop of the skin stage over nWork vertices starts a team of its own. A node computed
// inside the generator's node loop (at any nesting level, even a team of one) keeps its loops on
// its own thread, and small loops are not worth waking a team for. The loops give the same skin
// either way: each iteration writes only its own vertices.
inline bool BranchLoopInParallel(int64_t nWork)
{
    constexpr int64_t c_nMinimumWork = 8192;
    return omp_get_level() == 0 && nWork >= c_nMinimumWork;
}
