#pragma once

#include "ziz/math/ZizVec3.h"

class ZizCameraDescription;

// The dots that scene objects draw at a constant size on screen (control points, mesh helpers).
namespace SceneSprite
{

// World length of one pixel at the point: one over the screen distance of one unit along the
// view's right; the description's pixel size when that distance is 0.
float WorldPerPixel(const ZizVec3& vecPoint, const ZizCameraDescription* pCamera);
// Lighting off, smooth lines and points, blending, no alpha-to-coverage; pushes the modelview and
// loads the view's matrix (the sprites are placed in world space). The caller pops the matrix.
void BeginWorldState(const ZizCameraDescription* pCamera);
// A textured quad of half-extent h around the centre, in the plane of the right and up axes.
void Quad(const ZizVec3& vecCentre, const ZizVec3& vecRight, const ZizVec3& vecUp, float h);

} // namespace SceneSprite
