#include "tests/support/TestSysApp.h"
#include "tests/ziz/TestContainer.h"

#include "ziz/properties/ZizPropertyHistory.h"

#include <gtest/gtest.h>

TEST(ZizPropertyHistory, NewHistoryDefaults)
{
    ZizPropertyHistory history;
    EXPECT_TRUE(history.GetRaw().empty());
    double min = -1, max = -1;
    EXPECT_TRUE(history.GetRange(min, max));
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 1.0);
    EXPECT_EQ(history.GetType(true), 3);
    EXPECT_FALSE(history.AllowDerived());
    EXPECT_EQ(history.CheckOrdering(), 2);
    EXPECT_FALSE(history.FastComplete());
    EXPECT_FALSE(history.Append(ZizVariant()));
    EXPECT_EQ(history.Get(false), nullptr);
    EXPECT_FALSE(history.GetDef()->PushNodeState());
}

TEST(ZizPropertyHistory, FastValueAccess)
{
    ZizPropertyHistory history;
    history.FastResize(4);
    ASSERT_EQ(history.GetRaw().size(), 4u);
    for (const ZizVariant& value : history.GetRaw())
        EXPECT_EQ(value.AsUnsigned(), 0u);
    ZizVariant seven;
    seven = 7;
    history.FastSetAt(seven, 1);
    history.FastSetAt(seven, 4); // outside: ignored
    history.FastSetAt(seven, -1);
    history.FastResize(2);
    ASSERT_EQ(history.GetRaw().size(), 2u);
    EXPECT_EQ(history.GetRaw()[1].AsInt(), 7);
    history.FastAppend(seven);
    EXPECT_EQ(history.GetRaw().size(), 3u);
}

TEST(ZizPropertyHistory, ClearRestoresDefaultsAndMarksTheContainer)
{
    TestContainer container;
    ZizProperty* property = container.CreateProperty("P", ZIZ_REAL, true);
    container.InvokeCalculate();

    ZizPropertyHistory history;
    history.SetProperty(property);
    history.SetType(static_cast<ZizPropertyHistory::EType>(1));
    history.SetState(static_cast<ZizPropertyHistory::EState>(2));
    history.FastResize(3);
    history.Clear();
    EXPECT_TRUE(history.GetRaw().empty());
    EXPECT_EQ(history.GetDef()->m_eType, ZizPropertyHistory::DEFAULT_TYPE);
    EXPECT_EQ(history.GetState(false), ZizPropertyHistory::DEFAULT_STATE);
    EXPECT_TRUE(container.NeedsCalculation());

    ZizProperty orphan("Orphan", nullptr, ZIZ_REAL, false);
    ZizPropertyHistory unattached;
    unattached.SetProperty(&orphan);
    unattached.FastResize(2);
    unattached.Clear();
    EXPECT_TRUE(unattached.GetRaw().empty()) << "a property without container is cleared all the same";
}
