#include "ziz/core/ZizMouseState.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizVec2.h"

#include <cstdlib>

class ZizMouseStateDef
{
public:
    bool m_abButtonDown[3] = {false, false, false};
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    int m_nReferenceHeight = 0;
    int m_nReferenceWidth = 0;
    ZizMouseState::EMouseButtonType m_eEventButton = ZizMouseState::NO_BUTTON;
};

namespace
{
bool IsStoredButton(ZizMouseState::EMouseButtonType button)
{
    return button >= ZizMouseState::LEFT_BUTTON && button <= ZizMouseState::RIGHT_BUTTON;
}
} // namespace

ZizMouseState::ZizMouseState() : m_pDef(new ZizMouseStateDef) {}

ZizMouseState::ZizMouseState(const ZizMouseState& other) : m_pDef(new ZizMouseStateDef(*other.m_pDef)) {}

ZizMouseState& ZizMouseState::operator=(const ZizMouseState& other)
{
    *m_pDef = *other.m_pDef;
    return *this;
}

ZizMouseState::~ZizMouseState()
{
    delete m_pDef;
}

int ZizMouseState::GetX() const
{
    return static_cast<int>(m_pDef->m_fX);
}

int ZizMouseState::GetY() const
{
    return static_cast<int>(m_pDef->m_fY);
}

ZizVec2 ZizMouseState::GetCoords() const
{
    return ZizVec2(m_pDef->m_fX, m_pDef->m_fY);
}

void ZizMouseState::SetCoords(ZizVec2& coords)
{
    m_pDef->m_fX = coords.x;
    m_pDef->m_fY = coords.y;
}

float ZizMouseState::GetPercentWidth() const
{
    return m_pDef->m_nReferenceWidth > 0 ? m_pDef->m_fX / static_cast<float>(m_pDef->m_nReferenceWidth) : 0.0f;
}

float ZizMouseState::GetPercentHeight() const
{
    return m_pDef->m_nReferenceHeight > 0 ? m_pDef->m_fY / static_cast<float>(m_pDef->m_nReferenceHeight) : 0.0f;
}

void ZizMouseState::SetButtonDown(EMouseButtonType button, bool down)
{
    if (IsStoredButton(button))
        m_pDef->m_abButtonDown[button] = down;
}

bool ZizMouseState::WasButtonDown(EMouseButtonType button) const
{
    return IsStoredButton(button) && m_pDef->m_abButtonDown[button];
}

bool ZizMouseState::IsButtonDown(EMouseButtonType button) const
{
    return ZizSysApp::m_pZizSysApp != nullptr && ZizSysApp::m_pZizSysApp->IsMouseButtonDown(button);
}

ZizMouseState::EMouseButtonType ZizMouseState::GetEventButton() const
{
    return m_pDef->m_eEventButton;
}

void ZizMouseState::SetEventButton(EMouseButtonType button)
{
    m_pDef->m_eEventButton = button;
}

bool ZizMouseState::operator==(const ZizMouseState& other) const
{
    return std::abs(GetX() - other.GetX()) <= 2 && std::abs(GetY() - other.GetY()) <= 2;
}
