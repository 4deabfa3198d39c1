#include "scene/CCollisionObject.h"
#include "scene/CControlPoint.h"
#include "scene/CProjector.h"
#include "scene/CSceneCamera.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/tree/TreeModelTestPlant.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{

class TreeModelVisibility : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }

    // The levels of the hidden generators.
    static std::set<int> HiddenLevels(const CTreeModelTestPlant& plant)
    {
        std::set<int> setLevels;
        for (const CGenerator* pGenerator : plant.m_vGenerators)
        {
            if (pGenerator->IsHidden())
                setLevels.insert(pGenerator->GetLevel());
        }
        return setLevels;
    }
};

TEST_F(TreeModelVisibility, LevelSteppingHidesFromTheOutsideAndShowsFromTheInside)
{
    struct SCase
    {
        int m_nSelectedLevel; // -1: nothing selected
        bool m_bDown;
        std::set<int> m_setHiddenBefore;
        std::set<int> m_setHiddenAfter;
    };
    const SCase aCases[] = {
        // Nothing selected: the deepest visible level goes, levels 0 and 1 never.
        {-1, true, {}, {4}},
        {-1, true, {4}, {3, 4}},
        {-1, true, {2, 3, 4}, {2, 3, 4}},
        // A selected level and everything above it stay.
        {3, true, {}, {4}},
        {3, true, {4}, {4}},
        // Up without a selection: the shallowest hidden level at or below the deepest visible one.
        {-1, false, {3, 4}, {4}},
        {-1, false, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        // Up with a selection: the shallowest hidden level at the selected level or deeper.
        {3, false, {4}, {}},
        {1, false, {2, 4}, {4}},
    };
    for (const SCase& c : aCases)
    {
        CTreeModelTestPlant cPlant(4);
        for (CGenerator* pGenerator : cPlant.m_vGenerators)
        {
            pGenerator->Hide(c.m_setHiddenBefore.count(pGenerator->GetLevel()) > 0);
            pGenerator->Select(pGenerator->GetLevel() == c.m_nSelectedLevel);
        }
        cPlant.m_cModel.m_bNeedsCompute = false;
        if (c.m_bDown)
            cPlant.m_cModel.HideDown();
        else
            cPlant.m_cModel.HideUp();
        EXPECT_EQ(HiddenLevels(cPlant), c.m_setHiddenAfter)
            << "selected " << c.m_nSelectedLevel << (c.m_bDown ? " down" : " up");
        // Only showing a level asks for a compute.
        const bool bShown = c.m_setHiddenAfter.size() < c.m_setHiddenBefore.size();
        EXPECT_EQ(cPlant.m_cModel.m_bNeedsCompute.load(), bShown);
    }
}

TEST_F(TreeModelVisibility, HideUpLeavesAnIsolatedLevelHidden)
{
    CTreeModelTestPlant cPlant(2);
    cPlant.m_vGenerators[2]->IsolateHide(true);
    cPlant.m_vGenerators[2]->Select(true);
    cPlant.m_cModel.HideUp();
    EXPECT_TRUE(cPlant.m_vGenerators[2]->IsHidden());
}

TEST_F(TreeModelVisibility, IsolatingTheSameSelectionTwiceWorksAsASwitch)
{
    for (int nEditMode : {0, 1})
    {
        TestSysApp::Get().m_nEditMode = nEditMode;
        CTreeModelTestPlant cPlant(2);
        cPlant.PlaceAll();
        CForceObject cForce(&cPlant.m_cModel);
        cPlant.m_cModel.m_vForces.push_back(&cForce);
        CNode* pNode = cPlant.m_vGenerators[1]->GetNodes().front();
        if (nEditMode == 0)
            cPlant.m_vGenerators[1]->Select(true);
        else
            pNode->Select(true);
        cPlant.m_cModel.IsolateSelectedVisibility();
        EXPECT_TRUE(cForce.IsIsolateHidden());
        if (nEditMode == 0)
        {
            EXPECT_FALSE(cPlant.m_vGenerators[1]->IsHidden());
            EXPECT_TRUE(cPlant.m_vGenerators[2]->IsIsolateHidden());
            EXPECT_TRUE(cPlant.m_vGenerators[0]->IsIsolateHidden());
        }
        else
        {
            EXPECT_FALSE(pNode->IsHidden());
            EXPECT_TRUE(cPlant.m_pRoot->IsIsolateHidden());
            EXPECT_FALSE(cPlant.m_vGenerators[2]->IsHidden()) << "generators are not candidates in node editing";
        }
        EXPECT_TRUE(cPlant.m_cModel.m_bClearDisplayListsPending);

        cPlant.m_cModel.m_bNeedsCompute = false;
        cPlant.m_cModel.IsolateSelectedVisibility();
        for (CGenerator* pGenerator : cPlant.m_vGenerators)
        {
            EXPECT_FALSE(pGenerator->IsHidden());
            for (CNode* pChild : pGenerator->GetNodes())
                EXPECT_FALSE(pChild->IsHidden());
        }
        EXPECT_FALSE(cForce.IsHidden());
        EXPECT_TRUE(cPlant.m_cModel.m_bNeedsCompute.load()) << "what becomes visible is computed again";
        cPlant.m_cModel.m_vForces.clear();
    }
}

TEST_F(TreeModelVisibility, IsolatingWithNothingSelectedReleasesBothModesIsolations)
{
    CTreeModelTestPlant cPlant(1);
    cPlant.PlaceAll();
    cPlant.m_vGenerators[1]->IsolateHide(true);
    CNode* pNode = cPlant.m_vGenerators[1]->GetNodes().front();
    pNode->IsolateHide(true);
    cPlant.m_cModel.IsolateSelectedVisibility();
    EXPECT_FALSE(cPlant.m_vGenerators[1]->IsHidden());
    EXPECT_FALSE(pNode->IsHidden());
}

TEST_F(TreeModelVisibility, TogglingTheSelectionFlipsTheHiddenBitOfEachKind)
{
    CTreeModelTestPlant cPlant(1);
    cPlant.PlaceAll();
    CSceneCamera cCamera(&cPlant.m_cModel);
    CCollisionObject cCollision(&cPlant.m_cModel);
    cCamera.Select(true);
    cCollision.Select(true);
    cPlant.m_cModel.m_vSceneCameras.push_back(&cCamera);
    cPlant.m_cModel.m_vCollisionObjects.push_back(&cCollision);
    cPlant.m_vGenerators[1]->Select(true);
    cPlant.m_cModel.ToggleSelectedVisibility();
    EXPECT_TRUE(cCamera.IsHidden());
    EXPECT_TRUE(cCollision.IsHidden());
    EXPECT_TRUE(cPlant.m_vGenerators[1]->IsHidden());
    EXPECT_TRUE(cPlant.m_cModel.m_bNeedsCompute.load());

    // In node editing the selected nodes flip, not their generators.
    TestSysApp::Get().m_nEditMode = 1;
    cCamera.Select(false);
    cCollision.Select(false);
    CNode* pNode = cPlant.m_vGenerators[1]->GetNodes().front();
    pNode->Select(true);
    cPlant.m_cModel.ToggleSelectedVisibility();
    EXPECT_TRUE(pNode->IsHidden());
    EXPECT_TRUE(cPlant.m_vGenerators[1]->IsHidden());

    // Show-all shows generators, nodes and collision objects, and leaves the camera hidden.
    cPlant.m_cModel.ShowAll();
    EXPECT_FALSE(pNode->IsHidden());
    EXPECT_FALSE(cPlant.m_vGenerators[1]->IsHidden());
    EXPECT_FALSE(cCollision.IsHidden());
    EXPECT_TRUE(cCamera.IsHidden());
    cPlant.m_cModel.m_vSceneCameras.clear();
    cPlant.m_cModel.m_vCollisionObjects.clear();
}

TEST_F(TreeModelVisibility, GroupTogglesDecideOnceForTheirWholeGroup)
{
    CTreeModel cModel;
    CForceObject cGeometryA(&cModel), cGeometryB(&cModel), cDirection(&cModel);
    cGeometryA.m_eType = cGeometryB.m_eType = CForceObject::Geometry;
    CCollisionObject cCollision(&cModel);
    cModel.m_vForces = {&cGeometryA, &cDirection, &cGeometryB};
    cModel.m_vCollisionObjects = {&cCollision};
    cGeometryB.Hide(true);
    // Building the model may refresh the tool bar already (its wind object's first calculation).
    TestSysApp::Get().m_nUpdateActiveToolBarCalls = 0;

    EXPECT_TRUE(cModel.AnyMeshForcesVisible());
    cModel.ToggleMeshForcesVisiblity();
    EXPECT_TRUE(cGeometryA.IsHidden() && cGeometryB.IsHidden());
    EXPECT_FALSE(cDirection.IsHidden()) << "the other group is untouched";
    EXPECT_FALSE(cModel.AnyMeshForcesVisible());
    cModel.ToggleMeshForcesVisiblity();
    EXPECT_FALSE(cGeometryA.IsHidden() || cGeometryB.IsHidden());

    cModel.ToggleNonMeshForcesVisiblity();
    EXPECT_TRUE(cDirection.IsHidden());
    EXPECT_FALSE(cModel.AnyNonMeshForcesVisible());
    cModel.ToggleCollsionObjectVisiblity();
    EXPECT_FALSE(cModel.AnyCollisionObjectsVisible());
    EXPECT_EQ(TestSysApp::Get().m_nUpdateActiveToolBarCalls, 4);
    cModel.m_vForces.clear();
    cModel.m_vCollisionObjects.clear();
}

TEST_F(TreeModelVisibility, AnUnknownActionOnlyRefreshesAndProjectorsAskForACompleteInvalidation)
{
    CTreeModelTestPlant cPlant(1);
    cPlant.PlaceAll();
    CNode* pNode = cPlant.m_vGenerators[1]->GetNodes().front();
    pNode->Hide(true);
    const size_t uiVisible = cPlant.m_vGenerators[1]->GetVisibleNodes().size();
    cPlant.m_cModel.m_bNeedsCompleteInvalidation = false;
    TestSysApp::Get().Reset();
    cPlant.m_cModel.VisibilityAction(static_cast<CTreeModel::EVisibilityAction>(7));
    EXPECT_EQ(cPlant.m_vGenerators[1]->GetVisibleNodes().size(), uiVisible - 1);
    EXPECT_FALSE(cPlant.m_cModel.m_bNeedsCompleteInvalidation.load());
    EXPECT_EQ(TestSysApp::Get().m_nRedrawGenerationEditorCalls, 1);
    EXPECT_EQ(TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls, 1);

    CProjector cProjector(&cPlant.m_cModel);
    cPlant.m_cModel.m_vProjectors.push_back(&cProjector);
    cPlant.m_cModel.VisibilityAction(static_cast<CTreeModel::EVisibilityAction>(7));
    EXPECT_TRUE(cPlant.m_cModel.m_bNeedsCompleteInvalidation.load());
    cPlant.m_cModel.m_vProjectors.clear();
}

TEST_F(TreeModelVisibility, ControlPointsFollowTheHighlight)
{
    CTreeModel cModel;
    CControlPoint cPoint;
    cModel.m_vControlPoints.push_back(&cPoint);
    cModel.HideOrShowControlPoints();
    EXPECT_TRUE(cPoint.IsHidden());
    cModel.m_bHighlighting = true;
    cModel.HideOrShowControlPoints();
    EXPECT_FALSE(cPoint.IsHidden());
}

} // namespace
