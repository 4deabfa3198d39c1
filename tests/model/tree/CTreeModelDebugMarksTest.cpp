#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <omp.h>

// Worker threads append marks while the debug node's worker moves the following ones to its
// final spine; an append may grow the list, so the move shares the appends' lock. Without it
// marks get lost or the move walks freed storage.
TEST(TreeModelDebugMarks, ReanchoringWhileOtherWorkersAppendLosesNoMark)
{
    TestSysApp::Get();
    CTreeModel cModel;
    constexpr int c_nAppends = 20000;
    const ZizVec3 vecEnd(1.0f, 2.0f, 3.0f);
#pragma omp parallel for num_threads(8) schedule(static, 64)
    for (int i = 0; i < c_nAppends; ++i)
    {
        if (i % 256 == 0)
            cModel.MoveFollowingDebugMarks(vecEnd);
        CTreeModel::SDebugMark sMark;
        sMark.m_bFlag = i % 2 == 0;
        sMark.m_strLabel = "mark";
        cModel.AddForceDebugMark(sMark);
    }
    ASSERT_EQ(cModel.m_vDebugMarks.size(), static_cast<size_t>(c_nAppends));
    cModel.MoveFollowingDebugMarks(vecEnd);
    size_t nMoved = 0;
    for (const CTreeModel::SDebugMark& sMark : cModel.m_vDebugMarks)
    {
        EXPECT_EQ(sMark.m_strLabel, "mark");
        nMoved += sMark.m_vecPosition == vecEnd ? 1 : 0;
        EXPECT_EQ(sMark.m_vecPosition == vecEnd, sMark.m_bFlag);
    }
    EXPECT_EQ(nMoved, static_cast<size_t>(c_nAppends / 2));
}
