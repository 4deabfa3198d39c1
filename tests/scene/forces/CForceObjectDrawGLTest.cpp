#include "ziz/gl/ZizOpenGL.h"

#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "scene/ZizCameraDescription.h"
#include "scene/forces/CForceObject.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr int c_nSide = 320;
// The view shows -5 to 5 world units across: 32 pixels per unit, the origin at the centre.
constexpr float c_fPixelsPerUnit = c_nSide / 10.0f;

class CForceDrawGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        // Looking down -Z at the plane z = 0, with identity modelview.
        for (int i = 0; i < 16; ++i)
            m_cCamera.m_adModelview[i] = i % 5 == 0 ? 1.0 : 0.0;
        m_cCamera.m_vecLookDir = ZizVec3(0.0f, 0.0f, -1.0f);
        m_cCamera.m_vecRight = ZizVec3(1.0f, 0.0f, 0.0f);
        m_cCamera.m_vecUp = ZizVec3(0.0f, 1.0f, 0.0f);
        // The icon box of 36 model units spans 1.5 world units.
        m_cCamera.m_f3dIconScale = 1.5f / (36.0f * 0.015f);
        m_pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Magnet);
        m_pForce->m_pAttenuationType->SetAsInt(1); // Linear
        m_pForce->m_pAttenuationDistance->SetAsDouble(3.0);
        m_pForce->m_pAttenuationFalloff->SetAsDouble(1.0);
        m_pForce->InvokeCalculate();
    }
    void TearDown() override
    {
        m_cContext.MakeCurrent();
        TestSysApp::Get().Reset();
    }

    QImage Draw()
    {
        m_cContext.MakeCurrent();
        glViewport(0, 0, c_nSide, c_nSide);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-5, 5, -5, 5, -50, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_pForce->Draw3D(0, false, &m_cCamera, false);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        return m_cContext.Grab();
    }
    // Whether a grey-white pixel (the half-transparent white of the circles) lies within two
    // pixels of the point at the radius on the +x axis.
    static bool CircleAt(const QImage& cImage, float fRadius)
    {
        const int x0 = c_nSide / 2 + int(std::lround(fRadius * c_fPixelsPerUnit));
        const int y0 = c_nSide / 2;
        for (int y = y0 - 2; y <= y0 + 2; ++y)
            for (int x = x0 - 2; x <= x0 + 2; ++x)
            {
                const QRgb c = cImage.pixel(x, y);
                if (qRed(c) > 60 && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c))
                    return true;
            }
        return false;
    }
    // The number of yellow pixels (red and green lit, no blue) near the centre.
    static int YellowNearCentre(const QImage& cImage)
    {
        int n = 0;
        for (int y = c_nSide / 2 - 30; y < c_nSide / 2 + 30; ++y)
            for (int x = c_nSide / 2 - 30; x < c_nSide / 2 + 30; ++x)
            {
                const QRgb c = cImage.pixel(x, y);
                n += qRed(c) > 80 && std::abs(qRed(c) - qGreen(c)) < 20 && qBlue(c) < 30 ? 1 : 0;
            }
        return n;
    }

    GLTestContext m_cContext{c_nSide, c_nSide};
    CTreeModel m_cModel;
    ZizCameraDescription m_cCamera;
    CForceObject* m_pForce = nullptr;
};

} // namespace

TEST_F(CForceDrawGLTest, ASelectedMagnetShowsItsYellowIconAndWhiteCircles)
{
    m_pForce->Select(true);
    const QImage cImage = Draw();
    m_cContext.SavePng("selected_magnet_force");
    EXPECT_NE(m_pForce->m_uiIconList, 0u) << "the icon model was read";
    EXPECT_NE(m_pForce->m_uiIndicatorList, 0u);
    EXPECT_GT(YellowNearCentre(cImage), 100) << "the icon in the selection yellow";
    EXPECT_TRUE(CircleAt(cImage, 3.0f)) << "the outer circle at the distance";
    EXPECT_TRUE(CircleAt(cImage, 2.0f)) << "the inner circle where the falloff starts";
    EXPECT_FALSE(CircleAt(cImage, 2.5f));
}

TEST_F(CForceDrawGLTest, TheIndicatorSettingDecidesWhenCirclesShow)
{
    struct SCase
    {
        int m_nIndicator;
        int m_nType;
        bool m_bSelected;
        bool m_bOuter;
        bool m_bInner;
    };
    const SCase aCases[] = {
        {0, 1, false, false, false}, // "Selected", not selected
        {1, 1, false, true, true},   // "Always"
        {2, 1, true, false, false},  // "Never"
        {1, 3, false, true, false},  // Hard: only the outer circle
    };
    for (const SCase& c : aCases)
    {
        m_pForce->m_pIndicator->SetAsInt(c.m_nIndicator);
        m_pForce->m_pAttenuationType->SetAsInt(c.m_nType);
        m_pForce->InvokeCalculate();
        m_pForce->Select(c.m_bSelected);
        const QImage cImage = Draw();
        EXPECT_EQ(CircleAt(cImage, 3.0f), c.m_bOuter) << c.m_nIndicator << " " << c.m_nType;
        EXPECT_EQ(CircleAt(cImage, 2.0f), c.m_bInner) << c.m_nIndicator << " " << c.m_nType;
        EXPECT_EQ(YellowNearCentre(cImage) > 100, c.m_bSelected) << "the icon is yellow only when selected";
    }
}
