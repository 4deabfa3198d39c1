#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizDisplayObject.h"

#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/display/ZizClippingPlaneObject.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/display/ZizFocalPoint.h"
#include "ziz/display/ZizLightObject.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Draws the default cube, or a square in the z = 0 plane of its own space.
class Solid : public ZizDisplayObject
{
public:
    Solid(const std::string& strName, float fZ, bool bSquare) : m_bSquare(bSquare)
    {
        SetName(strName);
        AddTransformProperties(true, false, false);
        SetTranslation(ZizVec3(0, 0, fZ));
        SetCompositeTransform(ComputeCompositeTransform());
    }
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "Solid"; }
    void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool bSecondPass) override
    {
        if (!m_bSquare)
        {
            ZizDisplayObject::Draw3D(uiDetail, bSkip, pCamera, bSecondPass);
            return;
        }
        if (bSecondPass)
            return;
        glColor3f(0.2f, 0.2f, 1.0f);
        glBegin(GL_QUADS);
        glVertex3f(-1.8f, -1.8f, 0);
        glVertex3f(1.8f, -1.8f, 0);
        glVertex3f(1.8f, 1.8f, 0);
        glVertex3f(-1.8f, 1.8f, 0);
        glEnd();
    }

private:
    bool m_bSquare;
};

class DisplayObjectGL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        TestSysApp::Get().Reset();
        ZizDisplaySystem::SetCurrentViewportInfo(0, 0, 64, 64, 64, 64);
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override
    {
        ZizDisplaySystem::SetCurrentViewportInfo(0, 0, 0, 0, 0, 0);
        ZizDisplayObject::ResetPickObject();
        TestSysApp::Get().Reset();
    }

    // A view's pick: clear the depth, prime, run the picking pass over each root.
    static ZizDisplayObject* Pick(const std::vector<ZizDisplayObject*>& vRoots, int nX, int nY)
    {
        glClear(GL_DEPTH_BUFFER_BIT);
        ZizDisplayObject::PrimePicking(nX, nY);
        for (ZizDisplayObject* pRoot : vRoots)
            ZizDisplayObject::PickGraph(pRoot, nullptr);
        return ZizDisplayObject::GetPickedObject();
    }

    GLTestContext m_cContext{64, 64};
};

} // namespace

TEST_F(DisplayObjectGL, PickingOverlappingObjectsReturnsTheNearer)
{
    Solid cNearCube("near cube", 2.0f, false);
    Solid cFarSquare("far square", -3.0f, true);
    EXPECT_EQ(Pick({&cNearCube, &cFarSquare}, 32, 32), &cNearCube);
    EXPECT_EQ(Pick({&cFarSquare, &cNearCube}, 32, 32), &cNearCube);
    EXPECT_LT(ZizDisplayObject::GetPickedObjectDepth(), 0.5f);

    // Outside the cube only the square covers the pixel.
    EXPECT_EQ(Pick({&cNearCube, &cFarSquare}, 32 + 24, 32), &cFarSquare);
    EXPECT_EQ(Pick({&cNearCube}, 2, 2), nullptr) << "nothing drawn at the pixel";

    // An object that only matches the depth already there does not take the pick.
    Solid cTwin("twin", -3.0f, true);
    EXPECT_EQ(Pick({&cFarSquare, &cTwin}, 32 + 24, 32), &cFarSquare);
}

TEST_F(DisplayObjectGL, PickingDescendsButNotBelowTreeNodesOrHiddenSubtrees)
{
    class TreeNode : public Solid
    {
    public:
        using Solid::Solid;
        bool IsTreeNode() const override { return true; }
    };
    Solid cRoot("root", -5.0f, true);
    TreeNode cNode("tree node", 1.0f, true); // its own transform only: composites are stored by hand
    Solid cBelowNode("below node", 4.0f, true);
    cRoot.AddChild(&cNode, true);
    cNode.AddChild(&cBelowNode, true);
    EXPECT_EQ(Pick({&cRoot}, 32, 32), &cNode) << "the nearest object below a tree node is not a candidate";

    Solid cHidden("hidden", 2.0f, true);
    Solid cUnderHidden("under hidden", 3.0f, true);
    cRoot.AddChild(&cHidden, true);
    cHidden.AddChild(&cUnderHidden, true);
    cHidden.Hide(true);
    EXPECT_EQ(Pick({&cRoot}, 32, 32), &cUnderHidden) << "a hidden object's children are still drawn";
    cRoot.RemoveFromHierarchy();
    cNode.RemoveFromHierarchy();
    cHidden.RemoveFromHierarchy();
}

