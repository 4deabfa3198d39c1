#pragma once

#include "ziz/math/ZizVec3.h"

// Wind data lives in single floats that pack a whole vector; such values cannot be blended
// linearly, so they are unpacked, blended and packed again. Shaders and the runtime formats
// decode these exact digits, so the packing must not change.

// A unit direction: the whole part carries x, the first two decimals y, the next two z.
float PackNormalizedFloat(const ZizVec3& vecDirection);
// Approximate inverse of PackNormalizedFloat; unit length unless zero.
ZizVec3 UnpackNormalizedFloat(float fPacked);
// Any vector: length in tenths in the whole part, azimuth and elevation in the decimals.
float PackArbitraryVector(const ZizVec3& vecValue);
// Inverse of PackArbitraryVector (within its rounding).
ZizVec3 UnpackArbitraryVector(float fPacked);

// Barycentric blends of packed values; three equal inputs come back bit for bit.
float BaryLerpPackedNormalizedFloats(float fP0, float fP1, float fP2, const ZizVec3& vecBary);
float BaryLerpPackedVectors(float fP0, float fP1, float fP2, const ZizVec3& vecBary);
