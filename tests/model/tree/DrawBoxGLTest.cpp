#include "ziz/gl/ZizOpenGL.h"

#include "model/tree/DrawBox.h"
#include "tests/support/GLTestContext.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{

// The box seen along -z (top) or along +y (front, z up) in a 128 x 128 target showing -1..1.
QImage DrawBoxSeen(GLTestContext& cContext, bool bFront)
{
    cContext.MakeCurrent();
    glViewport(0, 0, 128, 128);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (bFront)
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Corners on pixel centres: columns 32 and 96, rows (from the bottom) 16 and 112 in front.
    ZizVec3 vecMin(-0.5f + 1.0f / 128.0f, -0.25f + 1.0f / 128.0f, -0.75f + 1.0f / 128.0f);
    ZizVec3 vecMax(0.5f + 1.0f / 128.0f, 0.25f + 1.0f / 128.0f, 0.75f + 1.0f / 128.0f);
    DrawBox(vecMin, vecMax);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    return cContext.Grab();
}

// Whether a lit pixel lies within one pixel of (x, y), y counted from the bottom.
bool LitNear(const QImage& cImage, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (qRed(cImage.pixel(x + dx, 127 - (y + dy))) > 128)
                return true;
    return false;
}

} // namespace

TEST(DrawBoxGL, TheTwelveEdgesShowFromAboveAndFromTheFront)
{
    GLTestContext cContext;
    ASSERT_TRUE(cContext.IsValid());
    // From above the two z rectangles lie on each other: x from column 32 to 96, y from row 48 to 80.
    const QImage cTop = DrawBoxSeen(cContext, false);
    struct SPoint
    {
        int x, y;
        bool bLit;
    };
    for (const SPoint& p : {SPoint{64, 48, true}, SPoint{64, 80, true}, SPoint{32, 64, true}, SPoint{96, 64, true},
                            SPoint{64, 64, false}, SPoint{20, 64, false}, SPoint{64, 100, false}})
        EXPECT_EQ(p.bLit, LitNear(cTop, p.x, p.y)) << "top " << p.x << "," << p.y;
    // From the front the rectangles are the lines z = min and z = max, and the sides are the
    // four verticals alone.
    const QImage cFront = DrawBoxSeen(cContext, true);
    for (const SPoint& p : {SPoint{64, 16, true}, SPoint{64, 112, true}, SPoint{32, 64, true}, SPoint{96, 64, true},
                            SPoint{32, 100, true}, SPoint{64, 64, false}, SPoint{64, 80, false}, SPoint{20, 64, false}})
        EXPECT_EQ(p.bLit, LitNear(cFront, p.x, p.y)) << "front " << p.x << "," << p.y;
    cContext.DoneCurrent();
}
