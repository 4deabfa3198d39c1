#pragma once

#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

// Turns a frame (its axes are the frame's X, Y and Z directions) so that a direction already
// expressed in world space goes onto a target direction. Angles below a thousandth of a degree
// count as no turn. Exactly opposite directions take a half turn about a perpendicular axis, so
// the frame is never mirrored.
void OrientMatrixToVectorAlreadyMultiplied(const ZizVec3& target, const ZizVec3& current, ZizMatrix3& frame);

// Turns a frame about `axis` so that `current` comes as close to `target` as turning about that
// axis allows. A zero axis, or a target along the axis, leaves the frame unchanged.
void OrientMatrixToVectorAroundAxis(const ZizVec3& target, const ZizVec3& current, const ZizVec3& axis,
                                    ZizMatrix3& frame);
