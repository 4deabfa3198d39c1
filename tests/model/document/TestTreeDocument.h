#pragma once

#include "model/document/CTreeDocument.h"
#include "tests/support/TestSysApp.h"

#include <vector>

// A document standing in for the tree window: the views' operations do nothing, the thumbnail is
// whatever bytes the test sets, and objects handed to the views are counted.
class TestTreeDocument : public CTreeDocument
{
public:
    ~TestTreeDocument() override
    {
        if (m_bHostBound)
            UnbindHost();
    }

    // Makes the test host forward undo requests, raw blocks and undo state to this document, as
    // the main window does for the active tree window.
    void BindHost()
    {
        TestSysApp& cHost = TestSysApp::Get();
        cHost.m_fnAddToUndoBuffer = [this](ZizSandboxIcon* pObject, const std::string& strName)
        { AddToUndoBuffer(dynamic_cast<ZizPropertyContainer*>(pObject), strName, false); };
        cHost.m_fnSaveRamChunkForUndo = [this](const char* pData, unsigned int uiSize)
        { return SaveRamChunkForUndo(pData, uiSize); };
        cHost.m_fnFindRamChunkForUndo = [this](int nIndex, unsigned int uiSize)
        { return FindRamChunkForUndo(nIndex, uiSize); };
        cHost.m_fnIsPreparingForUndoRedo = [this] { return m_bPreparingForUndo; };
        cHost.m_fnIsInUndoRedo = [this] { return m_bInUndoRedo; };
        m_bHostBound = true;
    }
    void UnbindHost()
    {
        TestSysApp& cHost = TestSysApp::Get();
        cHost.m_fnAddToUndoBuffer = nullptr;
        cHost.m_fnSaveRamChunkForUndo = nullptr;
        cHost.m_fnFindRamChunkForUndo = nullptr;
        cHost.m_fnIsPreparingForUndoRedo = nullptr;
        cHost.m_fnIsInUndoRedo = nullptr;
        m_bHostBound = false;
    }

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
    bool m_bHostBound = false;
};

// Fills the document's model with a branch generator under the root generator, linked, one
// generated node of it and a direction force; false when a node kind is missing.
bool BuildSmallModel(TestTreeDocument& cDocument);
