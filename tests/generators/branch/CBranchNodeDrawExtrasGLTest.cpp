#include "tests/generators/branch/BranchSkinFixture.h"
#include "tests/support/GLTestContext.h"

#include "model/tree/CBone.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/gl/ZizTexture.h"

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <set>

namespace
{

constexpr int c_nSize = 200;
constexpr unsigned int c_uiBones = 0x20;
constexpr unsigned int c_uiHints = 0x80;
constexpr unsigned int c_uiNormals = 0x100;

// A branch of the skin fixture (a straight spine up the z axis from 0 to 10, radius 0.5) drawn
// in a context of its own, seen from the side: x to the right, z up, one pixel 0.1 units.
struct SDrawExtras : SBranchSkinFixture
{
    SDrawExtras() : m_cContext(c_nSize, c_nSize)
    {
        TestSysApp::Get().Reset();
        EXPECT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        Straight();
        m_cNode.m_fLength = 10.0f;
    }
    ~SDrawExtras() override { m_cContext.DoneCurrent(); }

    void SideView()
    {
        glViewport(0, 0, c_nSize, c_nSize);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10.0, 10.0, -5.0, 15.0, -20.0, 20.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
    }
    // The pixel of a point of the x-z plane.
    static QPoint Pixel(float x, float z)
    {
        return {static_cast<int>((x + 10.0f) / 20.0f * c_nSize), static_cast<int>((15.0f - z) / 20.0f * c_nSize)};
    }
    QImage Draw(bool bSelected, unsigned int uiFlags)
    {
        SideView();
        m_cModel.m_uiDrawFlags = uiFlags;
        m_cNode.ZizDisplayObject::Select(bSelected);
        m_cNode.DrawImmediateModeExtras(false, 0, static_cast<EHintFlags>(0), nullptr);
        glFinish();
        return m_cContext.Grab();
    }
    static int LitPixels(const QImage& cImage)
    {
        int n = 0;
        for (int y = 0; y < cImage.height(); ++y)
            for (int x = 0; x < cImage.width(); ++x)
                n += cImage.pixelColor(x, y) != QColor(0, 0, 0);
        return n;
    }

    GLTestContext m_cContext;
};

// A display list of a filled square of side 2 facing the side view, as a stand-in ball.
unsigned int SquareList()
{
    const unsigned int uiList = glGenLists(1);
    glNewList(uiList, GL_COMPILE);
    glBegin(GL_QUADS);
    glVertex3f(-1.0f, 0.0f, -1.0f);
    glVertex3f(1.0f, 0.0f, -1.0f);
    glVertex3f(1.0f, 0.0f, 1.0f);
    glVertex3f(-1.0f, 0.0f, 1.0f);
    glEnd();
    glEndList();
    return uiList;
}

} // namespace

TEST_F(SDrawExtras, ASelectedSpineOnlyBranchDrawsItsSpineInYellow)
{
    SetInt("Skin:Type", 3);
    m_cNode.m_uiFlags.m_bValidPosition = true;
    m_cNode.m_uiFlags.m_bHasSkin = true;
    const QImage cSelected = Draw(true, 0);
    for (float z : {0.5f, 5.0f, 9.5f})
    {
        const QColor c = cSelected.pixelColor(Pixel(0.0f, z));
        EXPECT_GT(c.red(), 200) << z;
        EXPECT_GT(c.green(), 200) << z;
        EXPECT_LT(c.blue(), 60) << z;
    }
    EXPECT_EQ(cSelected.pixelColor(Pixel(3.0f, 5.0f)), QColor(0, 0, 0));
    // Nothing without a selection, and nothing for a branch with a skin.
    EXPECT_EQ(LitPixels(Draw(false, 0)), 0);
    SetInt("Skin:Type", 0);
    EXPECT_EQ(LitPixels(Draw(true, 0)), 0);
}

TEST_F(SDrawExtras, BonesNormalsAndHintsAreSavedForAPersonToLookAt)
{
    Skin();
    CBone cBone;
    cBone.m_vecStart = ZizVec3(0.0f, 0.0f, 1.0f);
    cBone.m_vecEnd = ZizVec3(0.0f, 0.0f, 6.0f);
    cBone.m_fRadius = 1.5f;
    m_cNode.m_sLod.m_vBones = {cBone};
    m_cNode.m_pWeldData = new CBranchNode::SWeldData;
    m_cNode.m_pWeldData->m_vecFailedRayStart = ZizVec3(-4.05f, 0.0f, 0.0f);
    m_cNode.m_pWeldData->m_vecFailedRayDir = ZizVec3(0.0f, 0.0f, -1.0f);
    m_cNode.m_fRadius = 3.0f;
    m_cNode.m_bWelded = false;
    const QImage cImage = Draw(true, c_uiBones | c_uiNormals | c_uiHints);
    m_cContext.SavePng("branch_bones_normals_hints");
    // The bone's grey body across the spine, the frame-stage spine in cyan above it, and the
    // failed weld ray in red.
    int nGrey = 0;
    for (float x = 0.45f; x < 0.9f; x += 0.1f)
        for (float z = 2.2f; z < 3.0f; z += 0.1f)
        {
            const QColor c = cImage.pixelColor(Pixel(x, z));
            nGrey += c.red() > 90 && std::abs(c.red() - c.green()) < 30 && std::abs(c.green() - c.blue()) < 30;
        }
    EXPECT_GT(nGrey, 0);
    const QColor cSpine = cImage.pixelColor(Pixel(0.0f, 9.0f));
    EXPECT_GT(cSpine.green(), 200);
    EXPECT_GT(cSpine.blue(), 200);
    const QColor cRay = cImage.pixelColor(Pixel(-4.05f, -1.5f));
    EXPECT_GT(cRay.red(), 200);
    EXPECT_LT(cRay.green(), 60);
    // The depth range, polygon mode and depth mask are back to normal.
    GLfloat afRange[2] = {};
    glGetFloatv(GL_DEPTH_RANGE, afRange);
    EXPECT_EQ(afRange[0], 0.0f);
    EXPECT_EQ(afRange[1], 1.0f);
    GLint anMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, anMode);
    EXPECT_EQ(anMode[0], GL_FILL);
    GLboolean bMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &bMask);
    EXPECT_EQ(bMask, GL_TRUE);
}

