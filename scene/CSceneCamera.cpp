// The scene camera's properties, sizes, frustum and actions.
#include "scene/CSceneCamera.h"

#include "assets/mesh/CFbxWrapper.h"
#include "model/tree/CTreeModel.h"
#include "scene/SceneClassId.h"
#include "view/CSceneCameraProjection.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace
{

constexpr int c_anExportSizes[4] = {1024, 2048, 4096, 8192};
constexpr int c_anRenderSizes[5][2] = {{640, 480}, {1280, 720}, {1920, 1080}, {3840, 2160}, {7680, 4320}};

ZizProperty* Real(CSceneCamera* pCamera, const char* szName, double dDefault, float fMin, float fMax = FLT_MAX)
{
    ZizProperty* pProperty = pCamera->CreateProperty(szName, ZIZ_REAL, true);
    pProperty->SetClamp(fMin, fMax);
    pProperty->SetAsDouble(dDefault);
    return pProperty;
}

ZizProperty* Integer(CSceneCamera* pCamera, const char* szName, int nDefault, int nMin)
{
    ZizProperty* pProperty = pCamera->CreateProperty(szName, ZIZ_INT, true);
    pProperty->SetClamp(nMin, INT_MAX);
    pProperty->SetAsInt(nDefault);
    return pProperty;
}

ZizProperty* Enumeration(CSceneCamera* pCamera, const char* szName, const std::vector<std::string>& vItems,
                         int nDefault)
{
    ZizProperty* pProperty = pCamera->CreateProperty(szName, ZIZ_INT, true);
    pProperty->SetEnumerationNames(vItems, {});
    pProperty->SetAsInt(nDefault);
    return pProperty;
}

} // namespace

CSceneCamera::CSceneCamera(CTreeModel* model) : m_pModel(model)
{
    SetName("Capture Object");
    CreateProperties();
    AddTransformProperties(true, true, false);
    SetExtents(ZizBox3(ZizVec3(1.0f, 1.0f, 1.0f), ZizVec3(-1.0f, -1.0f, -1.0f)));
    m_cOrthoInsetDescription.m_bOrthographic = true;
}

CSceneCamera::~CSceneCamera() = default;

unsigned CSceneCamera::CurrentTimelineFrame() const
{
    return m_pModel ? static_cast<unsigned>(m_pModel->m_sTimelineData.m_uiCurrentFrame) : 0u;
}

void CSceneCamera::CreateProperties()
{
    m_pType = Enumeration(this, "Settings:Type", {"Perspective", "Orthographic", "FBX camera"}, 0);
    m_pOrthoWidth = Real(this, "Settings:Width", 5.0, 0.0f);
    m_pOrthoHeight = Real(this, "Settings:Height", 5.0, 0.0f);
    m_pOrthoDepth = Real(this, "Settings:Depth", 2.0, 0.0f);
    m_pFov = Real(this, "Settings:FOV", 45.0, 0.1f);
    m_pNear = Real(this, "Settings:Near", 0.01, 0.0f);
    m_pFar = Real(this, "Settings:Far", 100.0, 0.0f);
    m_pIconScale = Real(this, "Visualization:Icon scale", 1.0, 0.0f);
    m_pOverlayShow = Enumeration(this, "Overlay:Show", {"When selected", "Always", "Never"}, 0);
    m_pOverlayShow->SetDisplayName("Visualization:Overlay:Style");
    m_pOverlaySize = Real(this, "Overlay:Size", 0.2, 0.0f, 1.0f);
    m_pOverlaySize->SetDisplayName("Visualization:Overlay:Size");
    m_pExportResolution = Enumeration(this, "Export:Resolution", {"1024", "2048", "4096", "8192", "Custom"}, 0);
    m_pExportCustomResolution = Integer(this, "Export:Custom resolution", 512, 1);
    m_pExportMaterial = CreateProperty("Export:Export material...", ZIZ_BOOL, true);
    m_pRenderResolution = Enumeration(
        this, "Render:Resolution",
        {"480p (640x480)", "720p (1280x720)", "1080p (1920x1080)", "4K (3840x2160)", "8K (7680x4320)", "Custom"}, 2);
    m_pRenderWidth = Integer(this, "Render:Width", 0, 1);
    m_pRenderHeight = Integer(this, "Render:Height", 0, 1);
    m_pRenderPhoto = CreateProperty("Render:Render photo...", ZIZ_BOOL, true);
    m_pExportImage = CreateProperty("Render:Export image...", ZIZ_BOOL, true);
    m_pFbxFilename = CreateProperty("Settings:FBX filename", ZIZ_FILENAME, true);
    m_pFbxCameras = Enumeration(this, "Settings:Cameras", {"None"}, 0);
    m_pFbxScale = CreateProperty("Settings:FBX scale", ZIZ_REAL, true);
    m_pFbxScale->SetAsDouble(1.0);
}

