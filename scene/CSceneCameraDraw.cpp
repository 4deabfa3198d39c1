// A scene camera in the views: its textured icon, its frustum or view box while selected, the
// path of an FBX camera, and the inset of what the camera sees.
#include "ziz/gl/ZizOpenGL.h"

#include "scene/CSceneCamera.h"

#include "model/tree/DrawBox.h"
#include "scene/SceneIconModel.h"
#include "scene/ZizCameraDescription.h"
#include "view/CSceneCameraProjection.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cmath>

unsigned CSceneCamera::m_uiPerspectiveCameraDL = 0;
unsigned CSceneCamera::m_uiOrthoCameraDL = 0;
unsigned CSceneCamera::m_uiCameraMaterialDL = 0;
unsigned CSceneCamera::m_uiSelectedCameraMaterialDL = 0;

namespace
{

void Vertex(const ZizVec3& v)
{
    glVertex3f(v.x, v.y, v.z);
}

// The rectangle of a frustum box at its y, corner by corner.
void Rectangle(const ZizBox3& b)
{
    glBegin(GL_LINE_LOOP);
    glVertex3f(b.m_vecMax.x, b.m_vecMin.y, b.m_vecMax.z);
    glVertex3f(b.m_vecMin.x, b.m_vecMin.y, b.m_vecMax.z);
    glVertex3f(b.m_vecMin.x, b.m_vecMin.y, b.m_vecMin.z);
    glVertex3f(b.m_vecMax.x, b.m_vecMin.y, b.m_vecMin.z);
    glEnd();
}

// Axis lines of length L, both frustum rectangles and the lines from the origin to the far corners.
void Frustum(float L, const ZizBox3& cNear, const ZizBox3& cFar)
{
    glBegin(GL_LINES);
    Vertex(ZizVec3(0.0f, 0.0f, 0.0f));
    Vertex(ZizVec3(L, 0.0f, 0.0f));
    Vertex(ZizVec3(0.0f, 0.0f, 0.0f));
    Vertex(ZizVec3(0.0f, 0.0f, L));
    glEnd();
    Rectangle(cNear);
    Rectangle(cFar);
    glBegin(GL_LINES);
    for (const ZizVec3& v : {ZizVec3(cFar.m_vecMax.x, cFar.m_vecMin.y, cFar.m_vecMax.z),
                             ZizVec3(cFar.m_vecMin.x, cFar.m_vecMin.y, cFar.m_vecMax.z),
                             ZizVec3(cFar.m_vecMin.x, cFar.m_vecMin.y, cFar.m_vecMin.z),
                             ZizVec3(cFar.m_vecMax.x, cFar.m_vecMin.y, cFar.m_vecMin.z)})
    {
        Vertex(ZizVec3(0.0f, 0.0f, 0.0f));
        Vertex(v);
    }
    glEnd();
}

void WireBox(ZizVec3 a, ZizVec3 b)
{
    DrawBox(a, b);
}

ZizBox3 Cube(float s)
{
    return ZizBox3(ZizVec3(-s, -s, -s), ZizVec3(s, s, s));
}

// The icon's baked occlusion texture, tried again at every draw until it loads.
void BindLightmap(ZizTexture& rTexture, const char* szFile)
{
    if (!rTexture.IsValid())
        rTexture.LoadFromFile(SceneIconModel::Path(szFile), false);
    rTexture.Bind();
}

} // namespace

bool CSceneCamera::LoadCameraModel(unsigned& uiDisplayList, const std::string& strFileName)
{
    if (!SceneIconModel::Load(uiDisplayList, SceneIconModel::Path(strFileName.c_str())))
        return false;
    SceneIconModel::CompileMaterials(m_uiCameraMaterialDL, m_uiSelectedCameraMaterialDL, 1.0f);
    return true;
}

void CSceneCamera::LoadPerspectiveModel()
{
    static bool bTried = false;
    LoadModelOnce(bTried, m_uiPerspectiveCameraDL, "Perspective.obj", "perspective");
}

