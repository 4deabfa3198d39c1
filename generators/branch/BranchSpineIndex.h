#pragma once

#include <cmath>

// The vertex of a spine of n vertices nearest a fraction of its length.
inline int SpineIndexOfFraction(float f, int n)
{
    return static_cast<int>(std::floor(f * static_cast<float>(n - 1) + 0.5f));
}
