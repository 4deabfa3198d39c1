#include "ziz/gl/ZizOpenGL.h"

#include "model/tree/CTreeModel.h"
#include "scene/CCollisionObject.h"
#include "scene/ZizCameraDescription.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{

constexpr int c_nSide = 128;

class CCollisionObjectGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
    }
    void TearDown() override
    {
        m_cContext.MakeCurrent();
        m_cObject.DestroyOpenGL();
    }

    // The object drawn alone from above onto a square of the half size around the origin.
    QImage Draw(float fHalfExtent, bool bSecondPass = false)
    {
        m_cContext.MakeCurrent();
        ClearToTopView(fHalfExtent);
        glMatrixMode(GL_MODELVIEW);
        ZizMatrix4 matPlacement;
        m_cObject.GetTransform(matPlacement);
        glMultMatrixf(matPlacement.Data());
        m_cObject.Draw3D(0, false, &m_cCamera, bSecondPass);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        return m_cContext.Grab();
    }
    // The lit pixels' box in world units (x right, y up), their count and their commonest colour.
    static QRectF LitBox(const QImage& cImage, float fHalfExtent, int& nLit, QRgb* pCommonest = nullptr)
    {
        std::map<QRgb, int> mapColours;
        int nMinX = c_nSide, nMaxX = -1, nMinY = c_nSide, nMaxY = -1;
        nLit = 0;
        for (int y = 0; y < cImage.height(); ++y)
            for (int x = 0; x < cImage.width(); ++x)
                if ((cImage.pixel(x, y) & 0xFFFFFFu) != 0)
                {
                    ++nLit;
                    nMinX = std::min(nMinX, x), nMaxX = std::max(nMaxX, x);
                    nMinY = std::min(nMinY, y), nMaxY = std::max(nMaxY, y);
                    ++mapColours[cImage.pixel(x, y) & 0xFFFFFFu];
                }
        if (pCommonest && !mapColours.empty())
            *pCommonest = std::max_element(mapColours.begin(), mapColours.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; })
                              ->first;
        const float fScale = 2.0f * fHalfExtent / c_nSide;
        return QRectF(QPointF(nMinX * fScale - fHalfExtent, fHalfExtent - (nMaxY + 1) * fScale),
                      QPointF((nMaxX + 1) * fScale - fHalfExtent, fHalfExtent - nMinY * fScale));
    }

    GLTestContext m_cContext{c_nSide, c_nSide};
    CTreeModel m_cModel;
    CCollisionObject m_cObject{&m_cModel};
    ZizCameraDescription m_cCamera;
};

void ExpectBox(const QRectF& cBox, double dLeft, double dRight, double dBottom, double dTop, double dTolerance)
{
    EXPECT_NEAR(dLeft, cBox.left(), dTolerance);
    EXPECT_NEAR(dRight, cBox.right(), dTolerance);
    EXPECT_NEAR(dBottom, cBox.top(), dTolerance);
    EXPECT_NEAR(dTop, cBox.bottom(), dTolerance);
}

} // namespace

TEST_F(CCollisionObjectGLTest, ASphereDrawsItsWireframeOutlineInItsSelectionColour)
{
    m_cObject.SetInfo(ZizVec3(2, 0, 0), 5.0f, false, ZizVec3());
    const float fHalf = 10.0f;
    for (bool bSelected : {false, true})
    {
        m_cObject.Select(bSelected);
        const QImage cImage = Draw(fHalf);
        m_cContext.SavePng(QString("collision-sphere-%1").arg(bSelected));
        int nLit = 0;
        QRgb uiColour = 0;
        const QRectF cBox = LitBox(cImage, fHalf, nLit, &uiColour);
        ExpectBox(cBox, -3, 7, -5, 5, 0.4);
        EXPECT_LT(nLit, c_nSide * c_nSide / 6) << "a wireframe, not a filled disc";
        if (bSelected)
            EXPECT_EQ(qRgb(255, 255, 0) & 0xFFFFFFu, uiColour & 0xFFFFFFu);
        else
        {
            EXPECT_NEAR(219, qRed(uiColour), 2);
            EXPECT_NEAR(125, qGreen(uiColour), 2);
            EXPECT_NEAR(219, qBlue(uiColour), 2);
        }
    }
}

TEST_F(CCollisionObjectGLTest, ACapsuleCoversItsAxisAndBothEndCaps)
{
    m_cObject.SetInfo(ZizVec3(-4, 1, 0), 2.0f, true, ZizVec3(6, 1, 0));
    const float fHalf = 10.0f;
    int nLit = 0;
    const QRectF cBox = LitBox(Draw(fHalf), fHalf, nLit);
    m_cContext.SavePng("collision-capsule");
    ExpectBox(cBox, -6, 8, -1, 3, 0.4);
    // The translucent shell covers the same ground, filled.
    int nShell = 0;
    const QRectF cShell = LitBox(Draw(fHalf, true), fHalf, nShell);
    ExpectBox(cShell, -6, 8, -1, 3, 0.4);
    EXPECT_GT(nShell, nLit);
}

TEST_F(CCollisionObjectGLTest, NothingIsDrawnHiddenInScreenshotsOrBeautyRenders)
{
    m_cObject.InvokeCalculate();
    int nLit = 0;
    LitBox(Draw(10.0f), 10.0f, nLit);
    ASSERT_GT(nLit, 0);
    const auto fnDark = [&](const char* szCase)
    {
        for (bool bSecond : {false, true})
        {
            LitBox(Draw(10.0f, bSecond), 10.0f, nLit);
            EXPECT_EQ(0, nLit) << szCase << " " << bSecond;
        }
    };
    m_cObject.Hide(true);
    fnDark("hidden");
    m_cObject.Select(true);
    EXPECT_FALSE(m_cObject.IsHidden()) << "selecting shows it again";
    TestSysApp::Get().m_bTakingScreenShot = true;
    fnDark("screenshot");
    TestSysApp::Get().m_bTakingScreenShot = false;
    TestSysApp::Get().m_bBeautyRender = true;
    fnDark("beauty render");
}
