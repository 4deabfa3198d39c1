#pragma once

#include "model/document/CTreeDocument.h"

#include <vector>

// A document standing in for the tree window: the views' operations do nothing, the thumbnail is
// whatever bytes the test sets, and objects handed to the views are counted.
class TestTreeDocument : public CTreeDocument
{
public:
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "TreeWindow"; }
    int GetTransparencyStyle() const override { return 0; }
    bool IsHandDrawKeyPressed() override { return false; }
    void ShadowQualityChanged(int) override {}
    void UpdateBackground(const std::string&) override {}
    void ForceAmbientBackgroundRendering() override {}
    void RenderThumbnail(std::vector<char>& vBytes) override { vBytes = m_vThumbnail; }
    bool ShouldIsolateDraw() override { return false; }
    float IsolateOpacity() override { return 0.0f; }
    void AddObject(const ZizDisplayObject*) override { ++m_nAddedObjects; }
    void AddForce(EForceObjectType) override {}
    void SetSceneCameraForExporting(CSceneCamera*) override {}
    void RestoreViewAfterExporting() override {}
    void DrawSceneForOverlay(CSceneCamera*, CSceneCameraProjection*) override {}
    void SetIsTakingScreenshot(bool) override {}
    int GetFreeHandMode() override { return 6; }
    void AskForPickedNode(CVerdeluneBaseObject*, EPickMode) override {}
    CNodeManipulator* GetNodeManipulator() override { return nullptr; }
    void UpdateNodeManipulatorDialogs() override {}
    ZizVec3 GetPickPoint() override { return {}; }
    void HelperChanged() override {}
    void UpdateAnchorsNextDraw() override {}
    void HandleAnchorForNode(CNode*, bool) override {}
    void RemoveAnchorForNode(CNode*) override {}

    std::vector<char> m_vThumbnail;
    int m_nAddedObjects = 0;
};

// Fills the document's model with a branch generator under the root generator, linked, one
// generated node of it and a direction force; false when a node kind is missing.
bool BuildSmallModel(TestTreeDocument& cDocument);
