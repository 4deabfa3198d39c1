#include "model/document/CSelectionHistory.h"
#include "model/generation/CObjectManager.h"
#include "tests/model/GraphBench.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

namespace
{

class CSelectionHistoryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_pA = m_cBench.AddGenerator("A");
        m_pB = m_cBench.AddGenerator("B");
        m_pC = m_cBench.AddGenerator("C");
        m_cBench.m_cModel.SelectAll(false, true);
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    // Selects exactly these generators, in the given order, then lets an idle tick pass.
    void SelectAndTick(std::initializer_list<CGenerator*> lGenerators)
    {
        m_cBench.m_cModel.SelectAll(false, true);
        for (CGenerator* pGenerator : lGenerators)
            pGenerator->Select(true);
        m_cHistory.TestForSelectionChanges(m_cBench.m_cModel);
    }
    std::string Selected() const
    {
        std::string strNames;
        for (CGenerator* pGenerator : m_cBench.m_cModel.m_vGenerators)
            if (pGenerator->IsSelected())
                strNames += pGenerator->GetName();
        return strNames;
    }

    SGraphBench m_cBench;
    CSelectionHistory m_cHistory;
    CGenerator* m_pA = nullptr;
    CGenerator* m_pB = nullptr;
    CGenerator* m_pC = nullptr;
};

} // namespace

TEST_F(CSelectionHistoryTest, StepsBackAndForthThroughRecordedSelections)
{
    SelectAndTick({m_pA});
    SelectAndTick({m_pB, m_pC});
    ASSERT_TRUE(m_cHistory.UndoSelection(m_cBench.m_cModel));
    EXPECT_EQ(Selected(), "A");
    // The restored selection is the recorded one: the next idle tick records nothing and the
    // step forward survives.
    m_cHistory.TestForSelectionChanges(m_cBench.m_cModel);
    ASSERT_TRUE(m_cHistory.RedoSelection(m_cBench.m_cModel));
    EXPECT_EQ(Selected(), "BC");

    // The first change recorded the empty selection, which is where stepping back ends.
    ASSERT_TRUE(m_cHistory.UndoSelection(m_cBench.m_cModel));
    ASSERT_TRUE(m_cHistory.UndoSelection(m_cBench.m_cModel));
    EXPECT_EQ(Selected(), "");
    EXPECT_FALSE(m_cHistory.CanUndoSelection());
    // Stepping past either end changes nothing rather than reading an empty list.
    EXPECT_FALSE(m_cHistory.UndoSelection(m_cBench.m_cModel));
    EXPECT_EQ(Selected(), "");
}

TEST_F(CSelectionHistoryTest, ANewSelectionEmptiesTheRedoListAndTheSameSetRecordsNothing)
{
    SelectAndTick({m_pA, m_pB});
    SelectAndTick({m_pB, m_pA});
    SelectAndTick({m_pB, m_pA});
    ASSERT_TRUE(m_cHistory.UndoSelection(m_cBench.m_cModel));
    EXPECT_EQ(Selected(), "") << "one change was recorded, from the empty selection";
    EXPECT_TRUE(m_cHistory.CanRedoSelection());
    SelectAndTick({m_pC});
    EXPECT_FALSE(m_cHistory.CanRedoSelection());
    EXPECT_FALSE(m_cHistory.RedoSelection(m_cBench.m_cModel));
}

TEST_F(CSelectionHistoryTest, AnObjectDeletedSinceItsSelectionWasRecordedIsLeftOut)
{
    SelectAndTick({m_pA, m_pB});
    SelectAndTick({m_pC});
    // B goes away; the history holds its identity, not its address, so stepping back cannot
    // reach the freed generator.
    ASSERT_TRUE(m_cBench.m_cModel.DeleteObjects({m_pB}, false));
    CGenerator* pNew = m_cBench.AddGenerator("D");
    ASSERT_TRUE(m_cHistory.UndoSelection(m_cBench.m_cModel));
    EXPECT_EQ(Selected(), "A");
    EXPECT_FALSE(pNew->IsSelected());
}
