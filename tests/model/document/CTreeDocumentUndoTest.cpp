#include "model/document/CTreeDocument.h"
#include "model/generation/CGenerator.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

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
