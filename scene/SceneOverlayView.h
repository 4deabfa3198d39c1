#pragma once

#include "ziz/math/ZizMatrix4.h"

class ZizCameraDescription;

// The small corner pictures that scene objects draw over a view (the light gizmo, the axis
// indicator) look at the origin from 3.1 units away, turned the way the view is turned.
namespace SceneOverlayView
{

// The rotation whose axes are the view's right, up and backward (-look) directions.
ZizMatrix4 Orientation(const ZizCameraDescription* pCamera);
// The view matrix of an eye 3.1 units along the orientation's backward axis, looking at the origin.
ZizMatrix4 ViewMatrix(const ZizMatrix4& matOrientation);
// Pushes the projection matrix and sets a square perspective of the vertical angle in degrees,
// with its near plane at 2 and its far plane scaled by the view's clip ratio.
void PushPerspective(double dFieldOfView, const ZizCameraDescription* pCamera);
void PopPerspective();
// Switches every fixed-function light off but the eighth, which it puts at the eye in white;
// leaves the modelview matrix at the identity.
void LightOnlyFromTheEye();
// Leaves the shaders, pushes the enable state and turns on texturing, multisampling and blending
// for a fixed-function icon; the caller pops the enable state when done.
void BeginIconState();
// Corner pictures stay out of second passes, shadow passes, screenshots and beauty renders.
bool IsLeftOut(const ZizCameraDescription* pCamera, bool bSecondPass);
// Whether the view's 3D-icon style shows the picture of an object so selected.
bool IsShown(const ZizCameraDescription* pCamera, bool bSelected);

} // namespace SceneOverlayView
