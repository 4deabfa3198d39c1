#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizLightObject.h"

#include "ziz/display/ZizOpenGLSlots.h"

namespace
{
constexpr unsigned int c_uiNumLights = 8;
}

unsigned int ZizLightObjectDef::GetLightIndex()
{
    return ZizOpenGLSlots::FindFree(GL_LIGHT0, c_uiNumLights,
                                    "<warning>More than 8 lights active at once is not supported.\n");
}

void ZizLightObjectDef::ResetIndexCounter()
{
    ZizOpenGLSlots::DisableAll(GL_LIGHT0, c_uiNumLights);
}

ZizLightObject::ZizLightObject() : m_pLightDef(new ZizLightObjectDef(this)) {}

ZizLightObject::ZizLightObject(const ZizLightObject& cOther)
    : ZizDisplayObject(cOther), m_pLightDef(new ZizLightObjectDef(this))
{
}

ZizLightObject& ZizLightObject::operator=(const ZizLightObject& cOther)
{
    ZizDisplayObject::operator=(cOther);
    return *this;
}

ZizLightObject::~ZizLightObject()
{
    delete m_pLightDef;
}

unsigned int ZizLightObject::GetLightIndex()
{
    return m_pLightDef->GetLightIndex();
}

void ZizLightObject::ResetIndexCounter()
{
    m_pLightDef->ResetIndexCounter();
}
