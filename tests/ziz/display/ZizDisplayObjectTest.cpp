#include "ziz/display/ZizDisplayObject.h"

#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"
#include "ziz/display/Ziz3dCamera.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/display/ZizInput.h"
#include "ziz/display/ZizManipulator.h"
#include "ziz/properties/ZizProperty.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

class TestObject : public ZizDisplayObject
{
public:
    explicit TestObject(const std::string& strName, bool bFront = false) : m_bFront(bFront) { SetName(strName); }
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "TestObject"; }
    void HierarchyChanged() override { ++m_nChanges; }
    bool AddToFront() override { return m_bFront; }
    bool AreChildrenHiddenWithParent() const override { return m_bChildrenHiddenWithParent; }
    bool UsesTransforms() const override { return m_bUsesTransforms; }

    int m_nChanges = 0;
    bool m_bFront;
    bool m_bChildrenHiddenWithParent = false;
    bool m_bUsesTransforms = true;
};

// Its calculation never reaches the display object's, as an override that forgets its base.
class ForgetfulObject : public TestObject
{
public:
    using TestObject::TestObject;
    void Calculate() override {}
};

class InputObject : public ZizInput
{
public:
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "InputObject"; }
};

class ManipulatorObject : public ZizManipulator
{
public:
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "ManipulatorObject"; }
};

class TestCamera : public Ziz3dCamera
{
public:
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "TestCamera"; }
    void SetupCamera(ZizCameraDescription*) override {}
};

using TestView = TestDisplaySystem;

std::vector<std::string> Names(const std::list<ZizDisplayObject*>& lObjects)
{
    std::vector<std::string> vNames;
    for (const ZizDisplayObject* pObject : lObjects)
        vNames.push_back(pObject->GetName());
    return vNames;
}

std::vector<std::string> Names(const std::vector<ZizDisplayObject*>& vObjects)
{
    return Names(std::list<ZizDisplayObject*>(vObjects.begin(), vObjects.end()));
}

size_t Count(const std::string& strText, const std::string& strPart)
{
    size_t uiCount = 0;
    for (size_t i = strText.find(strPart); i != std::string::npos; i = strText.find(strPart, i + 1))
        ++uiCount;
    return uiCount;
}

void ExpectMatrix(const ZizMatrix4& mat, const glm::mat4& matExpected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(mat[i], (&matExpected[0][0])[i], 1e-5f) << "element " << i;
}

class SceneGraph : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }

    TestObject m_cRoot{"root"};
    TestObject m_cParent{"parent"};
    TestObject m_cChild{"child"};
};

} // namespace

TEST_F(SceneGraph, LinkingKeepsBothSidesConsistent)
{
    m_cRoot.AddChild(&m_cParent, true);
    m_cParent.AddChild(&m_cChild, true);
    EXPECT_EQ(m_cParent.GetParent(), &m_cRoot);
    EXPECT_TRUE(m_cChild.IsChildOf(&m_cParent));
    EXPECT_EQ(m_cChild.GetRoot(), &m_cRoot);
    EXPECT_EQ(m_cRoot.NumChildren(), 1u);
    EXPECT_EQ(m_cRoot.GetChild(0), &m_cParent);
    EXPECT_EQ(m_cRoot.GetChild(1), nullptr);

    // Re-parenting moves the object between the lists.
    m_cChild.SetParent(&m_cRoot, true);
    EXPECT_EQ(m_cParent.NumChildren(), 0u);
    EXPECT_EQ(Names(m_cRoot.GetChildren()), (std::vector<std::string>{"parent", "child"}));
    EXPECT_EQ(m_cChild.GetParent(), &m_cRoot);
}

