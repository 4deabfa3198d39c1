#pragma once

#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

// A 3x3 matrix in OpenGL storage order: row i, column j at m_fData[3j + i]. Read as a frame,
// m0-m2 is the local X axis, m3-m5 the Y axis and m6-m8 the Z axis. Vectors are columns and
// A * B applies B first. Angles are in degrees.
class ZizMatrix3
{
public:
    float m_fData[9];

    // The identity.
    ZizMatrix3();
    // The identity, whatever the flag.
    explicit ZizMatrix3(bool bIdentity);
    // The nine floats in storage order.
    explicit ZizMatrix3(const float* pData);
    ZizMatrix3(float f0, float f1, float f2, float f3, float f4, float f5, float f6, float f7, float f8);
    // a becomes the X axis; with bOrder b and c become Y and Z, otherwise c and b.
    ZizMatrix3(const ZizVec3& a, const ZizVec3& b, const ZizVec3& c, bool bOrder);

    float* Data() { return m_fData; }
    const float* Data() const { return m_fData; }
    float& operator[](int i) { return m_fData[i]; }
    const float& operator[](int i) const { return m_fData[i]; }
    bool operator==(const ZizMatrix3& b) const;

    void SetIdentity();
    // Axis 0, 1 or 2 of the frame (a run of three floats).
    ZizVec3 GetAxis(int nAxis) const { return ZizVec3(m_fData + 3 * nAxis); }
    void SetAxis(int nAxis, const ZizVec3& vecAxis);

    ZizVec3 operator*(const ZizVec3& v) const;
    ZizMatrix3 operator*(const ZizMatrix3& b) const;
    // this = l * this.
    void MultiplyLeft(const ZizMatrix3& l);

    // this = this * R; an angle of exactly 0 changes nothing.
    void RotateX(const float& fDegrees);
    void RotateY(const float& fDegrees);
    void RotateZ(const float& fDegrees);
    // this = this * R about an axis the caller has made unit length; computed for every angle.
    void Rotate(const ZizVec3& vecAxis, const float& fDegrees);
    // As above with the angle in w; an angle of exactly 0 changes nothing.
    void Rotate(const ZizVec4& vecAxisAngle);
    // this = S * this: scales the x, y and z components of every axis.
    void Scale(const float& fX, const float& fY, const float& fZ);

    // Inverts in place; false, with the matrix unchanged, when a run of three floats is all zero.
    bool Invert();
    // Gram-Schmidt on X, then Y, then Z; X keeps its direction.
    void OrthoNormalize();
    // Unit quaternion (x, y, z vector part, w scalar part).
    ZizVec4 ConvertToQuaternion() const;
    // Axis in x, y, z and angle in [0, 180] degrees in w.
    ZizVec4 ConvertToAxisAngle() const;
    // With bSnap, rebuilds on the target's axes; otherwise turns the Z axis a fraction of the way
    // towards the target's Z axis, every axis by the same rotation.
    void RotateToward(const ZizMatrix3& cTarget, float fFraction, bool bSnap);
};

// Turns cFrame by the least rotation so that its image of vecLocalAxis points along vecDirection.
void OrientMatrixToVector(const ZizVec3& vecDirection, const ZizVec3& vecLocalAxis, ZizMatrix3& cFrame);
