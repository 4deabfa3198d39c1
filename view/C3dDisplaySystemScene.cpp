// Drawing one view: render state, transforms and the scene-graph walk.
#include "view/C3dDisplaySystem.h"

#include "model/tree/CTreeModel.h"
#include "render/CShaderConstants.h"
#include "scene/CAxis.h"
#include "scene/CFan.h"
#include "scene/ZizLight.h"
#include "view/C3dCamera.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr unsigned int c_uiFullDetail = 10000000u;

void CompileCommonRenderState()
{
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glDepthMask(GL_TRUE);
    for (int i = 0; i < 8; ++i)
        glDisable(GL_LIGHT0 + i);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    glDisable(GL_TEXTURE_1D);
    if (GLEW_EXT_texture3D || GLEW_VERSION_1_2)
        glDisable(GL_TEXTURE_3D);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    const float afFog[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glFogfv(GL_FOG_COLOR, afFog);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    glFogf(GL_FOG_DENSITY, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    for (int i = 0; i < 6; ++i)
        glDisable(GL_CLIP_PLANE0 + i);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Enable(GLenum eCap, bool bOn)
{
    if (bOn)
        glEnable(eCap);
    else
        glDisable(eCap);
}

} // namespace

void C3dDisplaySystem::PrepareToRender()
{
    for (int i = 0; i < 8; ++i)
        glDisable(GL_LIGHT0 + i);
    for (int i = 0; i < 6; ++i)
        glDisable(GL_CLIP_PLANE0 + i);
    if (m_eInitialize == 1)
        return;
    Enable(GL_LIGHTING, m_bLighting);
    glPolygonMode(GL_FRONT_AND_BACK, m_bWireframe ? GL_LINE : GL_FILL);
    Enable(GL_BLEND, m_bBlending);
    Enable(GL_CULL_FACE, m_bBackfaceCulling);
    Enable(GL_LINE_SMOOTH, m_bLineSmooth);
    glLineWidth(std::max(m_fLineWidth, 1.0f));
    Enable(GL_POINT_SMOOTH, m_bPointSmooth);
    glPointSize(std::max(m_fPointSize, 1.0f));
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, m_bTwoSidedLighting ? GL_TRUE : GL_FALSE);
    Enable(GL_ALPHA_TEST, m_bAlphaTest);
    glAlphaFunc(GL_GREATER, m_fAlphaTestValue);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, &m_vecGlobalAmbient.x);
    if (!m_bDrawingForShadow)
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (m_bHeadlight)
        {
            const float afPosition[4] = {0.0f, 0.0f, 1.0f, 0.0f};
            const float afDirection[3] = {0.0f, 0.0f, -1.0f};
            glEnable(GL_LIGHT0);
            glLightfv(GL_LIGHT0, GL_AMBIENT, &m_sHeadlight.m_vecAmbient.x);
            glLightfv(GL_LIGHT0, GL_DIFFUSE, &m_sHeadlight.m_vecDiffuse.x);
            glLightfv(GL_LIGHT0, GL_SPECULAR, &m_sHeadlight.m_vecSpecular.x);
            glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 0.0f);
            glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
            glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1.0f);
            glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.0f);
            glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.0f);
            glLightfv(GL_LIGHT0, GL_POSITION, afPosition);
            glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, afDirection);
        }
    }
    glCallList(BuildAllRenderStateDispalyList());
    if (m_bSeparateSpecular)
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    Enable(GL_TEXTURE_2D, m_bTextureMapping);
}

void C3dDisplaySystem::BuildCommonRenderStateDisplayList()
{
    m_uiCommonStateList = glGenLists(1);
    glNewList(m_uiCommonStateList, GL_COMPILE);
    CompileCommonRenderState();
    glEndList();
}

unsigned int C3dDisplaySystem::BuildAllRenderStateDispalyList()
{
    if (m_uiCommonStateList == 0)
        BuildCommonRenderStateDisplayList();
    return m_uiCommonStateList;
}

