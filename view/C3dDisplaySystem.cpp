// The display system's viewports, layouts and splitters.
#include "view/C3dDisplaySystem.h"

#include "assets/CAssets.h"
#include "view/CCamera.h"
#include "view/COrthoProjection.h"
#include "view/CPerspective.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystemDef.h"
#include "ziz/display/ZizGrid.h"
#include "render/CShaderConstants.h"
#include "ziz/gl/ZizOpenGL.h"

#include <QCursor>
#include <QOpenGLContext>
#include <QWidget>

#include <algorithm>

namespace
{

// Display systems alive; the shared pick buffer goes with the last one.
int g_nDisplaySystems = 0;

} // namespace

C3dDisplaySystem::C3dDisplaySystem()
{
    ++g_nDisplaySystems;
    for (int i = 0; i < 4; ++i)
    {
        ZizGrid* pGrid = m_apGrids[i] = new ZizGrid;
        pGrid->SetCurrentView(ZizBox2(ZizVec2(-10.0f, -10.0f), ZizVec2(10.0f, 10.0f)));
        pGrid->SetSpacing(10);
        pGrid->SetTransSnap(false, 1.0f);
        pGrid->SetRotSnap(false, 5.0f);
        pGrid->SetScaleSnap(false, 0.1f);
        pGrid->EnableRendering(false);
        pGrid->SetMapDimensions(100, 100);
        pGrid->CalcAspectRatio();
        ZizCameraDescription* pDescription = m_apCameraDescriptions[i] = new ZizCameraDescription;
        pDescription->m_fIconScale = 1.0f;
        pDescription->m_e3dIconStyle = ZizCameraDescription::ICON_STYLE_ALL;
        pDescription->m_nNumViews = 1;
        pDescription->m_nViewIndex = 0;
    }
    m_apProjections[0] = new CXYPlane(m_apGrids[0], m_apCameraDescriptions[0]);
    m_apProjections[1] = new CXZPlane(m_apGrids[1], m_apCameraDescriptions[1]);
    m_apProjections[2] = new CPerspective(m_apGrids[2], m_apCameraDescriptions[2]);
    m_apProjections[3] = new CYZPlane(m_apGrids[3], m_apCameraDescriptions[3]);
    ZoomAll(true);
}

C3dDisplaySystem::~C3dDisplaySystem()
{
    for (int i = 0; i < 4; ++i)
    {
        delete m_apProjections[i];
        delete m_apGrids[i];
        delete m_apCameraDescriptions[i];
    }
    m_bForcePickRebuild = true;
    if (m_pPickObject == this)
        m_pPickObject = nullptr;
    // The buffer's names belong to an OpenGL context, which must be current to free them.
    if (--g_nDisplaySystems == 0 && m_pPickBuffer != nullptr)
    {
        ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
        if (QOpenGLContext::currentContext() != nullptr)
            ReleasePickBuffer();
    }
}

void C3dDisplaySystem::InitOpenGL()
{
    m_bSeparateSpecular = glewIsSupported("GL_EXT_separate_specular_color");
    m_cLabelText.SetAlignment(TEXT_ALIGN_BOTTOM_CENTER);
    m_cLabelText.SetSize(8.0f);
    const std::string strData = ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/";
    m_cManTexture.LoadFromFile(strData + "man.tga", false);
    m_cSquirrelTexture.LoadFromFile(strData + "squirrel.tga", false);
    m_uiSolidTexture = CAssets::LoadSolidRGBATexture(0x00ffffffu);
}

