#pragma once

#include "ziz/display/ZizDisplaySystem.h"

// A view for tests of every layer: every required operation does nothing, and the node
// manipulator is whatever the test hands it (none by default).
class TestDisplaySystem : public ZizDisplaySystem
{
public:
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "TestView"; }
    bool IsHandDrawKeyPressed() override { return m_bHandDrawKey; }
    void ShadowQualityChanged(int) override {}
    void UpdateBackground(const std::string&) override {}
    void ForceAmbientBackgroundRendering() override {}
    void RenderThumbnail(std::vector<char>&) override {}
    bool ShouldIsolateDraw() override { return false; }
    float IsolateOpacity() override { return 0.0f; }
    void AddForce(EForceObjectType) override {}
    void SetSceneCameraForExporting(CSceneCamera*) override {}
    void RestoreViewAfterExporting() override {}
    void DrawSceneForOverlay(CSceneCamera*, CSceneCameraProjection*) override {}
    void SetIsTakingScreenshot(bool) override {}
    int GetFreeHandMode() override { return m_nFreeHandMode; }
    void AskForPickedNode(CVerdeluneBaseObject*, EPickMode) override {}
    CNodeManipulator* GetNodeManipulator() override { return m_pNodeManipulator; }
    void UpdateNodeManipulatorDialogs() override { ++m_nManipulatorDialogUpdates; }
    ZizVec3 GetPickPoint() override { return m_vecPickPoint; }
    void HelperChanged() override { ++m_nHelperChanges; }
    void UpdateAnchorsNextDraw() override {}
    void HandleAnchorForNode(CNode*, bool) override {}
    void RemoveAnchorForNode(CNode*) override {}

    int m_nFreeHandMode = 6;
    CNodeManipulator* m_pNodeManipulator = nullptr;
    bool m_bHandDrawKey = false;
    ZizVec3 m_vecPickPoint;
    int m_nManipulatorDialogUpdates = 0;
    int m_nHelperChanges = 0;
};
