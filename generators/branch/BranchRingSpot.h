#pragma once

#include "model/skin/CSkinVertex.h"

#include <algorithm>
#include <vector>

// The vertex at fraction u round a closed ring (its last vertex the seam copy of the first),
// interpolated between the two nearest vertices in the wind mode.
inline CSkinVertex RingSpotAt(const std::vector<CSkinVertex>& vRing, float u, Verdelune::EWindMode eWind)
{
    const int N = static_cast<int>(vRing.size());
    const int j = std::clamp(static_cast<int>(static_cast<float>(N - 1) * u), 0, N - 1);
    if (j == N - 1)
        return vRing[static_cast<size_t>(j)];
    CSkinVertex sOut;
    CSkinVertex::Lerp(&sOut, &vRing[static_cast<size_t>(j)], &vRing[static_cast<size_t>(j) + 1],
                      static_cast<float>(N - 1) * u - static_cast<float>(j), eWind);
    return sOut;
}