void CSceneCamera::LoadOrthographicModel()
{
    static bool bTried = false;
    LoadModelOnce(bTried, m_uiOrthoCameraDL, "Orthographic.obj", "orthographic");
}

void CSceneCamera::LoadModelOnce(bool& bTried, unsigned& uiList, const char* szFile, const char* szKind)
{
    if (bTried || uiList != 0)
        return;
    bTried = true;
    if (!LoadCameraModel(uiList, szFile))
        ZizPrintToConsole("<error>INTERNAL ERRROR: Failed to load %s camera model.\n", szKind);
}

void CSceneCamera::DrawPerspectiveCameraIcon(float fScale)
{
    static ZizTexture texLightmap;
    if (m_uiPerspectiveCameraDL == 0)
        return;
    glCallList(IsSelected() ? m_uiSelectedCameraMaterialDL : m_uiCameraMaterialDL);
    BindLightmap(texLightmap, "Perspective_AO.png");
    glPushMatrix();
    glScalef(fScale, fScale, fScale);
    glCallList(m_uiPerspectiveCameraDL);
    glPopMatrix();
}

void CSceneCamera::DrawOrthographicCameraIcon(float fScale, bool bNoOffset, float fHeight, float fDepth)
{
    static ZizTexture texLightmap;
    if (m_uiOrthoCameraDL == 0)
        return;
    glCallList(IsSelected() ? m_uiSelectedCameraMaterialDL : m_uiCameraMaterialDL);
    BindLightmap(texLightmap, "Orthographic_AO.png");
    glPushMatrix();
    if (!bNoOffset)
    {
        // The middle of the front face of the view box.
        glTranslatef(0.0f, fHeight / 2.0f, fDepth / 2.0f);
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    }
    glScalef(fScale, fScale, fScale);
    glCallList(m_uiOrthoCameraDL);
    glPopMatrix();
}

void CSceneCamera::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bSecondPass)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pCamera->m_bShadowPass || pHost->IsTakingScreenShot() || pHost->IsBeautyRender())
        return;
    glLineWidth(pHost->GetDisplayScaling(true));
    if (glUseProgram != nullptr)
        glUseProgram(0);
    // A camera never draws itself in its own view.
    if (bSecondPass || pCamera->m_pSceneCamera == this)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    switch (m_eCameraType)
    {
    case TYPE_ORTHOGRAPHIC:
        DrawOrtho(pCamera);
        break;
    case TYPE_PERSPECTIVE:
        DrawPerspective(pCamera);
        break;
    case TYPE_FBX:
        DrawFbx(pCamera);
        break;
    }
    glPopAttrib();
}

void CSceneCamera::DrawPerspective(const ZizCameraDescription* pCamera)
{
    const float s = float(m_pIconScale->GetAsDouble()) * pCamera->m_fIconScale;
    SetExtents(Cube(s));
    LoadPerspectiveModel();
    DrawPerspectiveCameraIcon(s);
    if (!IsSelected())
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    const float L = std::fabs(float(m_pFar->GetAsDouble() - m_pNear->GetAsDouble()) * 0.001f);
    Frustum(L, m_boxNearRect, m_boxFarRect);
}

