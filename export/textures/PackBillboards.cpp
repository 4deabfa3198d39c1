#include "export/textures/PackBillboards.h"

#include "export/textures/CAreaFast.h"

#include <algorithm>

namespace
{
// Taller first; of equal heights the larger first.
struct CSortBillboards
{
    bool operator()(const SArea* a, const SArea* b) const
    {
        if (a->m_vecPixelSize.y != b->m_vecPixelSize.y)
            return a->m_vecPixelSize.y > b->m_vecPixelSize.y;
        return a->m_vecPixelSize.x * a->m_vecPixelSize.y > b->m_vecPixelSize.x * b->m_vecPixelSize.y;
    }
};
} // namespace

void PackBillboards(std::vector<SArea>& vAreas)
{
    std::vector<SArea*> vSorted;
    float fLargest = 0.0f;
    for (SArea& s : vAreas)
    {
        vSorted.push_back(&s);
        fLargest = std::max({fLargest, s.m_vecPixelSize.x, s.m_vecPixelSize.y});
    }
    std::sort(vSorted.begin(), vSorted.end(), CSortBillboards());
    // Views of no size still need a canvas that is not a point, or the search would never end.
    if (fLargest <= 0.0f)
        fLargest = 1.0f;
    CAreaFast::m_fLargest = -1.0f;
    CAreaFast::SearchSide(vSorted, fLargest, 50);
    CAreaFast::EndRun();
}
