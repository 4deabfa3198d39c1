// The controls over a tree window's views: the level-of-detail slider, the wind gauge with its
// handles, the light and wind corner buttons and the error row. The overlay draw records their
// rectangles; the mouse hovers, drags and presses them here.
#include "view/CTreeWindow.h"

#include "model/tree/CTreeModel.h"
#include "scene/CFan.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <QWidget>

#include <algorithm>

namespace
{

ZizSysApp* App()
{
    return ZizSysApp::m_pZizSysApp;
}

bool Held(ZizMouseState::EMouseButtonType eButton)
{
    return App()->IsMouseButtonDown(eButton);
}

float Clamped01(float f)
{
    return std::clamp(f, 0.0f, 1.0f);
}

} // namespace

bool CTreeWindow::StrictlyInside(const ZizBox2& cBox, const ZizMouseState& cState)
{
    const float x = static_cast<float>(cState.GetX()), y = static_cast<float>(cState.GetY());
    return x > cBox.m_vecMin.x && x < cBox.m_vecMax.x && y > cBox.m_vecMin.y && y < cBox.m_vecMax.y;
}

bool CTreeWindow::SWindGauge::AnyDragging() const
{
    return std::any_of(std::begin(m_abDragging), std::end(m_abDragging), [](bool b) { return b; });
}

int CTreeWindow::CornerButtonSize() const
{
    return static_cast<int>(65.0f * App()->GetDisplayScaling(true));
}

bool CTreeWindow::IsInLodSection(const ZizMouseState& cState) const
{
    return !m_cModel.InLightmapRenderMode() && m_cModel.m_bLodsEnabled &&
           StrictlyInside(m_sLodSlider.m_cSection, cState);
}

bool CTreeWindow::IsInWindOverlaySection(const ZizMouseState& cState) const
{
    return m_cModel.IsWindEnabled() && StrictlyInside(m_sWindGauge.m_cGauge, cState);
}

bool CTreeWindow::IsInWindSection(const ZizMouseState& cState) const
{
    if (IsInWindOverlaySection(cState))
        return true;
    if (Held(ZizMouseState::LEFT_BUTTON))
        return false;
    const int d = CornerButtonSize(), W = static_cast<int>(m_uiWindowWidth), H = static_cast<int>(m_uiWindowHeight);
    return cState.GetX() > W - d && cState.GetY() > H - 2 * d && cState.GetY() < H - d;
}

bool CTreeWindow::IsInLightSection(const ZizMouseState& cState) const
{
    if (Held(ZizMouseState::LEFT_BUTTON))
        return false;
    const int d = CornerButtonSize();
    return cState.GetX() > static_cast<int>(m_uiWindowWidth) - d &&
           cState.GetY() > static_cast<int>(m_uiWindowHeight) - d;
}

bool CTreeWindow::IsInErrorSection(const ZizMouseState& cState) const
{
    return StrictlyInside(m_cErrorRow, cState);
}

bool CTreeWindow::PressLodSection(const ZizMouseState& cState)
{
    if (!IsInLodSection(cState))
        return false;
    SLodSlider& s = m_sLodSlider;
    // The level-of-detail menu (right button or the menu button) has no pop-up here yet.
    if (Held(ZizMouseState::RIGHT_BUTTON) || s.m_bButtonHovered)
        s.m_bDragging = false;
    else if (m_cModel.m_eLodStyle == CTreeModel::LOD_STYLE_MANUAL && s.m_bHandleHovered)
    {
        s.m_bDragging = true;
        s.m_fGrabOffset = static_cast<float>(cState.GetY()) - s.m_fSliderPosition;
        App()->RedrawActiveDisplaySystem();
    }
    else
        s.m_bDragging = false;
    return true;
}

