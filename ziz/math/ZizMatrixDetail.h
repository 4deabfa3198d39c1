#pragma once

// Pieces shared by the 3x3 and 4x4 matrix types; not for use elsewhere.

#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <cmath>

namespace ZizMatrixDetail
{

// The rotation elements of a matrix, named by row and column letter (m_fXY is row 0, column 1).
struct SRotation
{
    float m_fXX, m_fXY, m_fXZ;
    float m_fYX, m_fYY, m_fYZ;
    float m_fZX, m_fZY, m_fZZ;
};

// Nine floats in storage order of the rotation about an axis the caller made unit length.
void AxisRotation(const ZizVec3& vecAxis, float fDegrees, float* pOut);
// Unit quaternion of a rotation matrix; the case order and signs are the ones stored data expects.
ZizVec4 QuaternionFromRotation(const SRotation& s);
// Axis in x, y, z and angle in [0, 180] degrees in w, from a unit quaternion.
ZizVec4 AxisAngleFromQuaternion(const ZizVec4& vecQuaternion);
// Inverts an n x n matrix in place by LU decomposition (Crout, partial pivoting, implicit
// scaling); false, with the data unchanged, when a run of n consecutive floats is all zero.
bool InvertLu(float* pData, int n);
// Gram-Schmidt in the order X, Y, Z; a vector that vanishes becomes zero.
void OrthoNormalizeAxes(ZizVec3& vecX, ZizVec3& vecY, ZizVec3& vecZ);

} // namespace ZizMatrixDetail
