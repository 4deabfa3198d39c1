#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizClippingPlaneObject.h"

#include "ziz/display/ZizOpenGLSlots.h"

namespace
{
constexpr unsigned int c_uiNumClipPlanes = 6;
}

unsigned int ZizClippingPlaneObjectDef::GetClippingPlaneIndex()
{
    return ZizOpenGLSlots::FindFree(GL_CLIP_PLANE0, c_uiNumClipPlanes,
                                    "<warning>More than six clipping planes active at once is not supported.\n");
}

void ZizClippingPlaneObjectDef::ResetIndexCounter()
{
    ZizOpenGLSlots::DisableAll(GL_CLIP_PLANE0, c_uiNumClipPlanes);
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