void C3dDisplaySystem::ComputeTransforms(ZizDisplayObject* pObject, ZizMatrix4 matParent)
{
    ZizMatrix4 matLocal;
    pObject->GetTransform(matLocal);
    const ZizMatrix4 matComposite = matParent * matLocal;
    pObject->SetCompositeTransform(matComposite);
    if (!pObject->IsOverridingScenegraphTraversal())
        for (ZizDisplayObject* pChild : pObject->GetChildren())
            ComputeTransforms(pChild, matComposite);
}

bool C3dDisplaySystem::ShouldDrawFan() const
{
    const int nVisibility = ZizSysApp::m_pZizSysApp->GetFanVisibility();
    if (nVisibility == 0)
        return true;
    return nVisibility == 1 && m_pTreeModel != nullptr && m_pTreeModel->IsWindEnabled();
}

void C3dDisplaySystem::DrawSceneGraph(ZizDisplayObject* pObject, const ZizCameraDescription* pCamera, bool bDrawHelpers,
                                      bool bSecondPass)
{
    const bool bLight = dynamic_cast<ZizLight*>(pObject) != nullptr;
    const bool bFan = dynamic_cast<CFan*>(pObject) != nullptr;
    const bool bAxis = dynamic_cast<CAxis*>(pObject) != nullptr;
    if (!bDrawHelpers && (bLight || bFan || bAxis))
        return;
    const ZizMatrix4 matComposite = pObject->GetCompositeTransform();
    if (m_bPrintSceneGraph)
        ZizSysApp::m_pZizSysApp->PrintToConsole("[" + pObject->GetName() + "]\n");
    if (!pObject->IsHidden())
    {
        glPushMatrix();
        glMultMatrixf(matComposite.Data());
        const bool bSkip = (bLight && !m_bShowLight) || (bFan && !ShouldDrawFan()) || (bAxis && !m_bShowAxisIndicator);
        if (!bSkip)
        {
            pObject->Draw3D(c_uiFullDetail, false, pCamera, bSecondPass);
            if (!m_bDrawingForShadow && pObject->IsSelected())
            {
                glLoadMatrixf((pCamera->m_matModelview * matComposite).Data());
                pObject->Draw3DSelected(c_uiFullDetail, false, pCamera);
            }
        }
        glPopMatrix();
    }
    if (m_bCheckGLErrors)
        CheckGLErrors(("after rendering [" + pObject->GetName() + "]").c_str(), m_bFirstObjectCheck);
    const bool bChildrenHidden = pObject->IsHidden() && pObject->AreChildrenHiddenWithParent();
    if (!bChildrenHidden && dynamic_cast<CTreeModel*>(pObject) == nullptr)
        for (ZizDisplayObject* pChild : pObject->GetChildren())
            DrawSceneGraph(pChild, pCamera, bDrawHelpers, bSecondPass);
    if (!m_bDrawingForShadow)
        pObject->PostDraw3D();
}

void C3dDisplaySystem::DrawScene()
{
    ZizCameraDescription* pCamera = m_apCameraDescriptions[m_nDrawingViewport];
    pCamera->m_bActiveView = m_nDrawingViewport == m_nCurrentViewport;
    pCamera->m_pCamera = m_apProjections[m_nDrawingViewport]->GetCamera();
    pCamera->m_bMouseDragging = m_bNavigating;
    pCamera->m_bShadowPass = false;
    pCamera->m_bHandDrawing = m_bHandDrawing;
    DrawSceneForViewing(true);
}