void CSceneCamera::DrawOrtho(const ZizCameraDescription* pCamera)
{
    const float s = float(m_pIconScale->GetAsDouble()) * pCamera->m_fIconScale;
    SetExtents(Cube(s));
    const float w = float(m_pOrthoWidth->GetAsDouble()), h = float(m_pOrthoHeight->GetAsDouble()),
                d = float(m_pOrthoDepth->GetAsDouble());
    const ZizBox3 cView(ZizVec3(-w / 2.0f, 0.0f, -d / 2.0f), ZizVec3(w / 2.0f, h, d / 2.0f));
    LoadOrthographicModel();
    DrawOrthographicCameraIcon(s, false, h, d);
    if (!IsSelected())
        return;
    if (cView.IsValid())
    {
        const float g = 0.02f * std::max({w, h, d});
        SetExtents(ZizBox3(cView.m_vecMin - ZizVec3(g, g, g), cView.m_vecMax + ZizVec3(g, g, g)));
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    WireBox(cView.m_vecMin, cView.m_vecMax);
}

void CSceneCamera::DrawFbx(const ZizCameraDescription* pCamera)
{
    LoadOrthographicModel();
    LoadPerspectiveModel();
    const SFbxCameraFrame r = GetCurrentFrameFbx();
    const float k = float(m_pFbxScale->GetAsDouble());
    const float s = pCamera->m_fIconScale;
    const ZizVec3 vecAt = r.m_vecPosition * k;
    SetExtents(ZizBox3(vecAt - ZizVec3(s, s, s), vecAt + ZizVec3(s, s, s)));
    if (!m_pFbxWrapper || m_vFbxFrames.empty())
    {
        if (r.m_bOrthographic)
            DrawOrthographicCameraIcon(1.0f, false, 0.0f, 0.0f);
        else
            DrawPerspectiveCameraIcon(s);
        return;
    }
    const auto placed = [&](auto fnDraw)
    {
        glPushMatrix();
        glTranslatef(vecAt.x, vecAt.y, vecAt.z);
        glMultMatrixf(r.m_matOrientation.Data());
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        fnDraw();
        glPopMatrix();
    };
    glCallList(IsSelected() ? m_uiSelectedCameraMaterialDL : m_uiCameraMaterialDL);
    const float t = float(m_pIconScale->GetAsDouble()) * s;
    placed(
        [&]
        {
            glScalef(t, t, t);
            if (r.m_bOrthographic)
                DrawOrthographicCameraIcon(s, true, 0.0f, 0.0f);
            else
                DrawPerspectiveCameraIcon(s);
        });
    if (!IsSelected())
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    glLineWidth(2.0f);
    glBegin(GL_LINE_STRIP);
    for (const SFbxCameraFrame& f : m_vFbxFrames)
        Vertex(f.m_vecPosition * k);
    glEnd();
    placed(
        [&]
        {
            glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
            if (r.m_bOrthographic)
                WireBox(ZizVec3(-r.m_fOrthoFrameWidth / 2.0f, r.m_fNearClip, -r.m_fOrthoFrameHeight / 2.0f),
                        ZizVec3(r.m_fOrthoFrameWidth / 2.0f, r.m_fFarClip, r.m_fOrthoFrameHeight / 2.0f));
            else
                Frustum(std::fabs((r.m_fFarClip - r.m_fNearClip) * 0.001f), m_boxNearRect, m_boxFarRect);
        });
}

unsigned CSceneCamera::InsetWidth(unsigned uiWindowWidth, float fSize)
{
    // The inset grows from 50 pixels by the share of the window beyond 150; narrower windows keep
    // the 50 pixels rather than wrap around.
    const unsigned uiBeyond = uiWindowWidth > 150u ? uiWindowWidth - 150u : 0u;
    return static_cast<unsigned>(float(uiBeyond) * fSize + 50.0f);
}

void CSceneCamera::DrawOverlay(const ZizCameraDescription* pCamera)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pHost->IsTakingScreenShot())
        return;
    const int nShow = m_pOverlayShow->GetAsInt();
    if (nShow == 2 || (nShow == 0 && !IsSelected()))
        return;
    switch (m_eCameraType)
    {
    case TYPE_PERSPECTIVE:
        DrawPerspectiveOverlay(pCamera);
        break;
    case TYPE_ORTHOGRAPHIC:
        DrawOrthoOverlay(pCamera);
        break;
    case TYPE_FBX:
        DrawFbxOverlay(pCamera);
        break;
    }
}

namespace
{

// Clears the inset's corner and draws the scene into it through the projection.
void DrawInset(CSceneCamera* pSceneCamera, CSceneCameraProjection* pProjection, ZizDisplaySystem* pView,
               unsigned uiWidth, unsigned uiHeight)
{
    glViewport(50, 50, GLsizei(uiWidth), GLsizei(uiHeight));
    glScissor(50, 50, GLsizei(uiWidth), GLsizei(uiHeight));
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pProjection->SetProjectionDimensions(uiWidth, uiHeight);
    pView->DrawSceneForOverlay(pSceneCamera, pProjection);
    if (glUseProgram != nullptr)
        glUseProgram(0);
}

} // namespace