TEST_F(SDrawExtras, HelperHintsShrinkFromTheCentreAndDegenerateRegionsDrawNothing)
{
    const unsigned int uiList = SquareList();
    auto fnHints = [&](float fWidth)
    {
        SideView();
        glDisable(GL_DEPTH_TEST);
        m_cNode.DrawHelperHints(0, true, 0.0f, 1.0f, 0.5f, fWidth, 0.5f, nullptr, uiList, false);
        glFinish();
        return m_cContext.Grab();
    };
    const QImage cBalls = fnHints(0.25f);
    m_cContext.SavePng("branch_helper_hints");
    // Linear falloff: the widest ball at the centre, none beyond a quarter of the branch away.
    auto fnWidth = [&](float z)
    {
        int n = 0;
        for (int x = 0; x < c_nSize; ++x)
            n += cBalls.pixelColor(x, Pixel(0.0f, z).y()) != QColor(0, 0, 0);
        return n;
    };
    EXPECT_GT(fnWidth(5.0f), fnWidth(3.5f));
    EXPECT_GT(fnWidth(3.5f), 0);
    EXPECT_EQ(fnWidth(1.0f), 0);
    EXPECT_EQ(fnWidth(9.0f), 0);
    const QColor cCentre = cBalls.pixelColor(Pixel(0.0f, 5.0f));
    EXPECT_NEAR(cCentre.red(), 157, 1);
    EXPECT_NEAR(cCentre.green(), 192, 1);
    EXPECT_NEAR(cCentre.blue(), 114, 1);

    // Width 0, an empty spine or a zero step: every pass ends and nothing shows.
    EXPECT_EQ(LitPixels(fnHints(0.0f)), 0);
    m_cNode.m_fRadius = 0.0f;
    EXPECT_EQ(LitPixels(fnHints(0.5f)), 0);
    m_cNode.m_fRadius = 0.5f;
    m_cNode.m_sLod.m_vSpineSamples.clear();
    EXPECT_EQ(LitPixels(fnHints(1.0e6f)), 0);
    glDeleteLists(uiList, 1);
}

TEST_F(SDrawExtras, EachIconTextureIsLoadedOnceAndBoundByStyle)
{
    TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
    const std::vector<ZizProperty*>& vProperties = m_cGenerator.GetDerivedProperties();
    auto fnBind = [&](bool bDecorator, bool bDroop, int nSkin)
    {
        SetBool("Decorator:Enabled", bDecorator);
        SetBool("Spine:Droop:Enabled", bDroop);
        SetInt("Skin:Type", nSkin);
        glBindTexture(GL_TEXTURE_2D, 0);
        m_cNode.BindGeneratorIconTexture(vProperties);
        GLint nBound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
        return nBound;
    };
    const int anLooks[5][3] = {{1, 1, 0}, {0, 1, 0}, {0, 0, 2}, {0, 0, 3}, {0, 0, 0}};
    std::vector<GLint> vFirst;
    for (const auto& a : anLooks)
        vFirst.push_back(fnBind(a[0] != 0, a[1] != 0, a[2]));
    unsigned int nEntries = 0;
    unsigned int nReferences = 0;
    ZizTexture::GetCacheUsage(nEntries, nReferences);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_NE(vFirst[i], 0) << i;
        EXPECT_EQ(fnBind(anLooks[i][0] != 0, anLooks[i][1] != 0, anLooks[i][2]), vFirst[i]) << i;
    }
    EXPECT_EQ(std::set<GLint>(vFirst.begin(), vFirst.end()).size(), 5u);
    EXPECT_EQ(fnBind(false, false, 1), vFirst[2]);
    unsigned int nEntriesAfter = 0;
    unsigned int nReferencesAfter = 0;
    ZizTexture::GetCacheUsage(nEntriesAfter, nReferencesAfter);
    EXPECT_EQ(nEntriesAfter, nEntries);
    EXPECT_EQ(nReferencesAfter, nReferences);
}
