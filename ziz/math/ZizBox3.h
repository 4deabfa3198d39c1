#pragma once

#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizRay.h"
#include "ziz/math/ZizVec3.h"

#include <cfloat>

// An axis-aligned box. A box that has seen no point holds the sentinels min = +FLT_MAX and
// max = -FLT_MAX, and every query treats such a box as empty.
class ZizBox3
{
public:
    ZizVec3 m_vecMin{FLT_MAX, FLT_MAX, FLT_MAX};
    ZizVec3 m_vecMax{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    constexpr ZizBox3() = default;
    constexpr ZizBox3(const ZizVec3& vecMin, const ZizVec3& vecMax) : m_vecMin(vecMin), m_vecMax(vecMax) {}

    // Back to the empty box, ready to accumulate points.
    void Reset() { *this = ZizBox3(); }
    // Inline: pair tests (collision, overlap) ask it for every pair of boxes.
    bool IsValid() const
    {
        for (int i = 0; i < 3; ++i)
            if (m_vecMin[i] == FLT_MAX || m_vecMax[i] == -FLT_MAX || !(m_vecMin[i] <= m_vecMax[i]))
                return false;
        return true;
    }
    // Zero for an empty box.
    ZizVec3 Center() const;
    ZizVec3 Dimensions() const;
    float LongestExtent() const;

    // Grows the box to hold the point; an empty box becomes the point.
    void ExpandAround(const ZizVec3& vecPoint);
    // Grows by a valid box; an empty one changes nothing.
    ZizBox3& operator+=(const ZizBox3& cOther);
    // The axis-aligned box around the eight transformed corners. The input is not tested for
    // validity, so callers test IsValid first.
    void TransformMaintainingExtents(const ZizMatrix3& m);
    void TransformMaintainingExtents(const ZizMatrix4& m);
    // Each min component becomes the smaller of itself and the matching max component.
    void ExpandToContainRotation();

    // True when the ray hits a face of this box, with the first hit in face order in vecHit.
    // bRebuild is accepted for callers that pass it and changes nothing: every call tests this box.
    bool IsRayIntersecting(const ZizRay& cRay, ZizVec3& vecHit, const bool& bRebuild, const float& fTolerance) const;

private:
    template <class TMatrix> void TransformCorners(const TMatrix& m);
};
