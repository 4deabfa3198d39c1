#include "ziz/gl/ZizOpenGL.h"

#include "scene/SceneOverlayView.h"

#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"

#include <GL/glu.h>

namespace SceneOverlayView
{

ZizMatrix4 Orientation(const ZizCameraDescription* pCamera)
{
    ZizMatrix4 matOrientation;
    matOrientation.SetAxis(0, pCamera->m_vecRight);
    matOrientation.SetAxis(1, pCamera->m_vecUp);
    matOrientation.SetAxis(2, -pCamera->m_vecLookDir);
    return matOrientation;
}

ZizMatrix4 ViewMatrix(const ZizMatrix4& matOrientation)
{
    ZizMatrix4 matBack;
    matBack.Translate(0.0f, 0.0f, 3.1f);
    ZizMatrix4 matView = matOrientation * matBack;
    matView.Invert();
    return matView;
}

void PushPerspective(double dFieldOfView, const ZizCameraDescription* pCamera)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(dFieldOfView, 1.0, 2.0, 2.0 * pCamera->m_fFarClip / pCamera->m_fNearClip);
    glMatrixMode(GL_MODELVIEW);
}

void PopPerspective()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void LightOnlyFromTheEye()
{
    for (GLenum eLight = GL_LIGHT0; eLight <= GL_LIGHT6; ++eLight)
        glDisable(eLight);
    glEnable(GL_LIGHT7);
    glLoadIdentity();
    const GLfloat afPosition[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat afWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT7, GL_POSITION, afPosition);
    glLightfv(GL_LIGHT7, GL_DIFFUSE, afWhite);
    glLightfv(GL_LIGHT7, GL_AMBIENT, afWhite);
    glLightfv(GL_LIGHT7, GL_SPECULAR, afWhite);
}

bool IsLeftOut(const ZizCameraDescription* pCamera, bool bSecondPass)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    return bSecondPass || pCamera->m_bShadowPass || pHost->IsTakingScreenShot() || pHost->IsBeautyRender();
}

bool IsShown(const ZizCameraDescription* pCamera, bool bSelected)
{
    const ZizCameraDescription::E3dIconStyle eStyle = pCamera->m_e3dIconStyle;
    return eStyle == ZizCameraDescription::ICON_STYLE_ALL ||
           (eStyle == ZizCameraDescription::ICON_STYLE_SELECTED_ONLY && bSelected);
}

void BeginIconState()
{
    if (glUseProgram != nullptr)
        glUseProgram(0);
    glPushAttrib(GL_ENABLE_BIT);
    if (GLEW_VERSION_1_3)
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glEnable(GL_TEXTURE_2D);
    if (GLEW_VERSION_1_3)
        glEnable(GL_MULTISAMPLE);
    glEnable(GL_BLEND);
}

} // namespace SceneOverlayView