TEST_F(DisplayObjectGL, DrawTraversalOrderAndMatrices)
{
    static std::vector<std::string> s_vCalls;
    class Recorder : public Solid
    {
    public:
        Recorder(const std::string& strName, float fZ, bool bChildrenHidden)
            : Solid(strName, fZ, true), m_bChildrenHidden(bChildrenHidden)
        {
        }
        void Draw3D(unsigned int uiDetail, bool, const ZizCameraDescription*, bool bSecondPass) override
        {
            float afModelView[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, afModelView);
            s_vCalls.push_back("draw " + GetName() + (bSecondPass ? " 2" : " 1") + " z=" +
                               std::to_string(static_cast<int>(afModelView[14])) + " " + std::to_string(uiDetail));
        }
        void Draw3DSelected(unsigned int, bool, const ZizCameraDescription*) override
        {
            float afModelView[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, afModelView);
            s_vCalls.push_back("selected " + GetName() + " z=" + std::to_string(static_cast<int>(afModelView[14])));
        }
        void PostDraw3D() override { s_vCalls.push_back("post " + GetName()); }
        bool AreChildrenHiddenWithParent() const override { return m_bChildrenHidden; }

    private:
        bool m_bChildrenHidden;
    };
    Recorder cRoot("root", 1.0f, false), cA("a", 2.0f, true), cB("b", 3.0f, false), cUnderA("a1", 4.0f, false);
    cRoot.AddChild(&cA, true);
    cRoot.AddChild(&cB, true);
    cA.AddChild(&cUnderA, true);
    cA.Hide(true);
    cB.Select(true);
    glTranslatef(0, 0, 10); // the view matrix
    s_vCalls.clear();
    ZizDisplayObject::DrawGraph(&cRoot, nullptr, true);
    EXPECT_EQ(s_vCalls, (std::vector<std::string>{"draw root 2 z=11 10000000", "post a", "draw b 2 z=13 10000000",
                                                  "selected b z=13", "post b", "post root"}));
    cRoot.RemoveFromHierarchy();
    cA.RemoveFromHierarchy();
}

TEST_F(DisplayObjectGL, PickPixelIsOffsetByTheViewportOrigin)
{
    ZizDisplaySystem::SetCurrentViewportInfo(16, 8, 32, 32, 64, 64);
    Solid cSquare("square", 0.0f, true);
    glClear(GL_DEPTH_BUFFER_BIT);
    ZizDisplayObject::PrimePicking(16, 24); // window pixel (32, 32)
    EXPECT_EQ(ZizDisplayObject::m_nMouseX, 32);
    EXPECT_EQ(ZizDisplayObject::m_nMouseY, 32);
    EXPECT_FLOAT_EQ(ZizDisplayObject::GetPickedObjectDepth(), 1.0f);
    cSquare.Draw3D(10000000, false, nullptr, false);
    EXPECT_TRUE(ZizDisplayObject::PickTest(&cSquare));
    EXPECT_FALSE(ZizDisplayObject::PickTest(&cSquare));
}

TEST_F(DisplayObjectGL, SelectionMarksNeedAValidBox)
{
    Solid cObject("selected", 0.0f, true);
    glDisable(GL_DEPTH_TEST);
    cObject.Draw3DSelected(10000000, false, nullptr);
    QImage cImage = m_cContext.Grab();
    EXPECT_EQ(cImage.pixel(16, 16) & 0xFFFFFF, 0u);

    cObject.SetExtents(ZizBox3(ZizVec3(-1, -1, -1), ZizVec3(1, 1, 1)));
    cObject.Draw3DSelected(10000000, true, nullptr); // skipped
    cImage = m_cContext.Grab();
    int nYellow = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((cImage.pixel(x, y) & 0xFFFFFF) != 0)
                ++nYellow;
    EXPECT_EQ(nYellow, 0);

    cObject.Draw3DSelected(10000000, false, nullptr);
    cImage = m_cContext.Grab();
    m_cContext.SavePng("selection_marks");
    // Corner (-1, -1) is pixel (16, 47) from the top; its marks run inwards, the box's middle stays empty.
    EXPECT_EQ(cImage.pixel(17, 47) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(cImage.pixel(32, 47) & 0xFFFFFF, 0u);
}

TEST_F(DisplayObjectGL, DefaultDrawingsUseTheirColours)
{
    Solid cCube("cube", 0.0f, false);
    glDisable(GL_DEPTH_TEST);
    cCube.Draw3D(10000000, false, nullptr, false);
    EXPECT_EQ(m_cContext.Grab().pixel(32, 32) & 0xFFFFFF, qRgb(51, 255, 128) & 0xFFFFFF);

    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    cCube.Draw2D();
    const QImage cImage = m_cContext.Grab();
    EXPECT_GT(qRed(cImage.pixel(1, 62)), 200) << "(0, 0) is red";
    EXPECT_GT(qGreen(cImage.pixel(1, 1)), 200) << "(0, 1) is green";
    EXPECT_GT(qBlue(cImage.pixel(62, 62)), 200) << "(1, 0) is blue";

    ZizFocalPoint* pFocal = nullptr;
    class Focal : public ZizFocalPoint
    {
    public:
        ZIZ_GUID GetClassID() const override { return {}; }
        std::string GetType() const override { return "Focal"; }
    } cFocal;
    pFocal = &cFocal;
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -10, 10);
    pFocal->Draw3D(0, true, nullptr, true);
    EXPECT_EQ(m_cContext.Grab().pixel(32, 32) & 0xFFFFFF, qRgb(255, 128, 0) & 0xFFFFFF) << "an orange sphere";
}

