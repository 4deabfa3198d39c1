#include "model/document/CUndoChunkTable.h"

#include <gtest/gtest.h>

TEST(CUndoChunkTable, ReferencesResolveOnlyInTheirOwnTable)
{
    CUndoChunkTable cTable, cOther;
    const char acData[] = {1, 2, 3, 4};
    const uint64_t uiReference = cTable.Add(acData, sizeof(acData));
    EXPECT_NE(uiReference, 0u);
    ASSERT_NE(cTable.Find(uiReference), nullptr);
    EXPECT_EQ(*cTable.Find(uiReference), std::vector<char>(acData, acData + 4));
    // Another table, a forged index and an address-like number all resolve to nothing.
    EXPECT_EQ(cOther.Find(uiReference), nullptr);
    EXPECT_EQ(cTable.Find(uiReference + 1), nullptr);
    EXPECT_EQ(cTable.Find(0), nullptr);
    EXPECT_EQ(cTable.Find(reinterpret_cast<uint64_t>(acData)), nullptr);
}

TEST(CUndoChunkTable, ScopesNest)
{
    EXPECT_EQ(CUndoChunkTable::GetBuilding(), nullptr);
    EXPECT_EQ(CUndoChunkTable::GetApplying(), nullptr);
    CUndoChunkTable cOuter, cInner;
    {
        CUndoChunkTable::SBuildScope cBuild(cOuter);
        EXPECT_EQ(CUndoChunkTable::GetBuilding(), &cOuter);
        {
            CUndoChunkTable::SBuildScope cNested(cInner);
            EXPECT_EQ(CUndoChunkTable::GetBuilding(), &cInner);
        }
        EXPECT_EQ(CUndoChunkTable::GetBuilding(), &cOuter);
        CUndoChunkTable::SApplyScope cApply(cInner);
        EXPECT_EQ(CUndoChunkTable::GetApplying(), &cInner);
    }
    EXPECT_EQ(CUndoChunkTable::GetBuilding(), nullptr);
    EXPECT_EQ(CUndoChunkTable::GetApplying(), nullptr);
}
