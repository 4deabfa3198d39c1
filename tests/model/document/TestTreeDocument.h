#pragma once

#include "model/document/CTreeDocument.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>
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

    // Every generator and link of the model, each written on its own through the document's
    // serialiser and sorted: the generation graph as its file holds it, whatever order the lists
    // are in. Nodes are left out: reading a generator's properties may compute it, which makes its
    // nodes anew.
    std::vector<std::string> SerialisedGraph()
    {
        std::vector<ZizPropertyContainer*> vObjects(m_cModel.m_vGenerators.begin(), m_cModel.m_vGenerators.end());
        vObjects.insert(vObjects.end(), m_cModel.m_vLinks.begin(), m_cModel.m_vLinks.end());
        std::vector<std::string> vTexts;
        for (ZizPropertyContainer* pObject : vObjects)
        {
            ZizMasterXMLInterface cXml;
            cXml.NewData("Verdelune", nullptr);
            SaveObject(pObject, &cXml, 0, false);
            vTexts.push_back(cXml.SaveDataToString());
        }
        std::sort(vTexts.begin(), vTexts.end());
        return vTexts;
    }

    // A generator of the node kind strType, named, not linked.
    CGenerator* AddGenerator(const std::string& strName, const std::string& strType = "Branch")
    {
        CGenerator* pGenerator = CObjectManager::NewGenerator(&m_cModel, m_cModel.GetNodeTemplate(strType));
        pGenerator->SetName(strName);
        return pGenerator;
    }

    // A branch generator "Trunk" under the root generator, linked, with one node under the root node.
    CGenerator* AddTrunk()
    {
        CGenerator* pTrunk = AddGenerator("Trunk");
        pTrunk->SetLevel(1);
        CObjectManager::NewLink(&m_cModel, m_cModel.GetStartGenerator(), pTrunk);
        CNode* pNode = m_cModel.GetNodeTemplate("Branch")->Clone();
        m_cModel.m_pStartNode->AddChild(pNode, true);
        pNode->SetGenerator(pTrunk);
        pTrunk->AddNode(pNode);
        // As after any compute: the root knows it has a descendant now.
        m_cModel.UpdateActiveGenerators();
        return pTrunk;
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

// Lets the test host report the document's loading, as the main window does for its trees,
// for as long as the hook lives: declared after the document, it is gone before the document is.
class CLoadingHook
{
public:
    explicit CLoadingHook(const CTreeDocument& cDocument)
    {
        TestSysApp::Get().m_fnIsLoading = [&cDocument] { return cDocument.m_bLoading; };
    }
    ~CLoadingHook() { TestSysApp::Get().m_fnIsLoading = nullptr; }
    CLoadingHook(const CLoadingHook&) = delete;
    CLoadingHook& operator=(const CLoadingHook&) = delete;
};

// Writes strText to the file strName of the folder; its path.
inline std::string WriteTestFile(const QTemporaryDir& cDir, const char* szName, const std::string& strText)
{
    const std::string strPath = cDir.filePath(szName).toStdString();
    std::ofstream(strPath) << strText;
    return strPath;
}