void CSceneCamera::DrawPerspectiveOverlay(const ZizCameraDescription*)
{
    m_cPerspectiveInsetDescription.m_fFieldOfView = float(m_pFov->GetAsDouble());
    m_cPerspectiveInsetDescription.m_fNearClip = float(m_pNear->GetAsDouble());
    m_cPerspectiveInsetDescription.m_fFarClip = float(m_pFar->GetAsDouble());
    DrawInsetOverlay(m_pPerspectiveInsetProjection, m_cPerspectiveInsetGrid, m_cPerspectiveInsetDescription, true,
                     false);
}

void CSceneCamera::DrawOrthoOverlay(const ZizCameraDescription*)
{
    DrawInsetOverlay(m_pOrthoInsetProjection, m_cOrthoInsetGrid, m_cOrthoInsetDescription, false, true);
}

void CSceneCamera::DrawInsetOverlay(std::unique_ptr<CSceneCameraProjection>& pProjection, ZizGrid& rGrid,
                                    ZizCameraDescription& rDescription, bool bShowBackground, bool bBaseTick)
{
    ZizDisplaySystem* pView = ZizSysApp::m_pZizSysApp->GetActiveDisplaySystem();
    if (!pView)
        return;
    if (!pProjection)
    {
        pProjection = std::make_unique<CSceneCameraProjection>(&rGrid, &rDescription);
        pProjection->m_pSceneCamera = this;
        pProjection->m_bShowBackground = bShowBackground;
    }
    unsigned W = 0, H = 0;
    pView->GetWindowSize(W, H, false);
    const float A = GetAspectRatio();
    const unsigned w = InsetWidth(W, float(m_pOverlaySize->GetAsDouble()));
    const unsigned h = static_cast<unsigned>(float(w) / A);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    DrawInset(this, pProjection.get(), pView, w, h);
    OutlineOverlay(50, 50, W, H, w, h);
    if (bBaseTick)
    {
        // A tick at the bottom centre marks the base of the view box.
        glBegin(GL_LINES);
        glVertex2f(float(w / 2 + 50), 50.0f);
        glVertex2f(float(w / 2 + 50), 62.0f);
        glEnd();
    }
    glPopAttrib();
}

void CSceneCamera::DrawFbxOverlay(const ZizCameraDescription* pCamera)
{
    if (!m_vFbxFrames.empty() && GetCurrentFrameFbx().m_bOrthographic)
        DrawOrthoOverlay(pCamera);
    else
        DrawPerspectiveOverlay(pCamera);
}

void CSceneCamera::OutlineOverlay(unsigned uiX, unsigned uiY, unsigned uiWindowWidth, unsigned uiWindowHeight,
                                  unsigned uiWidth, unsigned uiHeight)
{
    glViewport(0, 0, GLsizei(uiWindowWidth), GLsizei(uiWindowHeight));
    glScissor(0, 0, GLsizei(uiWindowWidth), GLsizei(uiWindowHeight));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, double(uiWindowWidth), 0.0, double(uiWindowHeight));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    const float x0 = float(uiX), y0 = float(uiY), x1 = float(uiX + uiWidth), y1 = float(uiY + uiHeight);
    glBegin(GL_LINES);
    for (const auto& [a, b] : {std::pair{ZizVec3(x0, y0, 0), ZizVec3(x1, y0, 0)},
                               {ZizVec3(x1, y0, 0), ZizVec3(x1, y1, 0)},
                               {ZizVec3(x1, y1, 0), ZizVec3(x0, y1, 0)},
                               {ZizVec3(x0, y1, 0), ZizVec3(x0, y0, 0)}})
    {
        glVertex2f(a.x, a.y);
        glVertex2f(b.x, b.y);
    }
    glEnd();
}
