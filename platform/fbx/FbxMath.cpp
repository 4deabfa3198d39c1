#include "platform/fbx/FbxMath.h"

#include <cmath>

namespace
{
constexpr double c_dDegToRad = 3.14159265358979323846 / 180.0;
constexpr double c_dRadToDeg = 180.0 / 3.14159265358979323846;

// Element (row i, column j) of the column-vector form, which the storage holds transposed.
inline double& At(FbxVector4* m, int i, int j) { return m[j][i]; }
inline double At(const FbxVector4* m, int i, int j) { return m[j][i]; }

void Identity(FbxVector4* m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
}

void Multiply(const FbxVector4* a, const FbxVector4* b, FbxVector4* out)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            double d = 0;
            for (int k = 0; k < 4; ++k)
                d += At(a, i, k) * At(b, k, j);
            At(out, i, j) = d;
        }
}

double Det3(const FbxVector4* m)
{
    return At(m, 0, 0) * (At(m, 1, 1) * At(m, 2, 2) - At(m, 1, 2) * At(m, 2, 1)) -
           At(m, 0, 1) * (At(m, 1, 0) * At(m, 2, 2) - At(m, 1, 2) * At(m, 2, 0)) +
           At(m, 0, 2) * (At(m, 1, 0) * At(m, 2, 1) - At(m, 1, 1) * At(m, 2, 0));
}

bool Invert(const FbxVector4* m, FbxVector4* out)
{
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            a[i][j] = At(m, i, j);
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c)
    {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        if (std::fabs(a[p][c]) < 1e-300)
            return false;
        for (int j = 0; j < 8; ++j)
            std::swap(a[c][j], a[p][j]);
        const double d = a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != c && a[r][c] != 0.0)
            {
                const double f = a[r][c];
                for (int j = 0; j < 8; ++j)
                    a[r][j] -= f * a[c][j];
            }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            At(out, i, j) = a[i][j + 4];
    return true;
}

// Rotation part (column-vector form) for Euler angles applied X, then Y, then Z.
void EulerToRotation(const FbxVector4& r, double rot[3][3])
{
    const double cx = std::cos(r[0] * c_dDegToRad), sx = std::sin(r[0] * c_dDegToRad);
    const double cy = std::cos(r[1] * c_dDegToRad), sy = std::sin(r[1] * c_dDegToRad);
    const double cz = std::cos(r[2] * c_dDegToRad), sz = std::sin(r[2] * c_dDegToRad);
    rot[0][0] = cy * cz;
    rot[0][1] = sx * sy * cz - cx * sz;
    rot[0][2] = cx * sy * cz + sx * sz;
    rot[1][0] = cy * sz;
    rot[1][1] = sx * sy * sz + cx * cz;
    rot[1][2] = cx * sy * sz - sx * cz;
    rot[2][0] = -sy;
    rot[2][1] = sx * cy;
    rot[2][2] = cx * cy;
}

FbxVector4 RotationToEuler(const double rot[3][3])
{
    const double sy = -rot[2][0];
    double x, y, z;
    if (std::fabs(sy) < 1.0 - 1e-12)
    {
        y = std::asin(sy);
        x = std::atan2(rot[2][1], rot[2][2]);
        z = std::atan2(rot[1][0], rot[0][0]);
    }
    else
    {
        // Gimbal lock: only x - z (or x + z) is defined; put it all on x.
        y = sy > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
        x = std::atan2(sy > 0 ? rot[0][1] : -rot[0][1], rot[1][1]);
        z = 0;
    }
    return FbxVector4(x * c_dRadToDeg, y * c_dRadToDeg, z * c_dRadToDeg, 0);
}

