#include "ziz/display/ZizGridDef.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int c_nJumpMotion = 20;
// A drag this narrow (in pixels) is a click.
constexpr int c_nClickWidth = 9;
constexpr float c_fPaddingPixels = 10.0f;

float Width(const ZizBox2& cBox)
{
    return cBox.m_vecMax.x - cBox.m_vecMin.x;
}

float Height(const ZizBox2& cBox)
{
    return cBox.m_vecMax.y - cBox.m_vecMin.y;
}

void Widen(ZizBox2& cBox, float fX, float fY)
{
    cBox.m_vecMin.x -= fX;
    cBox.m_vecMax.x += fX;
    cBox.m_vecMin.y -= fY;
    cBox.m_vecMax.y += fY;
}

// Halves round away from zero.
float RoundToStep(float fValue, float fStep)
{
    const float fSteps = fValue / fStep;
    float fWhole = std::trunc(fSteps);
    if (std::fabs(fSteps) - std::fabs(fWhole) >= 0.5f)
        fWhole += fSteps < 0.0f ? -1.0f : 1.0f;
    return fWhole * fStep;
}

} // namespace

ZizGridDef::ZizGridDef(ZizGrid* pOwner) : m_pOwner(pOwner) {}

void ZizGridDef::CopyFrom(const ZizGridDef& cOther)
{
    std::vector<ZizBox2> vOwnHistory = std::move(m_vViewHistory);
    ZizGrid* pOwner = m_pOwner;
    *this = cOther;
    m_pOwner = pOwner;
    m_vViewHistory = std::move(vOwnHistory);
}

bool ZizGridDef::ValidBox(const ZizBox2& cBox)
{
    for (int i = 0; i < 2; ++i)
        if (std::isnan(cBox.m_vecMin[i]) || std::isnan(cBox.m_vecMax[i]) || !(cBox.m_vecMin[i] < cBox.m_vecMax[i]))
            return false;
    return true;
}

float ZizGridDef::GetSinglePixelScale(const ZizBox2& cBox) const
{
    return Width(cBox) / static_cast<float>(std::max(m_nMapWidth, 1));
}

void ZizGridDef::UpdateGridDensity()
{
    m_fGridDensity = m_fDensity * m_fUnits * static_cast<float>(m_nSpacing);
}

void ZizGridDef::SetAndRestrictView(ZizBox2 cBox)
{
    if (!ValidBox(cBox))
        return;
    bool bWidened = false;
    if (m_fZoomThreshhold > Width(cBox))
    {
        const float fPad = (m_fZoomThreshhold - Width(cBox)) / 2.0f + m_fZoomThreshhold * 0.001f;
        Widen(cBox, fPad, 0.0f);
        bWidened = true;
    }
    if (m_fZoomThreshhold > Height(cBox))
    {
        const float fPad = (m_fZoomThreshhold - Height(cBox)) / 2.0f + m_fZoomThreshhold * 0.001f;
        Widen(cBox, 0.0f, fPad);
        bWidened = true;
    }
    m_cView = cBox;
    if (bWidened)
        CalcAspectRatio();
}

// Without a viewport there is no aspect to match, so boxes stay as they are.
bool ZizGridDef::GrowToAspect(ZizBox2& cBox) const
{
    if (m_nMapWidth < 1 || m_nMapHeight < 1)
        return false;
    const ZizBox2 cBefore = cBox;
    const float fAspect = static_cast<float>(m_nMapHeight) / static_cast<float>(m_nMapWidth);
    const ZizVec2 vecCentre = (cBox.m_vecMin + cBox.m_vecMax) * 0.5f;
    float fWidth = Width(cBox);
    float fHeight = fAspect * fWidth;
    if (Height(cBox) > fHeight)
    {
        fHeight = Height(cBox);
        fWidth = fHeight / fAspect;
    }
    cBox.m_vecMin = ZizVec2(vecCentre.x - fWidth / 2.0f, vecCentre.y - fHeight / 2.0f);
    cBox.m_vecMax = ZizVec2(vecCentre.x + fWidth / 2.0f, vecCentre.y + fHeight / 2.0f);
    if (ValidBox(cBox))
        return true;
    cBox = cBefore;
    return false;
}

void ZizGridDef::CalcAspectRatio()
{
    for (ZizBox2& cBox : m_vViewHistory)
        GrowToAspect(cBox);
    GrowToAspect(m_cView);
}