TEST_F(SceneGraph, CyclesAreRefusedWithOneWarning)
{
    m_cRoot.AddChild(&m_cParent, true);
    m_cParent.AddChild(&m_cChild, true);
    TestSysApp::Get().TakeConsole();

    m_cChild.AddChild(&m_cRoot, true);
    std::string strConsole = TestSysApp::Get().TakeConsole();
    EXPECT_EQ(Count(strConsole, "Adding root to child would create an invalid scene graph (no link created)"), 1u)
        << strConsole;
    EXPECT_EQ(strConsole.rfind("<warning>child", 0), 0u);
    EXPECT_EQ(m_cChild.NumChildren(), 0u);
    EXPECT_EQ(m_cRoot.GetParent(), nullptr);

    m_cRoot.SetParent(&m_cChild, true);
    strConsole = TestSysApp::Get().TakeConsole();
    EXPECT_EQ(Count(strConsole, "Linking root to child would create an invalid scene graph (no link created)"), 1u)
        << strConsole;
    EXPECT_EQ(m_cRoot.GetParent(), nullptr);
    EXPECT_EQ(m_cChild.NumChildren(), 0u);

    const int nChanges = m_cChild.m_nChanges;
    m_cChild.AddChild(&m_cChild, true);
    m_cChild.SetParent(&m_cChild, true);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "") << "linking to itself is ignored quietly";
    EXPECT_EQ(m_cChild.m_nChanges, nChanges);
    EXPECT_FALSE(m_cRoot.IsLegalScenegraphLink(&m_cRoot, &m_cChild));
    EXPECT_FALSE(m_cRoot.IsLegalScenegraphLink(&m_cChild, &m_cChild));
    EXPECT_TRUE(m_cRoot.IsLegalScenegraphLink(&m_cChild, &m_cRoot));
}

TEST_F(SceneGraph, AddingAChildTwiceKeepsOneEntryAndStillNotifies)
{
    m_cRoot.AddChild(&m_cChild, true);
    const int nChanges = m_cRoot.m_nChanges;
    m_cRoot.AddChild(&m_cChild, true);
    EXPECT_EQ(m_cRoot.NumChildren(), 1u);
    EXPECT_GT(m_cRoot.m_nChanges, nChanges);
}

TEST_F(SceneGraph, FrontChildrenGoFirstExceptWhileLoading)
{
    TestObject cFront("front", true);
    m_cRoot.AddChild(&m_cParent, true);
    m_cRoot.AddChild(&cFront, true);
    EXPECT_EQ(Names(m_cRoot.GetChildren()), (std::vector<std::string>{"front", "parent"}));
    m_cRoot.RemoveChild(&cFront, true);
    TestSysApp::Get().m_bLoading = true;
    m_cRoot.AddChild(&cFront, true);
    EXPECT_EQ(Names(m_cRoot.GetChildren()), (std::vector<std::string>{"parent", "front"}));
}

TEST_F(SceneGraph, InsertChildPositions)
{
    TestObject cA("a"), cB("b"), cC("c"), cD("d"), cE("e");
    m_cRoot.AddChild(&cA, true);
    m_cRoot.AddChild(&cB, true);
    m_cRoot.AddChild(&cC, true);
    m_cRoot.InsertChild(&cD, 0, true);
    m_cRoot.InsertChild(&cE, 99, true);
    EXPECT_EQ(Names(m_cRoot.GetChildren()), (std::vector<std::string>{"d", "a", "b", "c", "e"}));
    EXPECT_EQ(cE.GetParent(), &m_cRoot);
}

TEST_F(SceneGraph, RemovalsAndNotifications)
{
    m_cRoot.SetParent(nullptr, true);
    EXPECT_EQ(m_cRoot.m_nChanges, 0) << "a root set to no parent changes nothing";

    m_cRoot.AddChild(&m_cParent, true);
    m_cRoot.AddChild(&m_cChild, true);
    int nChanges = m_cRoot.m_nChanges;
    m_cRoot.RemoveChild(5u, true);
    TestObject cStranger("stranger");
    m_cRoot.RemoveChild(&cStranger, true);
    EXPECT_EQ(m_cRoot.m_nChanges, nChanges);

    m_cRoot.RemoveChild(1u, true);
    EXPECT_EQ(m_cChild.GetParent(), nullptr);
    EXPECT_EQ(m_cRoot.m_nChanges, nChanges + 1);

    m_cRoot.AddChild(&m_cChild, true);
    m_cParent.AddChild(&cStranger, true);
    nChanges = m_cRoot.m_nChanges;
    m_cParent.RemoveFromHierarchy();
    EXPECT_EQ(m_cParent.GetParent(), nullptr);
    EXPECT_EQ(m_cParent.NumChildren(), 0u);
    EXPECT_EQ(cStranger.GetParent(), nullptr);
    EXPECT_EQ(Names(m_cRoot.GetChildren()), std::vector<std::string>{"child"});
    EXPECT_GT(m_cRoot.m_nChanges, nChanges);
}