FbxQuaternion RotationToQuaternion(const double m[3][3])
{
    FbxQuaternion q;
    const double trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0)
    {
        const double s = std::sqrt(trace + 1.0) * 2;
        q = FbxQuaternion((m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25 * s);
    }
    else if (m[0][0] > m[1][1] && m[0][0] > m[2][2])
    {
        const double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2;
        q = FbxQuaternion(0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s);
    }
    else if (m[1][1] > m[2][2])
    {
        const double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2;
        q = FbxQuaternion((m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s);
    }
    else
    {
        const double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2;
        q = FbxQuaternion((m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s);
    }
    q.Normalize();
    return q;
}

void QuaternionToRotation(const FbxQuaternion& q, double m[3][3])
{
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    m[0][0] = 1 - 2 * (y * y + z * z);
    m[0][1] = 2 * (x * y - z * w);
    m[0][2] = 2 * (x * z + y * w);
    m[1][0] = 2 * (x * y + z * w);
    m[1][1] = 1 - 2 * (x * x + z * z);
    m[1][2] = 2 * (y * z - x * w);
    m[2][0] = 2 * (x * z - y * w);
    m[2][1] = 2 * (y * z + x * w);
    m[2][2] = 1 - 2 * (x * x + y * y);
}

// Splits the upper 3 x 3 block into a pure rotation, scale and shear (xy, xz, yz), Gram-Schmidt style.
void Decompose(const FbxVector4* m, double rot[3][3], FbxVector4& s, FbxVector4& shear, double& sign)
{
    double c[3][3];
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            c[j][i] = At(m, i, j); // column j
    auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    auto len = [&](const double* a) { return std::sqrt(dot(a, a)); };
    s = FbxVector4(len(c[0]), 0, 0, 0);
    if (s[0] > 0)
        for (double& d : c[0])
            d /= s[0];
    double sxy = dot(c[0], c[1]);
    for (int i = 0; i < 3; ++i)
        c[1][i] -= sxy * c[0][i];
    s[1] = len(c[1]);
    if (s[1] > 0)
        for (double& d : c[1])
            d /= s[1];
    double sxz = dot(c[0], c[2]), syz = dot(c[1], c[2]);
    for (int i = 0; i < 3; ++i)
        c[2][i] -= sxz * c[0][i] + syz * c[1][i];
    s[2] = len(c[2]);
    if (s[2] > 0)
        for (double& d : c[2])
            d /= s[2];
    shear = FbxVector4(s[1] > 0 ? sxy / s[1] : 0, s[2] > 0 ? sxz / s[2] : 0, s[2] > 0 ? syz / s[2] : 0, 0);
    sign = Det3(m) < 0 ? -1.0 : 1.0;
    if (sign < 0)
    {
        s[0] = -s[0];
        for (double& d : c[0])
            d = -d;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rot[i][j] = c[j][i];
}
} // namespace

// ---- FbxVector4

FbxVector4 FbxVector4::operator+(const FbxVector4& o) const
{
    return FbxVector4(mData[0] + o[0], mData[1] + o[1], mData[2] + o[2], mData[3] + o[3]);
}
FbxVector4 FbxVector4::operator-(const FbxVector4& o) const
{
    return FbxVector4(mData[0] - o[0], mData[1] - o[1], mData[2] - o[2], mData[3] - o[3]);
}
FbxVector4 FbxVector4::operator*(double d) const
{
    return FbxVector4(mData[0] * d, mData[1] * d, mData[2] * d, mData[3] * d);
}
FbxVector4& FbxVector4::operator+=(const FbxVector4& o) { return *this = *this + o; }
FbxVector4& FbxVector4::operator-=(const FbxVector4& o) { return *this = *this - o; }
FbxVector4& FbxVector4::operator*=(double d) { return *this = *this * d; }
FbxVector4& FbxVector4::operator/=(double d) { return *this = *this * (1.0 / d); }
bool FbxVector4::operator==(const FbxVector4& o) const
{
    return mData[0] == o[0] && mData[1] == o[1] && mData[2] == o[2] && mData[3] == o[3];
}
double FbxVector4::SquareLength() const { return DotProduct(*this); }
double FbxVector4::Length() const { return std::sqrt(SquareLength()); }
double FbxVector4::DotProduct(const FbxVector4& o) const
{
    return mData[0] * o[0] + mData[1] * o[1] + mData[2] * o[2];
}
FbxVector4 FbxVector4::CrossProduct(const FbxVector4& o) const
{
    return FbxVector4(mData[1] * o[2] - mData[2] * o[1], mData[2] * o[0] - mData[0] * o[2],
                      mData[0] * o[1] - mData[1] * o[0], 0);
}
double FbxVector4::Normalize()
{
    const double d = Length();
    if (d > 0)
        for (int i = 0; i < 3; ++i)
            mData[i] /= d;
    return d;
}

// ---- FbxQuaternion

FbxQuaternion FbxQuaternion::operator*(const FbxQuaternion& o) const
{
    const double x = mData[0], y = mData[1], z = mData[2], w = mData[3];
    return FbxQuaternion(w * o[0] + x * o[3] + y * o[2] - z * o[1], w * o[1] - x * o[2] + y * o[3] + z * o[0],
                         w * o[2] + x * o[1] - y * o[0] + z * o[3], w * o[3] - x * o[0] - y * o[1] - z * o[2]);
}
FbxQuaternion FbxQuaternion::operator*(double d) const
{
    return FbxQuaternion(mData[0] * d, mData[1] * d, mData[2] * d, mData[3] * d);
}
FbxQuaternion FbxQuaternion::operator+(const FbxQuaternion& o) const
{
    return FbxQuaternion(mData[0] + o[0], mData[1] + o[1], mData[2] + o[2], mData[3] + o[3]);
}
FbxQuaternion FbxQuaternion::operator-(const FbxQuaternion& o) const
{
    return FbxQuaternion(mData[0] - o[0], mData[1] - o[1], mData[2] - o[2], mData[3] - o[3]);
}
double FbxQuaternion::DotProduct(const FbxQuaternion& o) const
{
    return mData[0] * o[0] + mData[1] * o[1] + mData[2] * o[2] + mData[3] * o[3];
}
void FbxQuaternion::Conjugate()
{
    mData[0] = -mData[0];
    mData[1] = -mData[1];
    mData[2] = -mData[2];
}
double FbxQuaternion::Length() const { return std::sqrt(DotProduct(*this)); }
void FbxQuaternion::Normalize()
{
    const double d = Length();
    if (d > 0)
        *this = *this * (1.0 / d);
}
FbxVector4 FbxQuaternion::Rotate(const FbxVector4& v) const
{
    FbxQuaternion c = *this;
    c.Conjugate();
    const FbxQuaternion r = (*this) * FbxQuaternion(v[0], v[1], v[2], 0) * c;
    return FbxVector4(r[0], r[1], r[2], v[3]);
}

// ---- FbxAMatrix

FbxAMatrix::FbxAMatrix() { Identity(mData); }
FbxAMatrix::FbxAMatrix(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s) { SetTRS(t, r, s); }
void FbxAMatrix::SetIdentity() { Identity(mData); }
void FbxAMatrix::SetT(const FbxVector4& t)
{
    for (int i = 0; i < 3; ++i)
        mData[3][i] = t[i];
}
void FbxAMatrix::SetR(const FbxVector4& r) { SetTRS(GetT(), r, FbxVector4(1, 1, 1)); }
void FbxAMatrix::SetQ(const FbxQuaternion& q) { SetTQS(GetT(), q, FbxVector4(1, 1, 1)); }
void FbxAMatrix::SetS(const FbxVector4& s) { SetTRS(GetT(), FbxVector4(0, 0, 0), s); }
void FbxAMatrix::SetTRS(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s)
{
    double rot[3][3];
    EulerToRotation(r, rot);
    Identity(mData);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            At(mData, i, j) = rot[i][j] * s[j];
    SetT(t);
}
void FbxAMatrix::SetTQS(const FbxVector4& t, const FbxQuaternion& q, const FbxVector4& s)
{
    double rot[3][3];
    QuaternionToRotation(q, rot);
    Identity(mData);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            At(mData, i, j) = rot[i][j] * s[j];
    SetT(t);
}
FbxVector4 FbxAMatrix::GetT() const { return FbxVector4(mData[3][0], mData[3][1], mData[3][2], 1); }
FbxVector4 FbxAMatrix::GetR() const
{
    double rot[3][3], sign;
    FbxVector4 s, shear;
    Decompose(mData, rot, s, shear, sign);
    return RotationToEuler(rot);
}
FbxQuaternion FbxAMatrix::GetQ() const
{
    double rot[3][3], sign;
    FbxVector4 s, shear;
    Decompose(mData, rot, s, shear, sign);
    return RotationToQuaternion(rot);
}
FbxVector4 FbxAMatrix::GetS() const
{
    double rot[3][3], sign;
    FbxVector4 s, shear;
    Decompose(mData, rot, s, shear, sign);
    return FbxVector4(s[0], s[1], s[2], 1);
}
FbxAMatrix FbxAMatrix::operator*(const FbxAMatrix& o) const
{
    FbxAMatrix r;
    Multiply(mData, o.mData, r.mData);
    return r;
}
FbxAMatrix& FbxAMatrix::operator*=(double d)
{
    for (FbxVector4& row : mData)
        row *= d;
    return *this;
}
FbxAMatrix FbxAMatrix::operator*(double d) const
{
    FbxAMatrix r = *this;
    return r *= d;
}
FbxAMatrix FbxAMatrix::operator+(const FbxAMatrix& o) const
{
    FbxAMatrix r = *this;
    return r += o;
}
FbxAMatrix& FbxAMatrix::operator+=(const FbxAMatrix& o)
{
    for (int r = 0; r < 4; ++r)
        mData[r] += o.mData[r];
    return *this;
}
bool FbxAMatrix::operator==(const FbxAMatrix& o) const
{
    for (int r = 0; r < 4; ++r)
        if (mData[r] != o.mData[r])
            return false;
    return true;
}
FbxAMatrix FbxAMatrix::Inverse() const
{
    FbxAMatrix r;
    if (!Invert(mData, r.mData))
        r.SetIdentity();
    return r;
}
FbxAMatrix FbxAMatrix::Transpose() const
{
    FbxAMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.mData[i][j] = mData[j][i];
    return r;
}
double FbxAMatrix::Determinant() const { return Det3(mData); }
FbxVector4 FbxAMatrix::MultT(const FbxVector4& v) const
{
    FbxVector4 r(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i] += At(mData, i, j) * v[j];
    return r;
}
FbxVector4 FbxAMatrix::MultR(const FbxVector4& v) const
{
    FbxVector4 r(0, 0, 0, v[3]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i] += At(mData, i, j) * v[j];
    return r;
}

// ---- FbxMatrix

FbxMatrix::FbxMatrix() { Identity(mData); }
FbxMatrix::FbxMatrix(const FbxAMatrix& m)
{
    for (int r = 0; r < 4; ++r)
        mData[r] = m.mData[r];
}
FbxMatrix::FbxMatrix(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s) : FbxMatrix(FbxAMatrix(t, r, s))
{
}
void FbxMatrix::SetIdentity() { Identity(mData); }
FbxMatrix FbxMatrix::operator*(const FbxMatrix& o) const
{
    FbxMatrix r;
    Multiply(mData, o.mData, r.mData);
    return r;
}
FbxMatrix FbxMatrix::Inverse() const
{
    FbxMatrix r;
    if (!Invert(mData, r.mData))
        r.SetIdentity();
    return r;
}
FbxVector4 FbxMatrix::MultNormalize(const FbxVector4& v) const
{
    FbxVector4 r(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i] += At(mData, i, j) * v[j];
    if (r[3] != 0)
        r = r * (1.0 / r[3]);
    return r;
}
void FbxMatrix::GetElements(FbxVector4& t, FbxVector4& r, FbxVector4& shearing, FbxVector4& s, double& sign) const
{
    double rot[3][3];
    Decompose(mData, rot, s, shearing, sign);
    s[3] = 1;
    t = FbxVector4(mData[3][0], mData[3][1], mData[3][2], 1);
    r = RotationToEuler(rot);
}
void FbxMatrix::GetElements(FbxVector4& t, FbxQuaternion& q, FbxVector4& shearing, FbxVector4& s, double& sign) const
{
    double rot[3][3];
    Decompose(mData, rot, s, shearing, sign);
    s[3] = 1;
    t = FbxVector4(mData[3][0], mData[3][1], mData[3][2], 1);
    q = RotationToQuaternion(rot);
}

// ---- FbxDualQuaternion

FbxDualQuaternion::FbxDualQuaternion() : m_qFirst(0, 0, 0, 0), m_qSecond(0, 0, 0, 0) {}
FbxDualQuaternion::FbxDualQuaternion(const FbxQuaternion& rotation, const FbxVector4& t)
    : m_qFirst(rotation), m_qSecond(FbxQuaternion(t[0], t[1], t[2], 0) * rotation * 0.5)
{
}
FbxDualQuaternion FbxDualQuaternion::operator*(double d) const
{
    return FbxDualQuaternion(m_qFirst * d, m_qSecond * d, true);
}
FbxDualQuaternion& FbxDualQuaternion::operator+=(const FbxDualQuaternion& o)
{
    m_qFirst = m_qFirst + o.m_qFirst;
    m_qSecond = m_qSecond + o.m_qSecond;
    return *this;
}
FbxDualQuaternion& FbxDualQuaternion::operator-=(const FbxDualQuaternion& o)
{
    m_qFirst = m_qFirst - o.m_qFirst;
    m_qSecond = m_qSecond - o.m_qSecond;
    return *this;
}
void FbxDualQuaternion::Normalize()
{
    const double d = m_qFirst.Length();
    if (d > 0)
    {
        m_qFirst = m_qFirst * (1.0 / d);
        m_qSecond = m_qSecond * (1.0 / d);
    }
}
FbxVector4 FbxDualQuaternion::Deform(const FbxVector4& p) const
{
    FbxQuaternion c = m_qFirst;
    c.Conjugate();
    const FbxQuaternion t = m_qSecond * c * 2.0;
    FbxVector4 r = m_qFirst.Rotate(p);
    return FbxVector4(r[0] + t[0], r[1] + t[1], r[2] + t[2], p[3]);
}
