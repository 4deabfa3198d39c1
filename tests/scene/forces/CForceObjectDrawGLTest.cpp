#include "ziz/gl/ZizOpenGL.h"

#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "scene/ZizCameraDescription.h"
#include "scene/forces/CForceObject.h"
#include "tests/scene/forces/ForceMeshes.h"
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
        m_cCamera.m_fIconScale = 1.5f / (36.0f * 0.015f);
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

    // A cleared target and the view looking down on -5..5.
    void BeginView()
    {
        m_cContext.MakeCurrent();
        glViewport(0, 0, c_nSide, c_nSide);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-5, 5, -5, 5, -50, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    QImage Draw()
    {
        BeginView();
        glEnable(GL_DEPTH_TEST);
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

    // Gives the force a material and puts its mesh into the plant.
    void AddMaterial(CForceObject* pForce)
    {
        const int nIndex = m_cModel.GetAssets()->MakeNewMaterial("Bark", -1);
        std::vector<SAssetInfo> v;
        m_cModel.GetAssets()->GetMaterialAssets(v);
        pForce->MaterialAssetsChanged(v);
        pForce->DropMaterial(static_cast<unsigned int>(m_cModel.GetAssets()->m_vMaterials[size_t(nIndex)].m_nID));
        pForce->InvokeCalculate();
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

namespace
{

// Whether the pixel is within a tolerance of the colour, each channel 0 to 255.
bool Near(QRgb c, int r, int g, int b, int nTolerance)
{
    return std::abs(qRed(c) - r) <= nTolerance && std::abs(qGreen(c) - g) <= nTolerance &&
           std::abs(qBlue(c) - b) <= nTolerance;
}

} // namespace

// A mesh-asset geometry force that is not part of the plant shows lines in its display colour
// brightened by a quarter, and a see-through surface at a quarter opacity in the translucent pass;
// once included with a material it is a solid surface and the see-through pass leaves it alone.
TEST_F(CForceDrawGLTest, AFreeStandingGeometryMeshShowsLinesAndASeeThroughSurface)
{
    TestSysApp::Get().m_bProvideEmbreeDevice = true;
    CForceObject* pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
    const int nId = ForceMeshes::AddMeshAsset(
        m_cModel, "Slab", [](SMeshInfo& m) { ForceMeshes::FillBox(m, ZizVec3(-3, -3, -1), ZizVec3(3, 3, 1)); });
    ForceMeshes::UseMeshAsset(m_cModel, *pForce, nId);
    pForce->m_pDisplayColor->SetAsColor(0xFF606060u); // grey 96, opaque
    pForce->InvokeCalculate();
    m_pForce->Hide(true);
    m_pForce = pForce;
    pForce->Select(false);
    const int nLine = std::min(255, int(96 * 1.25f)); // 120
    // The right edge x = 3 at 32 pixels a unit: screen column 256. Smoothed lines cover their
    // pixels partly, so the brightest grey pixel across the edge is near the line colour, not above.
    const auto lineNearEdge = [&](const QImage& cImage)
    {
        int nBrightest = 0;
        for (int x = 254; x <= 258; ++x)
        {
            const QRgb c = cImage.pixel(x, 120);
            if (qRed(c) == qGreen(c) && qGreen(c) == qBlue(c))
                nBrightest = std::max(nBrightest, qRed(c));
        }
        return nBrightest > nLine * 6 / 10 && nBrightest <= nLine + 2;
    };
    const QImage cOpaque = Draw();
    EXPECT_TRUE(lineNearEdge(cOpaque)) << "lines in the display colour x 1.25";
    EXPECT_TRUE(Near(cOpaque.pixel(210, 130), 0, 0, 0, 4)) << "no surface in the opaque pass";
    pForce->Select(true);
    const QImage cSelected = Draw();
    m_cContext.SavePng("selected_geometry_force");
    bool bYellow = false;
    for (int x = 254; x <= 260; ++x)
        bYellow = bYellow || Near(cSelected.pixel(x, 120), 255, 255, 0, 40);
    EXPECT_TRUE(bYellow) << "a selected mesh gets its yellow outline";
    pForce->Select(false);

    m_cContext.MakeCurrent();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pForce->Draw3D(0, false, &m_cCamera, true);
    const QImage cSeeThrough = m_cContext.Grab();
    EXPECT_TRUE(Near(cSeeThrough.pixel(210, 130), 24, 24, 24, 6)) << "a quarter of grey 96 over black";

    AddMaterial(pForce);
    const QImage cSolid = Draw();
    EXPECT_FALSE(lineNearEdge(cSolid));
    EXPECT_FALSE(Near(cSolid.pixel(210, 130), 0, 0, 0, 4)) << "a solid surface";
    m_cContext.MakeCurrent();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pForce->Draw3D(0, false, &m_cCamera, true);
    EXPECT_TRUE(Near(m_cContext.Grab().pixel(210, 130), 0, 0, 0, 4)) << "no see-through surface once solid";
}

// A geometry force's attenuation shows as lines along each triangle's normal: white up to where
// the falloff starts, then fading out toward the distance.
TEST_F(CForceDrawGLTest, AGeometryForceShowsItsAttenuationAlongTheNormals)
{
    TestSysApp::Get().m_bProvideEmbreeDevice = true;
    CForceObject* pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
    const int nId = ForceMeshes::AddMeshAsset(
        m_cModel, "Slab", [](SMeshInfo& m) { ForceMeshes::FillBox(m, ZizVec3(-3, -3, -1), ZizVec3(3, 3, 1)); });
    ForceMeshes::UseMeshAsset(m_cModel, *pForce, nId);
    pForce->m_pDisplayColor->SetAsColor(0xFF000000u); // black lines: only the indicator shows
    pForce->m_pAttenuationType->SetAsInt(1);
    pForce->m_pAttenuationDistance->SetAsDouble(2.0);
    pForce->m_pAttenuationFalloff->SetAsDouble(1.0);
    pForce->m_pIndicator->SetAsInt(1); // Always
    pForce->InvokeCalculate();
    pForce->Select(false);
    m_pForce->Hide(true);
    m_pForce = pForce;
    const QImage cImage = Draw();
    // The face x = 3 has triangle centroids at y = 1 and y = -1 (rows 128 and 192): white from
    // x = 3 to 4 (columns 256 to 288), fading to nothing at x = 5 (column 320).
    const auto brightness = [&](int x, int y)
    {
        int n = 0;
        for (int d = -1; d <= 1; ++d)
            n = std::max(n, qRed(cImage.pixel(x, y + d)));
        return n;
    };
    // A smoothed line on a pixel boundary lights the two rows beside it by half each.
    EXPECT_GT(brightness(270, 128), 100) << "white where the falloff has not started";
    EXPECT_GT(brightness(270, 192), 100);
    EXPECT_GT(brightness(295, 128), brightness(315, 128)) << "fading toward the distance";
    EXPECT_LT(brightness(270, 160), 40) << "nothing between the centroids";
}

// A selected geometry force shows its mesh's normals in the model's translucent pass, when the
// model's draw flags ask for them, at one length in the view however the force is scaled.
TEST_F(CForceDrawGLTest, TheModelsTranslucentPassShowsASelectedGeometryForcesNormals)
{
    CForceObject* pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
    const int nId = ForceMeshes::AddMeshAsset(
        m_cModel, "Slab", [](SMeshInfo& m) { ForceMeshes::FillBox(m, ZizVec3(-3, -3, -1), ZizVec3(3, 3, 1)); });
    ForceMeshes::UseMeshAsset(m_cModel, *pForce, nId);
    pForce->InvokeCalculate();
    pForce->BuildMeshDL();
    m_pForce->Select(true); // a selected force of another type shows no mesh normals
    const unsigned int uiFlags = m_cModel.m_uiDrawFlags | CTreeModel::c_uiForceExtrasDrawFlag;
    const auto drawTranslucent = [&]
    {
        BeginView();
        m_cModel.DrawTreeBuffersTranslucent(&m_cCamera);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        return m_cContext.Grab();
    };
    // Whether a blue (normal) line crosses the few pixels about the world point (f, f).
    const auto blueAt = [](const QImage& cImage, float f)
    {
        const int x0 = c_nSide / 2 + int(std::lround(f * c_fPixelsPerUnit));
        const int y0 = c_nSide / 2 - int(std::lround(f * c_fPixelsPerUnit));
        for (int y = y0 - 2; y <= y0 + 2; ++y)
            for (int x = x0 - 2; x <= x0 + 2; ++x)
            {
                const QRgb c = cImage.pixel(x, y);
                if (qBlue(c) > 60 && qRed(c) < 30 && qGreen(c) < 30)
                    return true;
            }
        return false;
    };
    // The corner (3, 3, 1) has the normal (1, 1, 1) / sqrt(3): its line of length 1 ends at
    // x = y = 3.577 in the view.
    const float fEnd = 1.0f / std::sqrt(3.0f);
    struct SCase
    {
        const char* m_pName;
        bool m_bSelected, m_bHidden, m_bFlag, m_bShows;
    };
    for (const SCase& c :
         {SCase{"selected, flag on", true, false, true, true}, SCase{"not selected", false, false, true, false},
          SCase{"hidden", true, true, true, false}, SCase{"flag off", true, false, false, false}})
    {
        pForce->Select(c.m_bSelected);
        pForce->Hide(c.m_bHidden);
        m_cModel.m_uiDrawFlags = c.m_bFlag ? uiFlags : uiFlags & ~CTreeModel::c_uiForceExtrasDrawFlag;
        EXPECT_EQ(c.m_bShows, blueAt(drawTranslucent(), 3.0f + fEnd * 0.5f)) << c.m_pName;
    }
    pForce->Hide(false);
    pForce->Select(true);
    m_cModel.m_uiDrawFlags = uiFlags;
    QImage cImage = drawTranslucent();
    EXPECT_FALSE(blueAt(cImage, 3.0f + fEnd + 0.3f)) << "no longer than one unit";

    // At half the size the corner moves to (1.5, 1.5), and its normal still reaches one unit out.
    pForce->SetScale(ZizVec3(0.5f, 0.5f, 0.5f));
    pForce->InvokeCalculate();
    // What the scene graph's walk leaves each object with before it draws.
    pForce->SetCompositeTransform(pForce->ComputeCompositeTransform());
    cImage = drawTranslucent();
    m_cContext.SavePng("geometry_force_normals_half_size");
    EXPECT_TRUE(blueAt(cImage, 1.5f + fEnd * 0.5f));
    EXPECT_TRUE(blueAt(cImage, 1.5f + fEnd - 0.1f)) << "the line is not halved with the mesh";
    EXPECT_FALSE(blueAt(cImage, 1.5f + fEnd + 0.3f));
    EXPECT_FALSE(blueAt(cImage, 3.0f + fEnd * 0.5f));
    m_cModel.m_nCurrentLod = 5;
    EXPECT_FALSE(blueAt(drawTranslucent(), 1.5f + fEnd * 0.5f)) << "a level the mesh does not have";
}
