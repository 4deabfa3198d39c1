#include "ui/widgets/CHistogramControl.h"
#include "ui/widgets/CLineEditWithClear.h"
#include "ui/widgets/CMdiAreaWithImage.h"
#include "ui/widgets/CMyLineEdit.h"
#include "ui/widgets/CNoWheelComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// Whether the widget kept the event; an ignored one goes on to the surrounding pane.
bool SendWheel(QWidget* pWidget)
{
    const QPointF pt(5, 5);
    QWheelEvent wheel(pt, pWidget->mapToGlobal(pt), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pWidget, &wheel);
    return wheel.isAccepted();
}

bool IsBlack(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(0, 0, 0);
}
} // namespace

TEST(CNoWheelComboBox, TheWheelScrollsThePaneUntilTheListHasTheFocus)
{
    QScrollArea area;
    auto* pContent = new QWidget;
    auto* pLayout = new QVBoxLayout(pContent);
    pLayout->addWidget(new QLineEdit); // takes the focus when the window opens
    auto* pCombo = new CNoWheelComboBox;
    pCombo->addItems({"one", "two", "three"});
    pLayout->addWidget(pCombo);
    pLayout->addSpacing(2000);
    area.setWidget(pContent);
    area.resize(200, 200);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));

    EXPECT_FALSE(SendWheel(pCombo));
    EXPECT_EQ(pCombo->currentIndex(), 0);

    QTest::mouseClick(pCombo, Qt::LeftButton); // opens the popup and takes the focus
    pCombo->hidePopup();
    ASSERT_TRUE(pCombo->hasFocus());
    EXPECT_TRUE(SendWheel(pCombo));
    EXPECT_EQ(pCombo->currentIndex(), 1);
}

TEST(CNoWheelComboBox, ThePopupIsWideEnoughForTheLongestEntry)
{
    CNoWheelComboBox combo;
    const QString strLong = "An entry much longer than the narrow box that holds it";
    combo.addItems({"short", strLong});
    combo.setFixedWidth(60);
    combo.show();
    combo.showPopup();
    EXPECT_GE(combo.view()->width(), QFontMetrics(combo.font()).boundingRect(strLong).width());
    EXPECT_EQ(combo.maxVisibleItems(), 100);
    combo.hidePopup();
}

TEST(CMyLineEdit, ThePartnerHearsOfTheFocusAndTheOwnerCanEndTheEdit)
{
    struct SBuddy : CCMyLineEditBuddy
    {
        std::vector<CMyLineEdit*> m_vFocused;
        void CMyLineEditFocusIn(CMyLineEdit* pEdit) override { m_vFocused.push_back(pEdit); }
    } buddy;
    QWidget window;
    auto* pEdit = new CMyLineEdit(&window);
    auto* pOther = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pOther->setFocus();
    pEdit->setFocus(); // no partner yet
    pOther->setFocus();
    pEdit->m_pBuddy = &buddy;
    pEdit->setFocus();
    ASSERT_EQ(buddy.m_vFocused.size(), 1u);
    EXPECT_EQ(buddy.m_vFocused[0], pEdit);

    int nFinished = 0;
    QObject::connect(pEdit, &QLineEdit::editingFinished, [&] { ++nFinished; });
    pEdit->SendEditingFinished();
    EXPECT_EQ(nFinished, 1);
}

TEST(CLineEditWithClear, TheClearButtonAndHighlightShowOnlyWithText)
{
    CLineEditWithClear edit;
    edit.resize(200, 30);
    edit.show();
    QToolButton* pButton = edit.GetClearButton();
    EXPECT_FALSE(pButton->isVisible());
    EXPECT_TRUE(edit.styleSheet().contains("padding-right"));

    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_TRUE(pButton->isVisible());
    EXPECT_TRUE(edit.styleSheet().contains("#EBF9FB"));
    EXPECT_TRUE(edit.styleSheet().contains("padding-right"));
    EXPECT_GT(pButton->x(), edit.width() / 2); // inside the right end

    QTest::mouseClick(pButton, Qt::LeftButton);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_FALSE(pButton->isVisible());
    EXPECT_FALSE(edit.styleSheet().contains("#EBF9FB"));
}

TEST(CHistogramControl, EachColumnDrawsItsBinFromTheInnerBottom)
{
    std::vector<float> vBins(256, 0.0f);
    for (int i = 0; i < 256; i += 2)
        vBins[i] = 1.0f; // even bins full, odd bins empty
    struct SCase
    {
        int m_nWidth;
        bool m_bEveryColumnFull; // 132 pixels: every second bin, so only even bins are read
    };
    for (const SCase& c : {SCase{260, false}, SCase{132, true}})
    {
        CHistogramControl control;
        control.resize(c.m_nWidth, 54);
        control.SetHistogram(vBins.data());
        const QImage image = control.grab().toImage();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(200, 200, 200));
        EXPECT_EQ(image.pixelColor(1, 20), QColor(200, 200, 200)); // left of the inner rectangle
        // A full bin rises by the inner height (50) from the inner bottom (y = 51), to y = 1.
        EXPECT_TRUE(IsBlack(image, 2, 1));
        EXPECT_TRUE(IsBlack(image, 2, 51));
        EXPECT_FALSE(IsBlack(image, 2, 0));
        EXPECT_FALSE(IsBlack(image, 2, 52));
        EXPECT_EQ(IsBlack(image, 3, 20), c.m_bEveryColumnFull) << c.m_nWidth;
        EXPECT_TRUE(IsBlack(image, 4, 20));
    }
}

TEST(CHistogramControl, WithoutAHistogramOnlyTheBackgroundShows)
{
    CHistogramControl control;
    control.resize(40, 30);
    const QImage image = control.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(200, 200, 200)) << x << "," << y;
}

TEST(CMdiAreaWithImage, TheBackgroundColourCarriesOneCentredImage)
{
    QImage tile(20, 10, QImage::Format_RGB32);
    tile.fill(QColor(255, 0, 0));
    QBrush brush(QColor(10, 60, 110));
    brush.setTextureImage(tile);
    brush.setColor(QColor(10, 60, 110));
    CMdiAreaWithImage area;
    area.setBackground(brush);
    area.resize(200, 100);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const QImage image = area.viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(10, 60, 110));
    // Not tiled: a second copy would sit 20 pixels to the right.
    EXPECT_EQ(image.pixelColor(135, 50), QColor(10, 60, 110));
}
