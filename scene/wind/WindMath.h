#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// The small pure functions that the processor wind shares with the wind shaders: waves, a
// rotation matrix, noises and the decoders of single-float packings. Single precision unless a
// step needs double to match the shaders' rounding. Reentrant, allocation-free.
namespace Verdelune
{
// Period-1 triangle wave: 0 at whole numbers, 1 half-way.
glm::vec4 WindUtil_TriangleWave(const glm::vec4& x);
// The same wave under the name the Lumberyard bake uses.
glm::vec4 WindUtil_TriangleWaveLY(const glm::vec4& x);
// A smooth period-1 wave from -1 (whole numbers) to +1 (half-way), used in place of sine.
glm::vec4 WindUtil_TrigApproximate(const glm::vec4& x);
// Rotation by fAngle radians about vecAxis, which is used as given: callers rely on it not
// being normalised.
glm::mat3 WindUtil_RotationMatrix(const glm::vec3& vecAxis, float fAngle);
// Two-dimensional value noise in [0, 1).
float QNoise(const glm::vec2& p);
glm::vec4 VfxUtil_Permute(const glm::vec4& x);
// Three-dimensional simplex noise mapped to about [0, 1], centred on 0.5.
float VfxUtil_SimplexNoise(const glm::vec3& v);
// Cheaper three-dimensional value noise in [0, 1).
float VfxUtil_FastNoise(const glm::vec3& v);
// A unit vector packed as three two-digit parts; a packing with no direction gives up (0, 0, 1).
glm::vec3 VfxUtil_UnpackNormalizedFloat(float f);
// A vector packed as its length in tenths and two angles.
glm::vec3 VfxUtil_UnpackVector(float f);
} // namespace Verdelune
