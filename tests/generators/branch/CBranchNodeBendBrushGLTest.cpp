#include "generators/branch/CBranchNode.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace
{

constexpr int c_nSize = 200;
constexpr float c_fHalfExtent = 10.0f;

// A spine of eleven vertices along the X axis from -8 to 8 seen from above: one pixel is 0.1 units,
// and every vertex sits on a pixel centre so an odd point size lights exactly that many rows.
struct SBrushCase
{
    float fPivot;
    float fGrab;
    float fPower;
    bool bLine;
};

QImage DrawBrush(const SBrushCase& c)
{
    GLTestContext cContext(c_nSize, c_nSize);
    EXPECT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    ClearToTopView(c_fHalfExtent);
    glDisable(GL_POINT_SMOOTH);
    glColor3f(1.0f, 1.0f, 1.0f);
    CBranchNode cNode;
    cNode.m_vSpine.resize(11);
    for (size_t i = 0; i < 11; ++i)
        cNode.m_vSpine[i].m_vecPosition = ZizVec3(-7.95f + 1.6f * static_cast<float>(i), 0.05f, 0.0f);
    cNode.DrawBendBrush(c.fPivot, c.fGrab, c.fPower, 3.0f, 11.0f, c.bLine);
    glFinish();
    QImage cImage = cContext.Grab();
    cContext.DoneCurrent();
    return cImage;
}

int Column(float x)
{
    return static_cast<int>((x + c_fHalfExtent) / (2.0f * c_fHalfExtent) * c_nSize);
}

// How many lit pixels the column through x holds: the height of a point drawn there.
int LitRowsAt(const QImage& cImage, float x)
{
    int n = 0;
    for (int r = 0; r < cImage.height(); ++r)
        n += cImage.pixelColor(Column(x), r).red() > 128 ? 1 : 0;
    return n;
}

// Lit pixels on the spine's row between two vertices, clear of the points drawn on them.
int LitBetween(const QImage& cImage, float x0, float x1)
{
    int n = 0;
    for (int c = Column(x0) + 4; c < Column(x1) - 4; ++c)
        n += cImage.pixelColor(c, c_nSize / 2).red() > 128 || cImage.pixelColor(c, c_nSize / 2 - 1).red() > 128;
    return n;
}

} // namespace

TEST(CBranchNodeBendBrushGLTest, PointsSwellFromTheMinimumAtThePivotToTheMaximumAtTheGrab)
{
    TestSysApp::Get();
    // Pivot 0.2 is vertex 2 (x = -4.8), grab 0.6 vertex 6 (x = 1.6); power 0.1 makes the ramp linear.
    const QImage cImage = DrawBrush({0.2f, 0.6f, 0.1f, false});
    EXPECT_EQ(LitRowsAt(cImage, -4.8f), 3);
    EXPECT_EQ(LitRowsAt(cImage, -1.6f), 7);
    EXPECT_EQ(LitRowsAt(cImage, 1.6f), 11);
    // Nothing outside the span, and no line between the points.
    EXPECT_EQ(LitRowsAt(cImage, -6.4f), 0);
    EXPECT_EQ(LitRowsAt(cImage, 3.2f), 0);
    EXPECT_EQ(LitBetween(cImage, -4.8f, -3.2f), 0);
}

TEST(CBranchNodeBendBrushGLTest, TheLineRunsFromPivotToGrabAndAPivotOnTheGrabIsOneLargePoint)
{
    TestSysApp::Get();
    const QImage cLine = DrawBrush({0.2f, 0.6f, 0.1f, true});
    EXPECT_GT(LitBetween(cLine, -4.8f, -3.2f), 0);
    EXPECT_EQ(LitBetween(cLine, 3.2f, 4.8f), 0);

    const QImage cSingle = DrawBrush({0.5f, 0.5f, 0.1f, true});
    EXPECT_EQ(LitRowsAt(cSingle, 0.0f), 11);
    EXPECT_EQ(LitRowsAt(cSingle, 1.6f), 0);

    // A grab before the pivot draws nothing, line or points.
    const QImage cNone = DrawBrush({0.6f, 0.2f, 0.1f, true});
    for (float x : {-4.8f, -1.6f, 0.0f, 1.6f})
        EXPECT_EQ(LitRowsAt(cNone, x), 0) << x;
}
