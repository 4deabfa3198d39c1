#pragma once

class ZizKeyStateDef;

// The key record of the key hooks of display objects and display systems.
class ZizKeyState
{
public:
    ZizKeyState();
    ZizKeyState(const ZizKeyState& other);
    ZizKeyState& operator=(const ZizKeyState& other);
    ~ZizKeyState();

    unsigned int GetKeyAsCode() const;
    void SetKeyAsCode(unsigned int code);
    unsigned char GetKeyAsChar() const;
    void SetKeyAsChar(unsigned char character);
    unsigned int GetRepeatCount() const;
    void SetRepeatCount(unsigned int count);

private:
    ZizKeyStateDef* m_pDef;
};
