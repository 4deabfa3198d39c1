#include "tests/model/EditsTestKinds.h"
#include "tests/model/NodeTestHost.h"

#include "scene/forces/CForceObject.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

namespace
{

class CNodeForces : public NodeHostTest
{
protected:
    CNodeForces() : m_cA(&m_cFixture.m_cModel), m_cB(&m_cFixture.m_cModel), m_cC(&m_cFixture.m_cModel)
    {
        Node().m_vForceProperties.clear();
        for (CForceObject* pForce : {&m_cA, &m_cB, &m_cC})
        {
            pForce->SetForceType(CForceObject::Direction);
            pForce->InvokeCalculate();
        }
    }
    CEditsNode& Node() { return *m_cFixture.m_pNode; }
    // Gives force record i an edit with the state.
    void EditForce(size_t i, int16_t nState, float fOffset = 0.0f)
    {
        Node().m_vForceProperties[i].m_nEditIndex = int32_t(Node().m_vNodeEdits.size());
        Node().m_vNodeEdits.emplace_back();
        Node().m_vNodeEdits.back().m_nForceState = nState;
        Node().m_vNodeEdits.back().m_Value = fOffset;
    }
    SEditsFixture m_cFixture;
    CForceObject m_cA, m_cB, m_cC;
};

} // namespace

TEST_F(CNodeForces, NodeLevelRule)
{
    struct SCase
    {
        bool m_bAllow, m_bOnGenerator;
        int m_nState; // -1: no edit
        bool m_bEnabled;
    };
    const SCase aCases[] = {
        {true, true, -1, true}, {true, false, -1, false}, {false, true, -1, false},
        {true, false, 1, true}, {false, false, 1, false}, // a per-node "on" still needs forces allowed on the node
        {true, true, 2, false}, {true, true, 0, true},    {true, false, 0, false},
    };
    for (const SCase& c : aCases)
    {
        Node().m_vForceProperties.clear();
        Node().m_vNodeEdits.clear();
        Node().AddForceProperty(&m_cA, c.m_bOnGenerator);
        if (c.m_nState >= 0)
            EditForce(0, int16_t(c.m_nState));
        Node().m_uiFlags.m_bAllowForces = c.m_bAllow;
        EXPECT_EQ(Node().m_vForceProperties[0].IsEnabled(&Node(), false), c.m_bEnabled)
            << c.m_bAllow << c.m_bOnGenerator << c.m_nState;
    }
    // A Knockout force counts only when asked for.
    m_cA.m_eType = CForceObject::Knockout;
    Node().m_uiFlags.m_bAllowForces = true;
    Node().m_vForceProperties[0].m_bEnabledOnGenerator = true;
    Node().m_vNodeEdits.clear();
    Node().m_vForceProperties[0].m_nEditIndex = -1;
    EXPECT_FALSE(Node().m_vForceProperties[0].IsEnabled(&Node(), false));
    EXPECT_TRUE(Node().m_vForceProperties[0].IsEnabled(&Node(), true));
}

TEST_F(CNodeForces, RecordsFollowTheGeneratorsListByPosition)
{
    Node().AddForceProperty(&m_cA, true);
    Node().AddForceProperty(&m_cB, true);
    Node().AddForceProperty(&m_cC, true);
    Node().UpdateForces({&m_cA, &m_cC});
    ASSERT_EQ(Node().m_vForceProperties.size(), 2u);
    EXPECT_EQ(Node().m_vForceProperties[0].m_pForce, &m_cA);
    EXPECT_EQ(Node().m_vForceProperties[1].m_pForce, &m_cC);
    Node().UpdateForces({&m_cC, &m_cA});
    ASSERT_EQ(Node().m_vForceProperties.size(), 1u);
    EXPECT_EQ(Node().m_vForceProperties[0].m_pForce, &m_cC);

    // Values reach only existing records.
    Node().SetForcePropertyValue(1, false, 5.0f, nullptr);
    Node().SetForcePropertyValue(0, false, 2.0f, nullptr);
    EXPECT_EQ(Node().m_vForceProperties[0].m_fValue, 2.0f);
    EXPECT_FALSE(Node().m_vForceProperties[0].m_bEnabledOnGenerator);
}

