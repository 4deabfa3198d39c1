#include "generators/root/CStartNode.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace
{

constexpr int c_nSize = 256;
constexpr float c_fHalfExtent = 12.0f;

// The framebuffer pixel under a point of the ground plane, seen from above.
QColor PixelAt(const QImage& cImage, float x, float y)
{
    const int nColumn = static_cast<int>((x + c_fHalfExtent) / (2.0f * c_fHalfExtent) * c_nSize);
    const int nRow = c_nSize - 1 - static_cast<int>((y + c_fHalfExtent) / (2.0f * c_fHalfExtent) * c_nSize);
    return cImage.pixelColor(nColumn, nRow);
}

bool IsHintGreen(const QColor& c)
{
    return std::abs(c.red() - 157) <= 3 && std::abs(c.green() - 192) <= 3 && std::abs(c.blue() - 114) <= 3;
}

bool IsBlack(const QColor& c)
{
    return c.red() + c.green() + c.blue() <= 3;
}

// Draws the placement hint of a root of radius 10 from above, blended over black.
QImage DrawHint(float fStart, float fEnd, float fFocus, float fWidth, float fSharpness)
{
    GLTestContext cContext(c_nSize, c_nSize);
    EXPECT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    ClearToTopView(c_fHalfExtent);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    CStartNode cRoot;
    cRoot.m_fRadius = 10.0f;
    cRoot.DrawHelperHints(true, fStart, fEnd, fFocus, fWidth, fSharpness, false);
    glFinish();
    QImage cImage = cContext.Grab();
    cContext.DoneCurrent();
    return cImage;
}

} // namespace

TEST(CStartNodeDrawGLTest, ThePlacementHintIsAGreenRingEndingAtTheRangeEnd)
{
    TestSysApp::Get();
    // Sharpness 1: every band edge within the width is opaque.
    const QImage cImage = DrawHint(0.0f, 1.0f, 1.0f, 0.5f, 1.0f);
    EXPECT_TRUE(IsHintGreen(PixelAt(cImage, 9.6f, 0.0f)));
    EXPECT_TRUE(IsHintGreen(PixelAt(cImage, 0.0f, -7.0f)));
    // Beyond the range end nothing is drawn, and far from the focus the ring fades to nothing.
    EXPECT_TRUE(IsBlack(PixelAt(cImage, 10.4f, 0.0f)));
    EXPECT_TRUE(IsBlack(PixelAt(cImage, 0.0f, 10.4f)));
    EXPECT_TRUE(IsBlack(PixelAt(cImage, 1.0f, 0.5f)));
}

TEST(CStartNodeDrawGLTest, ARingBetweenTwoFractionsLeavesTheCentreAndRimClear)
{
    TestSysApp::Get();
    const QImage cImage = DrawHint(0.4f, 0.6f, 0.5f, 1.0f, 1.0f);
    EXPECT_TRUE(IsHintGreen(PixelAt(cImage, 5.0f, 0.0f)));
    EXPECT_TRUE(IsBlack(PixelAt(cImage, 2.0f, 0.0f)));
    EXPECT_TRUE(IsBlack(PixelAt(cImage, 0.0f, 8.0f)));
    // Width 0: every band is fully transparent.
    const QImage cEmpty = DrawHint(0.0f, 1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_TRUE(IsBlack(PixelAt(cEmpty, 5.0f, 0.0f)));
}
