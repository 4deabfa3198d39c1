#pragma once

#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

// A 4x4 matrix in OpenGL storage order (row i, column j at m_fData[4j + i]), handed to OpenGL as
// it stands. m0-m2, m4-m6 and m8-m10 are the X, Y and Z axes and m12-m14 the translation.
// Vectors are columns, A * B applies B first, and the building operations multiply on the
// right as OpenGL's matrix stack does. Angles are in degrees.
class ZizMatrix4
{
public:
    float m_fData[16];

    // The identity.
    ZizMatrix4();
    // The identity, whatever the flag.
    explicit ZizMatrix4(bool bIdentity);
    // The sixteen floats in storage order.
    explicit ZizMatrix4(const float* pData);
    ZizMatrix4(const ZizMatrix4& b) = default;
    // Copies the sixteen floats; a matrix assigned to itself keeps them.
    ZizMatrix4& operator=(const ZizMatrix4& b) = default;

    float* Data() { return m_fData; }
    const float* Data() const { return m_fData; }
    float& operator[](int i) { return m_fData[i]; }
    const float& operator[](int i) const { return m_fData[i]; }
    bool operator==(const ZizMatrix4& b) const;

    void SetIdentity();
    // Axis 0, 1 or 2 of the frame, or 3 for the translation.
    ZizVec3 GetAxis(int nAxis) const { return ZizVec3(m_fData + 4 * nAxis); }
    void SetAxis(int nAxis, const ZizVec3& vecAxis);
    ZizVec3 GetTranslation() const { return GetAxis(3); }
    void SetTranslation(const ZizVec3& vecTranslation) { SetAxis(3, vecTranslation); }

    // Transforms a point: the translation is added and nothing is divided by w.
    ZizVec3 operator*(const ZizVec3& v) const;
    ZizMatrix4 operator*(const ZizMatrix4& b) const;
    // this = this * b.
    void Transform(const ZizMatrix4& b);

    // this = this * R; an angle of exactly 0 changes nothing. The exact unit axes keep their
    // own diagonal element exactly 1.
    void Rotate(const ZizVec3& vecAxis, const float& fDegrees);
    void Rotate(const ZizVec4& vecAxisAngle);
    // this = this * T.
    void Translate(const float& fX, const float& fY, const float& fZ);
    // this = this * S: each axis is scaled as a whole.
    void Scale(const float& fX, const float& fY, const float& fZ);
    // this = this * P, OpenGL's perspective projection (field of view in degrees).
    void Perspective(float fFovY, float fAspect, float fNear, float fFar);
    // this = this * O, OpenGL's orthographic projection.
    void Ortho(float fLeft, float fRight, float fBottom, float fTop, float fNear, float fFar);
    // this = this * V * T(-vecEye). The side vector is not normalised, so callers pass an up
    // perpendicular to the view direction where they need an orthonormal view.
    void LookAt(const ZizVec3& vecEye, const ZizVec3& vecCentre, const ZizVec3& vecUp);

    // Inverts in place; false, with the matrix unchanged, when a run of four floats is all zero.
    bool Invert();
    float Determinant() const;
    // Gram-Schmidt on the X, Y and Z axes; translation and fourth row untouched.
    void OrthoNormalize();
    ZizVec4 ConvertToQuaternion() const;
    ZizVec4 ConvertToAxisAngle() const;
};
