#include "model/generation/algorithms/CGenerationAlgorithm.h"
#include "model/generation/SLocation.h"
#include "ziz/curves/CRandom.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(SLocation, DefaultRecordHoldsTheNeutralValues)
{
    const SLocation location;
    EXPECT_EQ(location.m_fLocalSizeScalar, 1.0f);
    EXPECT_EQ(location.m_nBatchVariant, -1);
    EXPECT_EQ(location.m_nFacing, 2);
    EXPECT_EQ(location.m_fKnockoutRank, 0.5f);
    EXPECT_EQ(location.m_nAnchorIndex, -1);
    EXPECT_EQ(location.m_nRayHitIndex, -1);
    EXPECT_EQ(location.m_uiFlags, 0);
    EXPECT_EQ(location.m_pParentNode, nullptr);
}

TEST(SLocations, AppendingAcrossBlocksKeepsOrderAndAddresses)
{
    SLocations locations;
    const SLocation* pFirst = nullptr;
    for (int i = 0; i < 300; ++i)
    {
        SLocation location;
        location.m_nOrdinal = i;
        SLocation& stored = locations.push_back(location);
        if (i == 0)
        {
            pFirst = &stored;
        }
    }
    ASSERT_EQ(locations.size(), 300u);
    EXPECT_EQ(&locations[0], pFirst); // later blocks never move earlier records
    for (int i = 0; i < 300; ++i)
    {
        EXPECT_EQ(locations[i].m_nOrdinal, i);
    }
}

TEST(SLocations, SortOrdersByPositionThenAngle)
{
    SLocation a, b, c;
    a.m_fAbsoluteStartPercent = 0.5f;
    a.m_fAngleStartPercent = 0.7f;
    b.m_fAbsoluteStartPercent = 0.5f;
    b.m_fAngleStartPercent = 0.2f;
    c.m_fAbsoluteStartPercent = 0.1f;
    c.m_fAngleStartPercent = 0.9f;
    std::vector<const SLocation*> v = {&a, &b, &c};
    std::sort(v.begin(), v.end(), CLocationSortFunctor());
    EXPECT_EQ(v[0], &c);
    EXPECT_EQ(v[1], &b);
    EXPECT_EQ(v[2], &a);
}

TEST(PlacementCursor, SeedsWrapModulo9999AndDrawsWrapToEntryZero)
{
    // Placement seeds a cursor with an unsigned sum or difference; the cursor takes it mod 9999.
    EXPECT_EQ(CRandom(9998u + 0u).m_uiIndex, 9998u);
    EXPECT_EQ(CRandom(9998u + 2u).m_uiIndex, 1u);
    // A difference below zero wraps through the unsigned range before the modulo.
    EXPECT_EQ(CRandom(5u - 7u).m_uiIndex, (5u - 7u) % 9999u);
    CRandom cursor(9998u + 0u);
    EXPECT_EQ(cursor.GetUniform(), CRandom::m_pTable[9999]);
    EXPECT_EQ(cursor.GetUniform(), CRandom::m_pTable[0]);
}
