#include "model/document/CTreeDocument.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QTemporaryDir>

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

TEST(CTreeDocumentUndoTest, UndoAndRedoOfAnEditGiveTheModelFromBeforeAndAfter)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    CGenerator* pTrunk = cDocument.AddTrunk();
    const std::vector<std::string> vBefore = cDocument.SerialisedGraph();

    cDocument.AddToUndoBuffer(pTrunk, "property change", false);
    pTrunk->SetName("Stem");
    cDocument.AddToUndoBuffer(pTrunk, "property change", false);
    pTrunk->SetLevel(3);
    cDocument.EndUndoBufferRecord();
    const std::vector<std::string> vAfter = cDocument.SerialisedGraph();
    ASSERT_NE(vAfter, vBefore);
    ASSERT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords.size(), 1u) << "edits of one tick are one record";
    EXPECT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords[0].m_strName, "property change");

    cDocument.Undo();
    EXPECT_EQ(cDocument.SerialisedGraph(), vBefore) << "the state from before the first change of the tick";
    EXPECT_FALSE(cDocument.m_bModified) << "undoing the last record";
    EXPECT_EQ(cDocument.m_cModel.m_vGenerators.size(), 2u);
    cDocument.Redo();
    EXPECT_EQ(cDocument.SerialisedGraph(), vAfter);
    EXPECT_TRUE(cDocument.m_bModified);
    cDocument.Undo();
    EXPECT_EQ(cDocument.SerialisedGraph(), vBefore);
}

TEST(CTreeDocumentUndoTest, UndoOfADeletionBringsTheObjectsBackWithTheirIdentitiesAndRedoDeletesThemAgain)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    CGenerator* pTrunk = cDocument.AddTrunk();
    const ZIZ_GUID cTrunk = pTrunk->GetGuid();
    const std::vector<std::string> vBefore = cDocument.SerialisedGraph();

    ASSERT_TRUE(cDocument.m_cModel.DeleteObjects({pTrunk}, true));
    cDocument.EndUndoBufferRecord();
    const std::vector<std::string> vDeleted = cDocument.SerialisedGraph();
    ASSERT_EQ(cDocument.FindGenerator(cTrunk), nullptr);

    for (int nRound = 0; nRound < 2; ++nRound)
    {
        cDocument.Undo();
        EXPECT_EQ(cDocument.SerialisedGraph(), vBefore) << "round " << nRound;
        ASSERT_NE(cDocument.FindGenerator(cTrunk), nullptr);
        EXPECT_EQ(cDocument.m_cModel.m_vLinks.size(), 1u);
        cDocument.Redo();
        EXPECT_EQ(cDocument.SerialisedGraph(), vDeleted) << "round " << nRound;
        EXPECT_EQ(cDocument.FindGenerator(cTrunk), nullptr);
    }
}

TEST(CTreeDocumentUndoTest, AnUndoRequestedBeforeTheIdleTickClosesTheOpenRecordFirst)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    CGenerator* pTrunk = cDocument.AddTrunk();
    const std::vector<std::string> vBefore = cDocument.SerialisedGraph();
    cDocument.AddToUndoBuffer(pTrunk, "property change", false);
    pTrunk->SetName("Stem");
    cDocument.Undo();
    EXPECT_EQ(cDocument.SerialisedGraph(), vBefore);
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
    CGenerator* pTrunk = cDocument.AddTrunk();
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
    CGenerator* pTrunk = cDocument.AddTrunk();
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

namespace
{

// The generator's first saved switch: a setting the held snapshot carries.
ZizProperty* SavedSwitch(CGenerator* pGenerator)
{
    for (unsigned int i = 0; i < pGenerator->GetNumProperties(); ++i)
        if (pGenerator->GetProperty(i)->m_bSaved && pGenerator->GetProperty(i)->GetType() == ZIZ_BOOL)
            return pGenerator->GetProperty(i);
    return nullptr;
}

} // namespace

TEST(CTreeDocumentUndoTest, RevertLoadsTheHeldSnapshotButKeepsTheName)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    CGenerator* pTrunk = cDocument.AddTrunk();
    cDocument.RevertProperties(pTrunk);
    EXPECT_EQ(pTrunk->GetName(), "Trunk") << "nothing held, nothing reverted";
    ZizProperty* pProperty = SavedSwitch(pTrunk);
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

TEST(CTreeDocumentUndoTest, UndoAndRedoOfALinkEditKeepThatLinkAndTheNodesBelowIt)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    CGenerator* pTrunk = cDocument.AddTrunk();
    CLink* pLink = cDocument.m_cModel.m_vLinks.front();
    cDocument.AddToUndoBuffer(pLink, "property change", false);
    pLink->SetName("Renamed link");
    cDocument.EndUndoBufferRecord();
    cDocument.Undo();
    cDocument.Redo();
    ASSERT_EQ(cDocument.m_cModel.m_vLinks.size(), 1u);
    EXPECT_EQ(cDocument.m_cModel.m_vLinks.front(), pLink) << "a link loaded in place was not made by the undo";
    EXPECT_EQ(pLink->GetName(), "Renamed link");
    EXPECT_EQ(pTrunk->GetNodes().size(), 1u) << "the link was never deleted, so its target kept its nodes";
}

TEST(CTreeDocumentUndoTest, RevertGoesBackToTheGeneratorAsTheModelFileWasLastSavedOrLoaded)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("held.vlm").toStdString();
    TestTreeDocument cSaved;
    CGenerator* pTrunk = cSaved.AddTrunk();
    ZizProperty* pProperty = SavedSwitch(pTrunk);
    ASSERT_NE(pProperty, nullptr);
    const bool bSaved = pProperty->GetAsBool();
    ASSERT_TRUE(cSaved.SaveFile(strPath, nullptr));
    pProperty->SetAsBool(!bSaved);
    cSaved.RevertProperties(pTrunk);
    EXPECT_EQ(pProperty->GetAsBool(), bSaved) << "after a save";

    TestTreeDocument cLoaded;
    ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    CGenerator* pLoaded = cLoaded.FindGenerator(pTrunk->GetGuid());
    ASSERT_NE(pLoaded, nullptr);
    ZizProperty* pLoadedProperty = pLoaded->GetProperty(pProperty->GetName());
    ASSERT_NE(pLoadedProperty, nullptr);
    pLoadedProperty->SetAsBool(!bSaved);
    cLoaded.RevertProperties(pLoaded);
    EXPECT_EQ(pLoadedProperty->GetAsBool(), bSaved) << "after a load";
}