void ZizGridDef::AdjustAspectRatio()
{
    auto Adjust = [this](ZizBox2& cBox)
    {
        const ZizBox2 cBefore = cBox;
        const float fHeight = Height(cBox);
        const bool bNoViewport = m_nMapWidth < 1 || m_nMapHeight < 1;
        const float fWidth = bNoViewport ? fHeight : fHeight * m_nMapWidth / static_cast<float>(m_nMapHeight);
        const float fCentre = (cBox.m_vecMin.x + cBox.m_vecMax.x) * 0.5f;
        cBox.m_vecMin.x = fCentre - fWidth / 2.0f;
        cBox.m_vecMax.x = fCentre + fWidth / 2.0f;
        if (!ValidBox(cBox))
            cBox = cBefore;
    };
    for (ZizBox2& cBox : m_vViewHistory)
        Adjust(cBox);
    Adjust(m_cView);
}

void ZizGridDef::JumpTo(const ZizBox2& cTarget)
{
    m_cOriginal = m_cView;
    m_cTarget = cTarget;
    m_nInMotion = c_nJumpMotion;
    SetAndRestrictView(cTarget);
}

void ZizGridDef::PushView()
{
    m_vViewHistory.push_back(m_cView);
}

void ZizGridDef::PopView()
{
    if (m_vViewHistory.empty())
        return;
    const ZizBox2 cTop = m_vViewHistory.back();
    m_vViewHistory.pop_back();
    JumpTo(cTop);
}

void ZizGridDef::ZoomAll(ZizBox2 cBox)
{
    const float fMargin = GetSinglePixelScale(cBox) * c_fPaddingPixels;
    Widen(cBox, fMargin, fMargin);
    const ZizBox2 cPrevious = m_cView;
    SetAndRestrictView(cBox);
    CalcAspectRatio();
    const ZizBox2 cTarget = m_cView;
    m_cView = cPrevious;
    m_vViewHistory.clear();
    JumpTo(cTarget);
}

void ZizGridDef::ZoomTo(ZizBox2 cBox, float fHeight, float fPixels)
{
    PushView();
    float fPadding = 0.0f;
    if (fHeight != 0.0f && fPixels != 0.0f)
        fPadding = std::max(0.0f, (fHeight * m_nMapHeight / fPixels - Height(cBox)) / 2.0f);
    const float fMargin = GetSinglePixelScale(cBox) * c_fPaddingPixels;
    Widen(cBox, fMargin, fPadding + fMargin);
    const ZizBox2 cPrevious = m_cView;
    SetAndRestrictView(cBox);
    CalcAspectRatio();
    const ZizBox2 cTarget = m_cView;
    m_cView = cPrevious;
    JumpTo(cTarget);
}

void ZizGridDef::CursorZoom(int nX, int nY)
{
    if (m_nMapWidth < 1 || m_nMapHeight < 1)
        return;
    const float fWidth = static_cast<float>(m_nMapWidth);
    const float fHeight = static_cast<float>(m_nMapHeight);
    const float fGrowY = (nY / fHeight - nX / fWidth) * Height(m_cView);
    const float fGrowX = fGrowY / (fHeight / fWidth);
    ZizBox2 cBox = m_cView;
    Widen(cBox, fGrowX, fGrowY);
    SetAndRestrictView(cBox);
}

void ZizGridDef::PanGrid(int nDeltaX, int nDeltaY)
{
    const float fFractionX = m_nMapWidth < 1 ? 0.0f : static_cast<float>(nDeltaX) / m_nMapWidth;
    const float fFractionY = m_nMapHeight < 1 ? 0.0f : static_cast<float>(nDeltaY) / m_nMapHeight;
    const ZizVec2 vecShift(-fFractionX * Width(m_cView), -fFractionY * Height(m_cView));
    SetAndRestrictView(ZizBox2(m_cView.m_vecMin + vecShift, m_cView.m_vecMax + vecShift));
}

