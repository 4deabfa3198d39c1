#include "ziz/core/ZizKeyState.h"

class ZizKeyStateDef
{
public:
    unsigned int m_uiKeyCode = 0;
    unsigned int m_uiRepeatCount = 0;
    unsigned char m_ucKeyChar = 0;
};

ZizKeyState::ZizKeyState() : m_pDef(new ZizKeyStateDef) {}

ZizKeyState::ZizKeyState(const ZizKeyState& other) : m_pDef(new ZizKeyStateDef(*other.m_pDef)) {}

ZizKeyState& ZizKeyState::operator=(const ZizKeyState& other)
{
    *m_pDef = *other.m_pDef;
    return *this;
}

ZizKeyState::~ZizKeyState()
{
    delete m_pDef;
}

unsigned int ZizKeyState::GetKeyAsCode() const
{
    return m_pDef->m_uiKeyCode;
}

void ZizKeyState::SetKeyAsCode(unsigned int code)
{
    m_pDef->m_uiKeyCode = code;
}

unsigned char ZizKeyState::GetKeyAsChar() const
{
    return m_pDef->m_ucKeyChar;
}

void ZizKeyState::SetKeyAsChar(unsigned char character)
{
    m_pDef->m_ucKeyChar = character;
}

unsigned int ZizKeyState::GetRepeatCount() const
{
    return m_pDef->m_uiRepeatCount;
}

void ZizKeyState::SetRepeatCount(unsigned int count)
{
    m_pDef->m_uiRepeatCount = count;
}
