#pragma once

#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

#include <vector>

// The start angle of a drawn branch, in degrees: the angle between the drawn start direction
// (p0 + 2 p1 + 2 p2 + p3 of the first four control points, which lie in the drawing's local space,
// through the drawn start frame) and the
// Z axis of the node's start frame; 90 with fewer than four points, 0 when either direction is zero.
float HandDrawnStartAngle(const std::vector<ZizVec3>& vPoints, const ZizMatrix3& matDrawnStart,
                          const ZizMatrix3& matNodeStart);