void C3dDisplaySystem::DrawSceneForViewing(bool)
{
    ZizCameraDescription* C = m_apCameraDescriptions[m_nDrawingViewport];
    if (m_bPrintSceneGraph && m_nDrawingViewport == m_nCurrentViewport)
        ZizSysApp::m_pZizSysApp->PrintToConsole(std::string("----Scene graph begin----\n"));
    if (m_cManipulator.HoldsObjects() && !m_cManipulator.IsManipulating())
        UpdateManipulatorStatus();
    while (glGetError() != GL_NO_ERROR)
    {
    }
    for (ZizDisplayObject* pObject : m_vObjects)
        DrawSceneGraph(pObject, C, true, false);
    if (!C->m_bShadowPass && m_bGroundAllowed && m_bShowGround)
        DrawGroundPlane(C);
    // The background borrowed the ambient constants; the second pass needs the light's again.
    if (m_pWindow != nullptr)
        m_pWindow->SetLightAmbient();
    for (ZizDisplayObject* pObject : m_vObjects)
        DrawSceneGraph(pObject, C, true, true);
    if (!C->m_bShadowPass)
    {
        DrawHeightIndicator();
        if (m_nDrawingViewport == m_nCurrentViewport && m_bFocusPicked)
            DrawTargetLines();
    }
    glUseProgram(0);
    if (C->m_pCamera != nullptr)
        C->m_pCamera->DrawHud(C);
    m_apProjections[m_nDrawingViewport]->PostRender();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    if (ZizSysApp::m_pZizSysApp->IsBeautyRender())
        return;
    m_cNodeManipulator.Draw(C, m_nDrawingViewport == m_nCurrentViewport, m_nPickState != 0);
    // Painting and vertex selection on a freehand helper node take the place of the gizmo.
    const int nFreeHand = m_cNodeManipulator.GetFreeHandMode();
    const bool bFreehandTool = m_cNodeManipulator.GetEditMode() == 2 && m_cNodeManipulator.GetHelperNode() != nullptr &&
                               (nFreeHand == 0 || nFreeHand == 1);
    if (!bFreehandTool)
    {
        m_cManipulator.ComputeStandardSize(C);
        if (m_cManipulator.HoldsObjects())
            m_cManipulator.Draw(C, m_nDrawingViewport == m_nCurrentViewport, false);
    }
    if (m_pTreeModel != nullptr && m_pTreeModel->m_bForceDebug)
        DrawForceDebugMarks();
}

void C3dDisplaySystem::DrawForceDebugMarks() const
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    for (const CTreeModel::SDebugMark& sMark : m_pTreeModel->m_vDebugMarks)
    {
        const ZizVec3& a = sMark.m_vecPosition;
        const ZizVec3 b = a + sMark.m_vecDirection;
        const float fPointSize = sMark.m_afSizes[0], fLineWidth = sMark.m_afSizes[1];
        // A black halo under each line and point keeps the marks readable on any background.
        const auto line = [&](float fWidth)
        {
            glLineWidth(fWidth);
            glBegin(GL_LINES);
            glVertex3fv(a.Data());
            glVertex3fv(b.Data());
            glEnd();
        };
        const auto point = [&](float fSize)
        {
            glPointSize(fSize);
            glBegin(GL_POINTS);
            glVertex3fv(a.Data());
            glEnd();
        };
        glColor4f(0.0f, 0.0f, 0.0f, sMark.m_vecColor.w);
        line(fLineWidth + 3.0f);
        glColor4fv(&sMark.m_vecColor.x);
        line(fLineWidth);
        glColor4f(0.0f, 0.0f, 0.0f, sMark.m_vecColor.w);
        point(fPointSize + 3.0f);
        glColor4fv(&sMark.m_vecColor.x);
        point(fPointSize);
    }
    glDepthMask(GL_TRUE);
    glPopAttrib();
}

void C3dDisplaySystem::BasicDraw(const ZizCameraDescription* pCamera)
{
    for (ZizDisplayObject* pObject : m_vObjects)
        DrawSceneGraph(pObject, pCamera, false, false);
    if (m_bGroundAllowed && m_bShowGround)
        DrawGroundPlane(pCamera);
    if (m_pWindow != nullptr)
        m_pWindow->SetLightAmbient();
    for (ZizDisplayObject* pObject : m_vObjects)
        DrawSceneGraph(pObject, pCamera, false, true);
}

void C3dDisplaySystem::DrawForShadow(unsigned int uiSize)
{
    m_bDrawingForShadow = true;
    for (ZizDisplayObject* pObject : m_vObjects)
        ComputeTransforms(pObject, ZizMatrix4());
    m_nDrawingViewport = 2;
    ZizCameraDescription* pCamera = m_apCameraDescriptions[2];
    pCamera->m_nViewIndex = 0;
    pCamera->m_nNumViews = 1;
    pCamera->m_bShadowPass = true;
    SetViewport(0, 0, static_cast<int>(uiSize), static_cast<int>(uiSize), false);
    m_apProjections[2]->SetProjectionDimensions(uiSize, uiSize);
    m_apProjections[2]->PrepareToRender(false);
    for (ZizDisplayObject* pObject : m_vObjects)
        DrawSceneGraph(pObject, pCamera, false, false);
    m_bDrawingForShadow = false;
}

