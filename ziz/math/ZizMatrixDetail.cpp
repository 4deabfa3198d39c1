#include "ziz/math/ZizMatrixDetail.h"

#include "ziz/math/ZizMath.h"

#include <algorithm>

namespace ZizMatrixDetail
{

void AxisRotation(const ZizVec3& vecAxis, float fDegrees, float* pOut)
{
    const float fRadians = fDegrees * c_fDegToRad;
    const float c = std::cos(fRadians);
    const float s = std::sin(fRadians);
    const float t = 1.0f - c;
    const float x = vecAxis.x, y = vecAxis.y, z = vecAxis.z;
    pOut[0] = t * x * x + c;
    pOut[1] = t * x * y + s * z;
    pOut[2] = t * x * z - s * y;
    pOut[3] = t * x * y - s * z;
    pOut[4] = t * y * y + c;
    pOut[5] = t * y * z + s * x;
    pOut[6] = t * x * z + s * y;
    pOut[7] = t * y * z - s * x;
    pOut[8] = t * z * z + c;
}

ZizVec4 QuaternionFromRotation(const SRotation& r)
{
    ZizVec4 q;
    const float fTrace = 1.0f + r.m_fXX + r.m_fYY + r.m_fZZ;
    if (fTrace > 0.0f)
    {
        const float s = 0.5f / std::sqrt(fTrace);
        q = ZizVec4((r.m_fZY - r.m_fYZ) * s, (r.m_fXZ - r.m_fZX) * s, (r.m_fYX - r.m_fXY) * s, 0.25f / s);
    }
    else if (r.m_fXX > r.m_fYY && r.m_fXX > r.m_fZZ)
    {
        const float S = 2.0f * std::sqrt(1.0f + r.m_fXX - r.m_fYY - r.m_fZZ);
        q = ZizVec4(0.25f * S, (r.m_fXY + r.m_fYX) / S, (r.m_fXZ + r.m_fZX) / S, (r.m_fYZ - r.m_fZY) / S);
    }
    else if (r.m_fYY > r.m_fZZ)
    {
        const float S = 2.0f * std::sqrt(1.0f + r.m_fYY - r.m_fXX - r.m_fZZ);
        q = ZizVec4((r.m_fXY + r.m_fYX) / S, 0.25f * S, (r.m_fYZ + r.m_fZY) / S, (r.m_fXZ - r.m_fZX) / S);
    }
    else
    {
        const float S = 2.0f * std::sqrt(1.0f + r.m_fZZ - r.m_fXX - r.m_fYY);
        q = ZizVec4((r.m_fXZ + r.m_fZX) / S, (r.m_fYZ + r.m_fZY) / S, 0.25f * S, (r.m_fXY - r.m_fYX) / S);
    }
    const float fLength = q.Length();
    if (fLength != 0.0f)
        q /= fLength;
    return q;
}

ZizVec4 AxisAngleFromQuaternion(const ZizVec4& q)
{
    // Rounding can push a unit quaternion's w just past 1, where acos has no value.
    const float fW = std::clamp(q.w, -1.0f, 1.0f);
    float fAngle = 2.0f * std::acos(fW) * c_fRadToDeg;
    if (fAngle > 180.0f)
        fAngle = 360.0f - fAngle;
    const float s = std::sqrt(1.0f - fW * fW);
    if (std::fabs(s) < 1e-6f)
        return ZizVec4(q.x, q.y, q.z, fAngle);
    return ZizVec4(q.x / s, q.y / s, q.z / s, fAngle);
}

void OrthoNormalizeAxes(ZizVec3& vecX, ZizVec3& vecY, ZizVec3& vecZ)
{
    vecX.Normalize();
    vecY = (vecY - vecX * vecY.Dot(vecX)).Normalized();
    const ZizVec3 vecZPart = vecZ - vecX * vecZ.Dot(vecX);
    vecZ = (vecZPart - vecY * vecZPart.Dot(vecY)).Normalized();
}

namespace
{

constexpr int c_nMaxSize = 4;
constexpr double c_dTinyPivot = 1e-20;

// Crout's LU decomposition of a (rows are the runs of floats); records the row swaps in pIndex.
bool Decompose(double a[c_nMaxSize][c_nMaxSize], int n, int* pIndex)
{
    double adScale[c_nMaxSize];
    for (int i = 0; i < n; ++i)
    {
        double dLargest = 0.0;
        for (int j = 0; j < n; ++j)
            dLargest = std::max(dLargest, std::fabs(a[i][j]));
        if (dLargest == 0.0)
            return false;
        adScale[i] = 1.0 / dLargest;
    }
    for (int j = 0; j < n; ++j)
    {
        for (int i = 0; i < j; ++i)
        {
            double dSum = a[i][j];
            for (int k = 0; k < i; ++k)
                dSum -= a[i][k] * a[k][j];
            a[i][j] = dSum;
        }
        double dBig = 0.0;
        int nPivot = j;
        for (int i = j; i < n; ++i)
        {
            double dSum = a[i][j];
            for (int k = 0; k < j; ++k)
                dSum -= a[i][k] * a[k][j];
            a[i][j] = dSum;
            const double dMerit = adScale[i] * std::fabs(dSum);
            if (dMerit >= dBig)
            {
                dBig = dMerit;
                nPivot = i;
            }
        }
        if (nPivot != j)
        {
            for (int k = 0; k < n; ++k)
                std::swap(a[nPivot][k], a[j][k]);
            adScale[nPivot] = adScale[j];
        }
        pIndex[j] = nPivot;
        // A singular matrix inverts into huge values rather than being refused.
        if (a[j][j] == 0.0)
            a[j][j] = c_dTinyPivot;
        const double dInverse = 1.0 / a[j][j];
        for (int i = j + 1; i < n; ++i)
            a[i][j] *= dInverse;
    }
    return true;
}

// Solves lu * x = b in place with the row swaps of Decompose.
void Substitute(const double lu[c_nMaxSize][c_nMaxSize], int n, const int* pIndex, double* b)
{
    int nFirst = -1;
    for (int i = 0; i < n; ++i)
    {
        const int nRow = pIndex[i];
        double dSum = b[nRow];
        b[nRow] = b[i];
        if (nFirst >= 0)
            for (int j = nFirst; j < i; ++j)
                dSum -= lu[i][j] * b[j];
        else if (dSum != 0.0)
            nFirst = i;
        b[i] = dSum;
    }
    for (int i = n - 1; i >= 0; --i)
    {
        double dSum = b[i];
        for (int j = i + 1; j < n; ++j)
            dSum -= lu[i][j] * b[j];
        b[i] = dSum / lu[i][i];
    }
}

} // namespace

bool InvertLu(float* pData, int n)
{
    double a[c_nMaxSize][c_nMaxSize];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][j] = pData[n * i + j];
    int anIndex[c_nMaxSize];
    if (!Decompose(a, n, anIndex))
        return false;
    double adInverse[c_nMaxSize][c_nMaxSize];
    for (int j = 0; j < n; ++j)
    {
        double adColumn[c_nMaxSize] = {};
        adColumn[j] = 1.0;
        Substitute(a, n, anIndex, adColumn);
        for (int i = 0; i < n; ++i)
            adInverse[i][j] = adColumn[i];
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            pData[n * i + j] = static_cast<float>(adInverse[i][j]);
    return true;
}

} // namespace ZizMatrixDetail
