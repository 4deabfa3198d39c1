#pragma once

#include <omp.h>

#include <cstdint>

// Runs fn(i) for i in [0, n) in one contiguous block per OpenMP thread; on the calling thread
// alone when it already runs inside a parallel region (node computes are parallel per node).
template <typename TFunction> void SkinParallelFor(int64_t n, TFunction&& fn)
{
#pragma omp parallel for schedule(static) if (!omp_in_parallel() && n > 256)
    for (int64_t i = 0; i < n; ++i)
        fn(i);
}
