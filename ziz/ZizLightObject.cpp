#include "ziz/ZizOpenGL.h"

#include "ziz/ZizLightObject.h"

#include "ziz/ZizSysApp.h"

namespace
{
constexpr unsigned int c_uiNumLights = 8;
}

unsigned int ZizLightObjectDef::GetLightIndex()
{
    for (unsigned int i = 0; i < c_uiNumLights; ++i)
        if (!glIsEnabled(GL_LIGHT0 + i))
            return GL_LIGHT0 + i;
    ZizPrintToConsole("<warning>More than 8 lights active at once is not supported.\n");
    return 0xFFFFFFFFu;
}

void ZizLightObjectDef::ResetIndexCounter()
{
    for (unsigned int i = 0; i < c_uiNumLights; ++i)
        glDisable(GL_LIGHT0 + i);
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
