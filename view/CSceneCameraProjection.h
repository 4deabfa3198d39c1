#pragma once

#include "view/CProjection.h"

class CTreeModel;

// A view through a scene camera of the model: perspective, orthographic or file-driven, framed at
// the camera's exact aspect inside the viewport with grey bars over the rest. It takes no
// navigation: the camera moves as an object.
class CSceneCameraProjection : public CProjection
{
public:
    CSceneCameraProjection(ZizGrid* pGrid, ZizCameraDescription* pDescription);

    void PrepareToRender(bool bPicking) override;
    std::string GetName() const override;
    EType GetType() const override { return SCENE_CAMERA; }
    bool IsSceneCamera() override { return true; }
    CSceneCamera* GetSceneCamera() override { return m_pSceneCamera; }
    void ZoomAll(const ZizVec3&, const ZizVec3&, float) override {}
    void ZoomRegion(ZizBox3&, const ZizVec3&, const ZizVec3&, float) override {}
    void ZoomPrevious() override {}
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;

    // Resolves a saved index through the model of the display system that owns the view, or
    // else the active one.
    void RetrieveCamera() const;
    // The rendered rectangle and the two bars for a camera of aspect fAspect in the viewport.
    void FitViewport(float fAspect);

    mutable CSceneCamera* m_pSceneCamera = nullptr;
    int m_aiViewport[4] = {0, 0, 0, 0};
    mutable int m_nSceneCameraIndex = -1;
    // The model whose scene cameras a saved index refers to; the display system sets it.
    CTreeModel* m_pOwnerModel = nullptr;

private:
    CTreeModel* IndexModel() const;
    void SetupOrthographic(float fAspect);
    // The file camera's lens and pose at the timeline frame, framed at the record's aspect.
    void SetupFbx(float fAspect);
};