TEST_F(SceneGraph, AncestorsAndDescendants)
{
    TestObject cSibling("sibling");
    m_cRoot.AddChild(&m_cParent, true);
    m_cParent.AddChild(&m_cChild, true);
    m_cRoot.AddChild(&cSibling, true);

    TestObject cEarlier("earlier");
    std::vector<ZizDisplayObject*> vAncestors = {&cEarlier};
    m_cChild.GetAncestors(vAncestors);
    EXPECT_EQ(Names(vAncestors), (std::vector<std::string>{"root", "parent", "earlier"}));

    std::vector<ZizDisplayObject*> vAll;
    m_cRoot.GetDescendants(vAll, false);
    EXPECT_EQ(Names(vAll), (std::vector<std::string>{"root", "parent", "child", "sibling"}));

    m_cParent.Hide(true);
    std::vector<ZizDisplayObject*> vVisible;
    m_cRoot.GetDescendants(vVisible, true);
    EXPECT_EQ(Names(vVisible), (std::vector<std::string>{"root", "child", "sibling"}));
    m_cParent.m_bChildrenHiddenWithParent = true;
    vVisible.clear();
    m_cRoot.GetDescendants(vVisible, true);
    EXPECT_EQ(Names(vVisible), (std::vector<std::string>{"root", "sibling"}));
}

TEST_F(SceneGraph, SelectionQueries)
{
    m_cRoot.AddChild(&m_cParent, true);
    m_cParent.AddChild(&m_cChild, true);
    m_cParent.RecursiveSelect(true);
    EXPECT_FALSE(m_cRoot.IsSelected());
    EXPECT_TRUE(m_cChild.IsSelected());
    EXPECT_TRUE(m_cChild.IsAncestorSelected());
    EXPECT_FALSE(m_cParent.IsAncestorSelected());
    std::vector<ZizDisplayObject*> vSelected;
    m_cRoot.GetSelectedDescendants(vSelected);
    EXPECT_EQ(Names(vSelected), (std::vector<std::string>{"parent", "child"}));
}

TEST_F(SceneGraph, CompositeTransformMatchesGlm)
{
    m_cRoot.AddTransformProperties(true, true, true);
    m_cParent.AddTransformProperties(true, true, true);
    m_cRoot.SetTransform(ZizVec3(1, 2, 3), ZizVec4(0, 0, 1, 90), ZizVec3(2, 2, 2));
    m_cParent.SetTransform(ZizVec3(-4, 0.5f, 0), ZizVec4(1, 0, 0, 30), ZizVec3(1, 3, 1));
    m_cRoot.AddChild(&m_cParent, true);
    m_cParent.AddChild(&m_cChild, true);

    const glm::mat4 matRoot = glm::scale(
        glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), glm::radians(90.0f), glm::vec3(0, 0, 1)),
        glm::vec3(2, 2, 2));
    const glm::mat4 matParent = glm::scale(
        glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(-4, 0.5f, 0)), glm::radians(30.0f), glm::vec3(1, 0, 0)),
        glm::vec3(1, 3, 1));
    ExpectMatrix(m_cRoot.ComputeCompositeTransform(), matRoot);
    ExpectMatrix(m_cParent.ComputeCompositeTransform(), matRoot * matParent);
    ExpectMatrix(m_cChild.ComputeCompositeTransform(), matRoot * matParent); // a child without transform

    // The stored composite matrix is what drawing uses; nothing is stored by computing it.
    ExpectMatrix(m_cParent.GetCompositeTransform(), glm::mat4(1.0f));
    m_cParent.SetCompositeTransform(m_cParent.ComputeCompositeTransform());
    ExpectMatrix(m_cChild.GetParentTransform(), matRoot * matParent);

    m_cChild.m_bUsesTransforms = false;
    m_cChild.SetCompositeTransform(m_cParent.ComputeCompositeTransform());
    ExpectMatrix(m_cChild.GetCompositeTransform(), glm::mat4(1.0f)); // ignored without transforms
}

