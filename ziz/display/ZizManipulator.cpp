#include "ziz/display/ZizManipulator.h"

ZizManipulator::ZizManipulator() : m_pManipulatorDef(new ZizManipulatorDef(this)) {}

ZizManipulator::ZizManipulator(const ZizManipulator& cOther)
    : ZizDisplayObject(cOther), m_pManipulatorDef(new ZizManipulatorDef(this))
{
}

ZizManipulator& ZizManipulator::operator=(const ZizManipulator& cOther)
{
    ZizPropertyContainer::operator=(cOther);
    return *this;
}

ZizManipulator::~ZizManipulator()
{
    delete m_pManipulatorDef;
}

const ZizVec4& ZizManipulator::GetIconColor() const
{
    return m_pManipulatorDef->GetIconColor();
}
