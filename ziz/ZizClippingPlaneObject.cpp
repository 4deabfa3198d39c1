#include "ziz/ZizOpenGL.h"

#include "ziz/ZizClippingPlaneObject.h"

#include "ziz/ZizSysApp.h"

namespace
{
constexpr unsigned int c_uiNumClipPlanes = 6;
}

unsigned int ZizClippingPlaneObjectDef::GetClippingPlaneIndex()
{
    for (unsigned int i = 0; i < c_uiNumClipPlanes; ++i)
        if (!glIsEnabled(GL_CLIP_PLANE0 + i))
            return GL_CLIP_PLANE0 + i;
    ZizPrintToConsole("<warning>More than six clipping planes active at once is not supported.\n");
    return 0xFFFFFFFFu;
}

void ZizClippingPlaneObjectDef::ResetIndexCounter()
{
    for (unsigned int i = 0; i < c_uiNumClipPlanes; ++i)
        glDisable(GL_CLIP_PLANE0 + i);
}

ZizClippingPlaneObject::ZizClippingPlaneObject() : m_pClippingPlaneDef(new ZizClippingPlaneObjectDef(this)) {}

ZizClippingPlaneObject::ZizClippingPlaneObject(const ZizClippingPlaneObject& cOther)
    : ZizDisplayObject(cOther), m_pClippingPlaneDef(new ZizClippingPlaneObjectDef(this))
{
}

ZizClippingPlaneObject& ZizClippingPlaneObject::operator=(const ZizClippingPlaneObject& cOther)
{
    ZizDisplayObject::operator=(cOther);
    return *this;
}

ZizClippingPlaneObject::~ZizClippingPlaneObject()
{
    delete m_pClippingPlaneDef;
}

unsigned int ZizClippingPlaneObject::GetClippingPlaneIndex()
{
    return m_pClippingPlaneDef->GetClippingPlaneIndex();
}

void ZizClippingPlaneObject::ResetIndexCounter()
{
    m_pClippingPlaneDef->ResetIndexCounter();
}