TEST_F(SceneGraph, ExtentsThroughTheHierarchy)
{
    m_cRoot.AddTransformProperties(true, false, true);
    m_cParent.AddTransformProperties(true, false, false);
    m_cRoot.SetTranslation(ZizVec3(10, 0, 0));
    m_cRoot.SetScale(ZizVec3(2, 2, 2));
    m_cParent.SetTranslation(ZizVec3(0, 5, 0));
    m_cRoot.AddChild(&m_cParent, true);
    m_cParent.AddChild(&m_cChild, true);
    m_cParent.SetExtents(ZizBox3(ZizVec3(1, 1, 1), ZizVec3(2, 2, 2)));
    m_cChild.SetExtents(ZizBox3(ZizVec3(-1, -1, -1), ZizVec3(0, 0, 0)));

    // Away from the origin; with the origin included the box reaches it.
    const ZizBox3 cWithOrigin = m_cParent.GetTransformedExtents(true);
    EXPECT_EQ(cWithOrigin.m_vecMin, ZizVec3(10, 10, 0));
    EXPECT_EQ(cWithOrigin.m_vecMax, ZizVec3(14, 14, 4));
    EXPECT_EQ(m_cParent.GetTransformedExtents(false).m_vecMin, ZizVec3(12, 12, 2));
    EXPECT_FALSE(m_cRoot.GetTransformedExtents(false).IsValid()) << "an empty box comes back as it is";

    ZizBox3 cScene;
    m_cRoot.GetExtentsOfDescendants(cScene, ZizMatrix4(), false);
    EXPECT_EQ(cScene.m_vecMin, ZizVec3(8, 8, -2));
    EXPECT_EQ(cScene.m_vecMax, ZizVec3(14, 14, 4));

    // A hidden object is left out, but its children still count.
    m_cParent.Hide(true);
    ZizBox3 cVisible;
    m_cRoot.GetExtentsOfDescendants(cVisible, ZizMatrix4(), false);
    EXPECT_EQ(cVisible.m_vecMin, ZizVec3(8, 8, -2));
    EXPECT_EQ(cVisible.m_vecMax, ZizVec3(10, 10, 0)) << "children include their origin";
}

TEST_F(SceneGraph, InputsAndManipulatorsNeverCountTowardsExtents)
{
    InputObject cInput;
    ManipulatorObject cManipulator;
    cInput.SetExtents(ZizBox3(ZizVec3(0, 0, 0), ZizVec3(1, 1, 1)));
    cManipulator.SetExtents(ZizBox3(ZizVec3(0, 0, 0), ZizVec3(1, 1, 1)));
    m_cRoot.AddChild(&cInput, true);
    m_cRoot.AddChild(&cManipulator, true);
    ZizBox3 cScene;
    m_cRoot.GetExtentsOfDescendants(cScene, ZizMatrix4(), false);
    EXPECT_FALSE(cScene.IsValid());
    m_cRoot.RemoveFromHierarchy();
}

TEST_F(SceneGraph, DestructionUnlinksWithoutDeletingOthers)
{
    auto pParent = std::make_unique<TestObject>("doomed parent");
    m_cRoot.AddChild(pParent.get(), true);
    pParent->AddChild(&m_cChild, true);
    pParent.reset();
    EXPECT_EQ(m_cChild.GetParent(), nullptr);
    EXPECT_EQ(m_cRoot.NumChildren(), 0u);

    auto pChild = std::make_unique<TestObject>("doomed child");
    m_cRoot.AddChild(pChild.get(), true);
    pChild->m_bSkipParentUnlink = true;
    pChild.reset();
    EXPECT_EQ(m_cRoot.NumChildren(), 1u) << "the deleter deals with the parent itself";
    m_cRoot.GetChildren().clear();
}

