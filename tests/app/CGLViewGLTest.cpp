#include "ziz/gl/ZizOpenGL.h"

#include "app/CGLView.h"
#include "app/MainWindow.h"
#include "tests/support/GLTestContext.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool Near(QRgb uPixel, int nRed, int nGreen, int nBlue, int nTolerance = 3)
{
    return std::abs(qRed(uPixel) - nRed) <= nTolerance && std::abs(qGreen(uPixel) - nGreen) <= nTolerance &&
           std::abs(qBlue(uPixel) - nBlue) <= nTolerance;
}

} // namespace

TEST(CGLView, DrawsClearColourAndShadedTriangle)
{
    MainWindow cWindow;
    cWindow.resize(320, 240);
    cWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cWindow));

    CGLView* pView = cWindow.View();
    const QImage cFrame = pView->grabFramebuffer();
    ASSERT_FALSE(cFrame.isNull());
    EXPECT_TRUE(pView->IsGlewReady());
    cFrame.save(TestOutputDir() + "/first_view.png");

    // The clear colour (0.18, 0.22, 0.28) in the corners.
    EXPECT_TRUE(Near(cFrame.pixel(2, 2), 46, 56, 71)) << std::hex << cFrame.pixel(2, 2);
    EXPECT_TRUE(Near(cFrame.pixel(cFrame.width() - 3, cFrame.height() - 3), 46, 56, 71));

    // The triangle's centroid is a blend of its three vertex colours, unlike the background.
    const int nX = cFrame.width() / 2;
    const int nY = static_cast<int>(cFrame.height() * (1.0 - (0.5 + (-0.5 - 0.5 + 0.6) / 3.0 * 0.5)));
    const QRgb uCentre = cFrame.pixel(nX, nY);
    EXPECT_FALSE(Near(uCentre, 46, 56, 71, 10));
    EXPECT_GT(qRed(uCentre), 60);
    EXPECT_GT(qGreen(uCentre), 60);
    EXPECT_GT(qBlue(uCentre), 60);

    // Smooth shading: near each base corner the vertex's own colour dominates.
    const QRgb uLeft = cFrame.pixel(static_cast<int>(cFrame.width() * 0.22), static_cast<int>(cFrame.height() * 0.73));
    const QRgb uRight = cFrame.pixel(static_cast<int>(cFrame.width() * 0.78), static_cast<int>(cFrame.height() * 0.73));
    EXPECT_GT(qRed(uLeft), qGreen(uLeft));
    EXPECT_GT(qGreen(uRight), qRed(uRight));
}

TEST(GLTestContext, HiddenContextRendersAndReadsBack)
{
    GLTestContext cContext(64, 32);
    ASSERT_TRUE(cContext.IsValid());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const QImage cImage = cContext.Grab();
    ASSERT_EQ(cImage.width(), 64);
    ASSERT_EQ(cImage.height(), 32);
    EXPECT_TRUE(Near(cImage.pixel(10, 10), 255, 0, 0, 1));
}
