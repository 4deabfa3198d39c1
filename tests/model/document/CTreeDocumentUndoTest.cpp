#include "model/document/CTreeDocument.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(CTreeDocumentUndoTest, TheIdleTickClosesTheOpenRecordAndMarksTheModelModified)
{
    TestTreeDocument cDocument;
    cDocument.EndUndoBufferRecord();
    EXPECT_FALSE(cDocument.m_bModified) << "a tick without an open record changes nothing";

    auto pXML = std::make_unique<ZizMasterXMLInterface>();
    pXML->NewData("Verdelune", nullptr);
    cDocument.m_cUndoRedo.Open("property change", std::move(pXML));
    cDocument.m_cUndoRedo.Hold(&cDocument);
    cDocument.EndUndoBufferRecord();
    EXPECT_TRUE(cDocument.m_bModified);
    ASSERT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords.size(), 1u);
    EXPECT_FALSE(cDocument.m_cUndoRedo.m_vUndoRecords[0].IsOpen());
    EXPECT_EQ(cDocument.SaveRamChunkForUndo("abcd", 4), -1) << "no record is being prepared";
    cDocument.ClearUndoRedo(true, true);
    EXPECT_TRUE(cDocument.m_cUndoRedo.m_vUndoRecords.empty());
}

TEST(CTreeDocumentUndoTest, TheDocumentStepsThroughItsModelsSelections)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    CGenerator* pStart = cDocument.m_cModel.GetStartGenerator();
    ASSERT_NE(pStart, nullptr);
    cDocument.m_cModel.SelectAll(false, true);
    cDocument.TestForSelectionChanges();
    pStart->Select(true);
    cDocument.TestForSelectionChanges();
    cDocument.UndoSelection();
    EXPECT_FALSE(pStart->IsSelected());
    cDocument.UndoSelection();
    cDocument.RedoSelection();
    EXPECT_TRUE(pStart->IsSelected());
    cDocument.RedoSelection();
    EXPECT_TRUE(pStart->IsSelected());
}

namespace
{

// Every generator and link of the model, each written on its own through the document's serialiser
// and sorted: the generation graph as its file holds it, whatever order the lists are in. Nodes are
// left out: reading a generator's properties may compute it, which makes its nodes anew.
std::vector<std::string> ModelObjects(TestTreeDocument& cDocument)
{
    CTreeModel& cModel = cDocument.m_cModel;
    std::vector<ZizPropertyContainer*> vObjects(cModel.m_vGenerators.begin(), cModel.m_vGenerators.end());
    vObjects.insert(vObjects.end(), cModel.m_vLinks.begin(), cModel.m_vLinks.end());
    std::vector<std::string> vTexts;
    for (ZizPropertyContainer* pObject : vObjects)
    {
        ZizMasterXMLInterface cXml;
        cXml.NewData("Verdelune", nullptr);
        cDocument.SaveObject(pObject, &cXml, 0, false);
        vTexts.push_back(cXml.SaveDataToString());
    }
    std::sort(vTexts.begin(), vTexts.end());
    return vTexts;
}

// A branch generator "Trunk" under the root generator, linked, with one node under the root node.
CGenerator* AddTrunk(TestTreeDocument& cDocument)
{
    CTreeModel& cModel = cDocument.m_cModel;
    CGenerator* pTrunk = CObjectManager::NewGenerator(&cModel, cModel.GetNodeTemplate("Branch"));
    pTrunk->SetName("Trunk");
    pTrunk->SetLevel(1);
    CObjectManager::NewLink(&cModel, cModel.GetStartGenerator(), pTrunk);
    CNode* pNode = cModel.GetNodeTemplate("Branch")->Clone();
    cModel.m_pStartNode->AddChild(pNode, true);
    pNode->SetGenerator(pTrunk);
    pTrunk->AddNode(pNode);
    return pTrunk;
}

} // namespace