void C3dDisplaySystem::DrawOverlays()
{
    for (ZizDisplayObject* pObject : m_vObjects)
        pObject->DrawOverlay(m_apCameraDescriptions[m_nDrawingViewport]);
}

void C3dDisplaySystem::DrawTargetLines()
{
    const ZizBox3& b = m_cShadowBox;
    const ZizVec3 aCorners[4] = {ZizVec3(b.m_vecMin.x, b.m_vecMin.y, 0.0f), ZizVec3(b.m_vecMin.x, b.m_vecMax.y, 0.0f),
                                 ZizVec3(b.m_vecMax.x, b.m_vecMax.y, 0.0f), ZizVec3(b.m_vecMax.x, b.m_vecMin.y, 0.0f)};
    const auto lines = [&]
    {
        glBegin(GL_LINES);
        for (const ZizVec3& vecCorner : aCorners)
        {
            glVertex3fv(m_vecPickPoint.Data());
            glVertex3fv(vecCorner.Data());
        }
        glEnd();
    };
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glLineWidth(4.0f);
    const bool bTargeting = m_pWindow != nullptr && m_pWindow->Targeting();
    glColor4f(bTargeting ? 0.0f : 1.0f, 1.0f, bTargeting ? 1.0f : 0.0f, 1.0f);
    lines();
    glDepthMask(GL_TRUE);
    glLineWidth(2.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    lines();
    glPopAttrib();
}

unsigned int C3dDisplaySystem::GetSizeInPixels(const ZizVec3& vecPoint, float fSize) const
{
    const ZizCameraDescription* C = m_apCameraDescriptions[m_nDrawingViewport];
    const ZizMatrix4& m = C->m_matModelview;
    const ZizVec3 vecUp(m[1], m[5], m[9]);
    const ZizVec3 vecEnd = vecPoint + vecUp * fSize;
    double adA[3], adB[3];
    gluProject(vecPoint.x, vecPoint.y, vecPoint.z, C->m_adModelview, C->m_adProjection, C->m_anViewport, &adA[0],
               &adA[1], &adA[2]);
    gluProject(vecEnd.x, vecEnd.y, vecEnd.z, C->m_adModelview, C->m_adProjection, C->m_anViewport, &adB[0], &adB[1],
               &adB[2]);
    const double d = std::hypot(adB[0] - adA[0], adB[1] - adA[1]);
    return static_cast<unsigned int>(std::min(d, 1000000.0));
}

void C3dDisplaySystem::Set3dIconStates()
{
    for (ZizCameraDescription* pCamera : m_apCameraDescriptions)
    {
        pCamera->m_fIconScale = m_f3dIconScale;
        pCamera->m_e3dIconStyle = m_e3dIconStyle;
        pCamera->m_fIconSize = m_fAutoFar * 0.01f * m_f3dIconScale;
    }
}

void C3dDisplaySystem::Set3dIconScale(float fScale)
{
    m_f3dIconScale = fScale;
    Set3dIconStates();
}

void C3dDisplaySystem::SetRender3dIcons(ZizCameraDescription::E3dIconStyle eStyle)
{
    m_e3dIconStyle = eStyle;
    Set3dIconStates();
}

void C3dDisplaySystem::SetInitialHeadlight(bool bOn, const SLight& sLight)
{
    m_bHeadlight = bOn;
    m_sHeadlight = sLight;
}

void C3dDisplaySystem::SetCaptureCameraData(bool bOn, float fLeftX, float fLeftY, float fMiddleX, float fMiddleY)
{
    for (CProjection* pProjection : m_apProjections)
        pProjection->SetCaptureCameraData(bOn, fLeftX, fLeftY, fMiddleX, fMiddleY);
}
