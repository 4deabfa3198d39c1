// A scene camera that follows a camera of an FBX file: opening the file, choosing its camera,
// sampling it once per frame of the file's animation, and looking through it.
#include "assets/mesh/CFbxWrapper.h"
#include "assets/mesh/FbxCameraSetup.h"
#include "scene/CSceneCamera.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

namespace
{

constexpr int c_nFbxWindowWidth = 720;
constexpr int c_nFbxWindowHeight = 486;

SceneContext* OpenContext(CFbxWrapper* pWrapper)
{
    SceneContext* p = pWrapper ? pWrapper->GetSceneContext() : nullptr;
    return p && p->m_eStatus != SceneContext::Unloaded ? p : nullptr;
}

ZizMatrix4 ToZiz(const FbxAMatrix& m)
{
    ZizMatrix4 r;
    for (int nRow = 0; nRow < 4; ++nRow)
        for (int nColumn = 0; nColumn < 4; ++nColumn)
            r[4 * nRow + nColumn] = float(m[nRow][nColumn]);
    return r;
}

// The record of one sampled view: the view, its inverse and the camera's axes from the inverse.
void FillFrame(const SFbxCameraView& v, SFbxCameraFrame& r)
{
    r.m_matModelview = ToZiz(LookAtMatrix(v));
    r.m_matTransform = r.m_matModelview;
    r.m_matTransform.Invert();
    r.m_vecRight = r.m_matTransform.GetAxis(0);
    r.m_vecUp = r.m_matTransform.GetAxis(1);
    r.m_vecLookDir = -r.m_matTransform.GetAxis(2);
    r.m_vecPosition = r.m_matTransform.GetAxis(3);
    r.m_matOrientation = ZizMatrix4();
    r.m_matOrientation.SetAxis(0, r.m_vecRight);
    r.m_matOrientation.SetAxis(1, r.m_vecUp);
    r.m_matOrientation.SetAxis(2, r.m_vecLookDir);
    r.m_matOrientation.Rotate(ZizVec3(0.0f, 1.0f, 0.0f), 180.0f);
    if (v.m_bOrthographic)
        r.m_fOrthoFrameWidth = float(v.m_dOrthoWidth), r.m_fOrthoFrameHeight = float(v.m_dOrthoHeight);
    else
        r.m_fFieldOfView = float(v.m_dFieldOfView);
    r.m_fAspectRatio = float(v.m_dAspectRatio);
    r.m_fNearClip = float(v.m_dNear);
    r.m_fFarClip = float(v.m_dFar);
}

void ClampedTime(SceneContext& c, FbxLongLong nFrame)
{
    FbxTime t;
    t.SetTime(0, 0, 0, static_cast<int>(nFrame), 0, FbxTime::eDefaultMode);
    c.m_tCurrentTime = std::clamp(t.Get(), c.m_tStart.Get(), std::max(c.m_tStart.Get(), c.m_tStop.Get()));
    c.m_eStatus = SceneContext::MustBeRefreshed;
}

} // namespace

void CSceneCamera::SetFbxFile(std::string strPath, int nCameraIndex, bool bKeepName)
{
    m_pFbxWrapper.reset();
    m_pFbxFilename->SetAsString(strPath);
    m_pType->SetAsInt(TYPE_FBX);
    if (strPath.empty() || nCameraIndex == -1)
        return;
    m_pFbxWrapper = std::make_unique<CFbxWrapper>(strPath, false);
    SceneContext* pContext = OpenContext(m_pFbxWrapper.get());
    if (!pContext)
    {
        ZizPrintToConsole("<error>Failed to load camera at index %d in file '%s'.\n", nCameraIndex, strPath.c_str());
        SetName("Error!");
        m_pFbxWrapper.reset();
        return;
    }
    pContext->LoadFile();
    if (nCameraIndex < 0 || nCameraIndex >= pContext->m_vCameras.GetCount())
        return;
    FbxNode* pCamera = pContext->m_vCameras[nCameraIndex];
    pContext->m_pScene->GetGlobalSettings().SetDefaultCamera(pCamera->GetName());
    pContext->m_eStatus = SceneContext::MustBeRefreshed;
    if (!bKeepName)
        SetName(pCamera->GetName());
    if (pContext->m_vAnimStackNames.GetCount() > 0)
        pContext->SetCurrentAnimStack(0);
}

