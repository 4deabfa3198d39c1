#include "scene/wind/WindModeTable.h"

namespace Verdelune
{
namespace
{
// "Settings:Mode" entries.
constexpr int c_nSettingsVfx = 0;
constexpr int c_nSettingsGames = 1;
constexpr int c_nSettingsLegacy = 2;
constexpr int c_nSettingsLumberyard = 3;

EWindMode LegacyModeFromStyle(int nStyle)
{
    switch (nStyle)
    {
    case 256:
        return LEGACY_BEST;
    case 128:
        return LEGACY_BETTER;
    case 64:
        return LEGACY_FAST;
    case 32:
        return LEGACY_FASTEST;
    case 8:
        return LEGACY_PALM;
    default:
        return OFF;
    }
}
} // namespace

EWindMode WindModeFromSettings(int nMode, int nStyle)
{
    switch (nMode)
    {
    case c_nSettingsVfx:
        return VFX;
    case c_nSettingsGames:
        return SDK;
    case c_nSettingsLegacy:
        return LegacyModeFromStyle(nStyle);
    case c_nSettingsLumberyard:
        return LUMBERYARD;
    default:
        return OFF;
    }
}

const char* WindModeName(EWindMode eMode)
{
    static const char* const c_aszNames[] = {"LEGACY_CUSTOM",  "LEGACY_BEST", "LEGACY_BETTER", "LEGACY_FAST",
                                             "LEGACY_FASTEST", "LEGACY_PALM", "SDK",           "VFX",
                                             "LUMBERYARD",     "OFF"};
    const int n = static_cast<int>(eMode);
    return n >= 0 && n <= OFF ? c_aszNames[n] : "OFF";
}

std::string WindModeDefineBlock(int nMode, int nStyle)
{
    const EWindMode eMode = WindModeFromSettings(nMode, nStyle);
    std::string strBlock;
    for (int i = LEGACY_CUSTOM; i <= OFF; ++i)
    {
        strBlock += "#define VQ_WIND_SHADER_MODE_";
        strBlock += WindModeName(static_cast<EWindMode>(i));
        strBlock += i == eMode ? " 1\n" : " 0\n";
    }
    return strBlock;
}
} // namespace Verdelune