TEST_F(DisplayObjectGL, ClipPlaneAndLightSlots)
{
    class Plane : public ZizClippingPlaneObject
    {
    public:
        ZIZ_GUID GetClassID() const override { return {}; }
        std::string GetType() const override { return "Plane"; }
    } cPlane;
    class Light : public ZizLightObject
    {
    public:
        ZIZ_GUID GetClassID() const override { return {}; }
        std::string GetType() const override { return "Light"; }
    } cLight;

    cPlane.ResetIndexCounter();
    glEnable(GL_CLIP_PLANE0);
    glEnable(GL_CLIP_PLANE1);
    EXPECT_EQ(cPlane.GetClippingPlaneIndex(), static_cast<unsigned int>(GL_CLIP_PLANE2));
    for (unsigned int i = 2; i < 6; ++i)
        glEnable(cPlane.GetClippingPlaneIndex());
    EXPECT_EQ(cPlane.GetClippingPlaneIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(cPlane.GetClippingPlaneIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<warning>More than six clipping planes active at once is not supported.\n"
              "<warning>More than six clipping planes active at once is not supported.\n");
    cPlane.ResetIndexCounter();
    EXPECT_EQ(cPlane.GetClippingPlaneIndex(), static_cast<unsigned int>(GL_CLIP_PLANE0));

    cLight.ResetIndexCounter();
    for (unsigned int i = 0; i < 8; ++i)
    {
        const unsigned int uiLight = cLight.GetLightIndex();
        EXPECT_EQ(uiLight, GL_LIGHT0 + i);
        glEnable(uiLight);
    }
    EXPECT_EQ(cLight.GetLightIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning>More than 8 lights active at once is not supported.\n");
    cLight.ResetIndexCounter();
    EXPECT_EQ(cLight.GetLightIndex(), static_cast<unsigned int>(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT7));
}

TEST_F(DisplayObjectGL, RenderStatesApplyAndRestore)
{
    Solid cObject("object", 0.0f, true);
    ZizDisplayObject::SRenderStateData cStates;
    cStates.CreateProperties(&cObject);
    cStates.m_pLighting->SetAsInt(1);
    cStates.m_pBlending->SetAsInt(2);
    cStates.m_pCulling->SetAsInt(3);
    cStates.m_pPolygonMode->SetAsInt(2);

    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_FOG);

    cStates.Apply();
    GLint nFace = 0, anMode[2] = {};
    glGetIntegerv(GL_CULL_FACE_MODE, &nFace);
    glGetIntegerv(GL_POLYGON_MODE, anMode);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(nFace, GL_FRONT);
    EXPECT_EQ(anMode[0], GL_LINE);
    EXPECT_TRUE(glIsEnabled(GL_FOG)) << "a switch at 'No change' is left alone";

    cStates.Reset();
    glGetIntegerv(GL_CULL_FACE_MODE, &nFace);
    glGetIntegerv(GL_POLYGON_MODE, anMode);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(nFace, GL_BACK);
    EXPECT_EQ(anMode[0], GL_FILL);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    cStates.DestroyProperties(&cObject);
}

TEST_F(DisplayObjectGL, ViewportCallsNeedAWindow)
{
    glViewport(0, 0, 64, 64);
    ZizDisplaySystem::SetCurrentViewportInfo(10, 10, 20, 20, 0, 0);
    ZizDisplaySystem::SetViewport(1, 2, 3, 4);
    GLint anViewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, anViewport);
    EXPECT_EQ(anViewport[2], 64);
    ZizDisplaySystem::SetCurrentViewportInfo(10, 10, 20, 20, 64, 64);
    ZizDisplaySystem::SetViewport(1, 2, 3, 4);
    GLint anScissor[4] = {};
    glGetIntegerv(GL_VIEWPORT, anViewport);
    glGetIntegerv(GL_SCISSOR_BOX, anScissor);
    EXPECT_EQ((std::vector<int>(anViewport, anViewport + 4)), (std::vector<int>{11, 12, 3, 4}));
    EXPECT_EQ((std::vector<int>(anScissor, anScissor + 4)), (std::vector<int>{11, 12, 3, 4}));
    glViewport(0, 0, 64, 64);
}
