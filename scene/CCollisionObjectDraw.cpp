// The collision object in a view: a wireframe in the first pass, a lit translucent shell in the
// second.
#include "ziz/gl/ZizOpenGL.h"

#include "scene/CCollisionObject.h"

#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <GL/glu.h>

#include <algorithm>

namespace
{

constexpr int c_nSlices = 12;

void SetMaterial(GLenum eWhich, float fRed, float fGreen, float fBlue, float fAlpha)
{
    const GLfloat afColor[4] = {fRed, fGreen, fBlue, fAlpha};
    glMaterialfv(GL_FRONT_AND_BACK, eWhich, afColor);
}

void UnbindProgram()
{
    if (glUseProgram != nullptr)
        glUseProgram(0);
}

} // namespace

void CCollisionObject::DestroyOpenGL()
{
    if (m_pQuadric)
        gluDeleteQuadric(m_pQuadric);
    m_pQuadric = nullptr;
}

void CCollisionObject::DrawObject()
{
    UnbindProgram();
    if (GLEW_VERSION_1_3)
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    const float r = float(m_pRadius->GetAsDouble());
    if (!IsCapsule())
    {
        gluSphere(m_pQuadric, r, c_nSlices, c_nSlices);
        return;
    }
    const float h = float(m_pHeight->GetAsDouble());
    const int nStacks = std::max(1, static_cast<int>(12.0f * h / r * 0.25f));
    gluCylinder(m_pQuadric, r, r, h, c_nSlices, nStacks);
    const GLdouble adBelow[4] = {0.0, 0.0, -1.0, 0.0};
    glClipPlane(GL_CLIP_PLANE0, adBelow);
    glEnable(GL_CLIP_PLANE0);
    gluSphere(m_pQuadric, r, c_nSlices, c_nSlices);
    glTranslatef(0.0f, 0.0f, h);
    const GLdouble adAbove[4] = {0.0, 0.0, 1.0, 0.0};
    glClipPlane(GL_CLIP_PLANE0, adAbove);
    gluSphere(m_pQuadric, r, c_nSlices, c_nSlices);
}

void CCollisionObject::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bSecondPass)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (IsHidden() || pHost->IsTakingScreenShot() || pHost->IsBeautyRender())
        return;
    if (!m_pQuadric)
        m_pQuadric = gluNewQuadric();
    if (bSecondPass)
    {
        TranslucentDraw();
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glLineWidth(1.0f);
    if (GLEW_VERSION_1_3)
    {
        glEnable(GL_MULTISAMPLE);
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    }
    if (pCamera->m_bPicking)
    {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        DrawObject();
        pHost->RedrawAllDisplaySystems();
    }
    else
    {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        if (IsSelected())
            glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
        else
            glColor4f(0.86f, 0.49f, 0.86f, 1.0f);
        DrawObject();
    }
    glPopAttrib();
}

void CCollisionObject::TranslucentDraw()
{
    glPushAttrib(GL_ENABLE_BIT);
    UnbindProgram();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    const float afSelected[3] = {1.0f, 1.0f, 0.0f};
    const float afNormal[3] = {0.86f, 0.49f, 0.86f};
    const float* c = IsSelected() ? afSelected : afNormal;
    SetMaterial(GL_AMBIENT, 0.0f, 0.0f, 0.0f, 0.4f);
    SetMaterial(GL_DIFFUSE, c[0], c[1], c[2], 0.4f);
    SetMaterial(GL_SPECULAR, 0.9f, 0.9f, 0.9f, 0.4f);
    SetMaterial(GL_EMISSION, 0.5f * c[0], 0.5f * c[1], 0.5f * c[2], 0.4f);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 30.0f);
    DrawObject();
    glPopAttrib();
}
