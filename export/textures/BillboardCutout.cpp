#include "export/textures/SBillboardData.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
constexpr float c_fStep = 0.01f;

int Cell(float f)
{
    return static_cast<int>(f * 100.0f + 0.5f);
}

struct SGrid
{
    const std::vector<unsigned char>& m_vSolid;
    int m_nCells;

    bool Solid(int c, int r) const
    {
        return c >= 0 && r >= 0 && c < m_nCells && r < m_nCells && m_vSolid[static_cast<size_t>(r * m_nCells + c)];
    }
    bool RowHasSolid(int r) const
    {
        for (int c = 0; c < m_nCells; ++c)
            if (Solid(c, r))
                return true;
        return false;
    }
    bool ColumnHasSolid(int c) const
    {
        for (int r = 0; r < m_nCells; ++r)
            if (Solid(c, r))
                return true;
        return false;
    }
    // Whether the cell line between two positions touches a solid cell: Bresenham along the longer
    // axis from the end with the smaller coordinate, stopping before the other end.
    bool LineTouches(ZizVec2 a, ZizVec2 b) const
    {
        int x0 = Cell(a.x), y0 = Cell(a.y), x1 = Cell(b.x), y1 = Cell(b.y);
        const bool bSteep = std::abs(y1 - y0) > std::abs(x1 - x0);
        if (bSteep)
        {
            std::swap(x0, y0);
            std::swap(x1, y1);
        }
        if (x0 > x1)
        {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int dx = x1 - x0, dy = std::abs(y1 - y0), nStep = y0 < y1 ? 1 : -1;
        int nError = dx / 2, y = y0;
        for (int x = x0; x < x1; ++x)
        {
            if (bSteep ? Solid(y, x) : Solid(x, y))
                return true;
            nError -= dy;
            if (nError < 0)
            {
                y += nStep;
                nError += dx;
            }
        }
        return false;
    }
};

float FirstWith(const SGrid& g, float fStart, float fStep, bool bRows)
{
    float f = fStart;
    for (int i = 0; i <= 100; ++i, f += fStep)
    {
        const int n = Cell(f);
        if (n < 100 && (bRows ? g.RowHasSolid(n) : g.ColumnHasSolid(n)))
            return f;
    }
    return f;
}

// Pulls the three points of one side inwards while their lines to the side's other points stay
// clear; a point never passes the other side's starting line, so a thin outline cannot run away.
void ShrinkSide(const SGrid& g, ZizVec2* pSide, float fStep, float fLimit)
{
    for (bool bMoved = true; bMoved;)
    {
        bMoved = false;
        for (int i = 0; i < 3; ++i)
        {
            const ZizVec2 vecTry(pSide[i].x + fStep, pSide[i].y);
            if ((fStep > 0.0f ? vecTry.x > fLimit : vecTry.x < fLimit) ||
                (i > 0 && g.LineTouches(vecTry, pSide[i - 1])) || (i < 2 && g.LineTouches(vecTry, pSide[i + 1])))
                continue;
            pSide[i] = vecTry;
            bMoved = true;
        }
    }
}
} // namespace

void ComputeBillboardCutout(const std::vector<unsigned char>& vSolid, int nCells, SBillboardData& sView)
{
    sView.m_vCutoutPoints.clear();
    sView.m_vCutoutIndices.clear();
    const SGrid g{vSolid, nCells};
    const float fTop = FirstWith(g, 1.0f, -c_fStep, true), fBottom = FirstWith(g, 0.0f, c_fStep, true);
    const float fRight = FirstWith(g, 1.0f, -c_fStep, false), fLeft = FirstWith(g, 0.0f, c_fStep, false);
    if (fBottom > fTop)
        return;
    const float fMiddle = 0.5f * (fBottom + fTop);
    ZizVec2 aLeft[3] = {{fLeft, fBottom}, {fLeft, fMiddle}, {fLeft, fTop}};
    ZizVec2 aRight[3] = {{fRight, fBottom}, {fRight, fMiddle}, {fRight, fTop}};
    ShrinkSide(g, aLeft, c_fStep, fRight);
    ShrinkSide(g, aRight, -c_fStep, fLeft);
    sView.m_vCutoutPoints = {aLeft[0], aLeft[1], aLeft[2], aRight[0], aRight[1], aRight[2]};
    sView.m_vCutoutIndices = {0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5};
}
