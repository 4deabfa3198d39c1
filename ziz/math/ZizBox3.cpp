#include "ziz/math/ZizBox3.h"

#include "ziz/math/ZizTriangle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// Corner i takes max on axis k when bit k of i is set.
std::array<ZizVec3, 8> Corners(const ZizVec3& vecMin, const ZizVec3& vecMax)
{
    std::array<ZizVec3, 8> aCorners;
    for (int i = 0; i < 8; ++i)
        aCorners[i] =
            ZizVec3((i & 1) ? vecMax.x : vecMin.x, (i & 2) ? vecMax.y : vecMin.y, (i & 4) ? vecMax.z : vecMin.z);
    return aCorners;
}

// The six faces as corner quads, in the order -X, +X, -Y, +Y, -Z, +Z.
constexpr int c_aanFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

} // namespace

ZizVec3 ZizBox3::Center() const
{
    return IsValid() ? (m_vecMin + m_vecMax) * 0.5f : ZizVec3::kZero;
}

ZizVec3 ZizBox3::Dimensions() const
{
    return IsValid() ? m_vecMax - m_vecMin : ZizVec3::kZero;
}

float ZizBox3::LongestExtent() const
{
    const ZizVec3 vecSize = Dimensions();
    return std::max({std::fabs(vecSize.x), std::fabs(vecSize.y), std::fabs(vecSize.z)});
}

void ZizBox3::ExpandAround(const ZizVec3& vecPoint)
{
    for (int i = 0; i < 3; ++i)
    {
        m_vecMin[i] = std::min(m_vecMin[i], vecPoint[i]);
        m_vecMax[i] = std::max(m_vecMax[i], vecPoint[i]);
    }
}

ZizBox3& ZizBox3::operator+=(const ZizBox3& cOther)
{
    if (cOther.IsValid())
    {
        ExpandAround(cOther.m_vecMin);
        ExpandAround(cOther.m_vecMax);
    }
    return *this;
}

template <class TMatrix> void ZizBox3::TransformCorners(const TMatrix& m)
{
    const std::array<ZizVec3, 8> aCorners = Corners(m_vecMin, m_vecMax);
    Reset();
    for (const ZizVec3& vecCorner : aCorners)
        ExpandAround(m * vecCorner);
}

void ZizBox3::TransformMaintainingExtents(const ZizMatrix3& m)
{
    TransformCorners(m);
}

void ZizBox3::TransformMaintainingExtents(const ZizMatrix4& m)
{
    TransformCorners(m);
}

void ZizBox3::ExpandToContainRotation()
{
    for (int i = 0; i < 3; ++i)
        m_vecMin[i] = std::min(m_vecMin[i], m_vecMax[i]);
}

bool ZizBox3::IsRayIntersecting(const ZizRay& cRay, ZizVec3& vecHit, const bool& /*bRebuild*/,
                                const float& fTolerance) const
{
    // The triangles are built per call from this box, so concurrent tests on different boxes
    // never see each other's corners.
    const std::array<ZizVec3, 8> aCorners = Corners(m_vecMin, m_vecMax);
    for (const auto& anFace : c_aanFaces)
    {
        const ZizTriangle acTriangles[2] = {{aCorners[anFace[0]], aCorners[anFace[1]], aCorners[anFace[2]]},
                                            {aCorners[anFace[0]], aCorners[anFace[2]], aCorners[anFace[3]]}};
        for (const ZizTriangle& cTriangle : acTriangles)
        {
            ZizVec3 vecPoint;
            if (cTriangle.IsRayIntersecting(cRay, vecPoint, fTolerance))
            {
                vecHit = vecPoint;
                return true;
            }
        }
    }
    return false;
}
