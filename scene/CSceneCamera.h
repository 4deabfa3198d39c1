#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "scene/SFbxCameraFrame.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/math/ZizBox3.h"

#include <memory>
#include <string>
#include <vector>

class CFbxWrapper;
class CSceneCameraProjection;
class CTreeModel;

// A camera placed in a model's scene: views can look through it, and it is the camera of photos,
// image exports and material exports, whose size it sets. A perspective camera looks along its
// local +Y with +Z up; an orthographic one along -Z with +Y up, over the box x in [-w/2, w/2],
// y in [0, h], z in [-d/2, d/2].
class CSceneCamera : public ZizDisplayObject, public CVerdeluneBaseObject
{
public:
    enum EType : int
    {
        TYPE_PERSPECTIVE = 0,
        TYPE_ORTHOGRAPHIC = 1,
        TYPE_FBX = 2
    };

    explicit CSceneCamera(CTreeModel* model);
    ~CSceneCamera() override;

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "SceneCamera"; }
    bool Load(ZizXMLInterface* pXml) override;
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    void ObjectTransformed(bool bFromParent) override;
    bool CanDraw3D() const override { return true; }
    void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool bSecondPass) override;
    void DrawOverlay(const ZizCameraDescription* pCamera) override;
    bool AddToFront() override { return false; }
    bool AllowHighPerformancePicking() override { return false; }

    float GetAspectRatio() const;
    void GetExportDimensions(int& nWidth, int& nHeight) const;
    int GetLargestExportDimension() const;
    void ComputeFrustum();

    // Following a camera of an FBX file (CSceneCameraFbx.cpp).
    void SetFbxFile(std::string strPath, int nCameraIndex, bool bKeepName);
    void LoadFbxFile();
    void ChangeFbxCamera();
    SFbxCameraFrame GetCurrentFrameFbx() const;
    void SetCameraFromFbx(float& fNear, float& fFar, float& fAspect);
    CFbxWrapper* GetFbxWrapper() const { return m_pFbxWrapper.get(); }

    // The camera in the views: its icon, frustum or view box, and the inset of what it sees
    // (CSceneCameraDraw.cpp).
    void DrawPerspective(const ZizCameraDescription* pCamera);
    void DrawOrtho(const ZizCameraDescription* pCamera);
    void DrawFbx(const ZizCameraDescription* pCamera);
    void DrawPerspectiveCameraIcon(float fScale);
    void DrawOrthographicCameraIcon(float fScale, bool bNoOffset, float fHeight, float fDepth);
    bool LoadCameraModel(unsigned& uiDisplayList, const std::string& strFileName);
    void LoadPerspectiveModel();
    void LoadOrthographicModel();
    void DrawPerspectiveOverlay(const ZizCameraDescription* pCamera);
    void DrawOrthoOverlay(const ZizCameraDescription* pCamera);
    void DrawFbxOverlay(const ZizCameraDescription* pCamera);
    void OutlineOverlay(unsigned uiX, unsigned uiY, unsigned uiWindowWidth, unsigned uiWindowHeight, unsigned uiWidth,
                        unsigned uiHeight);
    // Width of the inset in a window of the given width, for an "Overlay:Size" fraction.
    static unsigned InsetWidth(unsigned uiWindowWidth, float fSize);

    // The three actions of the property buttons: each hands this camera's view to a tool.
    void RenderPhoto();
    void ExportImage();
    void ExportMaterial();

    CTreeModel* m_pModel;
    EType m_eCameraType = TYPE_PERSPECTIVE;
    ZizBox3 m_boxNearRect;
    ZizBox3 m_boxFarRect;
    float m_fOrthoWidth = 5.0f;
    float m_fOrthoHeight = 5.0f;
    float m_fOrthoDepth = 2.0f;
    // The FBX file an FBX-type camera follows, and the camera of it sampled once per frame.
    std::unique_ptr<CFbxWrapper> m_pFbxWrapper;
    std::vector<SFbxCameraFrame> m_vFbxFrames;
    int m_nFbxCameraIndex = -1;
    std::string m_strFbxCameraName;
    int m_nFbxFirstFrame = 0;
    int m_nFbxLastFrame = 0;
    ZizBox3 m_boxFbxPath{ZizVec3(1.0f, 1.0f, 1.0f), ZizVec3(-1.0f, -1.0f, -1.0f)};
    bool m_bFbxOrthographic = false;

    // The views of the two insets, made on their first draw and owned here, with their grids and
    // camera descriptions.
    ZizGrid m_cOrthoInsetGrid;
    ZizGrid m_cPerspectiveInsetGrid;
    ZizCameraDescription m_cOrthoInsetDescription;
    ZizCameraDescription m_cPerspectiveInsetDescription;
    std::unique_ptr<CSceneCameraProjection> m_pOrthoInsetProjection;
    std::unique_ptr<CSceneCameraProjection> m_pPerspectiveInsetProjection;
    static unsigned m_uiPerspectiveCameraDL;
    static unsigned m_uiOrthoCameraDL;
    static unsigned m_uiCameraMaterialDL;
    static unsigned m_uiSelectedCameraMaterialDL;

    ZizProperty* m_pType = nullptr;
    ZizProperty* m_pOrthoWidth = nullptr;
    ZizProperty* m_pOrthoHeight = nullptr;
    ZizProperty* m_pOrthoDepth = nullptr;
    ZizProperty* m_pFov = nullptr;
    ZizProperty* m_pNear = nullptr;
    ZizProperty* m_pFar = nullptr;
    ZizProperty* m_pIconScale = nullptr;
    ZizProperty* m_pOverlayShow = nullptr;
    ZizProperty* m_pOverlaySize = nullptr;
    ZizProperty* m_pExportResolution = nullptr;
    ZizProperty* m_pExportCustomResolution = nullptr;
    ZizProperty* m_pExportMaterial = nullptr;
    ZizProperty* m_pRenderResolution = nullptr;
    ZizProperty* m_pRenderWidth = nullptr;
    ZizProperty* m_pRenderHeight = nullptr;
    ZizProperty* m_pRenderPhoto = nullptr;
    ZizProperty* m_pExportImage = nullptr;
    ZizProperty* m_pFbxFilename = nullptr;
    ZizProperty* m_pFbxCameras = nullptr;
    ZizProperty* m_pFbxScale = nullptr;

private:
    void CreateProperties();
    unsigned CurrentTimelineFrame() const;
    // Draws the scene through the projection into the lower-left inset and frames it.
    void DrawInsetOverlay(std::unique_ptr<CSceneCameraProjection>& pProjection, ZizGrid& rGrid,
                          ZizCameraDescription& rDescription, bool bShowBackground, bool bBaseTick);
    // Loads an icon model the first time it is asked for; a failure is reported once.
    void LoadModelOnce(bool& bTried, unsigned& uiList, const char* szFile, const char* szKind);
    // Points the active view at this camera, runs the tool, then gives the view back.
    template <class F> void RunThroughCamera(F fnTool);
};
