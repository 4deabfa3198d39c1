#include "scene/CProjector.h"

#include "ziz/curves/CRandom.h"
#include "ziz/properties/ZizProperty.h"

#include <cmath>

namespace
{

constexpr float c_fPi = 3.1415927f;
constexpr float c_fTwoPi = 6.2831855f;
constexpr float c_fFourPi = 12.566371f;
constexpr float c_fHalfPi = 1.5707964f;
constexpr float c_fDegreesPerRadian = 57.295776f;

float Real(ZizProperty* pProperty)
{
    return static_cast<float>(pProperty->GetAsDouble());
}

// The images of +x and +y under the least rotation that turns +z onto the unit vector d.
void FrameAroundDirection(const ZizVec3& d, ZizVec3& vecX, ZizVec3& vecY)
{
    vecX = ZizVec3(1.0f, 0.0f, 0.0f);
    vecY = ZizVec3(0.0f, 1.0f, 0.0f);
    const float fDot = d.z;
    if (fDot >= 1.0f)
        return;
    const float fDegrees = fDot <= -1.0f ? 180.0f : std::acos(fDot) * c_fDegreesPerRadian;
    if (fDegrees <= 0.001f)
        return;
    ZizVec3 vecAxis(-d.y, d.x, 0.0f); // +z x d
    const float fAxisLength = vecAxis.Length();
    if (fAxisLength > 0.0f)
        vecAxis = vecAxis * (1.0f / fAxisLength);
    const float fRadians = fDegrees / c_fDegreesPerRadian;
    const float c = std::cos(fRadians), s = std::sin(fRadians), t = 1.0f - c;
    const auto rotate = [&](const ZizVec3& v)
    {
        const ZizVec3 vecCross(vecAxis.y * v.z - vecAxis.z * v.y, vecAxis.z * v.x - vecAxis.x * v.z,
                               vecAxis.x * v.y - vecAxis.y * v.x);
        const float fAlong = vecAxis.x * v.x + vecAxis.y * v.y + vecAxis.z * v.z;
        return v * c + vecCross * s + vecAxis * (fAlong * t);
    };
    vecX = rotate(vecX);
    vecY = rotate(vecY);
}

} // namespace

int CProjector::RayCount(float fExtra)
{
    return m_pCountAbsolute->GetAsInt() + static_cast<int>(fExtra);
}

ZizMatrix4 CProjector::RayFrame(bool bWorld)
{
    ZizMatrix4 matFrame;
    if (bWorld)
        GetTransform(matFrame);
    return matFrame;
}

void CProjector::SetRay(SRayRec& ray, const ZizVec3& vecStart, const ZizVec3& vecEnd, const ZizMatrix4& matFrame)
{
    const ZizVec3 vecS = matFrame * vecStart;
    const ZizVec3 vecE = matFrame * vecEnd;
    if (m_pDirection->GetAsInt() == 0)
    {
        ray.m_vecOrigin = vecS;
        ray.m_vecDirection = vecE - vecS;
    }
    else
    {
        ray.m_vecOrigin = vecE;
        ray.m_vecDirection = vecS - vecE;
    }
}

void CProjector::ComputeRays(std::vector<SRayRec>& rays, CRandom& random, bool world)
{
    switch (m_eShape)
    {
    case Disk:
        ComputeRaysForDisk(rays, random, world);
        break;
    case Rectangle:
        ComputeRaysForRectangle(rays, random, world);
        break;
    case Sphere:
        ComputeRaysForSphere(rays, random, world);
        break;
    case Cylinder:
        ComputeRaysForCylinder(rays, random, world);
        break;
    case Capsule:
        ComputeRaysForCapsule(rays, random, world);
        break;
    case Spot:
        ComputeRaysForSpot(rays, random, world);
        break;
    }
}

void CProjector::ComputeRaysForDisk(std::vector<SRayRec>& rays, CRandom& random, bool world)
{
    const float r = Real(m_pRadius), D = Real(m_pDistance);
    rays.resize(static_cast<size_t>(RayCount(r * r * c_fPi * Real(m_pCountRelative) * 0.05f)));
    const ZizMatrix4 matFrame = RayFrame(world);
    for (SRayRec& ray : rays)
    {
        const float u1 = random.GetUniform(), u2 = random.GetUniform();
        const float rho = std::sqrt(u1) * r, theta = c_fTwoPi * u2;
        const ZizVec3 vecS(rho * std::cos(theta), rho * std::sin(theta), 0.0f);
        SetRay(ray, vecS, vecS + ZizVec3(0.0f, 0.0f, -D), matFrame);
    }
    FuzzTheRays(rays, random);
}

void CProjector::ComputeRaysForRectangle(std::vector<SRayRec>& rays, CRandom& random, bool world)
{
    const float w = Real(m_pWidth) * 0.5f, h = Real(m_pHeight) * 0.5f, D = Real(m_pDistance);
    rays.resize(static_cast<size_t>(RayCount(Real(m_pCountRelative) * (w * h) * 0.05f)));
    const ZizMatrix4 matFrame = RayFrame(world);
    for (SRayRec& ray : rays)
    {
        const float u1 = random.GetUniform(), u2 = random.GetUniform();
        const ZizVec3 vecS(u1 * 2.0f * w - w, u2 * 2.0f * h - h, 0.0f);
        SetRay(ray, vecS, vecS + ZizVec3(0.0f, 0.0f, -D), matFrame);
    }
    FuzzTheRays(rays, random);
}

