#include "model/skin/CPositionWeldGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
int64_t SnapCoordinate(float fValue, float fCellSize)
{
    const double dCell = std::floor(double(fValue) / double(fCellSize));
    if (!(dCell == dCell))
        return 0; // NaN: any cell will do, it never matches anything
    return static_cast<int64_t>(std::clamp(dCell, -4.0e18, 4.0e18));
}
} // namespace

CPositionWeldGrid::CPositionWeldGrid(float fTolerance)
    : m_fTolerance(fTolerance), m_bExact(!(fTolerance > 0.0f) || !std::isfinite(fTolerance))
{
}

void CPositionWeldGrid::Reserve(size_t uiCount)
{
    m_vPositions.reserve(uiCount);
    m_mapCells.reserve(uiCount);
}

size_t CPositionWeldGrid::SCellHash::operator()(const SCell& c) const
{
    uint64_t h = uint64_t(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= uint64_t(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
}

CPositionWeldGrid::SCell CPositionWeldGrid::CellOf(const ZizVec3& p) const
{
    if (m_bExact)
    {
        // Exact keys: +0 and -0 are the same position.
        auto fnBits = [](float f)
        {
            f = f == 0.0f ? 0.0f : f;
            uint32_t ui;
            std::memcpy(&ui, &f, 4);
            return int64_t(ui);
        };
        return {fnBits(p.x), fnBits(p.y), fnBits(p.z)};
    }
    return {SnapCoordinate(p.x, m_fTolerance), SnapCoordinate(p.y, m_fTolerance), SnapCoordinate(p.z, m_fTolerance)};
}

bool CPositionWeldGrid::Matches(const ZizVec3& a, const ZizVec3& b) const
{
    if (m_bExact)
        return a.x == b.x && a.y == b.y && a.z == b.z;
    return std::fabs(a.x - b.x) <= m_fTolerance && std::fabs(a.y - b.y) <= m_fTolerance &&
           std::fabs(a.z - b.z) <= m_fTolerance;
}

uint32_t CPositionWeldGrid::Find(const ZizVec3& vecPosition) const
{
    const SCell cCentre = CellOf(vecPosition);
    const int nReach = m_bExact ? 0 : 1;
    uint32_t uiBest = c_uiNone;
    for (int dx = -nReach; dx <= nReach; ++dx)
        for (int dy = -nReach; dy <= nReach; ++dy)
            for (int dz = -nReach; dz <= nReach; ++dz)
            {
                const auto it = m_mapCells.find({cCentre.x + dx, cCentre.y + dy, cCentre.z + dz});
                if (it == m_mapCells.end())
                    continue;
                for (uint32_t uiId : it->second)
                    if (uiId < uiBest && Matches(m_vPositions[uiId], vecPosition))
                        uiBest = uiId;
            }
    return uiBest;
}

uint32_t CPositionWeldGrid::FindOrAdd(const ZizVec3& vecPosition)
{
    const uint32_t uiFound = Find(vecPosition);
    if (uiFound != c_uiNone)
        return uiFound;
    const uint32_t uiId = Size();
    m_vPositions.push_back(vecPosition);
    m_mapCells[CellOf(vecPosition)].push_back(uiId);
    return uiId;
}
