#include "ziz/math/ZizBox2.h"

#include <algorithm>
#include <array>

bool ZizBox2::IsValid() const
{
    for (int i = 0; i < 2; ++i)
        if (m_vecMin[i] == FLT_MAX || m_vecMax[i] == -FLT_MAX || !(m_vecMin[i] <= m_vecMax[i]))
            return false;
    return true;
}

void ZizBox2::ExpandAround(const ZizVec2& vecPoint)
{
    for (int i = 0; i < 2; ++i)
    {
        m_vecMin[i] = std::min(m_vecMin[i], vecPoint[i]);
        m_vecMax[i] = std::max(m_vecMax[i], vecPoint[i]);
    }
}

template <class TMap> void ZizBox2::TransformCorners(const TMap& fnMap)
{
    const std::array<ZizVec2, 4> aCorners = {m_vecMin, ZizVec2(m_vecMax.x, m_vecMin.y), m_vecMax,
                                             ZizVec2(m_vecMin.x, m_vecMax.y)};
    Reset();
    for (const ZizVec2& vecCorner : aCorners)
        ExpandAround(fnMap(vecCorner));
}

void ZizBox2::TransformMaintainingExtents(const ZizMatrix3& m)
{
    TransformCorners([&m](const ZizVec2& v) { return ZizVec2(m[0] * v.x + m[3] * v.y, m[1] * v.x + m[4] * v.y); });
}

void ZizBox2::TransformMaintainingExtents(const ZizMatrix4& m)
{
    TransformCorners([&m](const ZizVec2& v)
                     { return ZizVec2(m[0] * v.x + m[4] * v.y + m[12], m[1] * v.x + m[5] * v.y + m[13]); });
}

void ZizBox2::ExpandToContainRotation()
{
    m_vecMin.x = std::min(m_vecMin.x, m_vecMax.x);
    m_vecMin.y = std::min(m_vecMin.y, m_vecMax.y);
}