void CProjector::ComputeRaysForSphere(std::vector<SRayRec>& rays, CRandom& random, bool world)
{
    const float D = Real(m_pDistance);
    const float fArea = c_fFourPi * D * D;
    if (fArea == 0.0f)
        return;
    rays.resize(static_cast<size_t>(RayCount(Real(m_pCountRelative) * fArea * 0.01f)));
    const ZizMatrix4 matFrame = RayFrame(world);
    for (SRayRec& ray : rays)
    {
        const float u1 = random.GetUniform(), u2 = random.GetUniform();
        const float theta = c_fTwoPi * u1, phi = c_fTwoPi * u2;
        const ZizVec3 vecE(D * std::sin(phi) * std::cos(theta), D * std::sin(phi) * std::sin(theta), D * std::cos(phi));
        SetRay(ray, ZizVec3(0.0f, 0.0f, 0.0f), vecE, matFrame);
    }
    FuzzTheRays(rays, random);
}

namespace
{

// One ray of a cylinder wall of radius D and length L about the local z axis.
void CylinderPoints(CRandom& random, float D, float L, ZizVec3& vecS, ZizVec3& vecE)
{
    const float theta = c_fTwoPi * random.GetUniform();
    const float z = L * random.GetUniform() - L / 2.0f;
    vecS = ZizVec3(0.0f, 0.0f, z);
    vecE = ZizVec3(D * std::cos(theta), D * std::sin(theta), z);
}

} // namespace

void CProjector::ComputeRaysForCylinder(std::vector<SRayRec>& rays, CRandom& random, bool world)
{
    const float D = Real(m_pDistance), L = Real(m_pLength);
    const float fArea = c_fTwoPi * D * L;
    if (fArea == 0.0f)
        return;
    rays.resize(static_cast<size_t>(RayCount(Real(m_pCountRelative) * fArea * 0.05f)));
    const ZizMatrix4 matFrame = RayFrame(world);
    for (SRayRec& ray : rays)
    {
        ZizVec3 vecS, vecE;
        CylinderPoints(random, D, L, vecS, vecE);
        SetRay(ray, vecS, vecE, matFrame);
    }
    FuzzTheRays(rays, random);
}

void CProjector::ComputeRaysForCapsule(std::vector<SRayRec>& rays, CRandom& random, bool world)
{
    const float D = Real(m_pDistance), L = Real(m_pLength);
    const float fCap = c_fTwoPi * D * D;
    const float fTotal = (c_fTwoPi * D) * L + (c_fTwoPi * D) * D + (c_fTwoPi * D) * D;
    if (fTotal == 0.0f)
        return;
    const int n = RayCount(Real(m_pCountRelative) * fTotal * 0.05f);
    rays.resize(static_cast<size_t>(n));
    const int nCap = static_cast<int>((fCap / fTotal) * static_cast<float>(n));
    const int nBand = std::max(0, n - 2 * nCap);
    const ZizMatrix4 matFrame = RayFrame(world);
    for (int i = 0; i < n; ++i)
    {
        ZizVec3 vecS, vecE;
        if (i < nBand)
            CylinderPoints(random, D, L, vecS, vecE);
        else
        {
            const float a = c_fTwoPi * random.GetUniform();
            const float e = c_fHalfPi * random.GetUniform();
            const float fSide = i < nBand + nCap ? -1.0f : 1.0f;
            vecS = ZizVec3(0.0f, 0.0f, fSide * L / 2.0f);
            vecE = vecS + ZizVec3(std::sin(e) * std::cos(a), std::sin(e) * std::sin(a), fSide * std::cos(e)) * D;
        }
        SetRay(rays[static_cast<size_t>(i)], vecS, vecE, matFrame);
    }
    FuzzTheRays(rays, random);
}

void CProjector::ComputeRaysForSpot(std::vector<SRayRec>& rays, CRandom& random, bool world)
{
    const float fAlpha = Real(m_pAngle) * c_fHalfPi, D = Real(m_pDistance);
    const float fSpread = D * std::sin(fAlpha);
    rays.resize(static_cast<size_t>(RayCount(fSpread * fSpread * c_fPi * Real(m_pCountRelative) * 0.05f)));
    const ZizMatrix4 matFrame = RayFrame(world);
    for (SRayRec& ray : rays)
    {
        const float a = 360.0f * random.GetUniform() / c_fDegreesPerRadian;
        const float b = fAlpha * c_fDegreesPerRadian * random.GetUniform() / c_fDegreesPerRadian;
        const ZizVec3 vecE(-D * std::sin(b) * std::sin(a), D * std::sin(b) * std::cos(a), -D * std::cos(b));
        SetRay(ray, ZizVec3(0.0f, 0.0f, 0.0f), vecE, matFrame);
    }
    FuzzTheRays(rays, random);
}

void CProjector::FuzzTheRays(std::vector<SRayRec>& rays, CRandom& random)
{
    const float F = Real(m_pFuzziness);
    random.m_uiIndex = 444;
    for (SRayRec& ray : rays)
    {
        const float fLength = ray.m_vecDirection.Length();
        if (!(fLength > 0.0f))
            continue;
        const ZizVec3 d = ray.m_vecDirection * (1.0f / fLength);
        ZizVec3 vecX, vecY;
        FrameAroundDirection(d, vecX, vecY);
        const float a = 360.0f * random.GetUniform() / c_fDegreesPerRadian;
        const float b = 90.0f * F * random.GetUniform() / c_fDegreesPerRadian;
        ray.m_vecDirection = (d * std::cos(b) + (vecX * std::sin(a) - vecY * std::cos(a)) * std::sin(b)) * fLength;
    }
}