TEST_F(SceneGraph, AssignmentIsShallow)
{
    m_cParent.AddChild(&m_cChild, true);
    m_cRoot.AddChild(&m_cParent, true);
    TestObject cCopy("copy");
    cCopy = m_cParent;
    EXPECT_EQ(cCopy.GetParent(), &m_cRoot);
    EXPECT_EQ(cCopy.GetChild(0), &m_cChild);
    EXPECT_EQ(m_cChild.GetParent(), &m_cParent) << "nothing is re-linked";
    EXPECT_EQ(m_cRoot.NumChildren(), 1u);
    cCopy.m_bSkipParentUnlink = true;
    cCopy.GetChildren().clear();
}

TEST_F(SceneGraph, ComputePropagationCheck)
{
    EXPECT_TRUE(m_cRoot.CheckComputeIsPropagated());
    ForgetfulObject cForgetful("forgetful");
    EXPECT_FALSE(cForgetful.CheckComputeIsPropagated());
}

TEST(DisplayObjectKinds, IconColoursAndCategories)
{
    TestObject cObject("object");
    InputObject cInput;
    ManipulatorObject cManipulator;
    TestView cView;
    EXPECT_EQ(cObject.GetIconColor(), ZizVec4(0.5f, 0.75f, 1.0f, 1.0f));
    cObject.Hide(true);
    EXPECT_EQ(cObject.GetIconColor(), ZizVec4(0.75f, 0.87f, 1.0f, 1.0f));
    cInput.Hide(true);
    EXPECT_EQ(cInput.GetIconColor(), ZizVec4(1.0f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(cManipulator.GetIconColor(), ZizVec4(0.5f, 1.0f, 0.5f, 1.0f));
    EXPECT_EQ(cView.GetIconColor(), ZizVec4(0.85f, 0.5f, 0.9f, 1.0f));
    EXPECT_EQ(cInput.GetCategory(), 2);
    EXPECT_EQ(cManipulator.GetCategory(), 3);
    EXPECT_EQ(cObject.GetCategory(), 4);
    EXPECT_EQ(cView.GetCategory(), 5);
    EXPECT_EQ(cObject.GetRequested2DSize(), ZizVec2(1.0f, 1.0f));
    EXPECT_EQ(cObject.GetHighestCollapsedAncestor(), &cObject);
}

TEST(DisplayObjectKinds, RenderStatePropertiesAreCreatedInOrderAndDestroyed)
{
    TestObject cObject("object");
    ZizDisplayObject::SRenderStateData cStates;
    cStates.CreateProperties(&cObject);
    ASSERT_EQ(cObject.GetNumProperties(), 6u);
    const std::vector<std::string> vExpected = {"Render States:Blending",     "Render States:Culling",
                                                "Render States:Fog",          "Render States:Lighting",
                                                "Render States:Polygon mode", "Render States:Texturing"};
    for (unsigned int i = 0; i < 6; ++i)
        EXPECT_EQ(cObject.GetProperty(i)->GetName(), vExpected[i]);
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    cStates.m_pCulling->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, (std::vector<std::string>{"No change", "None", "Back", "Front"}));
    cStates.m_pPolygonMode->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, (std::vector<std::string>{"No change", "Point", "Line", "Fill"}));
    cStates.m_pFog->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, (std::vector<std::string>{"No change", "Enable", "Disable"}));
    cStates.DestroyProperties(&cObject);
    EXPECT_EQ(cObject.GetNumProperties(), 0u);
    EXPECT_EQ(cStates.m_pLighting, nullptr);
}

TEST(DisplaySystem, Defaults)
{
    TestView cView;
    EXPECT_TRUE(cView.NeedsRedraw());
    EXPECT_TRUE(cView.IsAllowedOpenOnLoad());
    unsigned int uiWidth = 7, uiHeight = 7;
    cView.GetWindowSize(uiWidth, uiHeight, true);
    EXPECT_EQ(uiWidth, 0u);
    EXPECT_EQ(uiHeight, 0u);
    EXPECT_EQ(cView.GetName(), "Display System Template");
    EXPECT_EQ(cView.GetClearBit(), 0x4500u);
    EXPECT_EQ(cView.GetClearColor(), ZizVec4(0, 0, 0, 0));
    EXPECT_TRUE(cView.AllowFocusManipulation());
    EXPECT_FALSE(cView.AllowMultisampling());
    EXPECT_FALSE(cView.IsManagingScreenClears());
    EXPECT_EQ(cView.GetDisplayObjects(), nullptr);

    void* pData = &uiWidth;
    unsigned int uiCount = 3;
    ZizDisplaySystem::EToolbarDock eDock = ZizDisplaySystem::TOOLBAR_DOCK_LEFT;
    EXPECT_FALSE(cView.GetToolbarInfo(pData, uiCount, eDock));
    EXPECT_EQ(pData, &uiWidth);
    EXPECT_EQ(uiCount, 3u);
    EXPECT_EQ(eDock, ZizDisplaySystem::TOOLBAR_DOCK_LEFT);
}