ZIZ_GUID CSceneCamera::GetClassID() const
{
    return SceneClassId(0x47FED7147C15EC51ull, 0x65897381C3C41096ull);
}

bool CSceneCamera::Load(ZizXMLInterface*)
{
    ComputeFrustum();
    return true;
}

void CSceneCamera::Calculate()
{
    bool bRedrawPanes = false;
    if (m_pType->HasChanged())
    {
        m_eCameraType = static_cast<EType>(m_pType->GetAsInt());
        ComputeFrustum();
        bRedrawPanes = true;
    }
    m_fOrthoWidth = float(m_pOrthoWidth->GetAsDouble());
    m_fOrthoHeight = float(m_pOrthoHeight->GetAsDouble());
    m_fOrthoDepth = float(m_pOrthoDepth->GetAsDouble());
    if (m_pExportResolution->HasChanged() || m_pRenderResolution->HasChanged())
        bRedrawPanes = true;
    if (m_pFov->HasChanged() || m_pNear->HasChanged() || m_pFar->HasChanged())
        ComputeFrustum();
    if (m_pFbxFilename->HasChanged() && m_eCameraType == TYPE_FBX)
        LoadFbxFile();
    if (m_pFbxCameras->HasChanged() && m_pFbxWrapper && m_pFbxWrapper->GetSceneContext() &&
        m_pFbxWrapper->GetSceneContext()->IsLoaded())
        ChangeFbxCamera();
    ZizDisplayObject::Calculate();
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (!pHost)
        return;
    if (bRedrawPanes)
        pHost->RedrawPropertyBars(true, false);
    pHost->RedrawActiveDisplaySystem();
}

float CSceneCamera::GetAspectRatio() const
{
    switch (m_eCameraType)
    {
    case TYPE_ORTHOGRAPHIC:
    {
        const float fHeight = float(m_pOrthoHeight->GetAsDouble());
        return fHeight <= 0.0f ? 1.0f : float(m_pOrthoWidth->GetAsDouble()) / fHeight;
    }
    case TYPE_PERSPECTIVE:
    {
        int nWidth = 0, nHeight = 0;
        GetExportDimensions(nWidth, nHeight);
        return nHeight < 1 ? 1.0f : float(nWidth) / float(nHeight);
    }
    default:
        return GetCurrentFrameFbx().m_fAspectRatio;
    }
}

int CSceneCamera::GetLargestExportDimension() const
{
    const int nItem = std::clamp(m_pExportResolution->GetAsInt(), 0, 4);
    if (nItem < 4)
        return c_anExportSizes[nItem];
    return m_pExportCustomResolution->GetAsInt();
}

void CSceneCamera::GetExportDimensions(int& nWidth, int& nHeight) const
{
    const int nLargest = GetLargestExportDimension();
    if (m_eCameraType != TYPE_ORTHOGRAPHIC)
    {
        const int nItem = m_pRenderResolution->GetAsInt();
        if (nItem >= 0 && nItem < 5)
        {
            nWidth = c_anRenderSizes[nItem][0];
            nHeight = c_anRenderSizes[nItem][1];
        }
        else
        {
            nWidth = m_pRenderWidth->GetAsInt();
            nHeight = m_pRenderHeight->GetAsInt();
        }
        return;
    }
    const float fAspect = GetAspectRatio();
    if (fAspect == 1.0f)
        nWidth = nHeight = nLargest;
    else if (fAspect > 1.0f)
        nWidth = nLargest, nHeight = static_cast<int>(float(nLargest) / fAspect);
    else
        nWidth = static_cast<int>(fAspect * float(nLargest)), nHeight = nLargest;
}

