#include "scene/wind/WindConfig.h"

namespace Verdelune
{
const char* LegacyWindOptionName(int nOption)
{
    static const char* const c_aszNames[NUM_LEGACY_WIND_OPTIONS] = {"GLOBAL_WIND",
                                                                    "GLOBAL_PRESERVE_SHAPE",
                                                                    "BRANCH_1_SIMPLE",
                                                                    "BRANCH_1_DIRECTIONAL",
                                                                    "BRANCH_1_DIRECTIONAL_FROND",
                                                                    "BRANCH_1_TURBULENCE",
                                                                    "BRANCH_1_WHIP",
                                                                    "BRANCH_1_OSC_COMPLEX",
                                                                    "BRANCH_2_SIMPLE",
                                                                    "BRANCH_2_DIRECTIONAL",
                                                                    "BRANCH_2_DIRECTIONAL_FROND",
                                                                    "BRANCH_2_TURBULENCE",
                                                                    "BRANCH_2_WHIP",
                                                                    "BRANCH_2_OSC_COMPLEX",
                                                                    "LEAF_RIPPLE_VERTEX_NORMAL_1",
                                                                    "LEAF_RIPPLE_COMPUTED_1",
                                                                    "LEAF_TUMBLE_1",
                                                                    "LEAF_TWITCH_1",
                                                                    "LEAF_OCCLUSION_1",
                                                                    "LEAF_RIPPLE_VERTEX_NORMAL_2",
                                                                    "LEAF_RIPPLE_COMPUTED_2",
                                                                    "LEAF_TUMBLE_2",
                                                                    "LEAF_TWITCH_2",
                                                                    "LEAF_OCCLUSION_2",
                                                                    "FROND_RIPPLE_ONE_SIDED",
                                                                    "FROND_RIPPLE_TWO_SIDED",
                                                                    "FROND_RIPPLE_ADJUST_LIGHTING",
                                                                    "ROLLING",
                                                                    "VFX"};
    return nOption >= 0 && nOption < NUM_LEGACY_WIND_OPTIONS ? c_aszNames[nOption] : "";
}
} // namespace Verdelune
