#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizFocalPoint.h"

void ZizFocalPointDef::Draw3D(unsigned int, bool, const ZizCameraDescription*)
{
    // One quadric for every focal point, made on first use and kept for the program's life.
    static GLUquadric* s_pQuadric = gluNewQuadric();
    glColor4f(1.0f, 0.5f, 0.0f, 1.0f);
    if (s_pQuadric != nullptr)
        gluSphere(s_pQuadric, 1.0, 20, 20);
}

void ZizFocalPointDef::DrawSandboxIcon()
{
    if (m_pOwner->IsSelected())
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    else
        glColor4f(0.72f, 0.64f, 0.8f, 1.0f);
}

ZizFocalPoint::ZizFocalPoint() : m_pFocalDef(new ZizFocalPointDef(this)) {}

ZizFocalPoint::ZizFocalPoint(const ZizFocalPoint& cOther)
    : ZizDisplayObject(cOther), m_pFocalDef(new ZizFocalPointDef(this))
{
}

ZizFocalPoint& ZizFocalPoint::operator=(const ZizFocalPoint& cOther)
{
    ZizDisplayObject::operator=(cOther);
    return *this;
}

ZizFocalPoint::~ZizFocalPoint()
{
    delete m_pFocalDef;
}

void ZizFocalPoint::Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool)
{
    m_pFocalDef->Draw3D(uiDetail, bSkip, pCamera);
}

void ZizFocalPoint::DrawSandboxIcon()
{
    m_pFocalDef->DrawSandboxIcon();
}
