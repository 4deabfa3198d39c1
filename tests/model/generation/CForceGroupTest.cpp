#include "model/generation/CForceGroup.h"

#include "model/generation/CObjectManager.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/GraphBench.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <gtest/gtest.h>

namespace
{

class CForceGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_pSelected = m_cBench.AddGenerator("Trunk");
        m_pOther = m_cBench.AddGenerator("Branches");
        m_pSelected->Select(true);
    }
    CForceObject* NewForce(CForceObject::EType eType)
    {
        return CObjectManager::NewForceObject(&m_cBench.m_cModel, eType);
    }
    static CForceGroup* Group(CGenerator* pGenerator, size_t i) { return pGenerator->m_vForceGroups.at(i); }

    SGraphBench m_cBench;
    CGenerator* m_pSelected = nullptr;
    CGenerator* m_pOther = nullptr;
};

} // namespace

TEST_F(CForceGroupTest, EveryGeneratorGetsACurvePerForceEnabledWhereSelected)
{
    NewForce(CForceObject::Magnet);
    NewForce(CForceObject::Knockout);
    for (CGenerator* pGenerator : {m_pSelected, m_pOther})
    {
        ASSERT_EQ(pGenerator->m_vForceGroups.size(), 2u);
        CSplineProperty* pMagnet = Group(pGenerator, 0)->m_pStrength;
        ASSERT_NE(pMagnet, nullptr);
        EXPECT_EQ(pGenerator->GetProperty("Forces:Magnet"), pMagnet);
        EXPECT_EQ(pMagnet->GetDisplayName(), "Forces:Forces:Magnet");
        EXPECT_FLOAT_EQ(pMagnet->m_fValue, 0.25f);
        EXPECT_TRUE(pMagnet->m_bForceCurve);
        EXPECT_EQ(bool(pMagnet->m_bEnabled), pGenerator == m_pSelected);
        // The rising profile for most kinds, a flat one at 1 for knockout.
        EXPECT_NEAR(pMagnet->GetProfileSpline()->Evaluate(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(pMagnet->GetProfileSpline()->Evaluate(1.0f), 1.0f, 1e-5f);
        CSplineProperty* pKnockout = Group(pGenerator, 1)->m_pStrength;
        EXPECT_NEAR(pKnockout->GetProfileSpline()->Evaluate(0.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(pKnockout->GetProfileSpline()->Evaluate(0.5f), 1.0f, 1e-5f);
        EXPECT_NEAR(pKnockout->m_vParentSplines.at(0).Evaluate(0.3f), 1.0f, 1e-5f);
    }

    // A file load leaves the stored switch alone.
    TestSysApp::Get().m_bLoading = true;
    NewForce(CForceObject::Twist);
    EXPECT_FALSE(Group(m_pSelected, 2)->m_pStrength->m_bEnabled);
}

TEST_F(CForceGroupTest, RenamesFollowTheForceAndDeletedForcesTakeTheirCurves)
{
    CForceObject* pForce = NewForce(CForceObject::Direction);
    CForceObject* pSecond = NewForce(CForceObject::Gnarl);
    pForce->SetName("Wind");
    m_cBench.m_cModel.UpdateForcesOnGenerators();
    CSplineProperty* pCurve = Group(m_pOther, 0)->m_pStrength;
    EXPECT_EQ(pCurve->GetName(), "Forces:Wind");
    EXPECT_EQ(pCurve->GetDisplayName(), "Forces:Forces:Wind");
    EXPECT_FALSE(Group(m_pOther, 0)->CheckForNameChange()) << "reported once";

    // A group whose force is no longer at its place goes with its curve.
    m_cBench.m_cModel.m_vForces.erase(m_cBench.m_cModel.m_vForces.begin());
    m_cBench.m_cModel.UpdateForcesOnGenerators();
    ASSERT_EQ(m_pOther->m_vForceGroups.size(), 1u);
    EXPECT_EQ(Group(m_pOther, 0)->m_pForce, pSecond);
    EXPECT_EQ(m_pOther->GetProperty("Forces:Wind"), nullptr);
    delete pForce;
}

TEST_F(CForceGroupTest, SwitchChangesTouchAndAlignSplit)
{
    CForceObject* pForce = NewForce(CForceObject::Magnet);
    CForceGroup* pGroup = Group(m_pSelected, 0);
    pGroup->EnabledChanged();
    EXPECT_FALSE(pGroup->EnabledChanged());
    pGroup->Touch();
    EXPECT_TRUE(pGroup->EnabledChanged()) << "a touch reports a change although the switch stayed";
    pGroup->Touch();
    pGroup->Touch();
    EXPECT_FALSE(pGroup->EnabledChanged()) << "a second touch cancels the first";

    EXPECT_TRUE(pGroup->IsEnabledForCompute());
    EXPECT_FALSE(pGroup->IsEnabledForAlign());
    pForce->m_pAlignStrength->SetAsDouble(0.5);
    EXPECT_FALSE(pGroup->IsEnabledForCompute());
    EXPECT_TRUE(pGroup->IsEnabledForAlign());
    EXPECT_FALSE(Group(m_pOther, 0)->IsEnabledForAlign());
}

TEST_F(CForceGroupTest, BehaviourIdsResolveToIndicesBeforeACompute)
{
    CForceObject* pForce = NewForce(CForceObject::Geometry);
    pForce->m_pBehaviors->AddPropertyGroup();
    pForce->InvokeCalculate();
    pForce->InitForCompute();
    CForceGroup* pGroup = Group(m_pSelected, 0);
    pGroup->m_pStrength->m_nForceBehaviorID = -1;
    pGroup->ComputeBehaviorIndex();
    EXPECT_EQ(pGroup->m_nBehaviorIndex, 0);
    pGroup->m_pStrength->m_nForceBehaviorID = 1;
    m_pSelected->InitForCompute();
    EXPECT_EQ(pGroup->m_nBehaviorIndex, 1);

    TestSysApp::Get().TakeConsole();
    pGroup->m_pStrength->m_nForceBehaviorID = 9;
    pGroup->ComputeBehaviorIndex();
    EXPECT_EQ(pGroup->m_nBehaviorIndex, 0);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<error>[INTERNAL] behavior ID not found. Please save your work and exit.\n");
}

TEST_F(CForceGroupTest, HighestPassCountsTheGeneratorsThatFeedTheForce)
{
    CForceObject* pForce = NewForce(CForceObject::Geometry);
    pForce->m_pSource->SetAsInt(1);
    pForce->InvokeCalculate();
    CForceGroup* pGroup = Group(m_pSelected, 0);
    EXPECT_EQ(Group(m_pOther, 0)->GetHighestPass(), 0) << "disabled";
    EXPECT_EQ(pGroup->GetHighestPass(), 1) << "no feeding generators";
    CGenerator* pFeed = m_cBench.AddGenerator("Feed");
    m_pOther->m_nMaPass = 0;
    pFeed->m_nMaPass = 2;
    pForce->m_cGenerators.Add(m_pOther);
    pForce->m_cGenerators.Add(pFeed);
    EXPECT_EQ(pGroup->GetHighestPass(), 3);
    pForce->SetForceType(CForceObject::Magnet);
    pForce->InvokeCalculate();
    EXPECT_EQ(pGroup->GetHighestPass(), 0);
}