TEST(CTreeDocumentUndoTest, UndoAndRedoOfAnEditGiveTheModelFromBeforeAndAfter)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    CGenerator* pTrunk = AddTrunk(cDocument);
    const std::vector<std::string> vBefore = ModelObjects(cDocument);

    cDocument.AddToUndoBuffer(pTrunk, "property change", false);
    pTrunk->SetName("Stem");
    cDocument.AddToUndoBuffer(pTrunk, "property change", false);
    pTrunk->SetLevel(3);
    cDocument.EndUndoBufferRecord();
    const std::vector<std::string> vAfter = ModelObjects(cDocument);
    ASSERT_NE(vAfter, vBefore);
    ASSERT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords.size(), 1u) << "edits of one tick are one record";
    EXPECT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords[0].m_strName, "property change");

    cDocument.Undo();
    EXPECT_EQ(ModelObjects(cDocument), vBefore) << "the state from before the first change of the tick";
    EXPECT_FALSE(cDocument.m_bModified) << "undoing the last record";
    EXPECT_EQ(cDocument.m_cModel.m_vGenerators.size(), 2u);
    cDocument.Redo();
    EXPECT_EQ(ModelObjects(cDocument), vAfter);
    EXPECT_TRUE(cDocument.m_bModified);
    cDocument.Undo();
    EXPECT_EQ(ModelObjects(cDocument), vBefore);
}

TEST(CTreeDocumentUndoTest, UndoOfADeletionBringsTheObjectsBackWithTheirIdentitiesAndRedoDeletesThemAgain)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    CGenerator* pTrunk = AddTrunk(cDocument);
    const ZIZ_GUID cTrunk = pTrunk->GetGuid();
    const std::vector<std::string> vBefore = ModelObjects(cDocument);

    ASSERT_TRUE(cDocument.m_cModel.DeleteObjects({pTrunk}, true));
    cDocument.EndUndoBufferRecord();
    const std::vector<std::string> vDeleted = ModelObjects(cDocument);
    ASSERT_EQ(cDocument.FindGenerator(cTrunk), nullptr);

    for (int nRound = 0; nRound < 2; ++nRound)
    {
        cDocument.Undo();
        EXPECT_EQ(ModelObjects(cDocument), vBefore) << "round " << nRound;
        ASSERT_NE(cDocument.FindGenerator(cTrunk), nullptr);
        EXPECT_EQ(cDocument.m_cModel.m_vLinks.size(), 1u);
        cDocument.Redo();
        EXPECT_EQ(ModelObjects(cDocument), vDeleted) << "round " << nRound;
        EXPECT_EQ(cDocument.FindGenerator(cTrunk), nullptr);
    }
}

TEST(CTreeDocumentUndoTest, AnUndoRequestedBeforeTheIdleTickClosesTheOpenRecordFirst)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    CGenerator* pTrunk = AddTrunk(cDocument);
    const std::vector<std::string> vBefore = ModelObjects(cDocument);
    cDocument.AddToUndoBuffer(pTrunk, "property change", false);
    pTrunk->SetName("Stem");
    cDocument.Undo();
    EXPECT_EQ(ModelObjects(cDocument), vBefore);
    EXPECT_EQ(cDocument.m_cUndoRedo.m_vRedoRecords.size(), 1u);
}

TEST(CTreeDocumentUndoTest, CreatedObjectsAreDeletedOnceAndComeBackWithTheirIdentities)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    CTreeModel& cModel = cDocument.m_cModel;
    CGenerator* pLeaf = CObjectManager::NewGenerator(&cModel, cModel.GetNodeTemplate("Branch"));
    pLeaf->SetName("Leaf");
    const ZIZ_GUID cLeaf = pLeaf->GetGuid();
    // The same creation recorded twice in one tick, as a paste and a follow-up edit can do.
    cDocument.AddToUndoBuffer(pLeaf, "paste", true);
    cDocument.AddToUndoBuffer(pLeaf, "paste", true);
    cDocument.AddToUndoBuffer(pLeaf, "paste", false);
    cDocument.EndUndoBufferRecord();

    cDocument.Undo();
    EXPECT_EQ(cModel.m_vGenerators.size(), 1u);
    EXPECT_EQ(cDocument.FindGenerator(cLeaf), nullptr);
    cDocument.Redo();
    ASSERT_EQ(cModel.m_vGenerators.size(), 2u);
    ASSERT_NE(cDocument.FindGenerator(cLeaf), nullptr) << "redo re-creates the generator with its identity";
    EXPECT_EQ(cDocument.FindGenerator(cLeaf)->GetName(), "Leaf");
    cDocument.Undo();
    EXPECT_EQ(cModel.m_vGenerators.size(), 1u) << "a further undo finds it again";
}

