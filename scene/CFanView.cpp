#include "ziz/gl/ZizOpenGL.h"

#include "scene/CFan.h"

#include "assets/mesh/MeshDisplayLists.h"
#include "model/tree/CTreeModel.h"
#include "scene/SceneOverlayView.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

constexpr int c_nIconPixels = 65;
// Degrees the blades turn per second at full strength.
constexpr float c_fBladeSpeed = 900.0f;

std::string SceneObjectPath(const char* szFile)
{
    return ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/Scene Objects/" + szFile;
}

void SetMaterial(GLenum eWhich, float fRed, float fGreen, float fBlue)
{
    const GLfloat afColor[4] = {fRed, fGreen, fBlue, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, eWhich, afColor);
}

// One light at the eye, the only one on.
void LightFromTheEye()
{
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    SceneOverlayView::LightOnlyFromTheEye();
}

// An eye 3.1 units from the icon, looking the way the view's camera looks.
ZizMatrix4 IconModelView(const ZizCameraDescription* pCamera)
{
    ZizMatrix4 matCamera;
    matCamera.SetAxis(0, pCamera->m_vecRight);
    matCamera.SetAxis(1, pCamera->m_vecUp);
    matCamera.SetAxis(2, -pCamera->m_vecLookDir);
    ZizMatrix4 matBack;
    matBack.Translate(0.0f, 0.0f, 3.1f);
    ZizMatrix4 matView = matCamera * matBack;
    matView.Invert();
    return matView;
}

} // namespace

void CFan::InitOpenGL()
{
    m_uiFanList = MeshDisplayLists::FromVqmFile(SceneObjectPath("Fan.vqm"));
    m_uiBladesList = MeshDisplayLists::FromVqmFile(SceneObjectPath("FanBlades.vqm"));
    m_cFanTexture.LoadFromFile(SceneObjectPath("FanMap.dds"), true);
    SetWindParameters(m_pTreeModel->m_cWindStateMgr);
}

// The lists and the texture belong to the context that made them; a view that tears its context
// down and builds a new one calls InitOpenGL again, which would otherwise leave them behind.
void CFan::DestroyOpenGL()
{
    if (m_uiFanList != 0)
        glDeleteLists(m_uiFanList, 1);
    if (m_uiBladesList != 0)
        glDeleteLists(m_uiBladesList, 1);
    m_uiFanList = 0;
    m_uiBladesList = 0;
    m_cFanTexture.Release();
}

void CFan::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bSkip)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (bSkip || pCamera->m_bShadowPass || pHost->IsTakingScreenShot() || pHost->IsBeautyRender())
        return;
    if (m_bFirstDraw)
    {
        SetWindParameters(m_pTreeModel->m_cWindStateMgr);
        m_bFirstDraw = false;
    }
    if (pCamera->m_nViewIndex == 0)
    {
        m_pEnabled->PullData();
        if (m_pEnabled->GetAsBool())
            AdvanceBlades();
    }
    SceneOverlayView::BeginIconState();
    if (SceneOverlayView::IsShown(pCamera, IsSelected()))
        DrawAsOverlay(pCamera);
    glPopAttrib();
}

// The blades turn against the clock at the current strength; while the wind is off the clock is
// not read, so the first turn after it comes back covers the whole pause.
void CFan::AdvanceBlades()
{
    const float fTime = static_cast<float>(ZizSysApp::m_pZizSysApp->GetTime());
    m_fBladeAngle -= c_fBladeSpeed * m_pTreeModel->m_cWindStateMgr.m_fFinalStrength * (fTime - m_fLastDrawTime);
    m_fLastDrawTime = fTime;
}

void CFan::DrawAsOverlay(const ZizCameraDescription* pCamera)
{
    const int nSize = static_cast<int>(c_nIconPixels * ZizSysApp::m_pZizSysApp->GetDisplayScaling(true));
    const int* anView = pCamera->m_anViewport;
    glViewport(anView[0] + anView[2] - nSize, anView[1] + anView[3] - 2 * nSize, nSize, nSize);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, 1.0, 2.0, 2.0 * pCamera->m_fFarClip / pCamera->m_fNearClip);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const ZizMatrix4 matView = IconModelView(pCamera);
    LightFromTheEye();
    glLoadMatrixf(matView.Data());
    glPushMatrix();
    const ZizVec4 vecRotation = GetRotation();
    if (vecRotation.w != 0.0f)
        glRotatef(vecRotation.w, vecRotation.x, vecRotation.y, vecRotation.z);

    SetMaterial(GL_AMBIENT, 1.0f, 1.0f, 1.0f);
    SetMaterial(GL_DIFFUSE, 1.0f, 1.0f, 1.0f);
    SetMaterial(GL_EMISSION, 0.0f, 0.0f, 0.0f);
    SetMaterial(GL_SPECULAR, 0.352f, 0.352f, 0.352f);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 64.0f);
    m_cFanTexture.Bind();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glScalef(1.7f, 1.7f, 1.7f);
    glCallList(m_uiFanList);

    SetMaterial(GL_AMBIENT, 0.4f, 0.4f, 0.4f);
    SetMaterial(GL_DIFFUSE, 0.4f, 0.4f, 0.4f);
    glRotatef(m_fBladeAngle, 1.0f, 0.0f, 0.0f);
    glCallList(m_uiBladesList);

    glPopMatrix();
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDepthRange(0.0, 1.0);
    glViewport(anView[0], anView[1], anView[2], anView[3]);
}

void CFan::DrawBox(float fLeft, float fRight, float fBottom, float fTop)
{
    glVertex2f(fRight, fTop);
    glVertex2f(fLeft, fTop);
    glVertex2f(fLeft, fBottom);
    glVertex2f(fRight, fBottom);
}

void CFan::Select(bool bSelect)
{
    if (bSelect && ZizSysApp::m_pZizSysApp != nullptr)
        ZizSysApp::m_pZizSysApp->ForceGeneratorEditing();
    ZizDisplayObject::Select(bSelect);
}

// The rotation is the wind direction, so turning the icon turns the wind.
void CFan::ObjectTransformed(bool)
{
    SetWindParameters(m_pTreeModel->m_cWindStateMgr);
}

void CFan::UpdateWindProperties()
{
    SetWindParameters(m_pTreeModel->m_cWindStateMgr);
}
