#include "tests/model/EditsTestKinds.h"
#include "tests/model/NodeTestHost.h"
#include "tests/model/SkinTestMeshes.h"

#include "data/MessageCatalogue.h"
#include "model/CMessageReporter.h"
#include "model/generation/CGenerator.h"
#include "scene/forces/CForceObject.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

namespace
{

// A parent whose anchor at (percent, angle) lies at height 10 x percent, its frame turned about
// Z by the angle (a full turn per unit).
class CAnchorParent : public CBareNode
{
public:
    std::string GetType() const override { return "AnchorParent"; }
    float GetSize() const override { return m_fSize; }
    bool ComputeAnchorPoint(float p, float a, int, ZizVec3& vecPosition, ZizMatrix3& matFrame, ZizMatrix3& matAnchor,
                            float& fDistance, float& fRadius, SWeldHints*, unsigned int, CGenerator*, bool) override
    {
        if (!m_bHasAnchor)
            return false;
        vecPosition = ZizVec3(0.0f, 0.0f, 10.0f * p);
        matFrame.SetIdentity();
        matFrame.RotateZ(360.0f * a);
        matAnchor.SetIdentity();
        fDistance = 10.0f * p;
        fRadius = 0.5f;
        return true;
    }
    CSkin* GetEditSkin(int, int) override { return m_cSkin.m_uiNumIndices ? &m_cSkin : nullptr; }

