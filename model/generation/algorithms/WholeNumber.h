#pragma once

#include <climits>
#include <cmath>

// The whole part of a float, truncated toward zero and held inside the 32-bit range (NaN gives
// 0), so that huge or broken curve values never overflow a count.
inline long long WholeNumber(float f)
{
    if (std::isnan(f))
    {
        return 0;
    }
    if (f >= static_cast<float>(INT_MAX))
    {
        return INT_MAX;
    }
    if (f <= static_cast<float>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<long long>(f);
}