TEST_F(CNodeForces, ARemovedForceTakesItsPerNodePropertyWithIt)
{
    m_cA.SetName("Wind");
    m_cB.SetName("Gravity");
    m_cC.SetName("Magnet");
    Node().AddForceProperty(&m_cA, true);
    Node().AddForceProperty(&m_cB, true);
    Node().AddForceProperty(&m_cC, true);
    Node().AddPropertiesFromRecs(Node().GetPropertyRecs());
    ASSERT_NE(Node().GetProperty("Forces:Gravity"), nullptr);
    const unsigned int uiCount = Node().GetNumProperties();

    Node().UpdateForces({&m_cA, &m_cC});
    EXPECT_EQ(Node().GetProperty("Forces:Gravity"), nullptr);
    EXPECT_EQ(Node().GetNumProperties(), uiCount - 1);
    ASSERT_EQ(Node().m_vForceProperties.size(), 2u);
    EXPECT_EQ(static_cast<ZizProperty*>(Node().GetForceNodeEditProperty(1)), Node().GetProperty("Forces:Magnet"));
    // The record properties that follow the force properties are still found.
    ASSERT_NE(Node().GetNodeEditProperty(CEditsNode::REC_PROFILE), nullptr);
    EXPECT_EQ(Node().GetNodeEditProperty(CEditsNode::REC_PROFILE)->GetName(), "Shape:Profile");

    // Without a property set only the record goes.
    Node().StoreNodeEditsAndDeleteProperties();
    Node().UpdateForces({});
    EXPECT_TRUE(Node().m_vForceProperties.empty());
    EXPECT_EQ(Node().GetNumProperties(), 0u);
}

TEST_F(CNodeForces, StrengthAddsTheEditToTheGeneratorsValueAndCurve)
{
    ZizBezierSpline cProfile = ZizBezierSpline::Curve(0.5f, 0.1f, 0.5f, 0.1f);
    Node().AddForceProperty(&m_cA, true);
    Node().SetForcePropertyValue(0, true, 2.0f, &cProfile);
    EXPECT_NEAR(Node().m_vForceProperties[0].ComputeStrength(0.3f, &Node(), -1.0f), 1.0f, 1e-4f);
    EditForce(0, 0, 2.0f);
    Node().m_vNodeEdits.back().m_pSpline = new ZizBezierSpline(ZizBezierSpline::Curve(0.25f, 0.1f, 0.25f, 0.1f));
    // (2 + 2) x (0.5 + 0.25), and t outside 0..1 reads the curve's ends.
    EXPECT_NEAR(Node().m_vForceProperties[0].ComputeStrength(7.0f, &Node(), -1.0f), 3.0f, 1e-4f);
}

TEST_F(CNodeForces, KnockoutAlignmentAndTags)
{
    EXPECT_TRUE(Node().CheckKnockoutForces()); // no records
    const ZizMatrix3 matStart = Node().m_matStart;
    ZizMatrix3 matFrame = matStart, matReference = matStart;
    EXPECT_TRUE(Node().AlignToForces(false, 1.0f, nullptr, matFrame, matReference));
    EXPECT_EQ(matFrame, matStart);

    m_cA.m_vecDirection = ZizVec3(0, 1, 0);
    m_cA.m_pAlignStrength->SetAsDouble(1.0);
    Node().AddForceProperty(&m_cA, true);
    EXPECT_TRUE(Node().AlignToForces(false, 0.0f, nullptr, matFrame, matFrame));
    EXPECT_EQ(matFrame, matStart);
    // Half the amount turns the Z axis halfway toward the force: 45 degrees.
    EXPECT_TRUE(Node().AlignToForces(false, 0.5f, nullptr, matFrame, matFrame));
    const ZizVec3 vecZ = matFrame * ZizVec3(0, 0, 1);
    EXPECT_NEAR(vecZ.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(vecZ.z, std::sqrt(0.5f), 1e-5f);

    Node().TagForces();
    EXPECT_TRUE(m_cA.m_bAffectsSelection);
    m_cA.SetForceType(CForceObject::Geometry);
    m_cA.m_pMesh->SetEnumerationNames({"None", "Twelve"}, {0, 12});
    m_cA.m_pMesh->SetAsInt(12);
    m_cA.InvokeCalculate();
    EXPECT_TRUE(Node().AnyActiveForceUsesMesh(12));
    EXPECT_FALSE(Node().AnyActiveForceUsesMesh(13));
}