bool CTreeWindow::PressWindSection(const ZizMouseState& cState)
{
    if (!IsInWindSection(cState))
        return false;
    SWindGauge& g = m_sWindGauge;
    std::fill(std::begin(g.m_abDragging), std::end(g.m_abDragging), false);
    // The wind menu (right button) has no pop-up here yet.
    if (Held(ZizMouseState::RIGHT_BUTTON))
        return true;
    const float y = static_cast<float>(cState.GetY());
    const float afHandleY[3] = {g.m_fStrengthY, g.m_fGustY, g.m_fGustFrequencyY};
    for (int i = WIND_STRENGTH; i <= WIND_GUST_FREQUENCY; ++i)
        if (g.m_abHovered[i])
        {
            g.m_abDragging[i] = true;
            g.m_afGrabOffset[i] = y - afHandleY[i];
            return true;
        }
    g.m_abDragging[WIND_VARIANCE] = g.m_abHovered[WIND_VARIANCE];
    return true;
}

bool CTreeWindow::PressOverlayControls(const ZizMouseState& cState)
{
    if (PressLodSection(cState) || PressWindSection(cState))
        return true;
    // The light menu (right button) has no pop-up here yet; the error row opens on release.
    return IsInLightSection(cState) || IsInErrorSection(cState);
}

float CTreeWindow::LodFromSlider(float fPointerY, float fGrabOffset, float fScaleBottom, float fScaleTop)
{
    const float f = (fPointerY - fGrabOffset - fScaleBottom) / (fScaleTop - fScaleBottom);
    if (f <= 0.0f)
        return 1.0f;
    if (f > 1.0f)
        return 0.0f;
    return 1.0f - f;
}

void CTreeWindow::DragLodSlider(const ZizMouseState& cState)
{
    if (m_cModel.m_eLodStyle != CTreeModel::LOD_STYLE_MANUAL)
    {
        m_sLodSlider.m_bDragging = false;
        return;
    }
    if (m_sLodSlider.m_bDragging)
        m_cModel.m_fLodManualValue = LodFromSlider(static_cast<float>(cState.GetY()), m_sLodSlider.m_fGrabOffset,
                                                   m_sLodSlider.m_fScaleBottom, m_sLodSlider.m_fScaleTop);
}

void CTreeWindow::HoverLodSection(const ZizMouseState& cState)
{
    SLodSlider& s = m_sLodSlider;
    if (m_cModel.m_eLodStyle != CTreeModel::LOD_STYLE_MANUAL)
        s.m_bDragging = false;
    else if (!s.m_bDragging)
        s.m_bHandleHovered = StrictlyInside(s.m_cHandle, cState);
    s.m_bButtonHovered = StrictlyInside(s.m_cButton, cState);
    DragLodSlider(cState);
    if ((s.m_bHandleHovered || s.m_bButtonHovered) && m_pWidget != nullptr)
        m_pWidget->setCursor(Qt::PointingHandCursor);
}

void CTreeWindow::HoverWindGauge(const ZizMouseState& cState)
{
    SWindGauge& g = m_sWindGauge;
    CFan* pFan = m_cModel.m_pFan;
    const int nParts = pFan != nullptr && pFan->IsGustingEnabled() ? 4 : 1;
    for (int i = 0; i < nParts; ++i)
        if (StrictlyInside(g.m_acParts[i], cState))
        {
            g.m_abHovered[i] = true;
            return;
        }
}

void CTreeWindow::DragWindGauge(const ZizMouseState& cState, const ZizVec2& vecDelta)
{
    SWindGauge& g = m_sWindGauge;
    CFan* pFan = m_cModel.m_pFan;
    if (pFan == nullptr)
        return;
    const float H = g.m_fTop - g.m_fBottom, y = static_cast<float>(cState.GetY());
    const auto fraction = [&](int nPart) { return Clamped01((y - g.m_afGrabOffset[nPart] - g.m_fBottom) / H); };
    if (g.m_abDragging[WIND_STRENGTH])
        pFan->m_pStrength->SetAsDouble(fraction(WIND_STRENGTH));
    else if (g.m_abDragging[WIND_GUST_STRENGTH])
        pFan->m_pGustStrength->SetValue(
            GustStrengthFromDrag(y, g.m_afGrabOffset[WIND_GUST_STRENGTH], g.m_fBottom, g.m_fTop, g.m_fStrengthY));
    else if (g.m_abDragging[WIND_GUST_FREQUENCY])
        pFan->m_pGustFrequency->SetAsDouble(fraction(WIND_GUST_FREQUENCY));
    else if (g.m_abDragging[WIND_VARIANCE])
    {
        CSplineProperty* pGust = pFan->m_pGustStrength;
        const float fVariance = pGust->m_fVariance + vecDelta.y / H;
        if (fVariance != pGust->m_fVariance)
        {
            pGust->m_fVariance = fVariance;
            pGust->MarkAsDirty();
        }
    }
    App()->RedrawPropertyBars(false, false);
}