void ZizGridDef::MoveGrid()
{
    if (!ValidBox(m_cTarget))
        return;
    const float fThreshold = m_fZoomThreshhold;
    ZizBox2 cBox = m_cTarget;
    bool bWidened = false;
    if (fThreshold > Width(cBox))
    {
        Widen(cBox, (fThreshold - Width(cBox)) / 2.0f + fThreshold * 0.001f, 0.0f);
        bWidened = true;
    }
    if (fThreshold > Height(cBox))
    {
        Widen(cBox, 0.0f, (fThreshold - Height(cBox)) / 2.0f + fThreshold * 0.001f);
        bWidened = true;
    }
    m_cView = cBox;
    if (bWidened)
        CalcAspectRatio();
}

void ZizGridDef::GoToAnchor()
{
    PushView();
    const ZizVec2 vecHalf(Width(m_cView) / 2.0f, Height(m_cView) / 2.0f);
    JumpTo(ZizBox2(m_vecAnchor - vecHalf, m_vecAnchor + vecHalf));
}

bool ZizGridDef::InitiateZoom(ZizBox2* pSelection)
{
    const ZizVec2 vecStart = m_cZoom.m_vecMin;
    const ZizVec2 vecCurrent = m_cZoom.m_vecMax;
    const bool bCrossing = vecCurrent.y > vecStart.y || vecCurrent.x <= vecStart.x;
    const ZizGrid::EDragType eType = m_eDragType;
    if (eType == ZizGrid::DRAG_NONE)
        return bCrossing;

    const int nLeft = static_cast<int>(std::min(vecStart.x, vecCurrent.x));
    const int nRight = static_cast<int>(std::max(vecStart.x, vecCurrent.x));
    const int nBottom = static_cast<int>(std::min(vecStart.y, vecCurrent.y));
    const int nTop = static_cast<int>(std::max(vecStart.y, vecCurrent.y));
    if (nRight - nLeft <= c_nClickWidth && eType == ZizGrid::DRAG_ZOOM)
    {
        m_eDragType = ZizGrid::DRAG_NONE;
        PopView();
        return bCrossing;
    }

    ZizVec2 vecMin, vecMax;
    GetCoordinates(nLeft, nBottom, vecMin);
    GetCoordinates(nRight, nTop, vecMax);
    m_cTarget = ZizBox2(vecMin, vecMax);
    m_eDragType = ZizGrid::DRAG_NONE;
    if (eType == ZizGrid::DRAG_ZOOM)
    {
        GrowToAspect(m_cTarget);
        m_cOriginal = m_cView;
        m_nInMotion = c_nJumpMotion;
        SetAndRestrictView(m_cTarget);
    }
    else if (eType == ZizGrid::DRAG_BOX_SELECT && pSelection != nullptr)
        *pSelection = ZizBox2(vecMin, vecMax);
    return bCrossing;
}

void ZizGridDef::GetCoordinates(int nPixelX, int nPixelY, ZizVec2& vecPoint) const
{
    const bool bNoViewport = m_nMapWidth < 1 || m_nMapHeight < 1;
    const float fFractionX = bNoViewport ? 0.0f : static_cast<float>(nPixelX) / m_nMapWidth;
    const float fFractionY = bNoViewport ? 0.0f : static_cast<float>(nPixelY) / m_nMapHeight;
    vecPoint =
        ZizVec2(m_cView.m_vecMin.x + fFractionX * Width(m_cView), m_cView.m_vecMin.y + fFractionY * Height(m_cView));
}

void ZizGridDef::GetWindowCoordinates(const ZizVec2& vecPoint, int& nPixelX, int& nPixelY) const
{
    const float fWidth = Width(m_cView);
    const float fHeight = Height(m_cView);
    nPixelX = fWidth > 0.0f ? static_cast<int>((vecPoint.x - m_cView.m_vecMin.x) * m_nMapWidth / fWidth) : 0;
    nPixelY = fHeight > 0.0f ? static_cast<int>((vecPoint.y - m_cView.m_vecMin.y) * m_nMapHeight / fHeight) : 0;
}

void ZizGridDef::GetSnapPoint(ZizVec2& vecPoint, bool bNoSnap) const
{
    vecPoint = m_vecMouse;
    if (!bNoSnap)
        GetClosestSnapPoint(vecPoint);
}

void ZizGridDef::GetClosestSnapPoint(ZizVec2& vecPoint) const
{
    const float fStep = m_fDensity * m_fUnits;
    if (!m_bTransSnap || fStep == 0.0f)
        return;
    vecPoint = ZizVec2(RoundToStep(vecPoint.x, fStep), RoundToStep(vecPoint.y, fStep));
}
