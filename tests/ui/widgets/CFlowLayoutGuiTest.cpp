#include "ui/widgets/CFlowLayout.h"

#include <QWidget>
#include <QWidgetItem>
#include <gtest/gtest.h>

namespace
{
// A spacer item of a fixed preferred size.
QLayoutItem* Box(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Fixed);
}
} // namespace

TEST(CFlowLayoutTest, ItemsWrapAtTheInclusiveRightEdge)
{
    const struct
    {
        std::vector<int> m_vWidths;
        std::vector<QPoint> m_vExpected;
    } aCases[] = {
        {{40, 40, 40}, {{0, 0}, {46, 0}, {0, 26}}}, // two share a row, the third wraps
        {{150, 40}, {{0, 0}, {0, 26}}},             // an item wider than the row stands alone
        {{47, 47}, {{0, 0}, {0, 26}}},              // 53 + 47 = 100 is past column 99
        {{46, 47}, {{0, 0}, {52, 0}}},              // 52 + 47 = 99 still fits
    };
    for (const auto& c : aCases)
    {
        CFlowLayout layout(0, 6, 6);
        for (int w : c.m_vWidths)
            layout.addItem(Box(w, 20));
        layout.setGeometry(QRect(0, 0, 100, 200));
        for (int i = 0; i < layout.count(); ++i)
            EXPECT_EQ(layout.itemAt(i)->geometry().topLeft(), c.m_vExpected[i]) << i;
    }
}

TEST(CFlowLayoutTest, HeightsSizesAndItemAccess)
{
    CFlowLayout layout(5, 6, 4);
    EXPECT_EQ(layout.heightForWidth(300), 10);
    EXPECT_EQ(layout.minimumSize(), QSize(9, 9));
    EXPECT_EQ(layout.takeAt(0), nullptr);
    layout.addItem(Box(40, 20));
    layout.addItem(Box(40, 30));
    layout.addItem(Box(40, 20));
    EXPECT_EQ(layout.heightForWidth(110), 5 + 30 + 4 + 20 + 5);
    EXPECT_EQ(layout.heightForWidth(300), 5 + 30 + 5);
    EXPECT_TRUE(layout.hasHeightForWidth());
    EXPECT_EQ(layout.takeAt(3), nullptr);
    EXPECT_EQ(layout.count(), 3);
    EXPECT_EQ(layout.itemAt(3), nullptr);
    delete layout.takeAt(1);
    EXPECT_EQ(layout.count(), 2);
}

TEST(CFlowLayoutTest, ZeroSpacingIsKeptNegativeAsksTheParent)
{
    QWidget parent;
    auto* pLayout = new CFlowLayout(&parent, 0, 0, -1);
    EXPECT_EQ(pLayout->horizontalSpacing(), 0);
    EXPECT_EQ(pLayout->verticalSpacing(),
              parent.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &parent));
    CFlowLayout orphan(0, -1, -1);
    EXPECT_EQ(orphan.horizontalSpacing(), -1);
}
