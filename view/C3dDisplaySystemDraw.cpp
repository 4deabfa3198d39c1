// The per-frame draw loop of the display system: layouts, views and splitters.
#include "view/C3dDisplaySystem.h"

#include "model/tree/CTreeModel.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/properties/ZizProperty.h"

void C3dDisplaySystem::CheckGLErrors(const char* szWhere, bool& bFirstCheck)
{
    for (GLenum eError = glGetError(); eError != GL_NO_ERROR; eError = glGetError())
    {
        if (bFirstCheck)
            continue;
        ++m_nReportedGLErrors;
        char szText[256];
        std::snprintf(szText, sizeof(szText), "OpenGL error 0x%x [%s] detected %s\n", eError,
                      reinterpret_cast<const char*>(gluErrorString(eError)), szWhere);
        PrintWindowError(szText);
    }
    bFirstCheck = false;
}

void C3dDisplaySystem::Draw()
{
    m_bCheckGLErrors = true;
    if (m_pWindow != nullptr)
        if (ZizProperty* pOverlay = m_pWindow->GetProperty("Viewport:Show overlay"))
            m_bShowOverlay = pOverlay->GetAsBool();
    if (m_cManipulator.HoldsObjects() && !m_cManipulator.IsManipulating())
        UpdateManipulatorStatus();
    CheckGLErrors("entering C3dDisplaySystem::Draw( )", m_bFirstEnterCheck);
    const auto clear = [this]
    {
        glClearColor(m_vecBackgroundColor.x, m_vecBackgroundColor.y, m_vecBackgroundColor.z, 1.0f);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    };
    clear();
    glFinish();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    for (ZizDisplayObject* pObject : m_vObjects)
        if (dynamic_cast<CTreeModel*>(pObject) == nullptr)
            ComputeTransforms(pObject, ZizMatrix4());
    UpdateClippingPlanes();
    const bool bBigEnough = m_uiWidth > 10 && m_uiHeight > 10;
    if (m_bRecomputeExtents)
    {
        m_cExtents = ComputeExtents();
        for (CProjection* pProjection : m_apProjections)
            pProjection->SetExtents(m_cExtents);
    }
    if (m_nPickState != 0)
    {
        const int nState = m_nPickState;
        if (m_eLayout == LO_ONE)
            PickOneView();
        else if (bBigEnough)
        {
            if (m_eLayout == LO_FOUR)
                PickFourViews();
            else if (m_eLayout == LO_TWO_HORIZONTAL)
                PickTwoViewsHorizontal();
            else
                PickTwoViewsVertical();
        }
        clear();
        if (nState == 1 && m_nPickState == 0)
            DeliverClick();
        UpdateManipulatorStatus();
        m_cNodeManipulator.Hover(m_cMouseState.GetX(), m_cMouseState.GetY(), GetCurrentCameraDescription());
    }
    glEnable(GL_SCISSOR_TEST);
    if (m_eLayout == LO_ONE)
        DrawOneView();
    else if (bBigEnough)
    {
        if (m_eLayout == LO_FOUR)
            DrawFourViews();
        else if (m_eLayout == LO_TWO_HORIZONTAL)
            DrawTwoViewsHorizontal();
        else
            DrawTwoViewsVertical();
    }
    m_cManipulator.DrawAnalogOverlay(m_uiWidth, m_uiHeight);
    if (m_bRecomputeExtents)
    {
        m_bRecomputeExtents = false;
        m_cExtents = ComputeExtents();
        for (CProjection* pProjection : m_apProjections)
            pProjection->SetExtents(m_cExtents);
    }
    m_bFocusPicked = false;
    CheckGLErrors("exiting C3dDisplaySystem::Draw( )", m_bFirstExitCheck);
}

void C3dDisplaySystem::DrawView(int nViewport, const SRect& cRect, int nOrder, int nCount)
{
    m_nDrawingViewport = nViewport;
    ZizCameraDescription* pDescription = m_apCameraDescriptions[nViewport];
    CProjection* pProjection = m_apProjections[nViewport];
    pDescription->m_nViewIndex = nOrder;
    pDescription->m_nNumViews = nCount;
    SetViewport(cRect, true);
    pProjection->SetProjectionDimensions(static_cast<unsigned int>(std::max(cRect.w, 1)),
                                         static_cast<unsigned int>(std::max(cRect.h, 1)));
    pDescription->m_bShadowPass = false;
    PrepareToRender();
    pProjection->PrepareToRender(false);
    HandleBackgroundImage(pProjection);
    SetViewport(cRect, true);
    pProjection->PrepareToRender(false);
    DrawScene();
    m_apGrids[nViewport]->Draw3D();
    SetViewport(cRect, false);
    if (m_eLayout == LO_ONE)
        DrawOverlays();
    pProjection->DrawOverlay(nViewport == m_nCurrentViewport, m_vecLabelColor, m_bShowOverlay && m_eShowLabels != 2);
    if (nOrder == 0)
        m_fLabelTop = static_cast<float>(pDescription->m_anViewport[1] + pDescription->m_anViewport[3]);
}