TEST(CTreeDocumentUndoTest, RestoringTheProgramsOwnChangeAppliesTheRecordAsAnUndo)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    CGenerator* pTrunk = AddTrunk(cDocument);
    pTrunk->m_bEverBeenLinked = false;
    CGenerator* pMade = CObjectManager::NewGenerator(&cDocument.m_cModel, cDocument.m_cModel.GetNodeTemplate("Branch"));
    cDocument.AddToUndoBuffer(pTrunk, "TEMP", false);
    cDocument.AddToUndoBuffer(pMade, "TEMP", true);
    pTrunk->SetName("Packaged");
    // Graph flags come back only while a record is applied, as paint maps do.
    pTrunk->m_bEverBeenLinked = true;
    cDocument.RestorePreviousUndoBuffer();
    EXPECT_EQ(pTrunk->GetName(), "Trunk");
    EXPECT_FALSE(pTrunk->m_bEverBeenLinked);
    EXPECT_EQ(cDocument.m_cModel.m_vGenerators.size(), 3u) << "the created generator stays";
    EXPECT_TRUE(cDocument.m_cUndoRedo.m_vUndoRecords.empty());
    EXPECT_TRUE(cDocument.m_cUndoRedo.m_vRedoRecords.empty());
}

TEST(CTreeDocumentUndoTest, UndoRequestsDuringASerialisationAreRefused)
{
    TestSysApp& cHost = TestSysApp::Get();
    cHost.Reset();
    TestTreeDocument cDocument;
    CGenerator* pTrunk = AddTrunk(cDocument);
    cDocument.AddToUndoBuffer(nullptr, "property change", false);
    EXPECT_TRUE(cDocument.m_cUndoRedo.m_vUndoRecords.empty()) << "a null object opens no record";
    cDocument.m_bWorkingLock = true;
    cDocument.AddToUndoBuffer(pTrunk, "property change", false);
    cDocument.AddToUndoBuffer(nullptr, "property change", false);
    cDocument.m_bWorkingLock = false;
    EXPECT_TRUE(cDocument.m_cUndoRedo.m_vUndoRecords.empty());
    EXPECT_EQ(cHost.TakeConsole(),
              "<error> Object [Trunk] tried to be added to the undo buffer during a save or load.\n"
              "<error> Null object tried to be added to the undo buffer during a save or load.\n");
}

TEST(CTreeDocumentUndoTest, RevertLoadsTheHeldSnapshotButKeepsTheName)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    CGenerator* pTrunk = AddTrunk(cDocument);
    cDocument.RevertProperties(pTrunk);
    EXPECT_EQ(pTrunk->GetName(), "Trunk") << "nothing held, nothing reverted";
    ZizProperty* pProperty = nullptr;
    for (unsigned int i = 0; i < pTrunk->GetNumProperties() && !pProperty; ++i)
        if (pTrunk->GetProperty(i)->m_bSaved && pTrunk->GetProperty(i)->GetType() == ZIZ_BOOL)
            pProperty = pTrunk->GetProperty(i);
    ASSERT_NE(pProperty, nullptr);
    const bool bHeld = pProperty->GetAsBool();
    cDocument.HoldProperties(pTrunk);
    ASSERT_NE(pTrunk->m_pHeldProperties, nullptr);
    pProperty->SetAsBool(!bHeld);
    pTrunk->SetName("Renamed");
    cDocument.RevertProperties(pTrunk);
    EXPECT_EQ(pProperty->GetAsBool(), bHeld) << pProperty->GetName();
    EXPECT_EQ(pTrunk->GetName(), "Renamed");
    EXPECT_FALSE(cDocument.m_bLoading);
    EXPECT_FALSE(cDocument.m_bReverting);
}

TEST(CTreeDocumentUndoTest, RedoingTheUndoOfALinkEditKeepsTheLink)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    AddTrunk(cDocument);
    CLink* pLink = cDocument.m_cModel.m_vLinks.front();
    cDocument.AddToUndoBuffer(pLink, "property change", false);
    pLink->SetName("Renamed link");
    cDocument.EndUndoBufferRecord();
    cDocument.Undo();
    cDocument.Redo();
    EXPECT_EQ(cDocument.m_cModel.m_vLinks.size(), 1u) << "a link loaded in place was not made by the undo";
}
