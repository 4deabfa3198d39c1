#include "ziz/math/ZizMatrix4.h"

#include "ziz/math/ZizMath.h"
#include "ziz/math/ZizMatrixDetail.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr float c_afIdentity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A 4x4 matrix with nine rotation values in its upper-left 3x3.
ZizMatrix4 FromRotation3(const float* pRotation)
{
    ZizMatrix4 cResult;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            cResult.m_fData[4 * j + i] = pRotation[3 * j + i];
    return cResult;
}

// Rotation elements about one of the exact unit axes, so that axis's diagonal stays exactly 1.
bool ExactAxisRotation(const ZizVec3& vecAxis, float fDegrees, float* pOut)
{
    const float c = std::cos(fDegrees * c_fDegToRad), s = std::sin(fDegrees * c_fDegToRad);
    if (vecAxis == ZizVec3::kUnitX)
    {
        const float afX[9] = {1, 0, 0, 0, c, s, 0, -s, c};
        std::copy(afX, afX + 9, pOut);
        return true;
    }
    if (vecAxis == ZizVec3::kUnitY)
    {
        const float afY[9] = {c, 0, -s, 0, 1, 0, s, 0, c};
        std::copy(afY, afY + 9, pOut);
        return true;
    }
    if (vecAxis == ZizVec3::kUnitZ)
    {
        const float afZ[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
        std::copy(afZ, afZ + 9, pOut);
        return true;
    }
    return false;
}

// The determinant of the 3x3 minor that leaves out row nRow and column nColumn.
float Minor(const float* m, int nRow, int nColumn)
{
    int anRows[3], anColumns[3];
    for (int i = 0, r = 0, c = 0; i < 4; ++i)
    {
        if (i != nRow)
            anRows[r++] = i;
        if (i != nColumn)
            anColumns[c++] = i;
    }
    auto at = [&](int i, int j) { return m[4 * anColumns[j] + anRows[i]]; };
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

} // namespace

ZizMatrix4::ZizMatrix4()
{
    SetIdentity();
}

ZizMatrix4::ZizMatrix4(bool)
{
    SetIdentity();
}

ZizMatrix4::ZizMatrix4(const float* pData)
{
    std::memcpy(m_fData, pData, sizeof(m_fData));
}

bool ZizMatrix4::operator==(const ZizMatrix4& b) const
{
    return std::equal(m_fData, m_fData + 16, b.m_fData);
}

void ZizMatrix4::SetIdentity()
{
    std::memcpy(m_fData, c_afIdentity4, sizeof(m_fData));
}

void ZizMatrix4::SetAxis(int nAxis, const ZizVec3& vecAxis)
{
    m_fData[4 * nAxis] = vecAxis.x;
    m_fData[4 * nAxis + 1] = vecAxis.y;
    m_fData[4 * nAxis + 2] = vecAxis.z;
}

ZizVec3 ZizMatrix4::operator*(const ZizVec3& v) const
{
    const float* m = m_fData;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

ZizMatrix4 ZizMatrix4::operator*(const ZizMatrix4& b) const
{
    ZizMatrix4 cResult;
    const float* a = m_fData;
    for (int j = 0; j < 4; ++j)
    {
        const float* pColumn = b.m_fData + 4 * j;
        for (int i = 0; i < 4; ++i)
            cResult.m_fData[4 * j + i] =
                a[i] * pColumn[0] + a[4 + i] * pColumn[1] + a[8 + i] * pColumn[2] + a[12 + i] * pColumn[3];
    }
    return cResult;
}

void ZizMatrix4::Transform(const ZizMatrix4& b)
{
    *this = *this * b;
}

void ZizMatrix4::Rotate(const ZizVec3& vecAxis, const float& fDegrees)
{
    if (fDegrees == 0.0f)
        return;
    float afRotation[9];
    if (!ExactAxisRotation(vecAxis, fDegrees, afRotation))
        ZizMatrixDetail::AxisRotation(vecAxis, fDegrees, afRotation);
    Transform(FromRotation3(afRotation));
}

void ZizMatrix4::Rotate(const ZizVec4& vecAxisAngle)
{
    Rotate(vecAxisAngle.Xyz(), vecAxisAngle.w);
}

void ZizMatrix4::Translate(const float& fX, const float& fY, const float& fZ)
{
    for (int i = 0; i < 4; ++i)
        m_fData[12 + i] += m_fData[i] * fX + m_fData[4 + i] * fY + m_fData[8 + i] * fZ;
}

void ZizMatrix4::Scale(const float& fX, const float& fY, const float& fZ)
{
    for (int i = 0; i < 4; ++i)
    {
        m_fData[i] *= fX;
        m_fData[4 + i] *= fY;
        m_fData[8 + i] *= fZ;
    }
}

void ZizMatrix4::Perspective(float fFovY, float fAspect, float fNear, float fFar)
{
    const float f = 1.0f / std::tan(fFovY * c_fDegToRad * 0.5f);
    ZizMatrix4 cProjection;
    cProjection[0] = f / fAspect;
    cProjection[5] = f;
    cProjection[10] = (fFar + fNear) / (fNear - fFar);
    cProjection[11] = -1.0f;
    cProjection[14] = 2.0f * fFar * fNear / (fNear - fFar);
    cProjection[15] = 0.0f;
    Transform(cProjection);
}

void ZizMatrix4::Ortho(float fLeft, float fRight, float fBottom, float fTop, float fNear, float fFar)
{
    ZizMatrix4 cProjection;
    cProjection[0] = 2.0f / (fRight - fLeft);
    cProjection[5] = 2.0f / (fTop - fBottom);
    cProjection[10] = -2.0f / (fFar - fNear);
    cProjection[12] = -(fRight + fLeft) / (fRight - fLeft);
    cProjection[13] = -(fTop + fBottom) / (fTop - fBottom);
    cProjection[14] = -(fFar + fNear) / (fFar - fNear);
    Transform(cProjection);
}

void ZizMatrix4::LookAt(const ZizVec3& vecEye, const ZizVec3& vecCentre, const ZizVec3& vecUp)
{
    const ZizVec3 f = (vecCentre - vecEye).Normalized();
    const ZizVec3 s = f.Cross(vecUp.Normalized());
    const ZizVec3 u = s.Cross(f);
    ZizMatrix4 cView;
    cView[0] = s.x, cView[4] = s.y, cView[8] = s.z;
    cView[1] = u.x, cView[5] = u.y, cView[9] = u.z;
    cView[2] = -f.x, cView[6] = -f.y, cView[10] = -f.z;
    Transform(cView);
    Translate(-vecEye.x, -vecEye.y, -vecEye.z);
}

bool ZizMatrix4::Invert()
{
    return ZizMatrixDetail::InvertLu(m_fData, 4);
}

float ZizMatrix4::Determinant() const
{
    float fDeterminant = 0.0f;
    for (int j = 0; j < 4; ++j)
    {
        const float fSign = (j % 2 == 0) ? 1.0f : -1.0f;
        fDeterminant += fSign * m_fData[4 * j] * Minor(m_fData, 0, j);
    }
    return fDeterminant;
}

void ZizMatrix4::OrthoNormalize()
{
    ZizVec3 vecX = GetAxis(0), vecY = GetAxis(1), vecZ = GetAxis(2);
    ZizMatrixDetail::OrthoNormalizeAxes(vecX, vecY, vecZ);
    SetAxis(0, vecX);
    SetAxis(1, vecY);
    SetAxis(2, vecZ);
}

ZizVec4 ZizMatrix4::ConvertToQuaternion() const
{
    const float* m = m_fData;
    return ZizMatrixDetail::QuaternionFromRotation({m[0], m[4], m[8], m[1], m[5], m[9], m[2], m[6], m[10]});
}

ZizVec4 ZizMatrix4::ConvertToAxisAngle() const
{
    return ZizMatrixDetail::AxisAngleFromQuaternion(ConvertToQuaternion());
}