float CTreeWindow::GustStrengthFromDrag(float fPointerY, float fGrabOffset, float fGaugeBottom, float fGaugeTop,
                                        float fStrengthY)
{
    const float H = fGaugeTop - fGaugeBottom;
    const float fValue = Clamped01((fPointerY - fGrabOffset - fGaugeBottom) / H);
    return std::max(0.026f, fValue - (fStrengthY - fGaugeBottom) / H);
}

bool CTreeWindow::MoveOverOverlayControls(const ZizMouseState& cState, const ZizVec2& vecDelta)
{
    const bool bLeftOrMiddle = Held(ZizMouseState::LEFT_BUTTON) || Held(ZizMouseState::MIDDLE_BUTTON);
    SWindGauge& g = m_sWindGauge;
    std::fill(std::begin(g.m_abHovered), std::end(g.m_abHovered), false);
    if (IsInLodSection(cState) && !bLeftOrMiddle)
        HoverLodSection(cState);
    else if (m_sLodSlider.m_bDragging)
        DragLodSlider(cState);
    else if ((IsInWindOverlaySection(cState) && !bLeftOrMiddle) || g.AnyDragging())
    {
        if (g.AnyDragging())
            DragWindGauge(cState, vecDelta);
        else
            HoverWindGauge(cState);
    }
    else if (IsInErrorSection(cState))
        m_bErrorRowHovered = true;
    else
        return m_bUVClickTaken;
    return true;
}

std::array<bool, 7> CTreeWindow::OverlayHoverFlags() const
{
    const bool* h = m_sWindGauge.m_abHovered;
    return {h[0], h[1], h[2], h[3], m_sLodSlider.m_bHandleHovered, m_sLodSlider.m_bButtonHovered, m_bErrorRowHovered};
}

void CTreeWindow::ClearOverlayHovers()
{
    std::fill(std::begin(m_sWindGauge.m_abHovered), std::end(m_sWindGauge.m_abHovered), false);
    m_sLodSlider.m_bHandleHovered = m_sLodSlider.m_bButtonHovered = false;
    m_bErrorRowHovered = false;
}

bool CTreeWindow::EndOverlayDrag()
{
    if (m_sLodSlider.m_bDragging)
    {
        m_sLodSlider.m_bDragging = false;
        return true;
    }
    for (bool& bDragging : m_sWindGauge.m_abDragging)
        if (bDragging)
        {
            bDragging = false;
            return true;
        }
    return false;
}

void CTreeWindow::RestartHighlightFade(bool bValidHover)
{
    m_fIsolateStart = m_fIsolateOpacity;
    m_fIsolateEndTime = static_cast<float>(App()->GetTime()) + 0.25f;
    m_fIsolateTarget = bValidHover ? 0.0f : 1.0f;
}

bool CTreeWindow::ShouldIsolateDraw()
{
    CNodeManipulator& n = m_cDisplaySystem.m_cNodeManipulator;
    if (n.IsManipulating())
    {
        m_fIsolateOpacity = m_fIsolateStart = m_fIsolateTarget = 1.0f;
        m_fIsolateEndTime = -1.0f;
        return true;
    }
    return n.GetHoveredHandle() != nullptr && !App()->IsActionKeyDown();
}
