#include "scene/wind/WindModeTable.h"

#include <gtest/gtest.h>

using namespace Verdelune;

TEST(WindModeTable, SettingsAndStyleSelectTheMode)
{
    struct SCase
    {
        int nMode;
        int nStyle;
        EWindMode eExpected;
    };
    const SCase acCases[] = {
        {0, 1, VFX},
        {0, 256, VFX},
        {1, 64, SDK},
        {2, 256, LEGACY_BEST},
        {2, 128, LEGACY_BETTER},
        {2, 64, LEGACY_FAST},
        {2, 32, LEGACY_FASTEST},
        {2, 8, LEGACY_PALM},
        {2, 1, OFF},
        {2, 7, OFF},
        {3, 1, LUMBERYARD},
        {4, 256, OFF},
        {-1, 256, OFF},
    };
    for (const SCase& c : acCases)
        EXPECT_EQ(WindModeFromSettings(c.nMode, c.nStyle), c.eExpected) << c.nMode << " / " << c.nStyle;
}

TEST(WindModeTable, DefineBlockIsTenLinesWithOnlyTheModeSet)
{
    EXPECT_EQ(WindModeDefineBlock(2, 1), "#define VQ_WIND_SHADER_MODE_LEGACY_CUSTOM 0\n"
                                         "#define VQ_WIND_SHADER_MODE_LEGACY_BEST 0\n"
                                         "#define VQ_WIND_SHADER_MODE_LEGACY_BETTER 0\n"
                                         "#define VQ_WIND_SHADER_MODE_LEGACY_FAST 0\n"
                                         "#define VQ_WIND_SHADER_MODE_LEGACY_FASTEST 0\n"
                                         "#define VQ_WIND_SHADER_MODE_LEGACY_PALM 0\n"
                                         "#define VQ_WIND_SHADER_MODE_SDK 0\n"
                                         "#define VQ_WIND_SHADER_MODE_VFX 0\n"
                                         "#define VQ_WIND_SHADER_MODE_LUMBERYARD 0\n"
                                         "#define VQ_WIND_SHADER_MODE_OFF 1\n");
    const std::string strVfx = WindModeDefineBlock(0, 32);
    EXPECT_NE(strVfx.find("_VFX 1\n"), std::string::npos);
    EXPECT_EQ(std::count(strVfx.begin(), strVfx.end(), '1'), 1);
    EXPECT_EQ(std::count(strVfx.begin(), strVfx.end(), '\n'), 10);
}