    float m_fSize = 10.0f;
    bool m_bHasAnchor = true;
    CSkin m_cSkin;
};

void ExpectNear(const ZizVec3& a, const ZizVec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class CNodeStartFrame : public NodeHostTest
{
protected:
    CNodeStartFrame()
    {
        m_pParent = std::make_unique<CAnchorParent>();
        m_pParent->SetGenerator(m_cFixture.m_pGenerator.get());
        Node().SetParent(m_pParent.get(), true);
    }
    ~CNodeStartFrame() override { Node().SetParent(nullptr, true); }
    CEditsNode& Node() { return *m_cFixture.m_pNode; }
    void Edit(CNode::ECommonOffsets eSlot, float fValue)
    {
        Node().m_anCommonEditIndex[eSlot] = int16_t(Node().m_vNodeEdits.size());
        Node().m_vNodeEdits.emplace_back();
        Node().m_vNodeEdits.back().m_Value = fValue;
    }
    SEditsFixture m_cFixture;
    std::unique_ptr<CAnchorParent> m_pParent;
};

} // namespace

TEST_F(CNodeStartFrame, PositionEditsClampTheStartToTheParent)
{
    struct SCase
    {
        float m_fStart, m_fEdit, m_fHeight;
    };
    for (const SCase& c : {SCase{0.9f, 0.3f, 10.0f}, SCase{0.1f, -0.5f, 0.0f}, SCase{0.25f, 0.25f, 5.0f}})
    {
        Node().m_vNodeEdits.clear();
        Node().m_fAbsoluteStartPercent = c.m_fStart;
        Edit(CNode::COMMON_POSITION, c.m_fEdit);
        ASSERT_TRUE(Node().FetchStartData(nullptr, nullptr));
        EXPECT_TRUE(Node().m_uiFlags.m_bValidPosition);
        EXPECT_FLOAT_EQ(Node().m_vecStartPos.z, c.m_fHeight);
        EXPECT_FLOAT_EQ(Node().m_fEffectiveStartPercent, c.m_fHeight / 10.0f);
    }
}

TEST_F(CNodeStartFrame, OffsetEditsMoveAlongTheStartFramesOwnAxes)
{
    Node().m_fAbsoluteStartPercent = 0.5f;
    Node().m_fAngleStartPercent = 0.25f; // the frame turned a quarter about Z: its X axis is world Y
    Edit(CNode::COMMON_X, 2.0f);
    Edit(CNode::COMMON_Z, 1.0f);
    ASSERT_TRUE(Node().FetchStartData(nullptr, nullptr));
    ExpectNear(Node().m_vecStartPos, ZizVec3(0.0f, 2.0f, 6.0f));

    // A Rotation edit adds to the angle: half a turn makes the frame's X axis world -X.
    Edit(CNode::COMMON_ROTATION, 0.25f);
    ASSERT_TRUE(Node().FetchStartData(nullptr, nullptr));
    ExpectNear(Node().m_vecStartPos, ZizVec3(-2.0f, 0.0f, 6.0f));
}

TEST_F(CNodeStartFrame, AnchorEditsMoveAndTurnTheFrameButNeverAboutNoAxis)
{
    Node().m_fAbsoluteStartPercent = 0.5f;
    Edit(CNode::COMMON_ANCHOR_X, 1.0f);
    Edit(CNode::COMMON_ANCHOR_ANGLE, 90.0f);
    ASSERT_TRUE(Node().FetchStartData(nullptr, nullptr));
    ExpectNear(Node().m_vecStartPos, ZizVec3(1.0f, 0.0f, 5.0f));
    // No axis given: the frame is neither turned nor scaled.
    EXPECT_EQ(Node().m_matStart, ZizMatrix3());

    Edit(CNode::COMMON_ANCHOR_AXIS_Y, 3.0f); // a turn about the frame's own Y axis
    ASSERT_TRUE(Node().FetchStartData(nullptr, nullptr));
    ExpectNear(Node().m_matStart * ZizVec3(0, 0, 1), ZizVec3(1, 0, 0));
    ExpectNear(Node().m_matStart * ZizVec3(0, 1, 0), ZizVec3(0, 1, 0));
}

TEST_F(CNodeStartFrame, FailuresGiveAnInvalidFrame)
{
    // Parent without size, parent without an anchor, pruned by trim.
    m_pParent->m_fSize = 0.0f;
    EXPECT_FALSE(Node().FetchStartData(nullptr, nullptr));
    m_pParent->m_fSize = 10.0f;
    m_pParent->m_bHasAnchor = false;
    EXPECT_FALSE(Node().FetchStartData(nullptr, nullptr));
    // An extension keeps a valid frame where its parent has no anchor.
    Node().m_uiFlags.m_bExtension = true;
    EXPECT_TRUE(Node().FetchStartData(nullptr, nullptr));
    Node().m_uiFlags.m_bExtension = false;
    m_pParent->m_bHasAnchor = true;
    Node().EnsureFreehand();
    Node().m_pFreeHand->m_eTrimStyle = TRIM_PRUNE;
    EXPECT_FALSE(Node().FetchStartData(nullptr, nullptr));
    EXPECT_FALSE(Node().m_uiFlags.m_bValidPosition);

    // A node without a parent says so.
    Node().SetParent(nullptr, true);
    EXPECT_FALSE(Node().FetchStartData(nullptr, nullptr));
    EXPECT_EQ(Host().TakeConsole(), "<error>Attempting to compute node with no parent\n");
}

TEST_F(CNodeStartFrame, TrianglePlacementNeedsAWholeTriangle)
{
    Node().m_uiFlags.m_bAlternateAnchor = true;
    for (bool bExtension : {false, true})
    {
        Node().m_uiFlags.m_bExtension = bExtension;
        Node().m_nAnchorIndex = 0;
        EXPECT_FALSE(Node().FetchStartData(nullptr, nullptr)) << "no edit mesh";
        MakeGrid(m_pParent->m_cSkin, 1, 1.0f, 1.0f); // two triangles, six indices
        Node().m_nAnchorIndex = -1;
        EXPECT_FALSE(Node().FetchStartData(nullptr, nullptr)) << "no anchor index";
        Node().m_nAnchorIndex = 4;
        EXPECT_FALSE(Node().FetchStartData(nullptr, nullptr)) << "one of the last two entries";
        m_pParent->m_cSkin = CSkin();
    }
    Node().m_uiFlags.m_bExtension = false;
    MakeGrid(m_pParent->m_cSkin, 1, 1.0f, 1.0f);
    Node().m_nAnchorIndex = 3;
    Node().m_fAbsoluteStartPercent = 0.25f; // weights of the second and third corners
    Node().m_fRelativeStartPercent = 0.5f;
    ASSERT_TRUE(Node().FetchStartData(nullptr, nullptr));
    // Triangle (0, 3, 2): corners (0,0), (1,1), (0,1).
    ExpectNear(Node().m_vecStartPos, ZizVec3(0.25f, 0.75f, 0.0f));
}

TEST_F(CNodeStartFrame, GeometryForceNotReadyStopsWithAMessage)
{
    CForceObject cForce(&m_cFixture.m_cModel);
    cForce.SetForceType(CForceObject::Geometry);
    cForce.m_pSource->SetAsInt(1);
    cForce.InvokeCalculate();
    CFakeGenerator cOther("Other", &m_cFixture.m_cModel, new CEditsNode);
    cForce.m_setSourceGenerators = {&cOther};
    Node().m_vForceProperties.clear();
    Node().AddForceProperty(&cForce, true);
    Node().m_uiFlags.m_bValidPosition = true;
    EXPECT_FALSE(Node().FetchStartData(nullptr, nullptr));
    EXPECT_TRUE(Node().m_uiFlags.m_bValidPosition); // kept as it was
    CMessageReporter* pReporter = m_cFixture.m_pGenerator->GetReporter();
    pReporter->ConsolidateMessages();
    int nCount = 0;
    const EMessage eMessage = pReporter->GetFirstNewMessageForNode(&Node(), nCount);
    ASSERT_NE(eMessage, MESSAGE_NONE);
    EXPECT_EQ(GetMessageInfo(eMessage)->m_strTitle, "Geometry Force not ready");
}

TEST_F(CNodeStartFrame, AnchorKinds)
{
    ZizVec3 vecAnchor(7, 7, 7);
    EXPECT_FALSE(Node().ComputeAnchor(CNode::ANCHOR_NONE, vecAnchor, 0.5f, 1.0f, false, false));
    EXPECT_EQ(vecAnchor, ZizVec3(7, 7, 7));
    // Height without a trunk-level ancestor: above the origin by 10 x shift position x amount.
    ASSERT_TRUE(Node().ComputeAnchor(CNode::ANCHOR_HEIGHT, vecAnchor, 0.5f, 2.0f, false, false));
    ExpectNear(vecAnchor, ZizVec3(0.0f, 0.0f, 10.0f));
    // Surface anchors lie a million node sizes away along the node's anchor frame.
    Node().m_vecStartPos = ZizVec3(1, 2, 3);
    ASSERT_TRUE(Node().ComputeAnchor(CNode::ANCHOR_SURFACE_Y, vecAnchor, 0.0f, 0.0f, false, false));
    EXPECT_EQ(vecAnchor, ZizVec3(1, 2, 3) - ZizVec3(0, 1, 0) * (Node().GetSize() * 1000000.0f));
    // Without a shift the anchor is the ancestor's own start position.
    m_pParent->m_vecStartPos = ZizVec3(4, 5, 6);
    ASSERT_TRUE(Node().ComputeAnchor(CNode::ANCHOR_GLOBAL, vecAnchor, 0.5f, 0.0f, false, false));
    EXPECT_EQ(vecAnchor, ZizVec3(4, 5, 6));
}

TEST_F(CNodeStartFrame, StartFrameTurnsTowardADirectionForce)
{
    CForceObject cForce(&m_cFixture.m_cModel);
    cForce.m_eType = CForceObject::Direction;
    cForce.m_vecDirection = ZizVec3(1, 0, 0);
    cForce.m_pAlignStrength->SetAsDouble(1.0);
    Node().m_vForceProperties.clear();
    Node().AddForceProperty(&cForce, true);
    Node().m_fAbsoluteStartPercent = 0.5f;
    ASSERT_TRUE(Node().FetchStartData(nullptr, nullptr));
    // Align style 1 with full strength: the node's Z axis goes onto the force direction.
    ExpectNear(Node().m_matStart * ZizVec3(0, 0, 1), ZizVec3(1, 0, 0));
    ExpectNear(Node().m_matForceAlignment * ZizVec3(0, 0, 1), ZizVec3(1, 0, 0));
}