TEST(DisplaySystem, RedrawFlagWindowSizeAndCopies)
{
    TestView cView;
    cView.ResetRedrawFlag();
    EXPECT_FALSE(cView.NeedsRedraw());
    cView.WindowResized(640, 480);
    cView.SetAllowOpenOnLoad(false);
    ZizDisplaySystem::STabletData cTablet;
    cTablet.m_bActive = true;
    cView.SetTabletData(cTablet);
    cView.SetName("Tree window");

    TestView cCopy(cView);
    unsigned int uiWidth = 0, uiHeight = 0;
    cCopy.GetWindowSize(uiWidth, uiHeight, false);
    EXPECT_EQ(uiWidth, 640u);
    EXPECT_FALSE(cCopy.NeedsRedraw());
    EXPECT_FALSE(cCopy.IsAllowedOpenOnLoad());
    EXPECT_FALSE(cCopy.GetTabletData().m_bActive) << "tablet data starts at zero";
    EXPECT_EQ(cCopy.GetName(), "Display System Template");

    TestView cAssigned;
    cAssigned.SetName("Other");
    cAssigned = cView;
    EXPECT_EQ(cAssigned.GetName(), "Other");
    cAssigned.GetWindowSize(uiWidth, uiHeight, false);
    EXPECT_EQ(uiHeight, 480u);
    cView.Redraw();
    EXPECT_TRUE(cView.NeedsRedraw());
}

TEST(DisplaySystem, ScreenCoordinatesAddTheViewportOrigin)
{
    ZizDisplaySystem::SetCurrentViewportInfo(100, 50, 300, 200, 800, 600);
    int nX = 0, nY = 0, nW = 0, nH = 0;
    ZizDisplaySystem::GetScreenCoordinate(10, 20, nX, nY);
    EXPECT_EQ(nX, 110);
    EXPECT_EQ(nY, 70);
    ZizDisplaySystem::GetCurrentViewportInfo(nX, nY, nW, nH);
    EXPECT_EQ((std::vector<int>{nX, nY, nW, nH}), (std::vector<int>{100, 50, 300, 200}));
    ZizDisplaySystem::SetCurrentViewportInfo(0, 0, 0, 0, 0, 0);
}

TEST(Cameras, ProjectionTypeReverseStatesAndGrid)
{
    TestCamera cCamera;
    cCamera.SetProjectionType(Ziz3dCamera::PROJECTION_ORTHOGRAPHIC);
    TestCamera cCopy(cCamera);
    EXPECT_EQ(cCopy.GetProjectionType(), Ziz3dCamera::PROJECTION_PERSPECTIVE);
    EXPECT_EQ(cCamera.GetProjectionType(), Ziz3dCamera::PROJECTION_ORTHOGRAPHIC);
    EXPECT_FLOAT_EQ(cCamera.GetGridSize(), 10.0f);
    EXPECT_EQ(cCamera.GetCameraState(), 0);
    EXPECT_EQ(cCamera.GetGuiProperty(), nullptr);

    Ziz3dCamera::SetReverseStates(true, false, true);
    bool bTranslate = false, bRotate = true, bZoom = false;
    Ziz3dCamera::GetReverseStates(bTranslate, bRotate, bZoom);
    EXPECT_TRUE(bTranslate);
    EXPECT_FALSE(bRotate);
    EXPECT_TRUE(bZoom);
    Ziz3dCamera::SetReverseStates(false, false, false);
    EXPECT_EQ(static_cast<int>(Ziz3dCamera::GetHudStyle()), 2);
}
