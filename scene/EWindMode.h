#pragma once

namespace Verdelune
{
// How every piece of wind data is laid out and animated. The enumerator names are the ones the
// shader defines use; the host interface declares the enumeration with the same underlying type.
enum EWindMode : int
{
    LEGACY_CUSTOM = 0,
    LEGACY_BEST = 1,
    LEGACY_BETTER = 2,
    LEGACY_FAST = 3,
    LEGACY_FASTEST = 4,
    LEGACY_PALM = 5,
    SDK = 6,
    VFX = 7,
    LUMBERYARD = 8,
    OFF = 9
};

inline bool IsLegacyWindMode(EWindMode eMode)
{
    return eMode >= LEGACY_CUSTOM && eMode <= LEGACY_PALM;
}
} // namespace Verdelune
