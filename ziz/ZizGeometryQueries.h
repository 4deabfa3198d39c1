#pragma once

#include "ziz/ZizVec3.h"

// Moeller-Trumbore ray/triangle test on raw float triples, culling back faces (the front is the
// side from which corners 0, 1, 2 run counter-clockwise). 1e-6 is added to the determinant
// before the range tests and the division, so u and v come out slightly small. t is not tested
// for sign: a triangle behind the origin reports a negative t.
bool IntersectsTriangle(float* pOrigin, float* pDirection, float* pCorner0, float* pCorner1, float* pCorner2, float* pT,
                        float* pU, float* pV);

// Distance from vecPoint to the segment a-b, with the closest point of the segment.
float DistanceToLineSegment(ZizVec3 vecPoint, ZizVec3 a, ZizVec3 b, ZizVec3& vecClosest);

// The point of triangle a, b, c closest to vecPoint.
ZizVec3 ClosestPointOnTriangle(const ZizVec3& a, const ZizVec3& b, const ZizVec3& c, const ZizVec3& vecPoint);

// Writes nValue in base 2 to 36 (lower-case letters) into pBuffer and returns it; an empty text
// for any other base. pBuffer must hold 34 bytes for every int in every base.
char* itoa(int nValue, char* pBuffer, int nBase);
