#include "ui/widgets/CSVGIconEngine.h"

#include "tests/support/TestSysApp.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// A data folder of its own whose one drawing covers exactly the left half of its square.
class CSVGIconEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath("bin");
        QDir(m_dir.path()).mkpath("app_data/svg");
        QFile file(m_dir.path() + "/app_data/svg/" + m_strName + ".svg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">"
                   "<rect x=\"0\" y=\"0\" width=\"16\" height=\"32\" fill=\"#123456\"/></svg>");
        file.close();
        TestSysApp::Get().m_strExePath = (m_dir.path() + "/bin").toStdString();
    }
    void TearDown() override { TestSysApp::Get().m_strExePath.clear(); }

    QImage Render(const QString& strName, QColor col, QIcon::Mode eMode = QIcon::Normal, bool bMark = false)
    {
        CSVGIconEngine engine(strName, col, bMark);
        return engine.pixmap(QSize(32, 32), eMode, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir m_dir;
    // Renderers live for the run, so each test's drawing has a name no other test uses.
    QString m_strName = QString("half-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
};
} // namespace

TEST_F(CSVGIconEngineTest, DrawingIsPaintedInTheTintWithItsCoverage)
{
    const struct
    {
        QColor m_colTint;
        QIcon::Mode m_eMode;
        QColor m_colExpected;
    } aCases[] = {
        {QColor(Qt::transparent), QIcon::Normal, QColor(0xf2, 0xf2, 0xf2)},
        {QColor(200, 10, 20), QIcon::Normal, QColor(200, 10, 20)},
        {QColor(200, 10, 20), QIcon::Selected, QColor(200, 10, 20)},
        {QColor(200, 10, 20), QIcon::Disabled, QColor(0x7b, 0x7b, 0x7b)},
        {QColor(Qt::transparent), QIcon::Disabled, QColor(0x7b, 0x7b, 0x7b)},
    };
    for (const auto& c : aCases)
    {
        const QImage image = Render(m_strName, c.m_colTint, c.m_eMode);
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(QColor(image.pixel(4, 16)), c.m_colExpected) << c.m_colTint.name().toStdString();
        EXPECT_EQ(qAlpha(image.pixel(4, 16)), 255);
        EXPECT_EQ(qAlpha(image.pixel(28, 16)), 0);
    }
}

TEST_F(CSVGIconEngineTest, PartlyTransparentTintIsKept)
{
    const QImage image = Render(m_strName, QColor(0, 255, 0, 128));
    EXPECT_NEAR(qAlpha(image.pixel(4, 4)), 128, 1);
    EXPECT_EQ(qGreen(image.pixel(4, 4)), 255);
}

TEST_F(CSVGIconEngineTest, OneRendererPerNameAndMissingFilesPaintNothing)
{
    Render(m_strName, Qt::red);
    const size_t nBefore = CSVGIconEngine::m_mapIcons.size();
    const QImage blue = Render(m_strName, Qt::blue);
    EXPECT_EQ(CSVGIconEngine::m_mapIcons.size(), nBefore);
    EXPECT_EQ(QColor(blue.pixel(4, 4)), QColor(Qt::blue));

    const QImage missing = Render("no-such-icon-anywhere", Qt::red);
    EXPECT_EQ(missing.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(qAlpha(missing.pixel(x, y)), 0) << x << "," << y;
    EXPECT_EQ(CSVGIconEngine::m_mapIcons.count("no-such-icon-anywhere"), 1u);
}

TEST_F(CSVGIconEngineTest, CornerMarkOfASixteenPixelIcon)
{
    CSVGIconEngine engine("no-drawing-for-mark", Qt::red, true);
    const QImage image = engine.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off).toImage();
    // The lines run from (1, 15) to (4, 15) and from (1, 15) up to (1, 12).
    for (const QPoint pt : {QPoint(1, 15), QPoint(3, 15), QPoint(4, 15), QPoint(1, 13), QPoint(1, 12)})
    {
        EXPECT_GT(qAlpha(image.pixel(pt)), 100) << pt.x() << "," << pt.y();
        EXPECT_GT(qRed(image.pixel(pt)), 100);
    }
    EXPECT_EQ(qAlpha(image.pixel(8, 8)), 0);
    EXPECT_EQ(qAlpha(image.pixel(14, 2)), 0);
}

TEST_F(CSVGIconEngineTest, ShippedIconThroughSvgIconClonesWithItsTint)
{
    TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
    QIcon icon = SvgIcon("x", QColor(30, 200, 90));
    QIcon copy = icon;
    copy.detach();
    const QImage image = copy.pixmap(QSize(48, 48)).toImage();
    int nTinted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && QColor(image.pixel(x, y)) == QColor(30, 200, 90))
                ++nTinted;
    EXPECT_GT(nTinted, 40);
}
