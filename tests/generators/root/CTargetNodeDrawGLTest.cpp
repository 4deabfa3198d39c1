#include "generators/root/CTargetNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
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

QPoint PixelOf(float x, float y)
{
    return QPoint(static_cast<int>((x + c_fHalfExtent) / (2.0f * c_fHalfExtent) * c_nSize),
                  c_nSize - 1 - static_cast<int>((y + c_fHalfExtent) / (2.0f * c_fHalfExtent) * c_nSize));
}

// The reddest pixel within a pixel of the point of the xy plane under it.
int RedNear(const QImage& cImage, float x, float y)
{
    const QPoint p = PixelOf(x, y);
    int nRed = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const QColor c = cImage.pixelColor(p.x() + dx, p.y() + dy);
            if (c.green() == 0 && c.blue() == 0)
                nRed = std::max(nRed, c.red());
        }
    return nRed;
}

// A selected target at (-5, 0) seen from above, its sphere of radius 1 and its line to (5, 0).
QImage DrawTarget(bool bTargetValid, unsigned int uiDrawFlags)
{
    GLTestContext cContext(c_nSize, c_nSize);
    EXPECT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    ClearToTopView(c_fHalfExtent);
    CTreeModel cModel;
    cModel.m_uiDrawFlags = uiDrawFlags;
    CTargetNode cTemplate;
    CGenerator cGenerator(&cModel, &cTemplate);
    CTargetNode cTarget;
    cTarget.SetGenerator(&cGenerator);
    cTarget.Select(true);
    ZizVariant cSize;
    cSize = 4.0f;
    cTarget.m_pOffsetProperties[CTargetNode::REC_SIZE].SetValue(cSize);
    cTarget.m_eStyle = CTargetNode::STYLE_LASER;
    cTarget.m_vecStartPos = ZizVec3(-5.0f, 0.0f, 0.0f);
    cTarget.m_bTargetValid = bTargetValid;
    (bTargetValid ? cTarget.m_vecTarget : cTarget.m_vecLaserEnd) = ZizVec3(5.0f, 0.0f, 0.0f);
    cTarget.DrawImmediateModeExtras(false, 0, static_cast<EHintFlags>(0), nullptr);
    glFinish();
    QImage cImage = cContext.Grab();
    cTarget.SetGenerator(nullptr);
    cContext.DoneCurrent();
    return cImage;
}

} // namespace

TEST(CTargetNodeDrawGLTest, ATargetShowsItsSphereAndItsLineOnlyWithTheTargetHintFlag)
{
    TestSysApp::Get();
    for (bool bValid : {true, false})
    {
        SCOPED_TRACE(bValid);
        const QImage cImage =
            DrawTarget(bValid, CTreeModel::c_uiDefaultDrawFlags | CTargetNode::c_uiTargetHintsDrawFlag);
        // The sphere: red at 0.6 over black, its near and far sides both blended (depth test off),
        // 1 - 0.4 * 0.4 = 0.84 of full red, inside its radius and not beyond.
        EXPECT_NEAR(RedNear(cImage, -5.0f, 0.5f), 214, 2);
        EXPECT_NEAR(RedNear(cImage, -5.6f, -0.6f), 214, 2);
        EXPECT_EQ(RedNear(cImage, -5.0f, 1.5f), 0);
        // The line runs on to the target or the laser's end, in opaque red, and no further.
        EXPECT_EQ(RedNear(cImage, 2.0f, 0.0f), 255);
        EXPECT_EQ(RedNear(cImage, 4.5f, 0.0f), 255);
        EXPECT_EQ(RedNear(cImage, 6.0f, 0.0f), 0);
        EXPECT_EQ(RedNear(cImage, 2.0f, 2.0f), 0);
    }
    const QImage cOff = DrawTarget(true, CTreeModel::c_uiDefaultDrawFlags & ~CTargetNode::c_uiTargetHintsDrawFlag);
    EXPECT_EQ(RedNear(cOff, -5.0f, 0.5f), 0);
    EXPECT_EQ(RedNear(cOff, 2.0f, 0.0f), 0);
}
