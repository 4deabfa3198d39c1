#pragma once

#include "ziz/math/ZizVec3.h"

// Decodes an sRGB colour (x red, y green, z blue, each 0 to 1) to linear light. Pure: any thread.
ZizVec3 sRgbToLinear(ZizVec3 colour);