void CSceneCamera::LoadFbxFile()
{
    m_pFbxWrapper.reset();
    const std::string strPath = m_pFbxFilename->GetAsString();
    if (!strPath.empty())
    {
        m_pFbxWrapper = std::make_unique<CFbxWrapper>(strPath, false);
        SceneContext* pContext = OpenContext(m_pFbxWrapper.get());
        if (!pContext)
        {
            ZizPrintToConsole("<error>Failed to load camera from file '%s'.\n", strPath.c_str());
            m_pFbxWrapper.reset();
        }
        else
        {
            pContext->LoadFile();
            std::vector<std::string> vNames;
            for (int n = 0; n < pContext->m_vCameras.GetCount(); ++n)
                vNames.emplace_back(pContext->m_vCameras[n]->GetName());
            if (vNames.empty())
                vNames.emplace_back("None");
            m_pFbxCameras->SetEnumerationNames(vNames, {});
            ChangeFbxCamera();
        }
    }
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
}

void CSceneCamera::ChangeFbxCamera()
{
    SceneContext* pContext = OpenContext(m_pFbxWrapper.get());
    if (!pContext)
        return;
    m_nFbxCameraIndex = m_pFbxCameras->GetAsInt();
    pContext->LoadFile();
    m_boxFbxPath.Reset();
    if (m_nFbxCameraIndex < 0 || m_nFbxCameraIndex >= pContext->m_vCameras.GetCount())
    {
        m_nFbxCameraIndex = -1;
        m_strFbxCameraName.clear();
        ComputeFrustum();
        return;
    }
    FbxScene* pScene = pContext->m_pScene;
    m_strFbxCameraName = pContext->m_vCameras[m_nFbxCameraIndex]->GetName();
    if (!m_strFbxCameraName.empty())
    {
        pScene->GetGlobalSettings().SetDefaultCamera(m_strFbxCameraName.c_str());
        pContext->m_eStatus = SceneContext::MustBeRefreshed;
    }
    FbxCamera* pCamera = GetCurrentCamera(pScene);
    if (pContext->m_vAnimStackNames.GetCount() > 0)
        pContext->SetCurrentAnimStack(0);
    m_nFbxFirstFrame = static_cast<int>(pContext->m_tStart.GetFrameCount());
    m_nFbxLastFrame = static_cast<int>(pContext->m_tStop.GetFrameCount());
    if (m_nFbxLastFrame <= m_nFbxFirstFrame)
        m_nFbxLastFrame = m_nFbxFirstFrame;
    m_vFbxFrames.resize(static_cast<size_t>(m_nFbxLastFrame - m_nFbxFirstFrame + 1));
    for (size_t i = 0; i < m_vFbxFrames.size(); ++i)
    {
        // The view is worked out without OpenGL, so sampling needs no context.
        ClampedTime(*pContext, m_nFbxFirstFrame + static_cast<FbxLongLong>(i));
        SFbxCameraView sView;
        SFbxCameraFrame& rFrame = m_vFbxFrames[i];
        if (ComputeCameraView(pScene, pContext->m_tCurrentTime, pContext->m_pCurrentAnimLayer, pContext->m_vCameras,
                              c_nFbxWindowWidth, c_nFbxWindowHeight, 1.0f, sView))
            FillFrame(sView, rFrame);
        rFrame.m_bOrthographic = pCamera && pCamera->ProjectionType.Get() == 1;
        m_bFbxOrthographic = rFrame.m_bOrthographic;
        m_boxFbxPath.ExpandAround(rFrame.m_vecPosition);
    }
    ComputeFrustum();
}

SFbxCameraFrame CSceneCamera::GetCurrentFrameFbx() const
{
    if (m_vFbxFrames.empty())
        return SFbxCameraFrame();
    const unsigned uiFrame = CurrentTimelineFrame();
    if (uiFrame < static_cast<unsigned>(m_nFbxFirstFrame))
        return m_vFbxFrames.front();
    if (uiFrame > static_cast<unsigned>(m_nFbxLastFrame))
        return m_vFbxFrames.back();
    return m_vFbxFrames[uiFrame - static_cast<unsigned>(m_nFbxFirstFrame)];
}

void CSceneCamera::SetCameraFromFbx(float& fNear, float& fFar, float& fAspect)
{
    SceneContext* pContext = OpenContext(m_pFbxWrapper.get());
    if (!pContext || !pContext->IsLoaded())
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 1.0, 0.01, 10.0);
        return;
    }
    ClampedTime(*pContext, CurrentTimelineFrame());
    float fFieldOfView = 0.0f, fOrthoWidth = 0.0f, fOrthoHeight = 0.0f;
    SetCamera(pContext->m_pScene, pContext->m_tCurrentTime, pContext->m_pCurrentAnimLayer, pContext->m_vCameras,
              c_nFbxWindowWidth, c_nFbxWindowHeight, float(m_pFbxScale->GetAsDouble()), fFieldOfView, fAspect, fNear,
              fFar, fOrthoWidth, fOrthoHeight);
}
