#include "view/CProjection.h"

#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/gl/ZizOpenGL.h"

#include <cmath>
#include <cstdlib>

int CProjection::m_nAspectRatioAdjustX = 0;
int CProjection::m_nAspectRatioAdjustY = 0;

CProjection::CProjection(ZizGrid* pGrid, ZizCameraDescription* pDescription)
    : m_pGrid(pGrid), m_pCameraDescription(pDescription)
{
}

void CProjection::SetAspectRatioAjustment(int nX, int nY)
{
    m_nAspectRatioAdjustX = nX;
    m_nAspectRatioAdjustY = nY;
}

void CProjection::SetCaptureCameraData(bool bOn, float fLeftX, float fLeftY, float fMiddleX, float fMiddleY)
{
    m_bCaptureCamera = bOn;
    m_afCaptureRates[0] = fLeftX;
    m_afCaptureRates[1] = fLeftY;
    m_afCaptureRates[2] = fMiddleX;
    m_afCaptureRates[3] = fMiddleY;
}

bool CProjection::AdvanceCapture()
{
    if (!m_bCaptureCamera)
    {
        m_fLastAdvanceTime = -1.0f;
        return false;
    }
    const float fNow = static_cast<float>(ZizSysApp::m_pZizSysApp->GetTime());
    if (m_fLastAdvanceTime >= 0.0f)
    {
        const float fStep = (fNow - m_fLastAdvanceTime) * 10.0f;
        StepSequence(m_afCaptureRates[0] * fStep, m_afCaptureRates[1] * fStep, m_afCaptureRates[2] * fStep,
                     m_afCaptureRates[3] * fStep);
    }
    m_fLastAdvanceTime = fNow;
    return true;
}

bool CProjection::Advance()
{
    return AdvanceCapture();
}

void CProjection::BaseLeftMouseDown(int nX, int nY, bool bNavigate)
{
    m_bSelectionBoxReady = false;
    m_bMovedEnough = false;
    m_bNavigate = bNavigate;
    m_pGrid->SetMouseCoordinates(nX, nY);
    m_bLeftButtonDown = true;
    m_nMouseX = m_nPressX = nX;
    m_nMouseY = m_nPressY = nY;
}

void CProjection::BaseMiddleMouseDown(int nX, int nY, bool bNavigate)
{
    m_bSelectionBoxReady = false;
    m_bNavigate = bNavigate;
    m_pGrid->SetMouseCoordinates(nX, nY);
    m_bMiddleButtonDown = true;
    m_nMouseX = m_nPressX = nX;
    m_nMouseY = m_nPressY = nY;
}

bool CProjection::LeftMouseDown(int nX, int nY, const ZizMouseState&, bool bNavigate, bool)
{
    BaseLeftMouseDown(nX, nY, bNavigate);
    return false;
}

bool CProjection::MiddleMouseDown(int nX, int nY, const ZizMouseState&, bool bNavigate)
{
    BaseMiddleMouseDown(nX, nY, bNavigate);
    return false;
}

bool CProjection::LeftMouseUp(int, int, const ZizMouseState&, bool bNavigate)
{
    m_bNavigate = bNavigate;
    m_bLeftButtonDown = false;
    return m_bMiddleButtonDown;
}

bool CProjection::MiddleMouseUp(int, int, const ZizMouseState&, bool bNavigate)
{
    m_bSelectionBoxReady = false;
    m_bNavigate = bNavigate;
    m_bMiddleButtonDown = false;
    return m_bLeftButtonDown;
}

bool CProjection::MouseMotion(int nX, int nY, int, int, const ZizMouseState&, bool bNavigate, bool&)
{
    m_nMouseX = nX;
    m_nMouseY = nY;
    m_bNavigate = bNavigate;
    m_bMovedEnough = m_bMovedEnough || MovedEnough();
    return false;
}

bool CProjection::MovedEnough() const
{
    return std::abs(m_nPressX - m_nMouseX) > 3 || std::abs(m_nPressY - m_nMouseY) > 3;
}

void CProjection::SetProjectionDimensions(unsigned int uiWidth, unsigned int uiHeight)
{
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_fAspectRatio = static_cast<float>(uiWidth) / static_cast<float>(uiHeight);
}

void CProjection::UpdateMousePosition(int nX, int nY)
{
    m_nMouseX = nX;
    m_nMouseY = nY;
}

void CProjection::CollectProjectionInfo(bool)
{
    ZizCameraDescription* d = m_pCameraDescription;
    d->m_bSceneCameraView = false;
    d->m_pSceneCamera = nullptr;
    glGetDoublev(GL_MODELVIEW_MATRIX, d->m_adModelview);
    glGetFloatv(GL_MODELVIEW_MATRIX, d->m_matModelview.Data());
    d->m_matInvModelview = d->m_matModelview;
    d->m_matInvModelview.Invert();
    glGetFloatv(GL_PROJECTION_MATRIX, d->m_matProjection.Data());
    glGetDoublev(GL_PROJECTION_MATRIX, d->m_adProjection);
    for (int i = 0; i < 16; ++i)
        d->m_adPickProjection[i] = d->m_adProjection[i];
    if (!d->m_bViewportOverride)
        glGetIntegerv(GL_VIEWPORT, d->m_anViewport);
    d->m_nProjectionWidth = static_cast<int>(m_uiWidth);
    d->m_nProjectionHeight = static_cast<int>(m_uiHeight);
    const ZizMatrix4& m = d->m_matInvModelview;
    d->m_vecCameraPos = m.GetTranslation();
    d->m_vecRight = m.GetAxis(0);
    d->m_vecUp = m.GetAxis(1);
    d->m_vecLookDir = -m.GetAxis(2);
    const ZizVec3 a = d->m_vecCameraPos + d->m_vecLookDir * (d->m_fFarClip * 0.1f);
    const ZizVec3 b = a + d->m_vecRight;
    double adA[3], adB[3];
    gluProject(a.x, a.y, a.z, d->m_adModelview, d->m_adProjection, d->m_anViewport, &adA[0], &adA[1], &adA[2]);
    gluProject(b.x, b.y, b.z, d->m_adModelview, d->m_adProjection, d->m_anViewport, &adB[0], &adB[1], &adB[2]);
    const double dDistance = std::hypot(adB[0] - adA[0], adB[1] - adA[1]);
    if (dDistance != 0.0)
        d->m_fPixelSize = static_cast<float>(1.0 / dDistance);
}