void C3dDisplaySystem::DrawOneView()
{
    DrawView(m_nCurrentViewport, ViewRectangle(m_nCurrentViewport), 0, 1);
}

void C3dDisplaySystem::DrawTwoViewsHorizontal()
{
    DrawView(2, ViewRectangle(2), 0, 2);
    DrawView(3, ViewRectangle(3), 1, 2);
    FinishSplitter();
}

void C3dDisplaySystem::DrawTwoViewsVertical()
{
    DrawView(2, ViewRectangle(2), 0, 2);
    DrawView(0, ViewRectangle(0), 1, 2);
    FinishSplitter();
}

void C3dDisplaySystem::DrawFourViews()
{
    const int anOrder[4] = {2, 0, 1, 3};
    for (int i = 0; i < 4; ++i)
        DrawView(anOrder[i], ViewRectangle(anOrder[i]), i, 4);
    FinishSplitter();
}

void C3dDisplaySystem::FinishSplitter()
{
    glDisable(GL_DEPTH_TEST);
    FullScreenOrtho();
    ZizIVec2 cSplit, cHigh, cLow;
    ComputeSplitterDimensions(cSplit, cHigh, cLow);
    if (m_eLayout == LO_TWO_HORIZONTAL)
        DrawTwoWaySplitterHorizontal(cHigh, cLow);
    else if (m_eLayout == LO_TWO_VERTICAL)
        DrawTwoWaySplitterVertical(cHigh, cLow);
    else
        DrawFourWaySplitter(cHigh, cLow);
    DrawOverlays();
}

namespace
{

void BeginSplitter()
{
    for (int i = 0; i < 6; ++i)
        glDisable(GL_CLIP_PLANE0 + i);
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLineWidth(1.0f);
}

void Quad(float x0, float y0, float x1, float y1)
{
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

void Line(float x0, float y0, float x1, float y1)
{
    glBegin(GL_LINES);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
}

} // namespace

void C3dDisplaySystem::DrawTwoWaySplitterHorizontal(const ZizIVec2& cHigh, const ZizIVec2& cLow)
{
    const float W = static_cast<float>(m_uiWidth);
    BeginSplitter();
    glColor4fv(&m_vecInterfaceColor.x);
    Quad(0.0f, static_cast<float>(cLow.y), W, static_cast<float>(cHigh.y));
    glColor3f(1.0f, 1.0f, 1.0f);
    Line(0.0f, static_cast<float>(cHigh.y), W, static_cast<float>(cHigh.y));
    glColor3f(0.0f, 0.0f, 0.0f);
    Line(0.0f, static_cast<float>(cLow.y), W, static_cast<float>(cLow.y));
    glPopAttrib();
}

void C3dDisplaySystem::DrawTwoWaySplitterVertical(const ZizIVec2& cHigh, const ZizIVec2& cLow)
{
    const float H = static_cast<float>(m_uiHeight);
    BeginSplitter();
    glColor4fv(&m_vecInterfaceColor.x);
    Quad(static_cast<float>(cLow.x), 0.0f, static_cast<float>(cHigh.x), H);
    glColor3f(1.0f, 1.0f, 1.0f);
    Line(static_cast<float>(cLow.x), 0.0f, static_cast<float>(cLow.x), H);
    glColor3f(0.0f, 0.0f, 0.0f);
    Line(static_cast<float>(cHigh.x), 0.0f, static_cast<float>(cHigh.x), H);
    glPopAttrib();
}

void C3dDisplaySystem::DrawFourWaySplitter(const ZizIVec2& cHigh, const ZizIVec2& cLow)
{
    const float W = static_cast<float>(m_uiWidth), H = static_cast<float>(m_uiHeight);
    const float hx = static_cast<float>(cHigh.x), hy = static_cast<float>(cHigh.y);
    const float lx = static_cast<float>(cLow.x), ly = static_cast<float>(cLow.y);
    BeginSplitter();
    glColor4fv(&m_vecInterfaceColor.x);
    Quad(0.0f, ly, W, hy);
    Quad(lx, 0.0f, hx, H);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_LINE_STRIP);
    glVertex2f(0.0f, hy);
    glVertex2f(lx, hy);
    glVertex2f(lx, H);
    glEnd();
    Line(hx, hy, W, hy);
    Line(lx, ly, lx, 0.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_STRIP);
    glVertex2f(hx, 0.0f);
    glVertex2f(hx, ly);
    glVertex2f(W, ly);
    glEnd();
    Line(0.0f, ly, lx, ly);
    Line(hx, hy, hx, H);
    glPopAttrib();
}