void C3dDisplaySystem::WindowResized(unsigned int uiWidth, unsigned int uiHeight)
{
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_dAspectRatio = uiHeight == 0 ? 1.0 : static_cast<double>(uiWidth) / uiHeight;
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

void C3dDisplaySystem::WindowDestroyed()
{
    if (m_uiCommonStateList != 0)
        glDeleteLists(m_uiCommonStateList, 1);
    m_uiCommonStateList = 0;
}

void C3dDisplaySystem::SetFocus(bool bFocus)
{
    for (ZizCameraDescription* pDescription : m_apCameraDescriptions)
        pDescription->m_bHasFocus = bFocus;
}

bool C3dDisplaySystem::Advance()
{
    if (m_cManipulator.m_bAnalog)
    {
        m_cManipulator.Advance();
        return true;
    }
    bool bRedraw = false;
    for (CProjection* pProjection : m_apProjections)
        bRedraw = pProjection->Advance() || bRedraw;
    return bRedraw;
}

void C3dDisplaySystem::SetLayout(ELayout eLayout)
{
    const ELayout ePrevious = m_eLayout;
    m_eLayout = eLayout;
    m_ePreviousLayout = ePrevious;
    if (eLayout == ePrevious)
    {
        if (eLayout != LO_ONE)
        {
            m_ePreviousLayout = LO_ONE;
            m_nCurrentViewport = 2;
        }
        else
        {
            m_ePreviousLayout = LO_FOUR;
            m_nSingleViewport = m_nCurrentViewport;
        }
    }
    else if (eLayout != LO_ONE)
        m_nCurrentViewport = 2;
    else
        m_nSingleViewport = m_nCurrentViewport;
    m_bViewChanged = true;
}

float C3dDisplaySystem::GetSplitterHeight() const
{
    const float fHeight = static_cast<float>(m_uiHeight);
    return m_eLayout == LO_FOUR || m_eLayout == LO_TWO_HORIZONTAL ? fHeight * m_fSplitY : fHeight * 0.5f;
}

void C3dDisplaySystem::ComputeSplitterDimensions(ZizIVec2& cSplit, ZizIVec2& cHigh, ZizIVec2& cLow) const
{
    cSplit = {static_cast<int>(m_uiWidth * m_fSplitX), static_cast<int>(m_uiHeight * m_fSplitY)};
    cHigh = {cSplit.x + m_nSplitterHalfWidth, cSplit.y + m_nSplitterHalfWidth};
    cLow = {cSplit.x - m_nSplitterHalfWidth, cSplit.y - m_nSplitterHalfWidth};
}

C3dDisplaySystem::SRect C3dDisplaySystem::ViewRectangle(int nViewport) const
{
    ZizIVec2 cSplit, cHigh, cLow;
    ComputeSplitterDimensions(cSplit, cHigh, cLow);
    const int W = static_cast<int>(m_uiWidth), H = static_cast<int>(m_uiHeight), s = m_nSplitterHalfWidth;
    const SRect cLeft{0, 0, cSplit.x - s - 1, H}, cRight{cSplit.x + s + 1, 0, W - (cSplit.x + s + 1), H};
    const SRect cBottom{0, 0, W, cSplit.y - s - 1}, cTop{0, cSplit.y + s + 1, W, H - (cSplit.y + s + 1)};
    switch (m_eLayout)
    {
    case LO_ONE:
        return nViewport == m_nCurrentViewport ? SRect{0, 0, W, H} : SRect{};
    case LO_TWO_HORIZONTAL:
        return nViewport == 2 ? cTop : nViewport == 3 ? cBottom : SRect{};
    case LO_TWO_VERTICAL:
        return nViewport == 2 ? cRight : nViewport == 0 ? cLeft : SRect{};
    case LO_FOUR:
    {
        const bool bRight = nViewport == 2 || nViewport == 3;
        const bool bTop = nViewport == 0 || nViewport == 2;
        const SRect& cColumn = bRight ? cRight : cLeft;
        const SRect& cRow = bTop ? cTop : cBottom;
        return SRect{cColumn.x, cRow.y, cColumn.w, cRow.h};
    }
    }
    return SRect{};
}

bool C3dDisplaySystem::CheckForSplitterHit(const ZizMouseState& cState, bool bTestOnly)
{
    if (m_eLayout == LO_ONE)
        return false;
    ZizIVec2 cSplit, cHigh, cLow;
    ComputeSplitterDimensions(cSplit, cHigh, cLow);
    const int x = cState.GetX(), y = cState.GetY(), s = m_nSplitterHalfWidth;
    const bool bInX = cSplit.x - s <= x && x <= cSplit.x + s;
    const bool bInY = cSplit.y - s < y && y <= cSplit.y + s;
    int eDrag = 3;
    Qt::CursorShape eCursor = Qt::ArrowCursor;
    if (m_eLayout == LO_TWO_HORIZONTAL && bInY)
        eDrag = 1, eCursor = Qt::SplitVCursor;
    else if (m_eLayout == LO_TWO_VERTICAL && bInX)
        eDrag = 2, eCursor = Qt::SplitHCursor;
    else if (m_eLayout == LO_FOUR && bInX && bInY)
        eDrag = 0, eCursor = Qt::SizeAllCursor;
    else if (m_eLayout == LO_FOUR && bInX)
        eDrag = 2, eCursor = Qt::SplitHCursor;
    else if (m_eLayout == LO_FOUR && bInY)
        eDrag = 1, eCursor = Qt::SplitVCursor;
    if (!bTestOnly)
        m_eSplitterDrag = eDrag;
    const bool bHit = eDrag != 3;
    if (bHit && m_pWindow != nullptr && m_pWindow->GetWidget() != nullptr)
        m_pWindow->GetWidget()->setCursor(eCursor);
    return bHit;
}

void C3dDisplaySystem::AdjustSplitter(const ZizVec2& vecDelta)
{
    if (m_eSplitterDrag == 0 || m_eSplitterDrag == 2)
        m_fSplitX += vecDelta.x / static_cast<float>(m_uiWidth);
    if (m_eSplitterDrag == 0 || m_eSplitterDrag == 1)
        m_fSplitY += vecDelta.y / static_cast<float>(m_uiHeight);
    m_fSplitX = std::clamp(m_fSplitX, 0.1f, 0.9f);
    m_fSplitY = std::clamp(m_fSplitY, 0.1f, 0.9f);
    m_bSplitterMoved = true;
}

bool C3dDisplaySystem::ClickedOnViewportLabel(const ZizMouseState* pState) const
{
    const ZizMouseState& cState = pState != nullptr ? *pState : m_cMouseState;
    const int* an = GetCurrentCameraDescription()->m_anLabelViewport;
    const int x = cState.GetX(), y = cState.GetY(), nTop = an[1] + an[3];
    return x >= an[0] && x <= an[0] + GetCurrentProjection()->GetLabelWidth() && y >= nTop - 14 && y <= nTop;
}

void C3dDisplaySystem::SetViewport(int nX, int nY, int nWidth, int nHeight, bool)
{
    CProjection::SetAspectRatioAjustment(0, 0);
    if (ZizDisplaySystemDef::m_uiCurrentWindowWidth != 0 && ZizDisplaySystemDef::m_uiCurrentWindowHeight != 0)
    {
        glViewport(nX + ZizDisplaySystemDef::m_nCurrentViewportX, nY + ZizDisplaySystemDef::m_nCurrentViewportY,
                   nWidth, nHeight);
        glScissor(nX + ZizDisplaySystemDef::m_nCurrentViewportX, nY + ZizDisplaySystemDef::m_nCurrentViewportY,
                  nWidth, nHeight);
    }
    glEnable(GL_SCISSOR_TEST);
}

void C3dDisplaySystem::FullScreenOrtho()
{
    glDisable(GL_DEPTH_TEST);
    SetViewport(0, 0, static_cast<int>(m_uiWidth), static_cast<int>(m_uiHeight), false);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, m_uiWidth, 0.0, m_uiHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void C3dDisplaySystem::DrawSolidRectangle()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, 1.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(1.0f, 0.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void C3dDisplaySystem::SetBackgroundColor(const ZizVec4& vecColor)
{
    m_vecBackgroundColor = vecColor;
    g_cShaderConstants.m_vecBackgroundColor = vecColor;
}

void C3dDisplaySystem::PrintWindowError(const char* szText) const
{
    if (m_pWindow != nullptr)
        m_pWindow->PrintError("%s", szText);
    else
        ZizSysApp::m_pZizSysApp->PrintToConsole(std::string("<error>") + szText);
}
