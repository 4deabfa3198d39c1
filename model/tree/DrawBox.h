#pragma once

#include "ziz/math/ZizVec3.h"

// Draws the twelve edges of the axis-aligned box from vecMin to vecMax in the current colour:
// the rectangles at the two z values as line loops, then the four verticals as lines.
void DrawBox(ZizVec3& vecMin, ZizVec3& vecMax);
