#include "ziz/display/ZizInput.h"

ZizInput::ZizInput() : m_pInputDef(new ZizInputDef(this)) {}

ZizInput::ZizInput(const ZizInput& cOther) : ZizDisplayObject(cOther), m_pInputDef(new ZizInputDef(this)) {}

ZizInput& ZizInput::operator=(const ZizInput& cOther)
{
    ZizPropertyContainer::operator=(cOther);
    return *this;
}

ZizInput::~ZizInput()
{
    delete m_pInputDef;
}

const ZizVec4& ZizInput::GetIconColor() const
{
    return m_pInputDef->GetIconColor();
}
