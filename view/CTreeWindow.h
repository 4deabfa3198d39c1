#pragma once

#include "model/document/CTreeDocument.h"

#include "ui/dialogs/CErrorDialog.h"

#include <QPointer>

#include <vector>

class QWidget;

// The view of one open model: the document itself plus its display system. The views, tool bar
// and drawing are not built yet, so the display-system operations do nothing; selection, the
// display objects and the messages dialog are real.
class CTreeWindow : public CTreeDocument
{
public:
    CTreeWindow();
    ~CTreeWindow() override;

    // The user-interface set-up: the messages dialog is made here, on the view group widget.
    void InitializeGui(QWidget* pViewGroup);

    // False deselects everything in the window: the model's objects and the display objects.
    void SelectAll(bool bSelect);
    std::vector<ZizDisplayObject*>* GetDisplayObjects() override { return &m_vDisplayObjects; }
    using CTreeDocument::GetDisplayObjects;
    void AddObject(const ZizDisplayObject* pObject) override;
    void RemoveObject(const ZizDisplayObject* pObject) override;

    // Both refresh the messages dialog; the pop-up then shows it centred on the pointer.
    void UpdateMessages();
    void PopupErrorDialog();
    CErrorDialog* GetErrorDialog() const { return m_pErrorDialog.data(); }

    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "TreeWindow"; }
    int GetTransparencyStyle() const override { return 0; }
    bool IsHandDrawKeyPressed() override { return false; }
    void ShadowQualityChanged(int) override {}
    void UpdateBackground(const std::string&) override {}
    void ForceAmbientBackgroundRendering() override {}
    void RenderThumbnail(std::vector<char>& vBytes) override { vBytes.clear(); }
    bool ShouldIsolateDraw() override { return false; }
    float IsolateOpacity() override { return 0.0f; }
    void AddForce(EForceObjectType) override {}
    void SetSceneCameraForExporting(CSceneCamera*) override {}
    void RestoreViewAfterExporting() override {}
    void DrawSceneForOverlay(CSceneCamera*, CSceneCameraProjection*) override {}
    void SetIsTakingScreenshot(bool) override {}
    int GetFreeHandMode() override { return 0; }
    void AskForPickedNode(CVerdeluneBaseObject*, EPickMode) override {}
    CNodeManipulator* GetNodeManipulator() override { return nullptr; }
    void UpdateNodeManipulatorDialogs() override {}
    ZizVec3 GetPickPoint() override { return {}; }
    void HelperChanged() override {}
    void UpdateAnchorsNextDraw() override {}
    void HandleAnchorForNode(CNode*, bool) override {}
    void RemoveAnchorForNode(CNode*) override {}

private:
    std::vector<ZizDisplayObject*> m_vDisplayObjects;
    // Owned through its Qt parent when it has one, else here; a parent that goes first clears it.
    QPointer<CErrorDialog> m_pErrorDialog;
};