void CSceneCamera::ComputeFrustum()
{
    // Orthographic cameras have no frustum; an FBX camera's comes from its current frame's record.
    if (m_eCameraType == TYPE_ORTHOGRAPHIC)
        return;
    float fAspect = GetAspectRatio();
    float fNear = float(m_pNear->GetAsDouble());
    float fFar = float(m_pFar->GetAsDouble());
    float fFov = float(m_pFov->GetAsDouble());
    if (m_eCameraType == TYPE_FBX)
    {
        const SFbxCameraFrame sFrame = GetCurrentFrameFbx();
        if (sFrame.m_bOrthographic)
            return;
        fAspect = sFrame.m_fAspectRatio, fNear = sFrame.m_fNearClip, fFar = sFrame.m_fFarClip;
        fFov = sFrame.m_fFieldOfView;
    }
    const float t = std::tan(fFov * 0.5f * float(M_PI) / 180.0f);
    m_boxNearRect =
        ZizBox3(ZizVec3(-fAspect * fNear * t, fNear, -fNear * t), ZizVec3(fAspect * fNear * t, fNear, fNear * t));
    m_boxFarRect = ZizBox3(ZizVec3(-fAspect * fFar * t, fFar, -fFar * t), ZizVec3(fAspect * fFar * t, fFar, fFar * t));
}

bool CSceneCamera::IsPropertyButton(ZizProperty* p) const
{
    return p == m_pExportMaterial || p == m_pRenderPhoto || p == m_pExportImage || ZizTransform::IsPropertyButton(p);
}

void CSceneCamera::ButtonPressed(ZizProperty* p)
{
    if (p == m_pExportMaterial)
        ExportMaterial();
    else if (p == m_pExportImage)
        ExportImage();
    else if (p == m_pRenderPhoto)
        RenderPhoto();
    else
        ZizTransform::ButtonPressed(p);
}

bool CSceneCamera::IsPropertyVisible(ZizProperty* p) const
{
    const bool bPerspective = m_eCameraType == TYPE_PERSPECTIVE;
    const bool bOrthographic = m_eCameraType == TYPE_ORTHOGRAPHIC;
    const bool bFbx = m_eCameraType == TYPE_FBX;
    const bool bExportSet = bOrthographic || (bFbx && m_bFbxOrthographic);
    const bool bRenderSet = bPerspective || (bFbx && !m_bFbxOrthographic);
    const bool bCustomRender = bRenderSet && m_pRenderResolution->GetAsInt() == 5;
    if (p == m_pOrthoWidth || p == m_pOrthoHeight || p == m_pOrthoDepth)
        return bOrthographic;
    if (p == m_pFov || p == m_pNear || p == m_pFar)
        return bPerspective;
    if (p == m_pExportResolution || p == m_pExportMaterial)
        return bExportSet;
    if (p == m_pExportCustomResolution)
        return bOrthographic && m_pExportResolution->GetAsInt() == 4;
    if (p == m_pRenderResolution || p == m_pRenderPhoto || p == m_pExportImage)
        return bRenderSet;
    if (p == m_pRenderWidth || p == m_pRenderHeight)
        return bCustomRender;
    if (p == m_pFbxFilename || p == m_pFbxCameras || p == m_pFbxScale)
        return bFbx;
    return true;
}

void CSceneCamera::ObjectTransformed(bool)
{
    for (ZizDisplayObject* pChild : GetChildren())
        pChild->ObjectTransformed(true);
}

template <class F> void CSceneCamera::RunThroughCamera(F fnTool)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    ZizDisplaySystem* pDisplay = pHost ? pHost->GetActiveDisplaySystem() : nullptr;
    if (!pDisplay)
        return;
    pDisplay->SetSceneCameraForExporting(this);
    fnTool(pHost);
    pDisplay->RestoreViewAfterExporting();
    Select(true);
    pHost->SelectionChanged(false);
}

void CSceneCamera::RenderPhoto()
{
    RunThroughCamera([this](ZizSysApp* pHost) { pHost->RenderPhotoFromSceneCamera(this); });
}

void CSceneCamera::ExportImage()
{
    RunThroughCamera([this](ZizSysApp* pHost) { pHost->ExportImageFromSceneCamera(this); });
}

void CSceneCamera::ExportMaterial()
{
    RunThroughCamera([this](ZizSysApp* pHost) { pHost->ExportMaterialFromSceneCamera(this); });
}
