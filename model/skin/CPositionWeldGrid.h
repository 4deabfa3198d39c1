#pragma once

#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Finds positions again within a tolerance on every axis. Positions snap to a grid of cells one
// tolerance wide and a lookup searches the neighbouring cells, so unlike a tolerance comparator
// inside an ordered map the result does not depend on a broken ordering. Among several stored
// positions within reach, the earliest stored wins. A tolerance of 0 (or one that is not a
// positive finite number) matches exactly equal positions only.
class CPositionWeldGrid
{
public:
    static constexpr uint32_t c_uiNone = 0xFFFFFFFFu;

    explicit CPositionWeldGrid(float fTolerance);

    // The number of the stored position within reach, or a new number (the count so far).
    uint32_t FindOrAdd(const ZizVec3& vecPosition);
    uint32_t Find(const ZizVec3& vecPosition) const;
    uint32_t Size() const { return static_cast<uint32_t>(m_vPositions.size()); }
    void Reserve(size_t uiCount);

private:
    struct SCell
    {
        int64_t x, y, z;
        bool operator==(const SCell&) const = default;
    };
    struct SCellHash
    {
        size_t operator()(const SCell& c) const;
    };

    SCell CellOf(const ZizVec3& vecPosition) const;
    bool Matches(const ZizVec3& a, const ZizVec3& b) const;

    float m_fTolerance;
    bool m_bExact;
    std::unordered_map<SCell, std::vector<uint32_t>, SCellHash> m_mapCells;
    std::vector<ZizVec3> m_vPositions;
};
