#include "export/textures/CAreaFast.h"

#include <algorithm>
#include <cmath>

namespace
{
// Snaps ordinary sizes to twentieths of the largest side, never below one step.
void SnapSizes(const std::vector<SArea*>& vAreas)
{
    float fMaxW = 0.0f, fMaxH = 0.0f;
    for (const SArea* p : vAreas)
        if (!p->m_bFixed)
        {
            fMaxW = std::max(fMaxW, p->m_vecPixelSize.x);
            fMaxH = std::max(fMaxH, p->m_vecPixelSize.y);
        }
    const float fStep = 0.05f * std::max(fMaxW, fMaxH);
    if (fStep <= 0.0f)
        return;
    auto snap = [fStep](float v) { return std::max(1.0f, std::trunc(v / fStep + 0.5f)) * fStep; };
    for (SArea* p : vAreas)
        if (!p->m_bFixed)
            p->m_vecPixelSize = ZizVec2(snap(p->m_vecPixelSize.x), snap(p->m_vecPixelSize.y));
}

float LargestOrdinarySide(const std::vector<SArea*>& vAreas)
{
    float fLargest = 0.0f;
    for (const SArea* p : vAreas)
        if (!p->m_bFixed)
            fLargest = std::max({fLargest, p->m_vecPixelSize.x, p->m_vecPixelSize.y});
    return fLargest < 1e-5f ? 1.0f : fLargest;
}

void SetPowers(const std::vector<SArea*>& vAreas, size_t nFirst, float fPower)
{
    for (size_t i = nFirst; i < vAreas.size(); ++i)
        vAreas[i]->m_fPower = fPower;
}

// Lets the areas from the front onward grow as far as the canvas allows, freezing one more
// area's power per pass.
void GrowSmallAreas(const std::vector<SArea*>& vAreas, float fSide)
{
    float fPowerHi = 1.0f;
    size_t nFirst = 0;
    for (int nPass = 0; nPass < 20; ++nPass)
    {
        while (nFirst < vAreas.size() && vAreas[nFirst]->m_bFixed)
            ++nFirst;
        if (nFirst >= vAreas.size())
            return;
        float fPowerLo = 0.0f;
        bool bLast = true;
        for (int i = 0; i < 20; ++i)
        {
            const float fMid = (fPowerLo + fPowerHi) * 0.5f;
            SetPowers(vAreas, nFirst, fMid);
            bLast = CAreaFast::Attempt(vAreas, fSide);
            (bLast ? fPowerHi : fPowerLo) = fMid;
        }
        if (!bLast)
        {
            SetPowers(vAreas, nFirst, fPowerHi);
            CAreaFast::Attempt(vAreas, fSide);
        }
        ++nFirst;
    }
}
} // namespace

float PackAreaLayout(std::vector<SArea*> vAreas, bool bForGames)
{
    if (bForGames)
        SnapSizes(vAreas);
    const float fLargest = LargestOrdinarySide(vAreas);
    std::sort(vAreas.begin(), vAreas.end(), CSortChunkGroups());
    CAreaFast::m_fLargest = -1.0f;
    const float fSide = CAreaFast::SearchSide(vAreas, fLargest, 5);
    CAreaFast::m_fLargest = fLargest;
    GrowSmallAreas(vAreas, fSide);
    CAreaFast::EndRun();
    return fSide;
}
