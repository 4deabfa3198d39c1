#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/math/ZizBox3.h"

#include <string>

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
    ~CSceneCamera() override = default;

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "SceneCamera"; }
    bool Load(ZizXMLInterface* pXml) override;
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    void ObjectTransformed(bool bFromParent) override;
    bool CanDraw3D() const override { return true; }
    bool AddToFront() override { return false; }
    bool AllowHighPerformancePicking() override { return false; }

    float GetAspectRatio() const;
    void GetExportDimensions(int& nWidth, int& nHeight) const;
    int GetLargestExportDimension() const;
    void ComputeFrustum();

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
    // The camera of an FBX file that an FBX-type camera follows; none is open here.
    int m_nFbxCameraIndex = -1;
    std::string m_strFbxCameraName;
    int m_nFbxFirstFrame = 0;
    int m_nFbxLastFrame = 0;
    ZizBox3 m_boxFbxPath{ZizVec3(1.0f, 1.0f, 1.0f), ZizVec3(-1.0f, -1.0f, -1.0f)};
    bool m_bFbxOrthographic = false;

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
    // Points the active view at this camera, runs the tool, then gives the view back.
    template <class F> void RunThroughCamera(F fnTool);
};
