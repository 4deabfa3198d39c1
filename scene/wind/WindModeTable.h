#pragma once

#include "scene/EWindMode.h"

#include <string>

namespace Verdelune
{
// The wind mode that the wind object's "Settings:Mode" and "Presets:Style" select. The style only
// matters for the legacy family; anything unknown means no wind.
EWindMode WindModeFromSettings(int nMode, int nStyle);

// The ten "#define VQ_WIND_SHADER_MODE_<name> 0|1" lines, in enumeration order, that tell the tree
// shaders which wind family to compile.
std::string WindModeDefineBlock(int nMode, int nStyle);

// The enumerator name the shader defines use.
const char* WindModeName(EWindMode eMode);
} // namespace Verdelune
