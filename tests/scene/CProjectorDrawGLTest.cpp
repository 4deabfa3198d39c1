#include "ziz/gl/ZizOpenGL.h"

#include "model/tree/CTreeModel.h"
#include "scene/CProjector.h"
#include "scene/ZizCameraDescription.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A 128-pixel top view of the square of half-size 10: one unit is 6.4 pixels.
class CProjectorDrawGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        m_cView.m_vecLookDir = ZizVec3(0.0f, 0.0f, -1.0f);
        m_cProjector.m_bSelected = true;
    }

    void Set(const char* szName, double fValue)
    {
        ZizProperty* pProperty = m_cProjector.GetProperty(szName);
        if (pProperty->GetType() == ZIZ_REAL)
            pProperty->SetAsDouble(fValue);
        else
            pProperty->SetAsInt(static_cast<int>(fValue));
        pProperty->ValueChanged();
        pProperty->PullData();
    }

    QImage Draw(bool bSecondPass = false)
    {
        ClearToTopView(10.0f);
        m_cProjector.Draw3D(0, false, &m_cView, bSecondPass);
        glFinish();
        return m_cContext.Grab();
    }

    // Whether some pixel within a pixel of the point (x, y in view units) is yellow.
    static bool YellowNear(const QImage& cImage, float x, float y)
    {
        const int cx = static_cast<int>(std::lround(64.0f + 6.4f * x));
        const int cy = static_cast<int>(std::lround(64.0f - 6.4f * y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const QColor c = cImage.pixelColor(std::clamp(cx + dx, 0, 127), std::clamp(cy + dy, 0, 127));
                if (c.red() > 120 && c.green() > 120 && c.blue() < 60)
                    return true;
            }
        return false;
    }

    // Lit pixels strictly inside the radius (in view units) around the centre.
    static int LitInside(const QImage& cImage, float fRadius)
    {
        int nLit = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                if (std::hypot(x - 63.5f, y - 63.5f) < 6.4f * fRadius && qGray(cImage.pixel(x, y)) > 20)
                    ++nLit;
        return nLit;
    }

    GLTestContext m_cContext{128, 128};
    CTreeModel m_cModel;
    CProjector m_cProjector{&m_cModel};
    ZizCameraDescription m_cView;
};

} // namespace

TEST(CProjectorDrawTest, CircleSegmentsGrowWithTheRadius)
{
    const std::pair<float, int> aCases[] = {{0.5f, 16}, {1.0f, 16}, {6.0f, 40}, {11.0f, 64}, {50.0f, 64}};
    for (const auto& [fRadius, nSegments] : aCases)
        EXPECT_EQ(CProjector::CircleSegments(fRadius), nSegments) << fRadius;
}

TEST_F(CProjectorDrawGLTest, ASelectedDiskAndRectangleShowTheirOutlines)
{
    const QImage cDisk = Draw();
    for (float fAngle : {0.0f, 1.0f, 2.5f, 4.0f})
        EXPECT_TRUE(YellowNear(cDisk, 5.0f * std::cos(fAngle), 5.0f * std::sin(fAngle))) << fAngle;
    EXPECT_EQ(LitInside(cDisk, 4.5f), 0);

    Set("Shape:Type", CProjector::Rectangle);
    const QImage cRectangle = Draw();
    EXPECT_TRUE(YellowNear(cRectangle, 5.0f, 0.0f));
    EXPECT_TRUE(YellowNear(cRectangle, 0.0f, 2.0f));
    EXPECT_TRUE(YellowNear(cRectangle, -3.0f, -2.0f));
    EXPECT_FALSE(YellowNear(cRectangle, 0.0f, 0.0f));
}

// The sphere's ring faces the viewer; the rays of the last cast fill it, and a projector that
// never cast shows none.
TEST_F(CProjectorDrawGLTest, RaysOfTheLastCastAreDrawnInsideTheOutline)
{
    Set("Shape:Type", CProjector::Sphere);
    Set("Ray Casting:Attributes:Distance", 5.0);
    Set("Ray Casting:Count:Absolute", 150);
    const QImage cNoCast = Draw();
    EXPECT_TRUE(YellowNear(cNoCast, 5.0f, 0.0f));
    EXPECT_TRUE(YellowNear(cNoCast, 0.0f, -5.0f));
    EXPECT_EQ(LitInside(cNoCast, 4.5f), 0);
    m_cProjector.m_nLastSeed = 77;
    const QImage cCast = Draw();
    EXPECT_GT(LitInside(cCast, 4.5f), 100);
    m_cContext.SavePng("projector_sphere_rays");
}

TEST_F(CProjectorDrawGLTest, NothingIsDrawnInTheTranslucentOrShadowPasses)
{
    m_cProjector.m_nLastSeed = 77;
    EXPECT_EQ(LitInside(Draw(true), 20.0f), 0);
    m_cView.m_bShadowPass = true;
    EXPECT_EQ(LitInside(Draw(), 20.0f), 0);
    m_cView.m_bShadowPass = false;
    m_cProjector.m_bSelected = false;
    EXPECT_EQ(LitInside(Draw(), 20.0f), 0);
}
