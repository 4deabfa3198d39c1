#pragma once

#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec2.h"

#include <cfloat>

// An axis-aligned rectangle with the same empty-box sentinels as ZizBox3.
class ZizBox2
{
public:
    ZizVec2 m_vecMin{FLT_MAX, FLT_MAX};
    ZizVec2 m_vecMax{-FLT_MAX, -FLT_MAX};

    constexpr ZizBox2() = default;
    constexpr ZizBox2(const ZizVec2& vecMin, const ZizVec2& vecMax) : m_vecMin(vecMin), m_vecMax(vecMax) {}

    void Reset() { *this = ZizBox2(); }
    bool IsValid() const;
    void ExpandAround(const ZizVec2& vecPoint);
    // The box around the four corners taken as (x, y, 0) through m; no validity test.
    void TransformMaintainingExtents(const ZizMatrix3& m);
    void TransformMaintainingExtents(const ZizMatrix4& m);
    void ExpandToContainRotation();

private:
    template <class TMap> void TransformCorners(const TMap& fnMap);
};
