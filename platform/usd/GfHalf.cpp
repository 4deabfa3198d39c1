#include "platform/usd/GfTypes.h"

#include <bit>
#include <cmath>

namespace pxr
{

uint16_t GfHalf::FromFloat(float f)
{
    const uint32_t u = std::bit_cast<uint32_t>(f);
    const uint16_t uSign = uint16_t((u >> 16) & 0x8000u);
    const uint32_t uAbs = u & 0x7FFFFFFFu;
    if (uAbs >= 0x7F800000u)
    {
        // Infinity stays infinity; a NaN keeps a non-zero mantissa.
        return uint16_t(uSign | 0x7C00u | (uAbs > 0x7F800000u ? 0x200u : 0u));
    }
    if (uAbs >= 0x477FF000u)
    {
        return uint16_t(uSign | 0x7C00u); // rounds past the largest half
    }
    if (uAbs < 0x38800000u)
    {
        // Subnormal half: scale so that the rounding of nearbyint (to even) does the work.
        const float fScaled = std::bit_cast<float>(uAbs) * 16777216.0f; // 2^24
        return uint16_t(uSign | uint16_t(std::nearbyint(fScaled)));
    }
    const uint32_t uMantissa = uAbs & 0x7FFFFFu;
    const uint32_t uExponent = (uAbs >> 23) - 127 + 15;
    uint32_t uHalf = (uExponent << 10) | (uMantissa >> 13);
    const uint32_t uRest = uMantissa & 0x1FFFu;
    if (uRest > 0x1000u || (uRest == 0x1000u && (uHalf & 1u)))
    {
        ++uHalf; // a carry into the exponent is still the right result
    }
    return uint16_t(uSign | uHalf);
}

float GfHalf::ToFloat(uint16_t uBits)
{
    const uint32_t uSign = uint32_t(uBits & 0x8000u) << 16;
    const uint32_t uExponent = (uBits >> 10) & 0x1Fu;
    const uint32_t uMantissa = uBits & 0x3FFu;
    if (uExponent == 0)
    {
        const float f = float(uMantissa) / 16777216.0f;
        return uSign ? -f : f;
    }
    if (uExponent == 31)
    {
        return std::bit_cast<float>(uSign | 0x7F800000u | (uMantissa << 13));
    }
    return std::bit_cast<float>(uSign | ((uExponent - 15 + 127) << 23) | (uMantissa << 13));
}

} // namespace pxr
