#include "ziz/math/ZizMatrix3.h"

#include "ziz/math/ZizMath.h"
#include "ziz/math/ZizMatrixDetail.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr float c_afIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Any unit vector perpendicular to v, for the half-turn between opposite directions.
ZizVec3 AnyPerpendicular(const ZizVec3& v)
{
    const ZizVec3 vecOther = std::fabs(v.x) < 0.9f * v.Length() ? ZizVec3::kUnitX : ZizVec3::kUnitY;
    return v.Cross(vecOther).Normalized();
}

// The least rotation, as a matrix, that turns direction a onto direction b; the identity when
// they already agree within fMinDegrees. Opposite directions turn about any perpendicular axis.
bool RotationBetween(const ZizVec3& a, const ZizVec3& b, float fMinDegrees, float fFraction, ZizMatrix3& cOut)
{
    const float fDenominator = a.Length() * b.Length();
    if (fDenominator == 0.0f)
        return false;
    const float fCosine = a.Dot(b) / fDenominator;
    if (fCosine >= 1.0f)
        return false;
    const float fAngle = ZizAngleFromCosine(fCosine);
    if (fAngle <= fMinDegrees)
        return false;
    ZizVec3 vecAxis = a.Cross(b).Normalized();
    if (vecAxis == ZizVec3::kZero)
        vecAxis = AnyPerpendicular(a);
    cOut.SetIdentity();
    cOut.Rotate(vecAxis, fAngle * fFraction);
    return true;
}

} // namespace

ZizMatrix3::ZizMatrix3()
{
    SetIdentity();
}

ZizMatrix3::ZizMatrix3(bool)
{
    SetIdentity();
}

ZizMatrix3::ZizMatrix3(const float* pData)
{
    std::memcpy(m_fData, pData, sizeof(m_fData));
}

ZizMatrix3::ZizMatrix3(float f0, float f1, float f2, float f3, float f4, float f5, float f6, float f7, float f8)
    : m_fData{f0, f1, f2, f3, f4, f5, f6, f7, f8}
{
}

ZizMatrix3::ZizMatrix3(const ZizVec3& a, const ZizVec3& b, const ZizVec3& c, bool bOrder)
{
    SetAxis(0, a);
    SetAxis(1, bOrder ? b : c);
    SetAxis(2, bOrder ? c : b);
}

bool ZizMatrix3::operator==(const ZizMatrix3& b) const
{
    return std::equal(m_fData, m_fData + 9, b.m_fData);
}

void ZizMatrix3::SetIdentity()
{
    std::memcpy(m_fData, c_afIdentity3, sizeof(m_fData));
}

void ZizMatrix3::SetAxis(int nAxis, const ZizVec3& vecAxis)
{
    m_fData[3 * nAxis] = vecAxis.x;
    m_fData[3 * nAxis + 1] = vecAxis.y;
    m_fData[3 * nAxis + 2] = vecAxis.z;
}

ZizVec3 ZizMatrix3::operator*(const ZizVec3& v) const
{
    const float* m = m_fData;
    return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
            m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

ZizMatrix3 ZizMatrix3::operator*(const ZizMatrix3& b) const
{
    ZizMatrix3 cResult;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            cResult.m_fData[3 * j + i] = m_fData[i] * b.m_fData[3 * j] + m_fData[3 + i] * b.m_fData[3 * j + 1] +
                                         m_fData[6 + i] * b.m_fData[3 * j + 2];
    return cResult;
}

void ZizMatrix3::MultiplyLeft(const ZizMatrix3& l)
{
    *this = l * *this;
}

void ZizMatrix3::RotateX(const float& fDegrees)
{
    if (fDegrees == 0.0f)
        return;
    const float c = std::cos(fDegrees * c_fDegToRad), s = std::sin(fDegrees * c_fDegToRad);
    *this = *this * ZizMatrix3(1, 0, 0, 0, c, s, 0, -s, c);
}

void ZizMatrix3::RotateY(const float& fDegrees)
{
    if (fDegrees == 0.0f)
        return;
    const float c = std::cos(fDegrees * c_fDegToRad), s = std::sin(fDegrees * c_fDegToRad);
    *this = *this * ZizMatrix3(c, 0, -s, 0, 1, 0, s, 0, c);
}

void ZizMatrix3::RotateZ(const float& fDegrees)
{
    if (fDegrees == 0.0f)
        return;
    const float c = std::cos(fDegrees * c_fDegToRad), s = std::sin(fDegrees * c_fDegToRad);
    *this = *this * ZizMatrix3(c, s, 0, -s, c, 0, 0, 0, 1);
}

void ZizMatrix3::Rotate(const ZizVec3& vecAxis, const float& fDegrees)
{
    ZizMatrix3 cRotation;
    ZizMatrixDetail::AxisRotation(vecAxis, fDegrees, cRotation.m_fData);
    *this = *this * cRotation;
}

void ZizMatrix3::Rotate(const ZizVec4& vecAxisAngle)
{
    if (vecAxisAngle.w == 0.0f)
        return;
    Rotate(vecAxisAngle.Xyz(), vecAxisAngle.w);
}

void ZizMatrix3::Scale(const float& fX, const float& fY, const float& fZ)
{
    for (int j = 0; j < 3; ++j)
    {
        m_fData[3 * j] *= fX;
        m_fData[3 * j + 1] *= fY;
        m_fData[3 * j + 2] *= fZ;
    }
}

bool ZizMatrix3::Invert()
{
    return ZizMatrixDetail::InvertLu(m_fData, 3);
}

void ZizMatrix3::OrthoNormalize()
{
    ZizVec3 vecX = GetAxis(0), vecY = GetAxis(1), vecZ = GetAxis(2);
    ZizMatrixDetail::OrthoNormalizeAxes(vecX, vecY, vecZ);
    SetAxis(0, vecX);
    SetAxis(1, vecY);
    SetAxis(2, vecZ);
}

ZizVec4 ZizMatrix3::ConvertToQuaternion() const
{
    const float* m = m_fData;
    return ZizMatrixDetail::QuaternionFromRotation({m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]});
}

ZizVec4 ZizMatrix3::ConvertToAxisAngle() const
{
    return ZizMatrixDetail::AxisAngleFromQuaternion(ConvertToQuaternion());
}

void ZizMatrix3::RotateToward(const ZizMatrix3& cTarget, float fFraction, bool bSnap)
{
    if (bSnap)
    {
        const ZizVec3 vecZ = cTarget.GetAxis(2).Normalized();
        const ZizVec3 vecXIn = cTarget.GetAxis(0).Normalized();
        const ZizVec3 vecY = vecZ.Cross(vecXIn).Normalized();
        const ZizVec3 vecX = vecY.Cross(vecZ).Normalized();
        *this = ZizMatrix3(vecX, vecY, vecZ, true);
        return;
    }
    ZizMatrix3 cRotation;
    if (RotationBetween(GetAxis(2), cTarget.GetAxis(2), 0.0f, fFraction, cRotation))
        MultiplyLeft(cRotation);
}

void OrientMatrixToVector(const ZizVec3& vecDirection, const ZizVec3& vecLocalAxis, ZizMatrix3& cFrame)
{
    // Turns smaller than a thousandth of a degree are rounding noise, not aims.
    constexpr float c_fMinDegrees = 0.001f;
    ZizMatrix3 cRotation;
    if (RotationBetween(cFrame * vecLocalAxis, vecDirection, c_fMinDegrees, 1.0f, cRotation))
        cFrame.MultiplyLeft(cRotation);
}
