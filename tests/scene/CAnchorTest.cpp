#include "scene/CAnchor.h"

#include "data/NodeClassTables.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/math/ZizLine.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

// A node with only the common properties, whose start frame a test sets, and which counts how
// often its frame is marked out of date.
class CAnchorTestNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    CAnchorTestNode() { AddPropertiesFromRecs(m_vPropertyRecs); }

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "AnchorTest"; }
    std::string GetGeneratorName() const override { return "AnchorTest"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    CNode* Clone() const override { return nullptr; }
    std::vector<CNode*> CloneMultiple(unsigned int) override { return {}; }
    size_t SizeOf() const override { return sizeof(*this); }
    bool ComputeAnchorPoint(float, float, int, ZizVec3&, ZizMatrix3&, ZizMatrix3&, float&, float&, SWeldHints*,
                            unsigned int, CGenerator*, bool) override
    {
        return false;
    }
    bool IsZoneNode() const override { return m_bZone; }
    bool IsStitchNode() const override { return m_bStitch; }
    void MarkFrameAsDirty() override { ++m_nDirtyMarks; }

    bool m_bZone = false;
    bool m_bStitch = false;
    int m_nDirtyMarks = 0;
};

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CAnchorTestNode)

namespace
{

class CAnchorTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }

    double Get(const char* szName) { return m_cNode.GetProperty(szName)->GetAsDouble(); }
    ZizVec3 Offset()
    {
        return ZizVec3(float(Get("Common:Anchor:X")), float(Get("Common:Anchor:Y")), float(Get("Common:Anchor:Z")));
    }
    ZizVec4 Rotation()
    {
        return ZizVec4(float(Get("Common:Anchor:Axis X")), float(Get("Common:Anchor:Axis Y")),
                       float(Get("Common:Anchor:Axis Z")), float(Get("Common:Anchor:Angle")));
    }
    // The turn of an axis-angle pair as a matrix, for comparing rotations however they are written.
    static ZizMatrix3 Turn(const ZizVec4& v)
    {
        ZizMatrix3 m;
        m.Rotate(v);
        return m;
    }
    static void ExpectSameMatrix(const ZizMatrix3& a, const ZizMatrix3& b)
    {
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(a.m_fData[i], b.m_fData[i], 1e-4f) << i;
    }
    static void ExpectNear(const ZizVec3& a, const ZizVec3& b)
    {
        EXPECT_LT((a - b).Length(), 1e-4f)
            << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
    }

    CTreeModel m_cModel;
    CAnchorTestNode m_cNode;
};

} // namespace

TEST_F(CAnchorTest, ADragWritesTheAbsoluteOffsetFromTheStartOfTheDrag)
{
    m_cNode.m_vecStartPos = ZizVec3(1, 2, 3);
    m_cNode.GetProperty("Common:Anchor:X")->SetAsDouble(0.5);
    CAnchor cAnchor(&m_cModel);
    cAnchor.SetNode(&m_cNode);
    EXPECT_EQ(0.5, Get("Common:Anchor:X")) << "copying from the node writes nothing back";
    EXPECT_EQ(0.0, Get("Common:Anchor:Angle"));
    m_cNode.m_nDirtyMarks = 0;
    ExpectNear(cAnchor.GetTranslation(), ZizVec3(1, 2, 3));
    for (float f : {0.25f, 0.5f, 1.0f})
        cAnchor.SetTranslation(ZizVec3(1.0f + f, 2, 3));
    EXPECT_NEAR(1.5, Get("Common:Anchor:X"), 1e-6) << "raised by exactly 1 from its value at the start";
    EXPECT_NEAR(0.0, Get("Common:Anchor:Y"), 1e-6);
    EXPECT_GT(m_cNode.m_nDirtyMarks, 0);
}

TEST_F(CAnchorTest, TheOffsetIsWrittenInTheNodesAnchorFrame)
{
    // B turns 90 degrees about Z: a world move along +Y is a move along the frame's +X.
    m_cNode.m_matStart.RotateZ(90.0f);
    CAnchor cAnchor(&m_cModel);
    cAnchor.SetNode(&m_cNode);
    cAnchor.SetTranslation(ZizVec3(0, 2, 0));
    ExpectNear(Offset(), ZizVec3(2, 0, 0));
    ExpectSameMatrix(Turn(Rotation()), ZizMatrix3()); // an unturned anchor writes no turn
}

TEST_F(CAnchorTest, TurningTheAnchorTurnsTheNodeAndAZoneNodeGetsAQuarterTurnMore)
{
    ZizVec4 vecBranch, vecZone;
    for (bool bZone : {false, true})
    {
        CAnchorTestNode cNode;
        cNode.m_bZone = bZone;
        cNode.m_matStart.RotateX(30.0f);
        CAnchor cAnchor(&m_cModel);
        cAnchor.SetNode(&cNode);
        cAnchor.SetRotation(ZizVec4(0, 1, 0, 40));
        ZizVec4& vecOut = bZone ? vecZone : vecBranch;
        vecOut = ZizVec4(float(cNode.GetProperty("Common:Anchor:Axis X")->GetAsDouble()),
                         float(cNode.GetProperty("Common:Anchor:Axis Y")->GetAsDouble()),
                         float(cNode.GetProperty("Common:Anchor:Axis Z")->GetAsDouble()),
                         float(cNode.GetProperty("Common:Anchor:Angle")->GetAsDouble()));
        // The node's start orientation B * M equals the anchor's turn (and a quarter about Z for a zone).
        ZizMatrix3 matB;
        matB.RotateX(30.0f);
        ZizMatrix3 matExpected = Turn(ZizVec4(0, 1, 0, 40));
        if (bZone)
            matExpected.RotateZ(90.0f);
        ExpectSameMatrix(matB * Turn(vecOut), matExpected);
    }
    ZizMatrix3 matQuarter;
    matQuarter.RotateZ(90.0f);
    ExpectSameMatrix(Turn(vecBranch) * matQuarter, Turn(vecZone));
}

TEST_F(CAnchorTest, TinyAxisComponentsAreWrittenAsZerosByTheDragOnly)
{
    CAnchor cAnchor(&m_cModel);
    cAnchor.SetNode(&m_cNode);
    cAnchor.SetRotation(ZizVec4(5e-8f, 0, 1, 30));
    EXPECT_EQ(0.0, Get("Common:Anchor:Axis X"));
    EXPECT_NEAR(1.0, Get("Common:Anchor:Axis Z"), 1e-6);
    EXPECT_NEAR(30.0, Get("Common:Anchor:Angle"), 1e-4);
}

TEST_F(CAnchorTest, PointingAndMovingToAPointPlaceTheNodesStart)
{
    m_cNode.m_vecStartPos = ZizVec3(1, 0, 0);
    m_cNode.GetProperty("Common:Anchor:Z")->SetAsDouble(0.25);
    CAnchor cAnchor(&m_cModel);
    cAnchor.SetNode(&m_cNode);
    cAnchor.TranslateToPoint(ZizVec3(1, 3, 0));
    ExpectNear(Offset(), ZizVec3(0, 3, 0.25f));
    cAnchor.RotateToPoint(ZizVec3(1, 0, -5));
    // The start Z axis now points at the point: straight down.
    ExpectNear(Turn(Rotation()) * ZizVec3::kUnitZ, ZizVec3(0, 0, -1));
    // The node recomputes its start from the new values; a click move then works from there.
    m_cNode.m_vecStartPos = ZizVec3(1, 3, 0);
    m_cNode.m_matStart = Turn(Rotation());
    ZizLine cLine;
    cAnchor.ReactToClickMove(ZizVec3(1, 1, 0), ZizVec3(), false, nullptr, cLine);
    EXPECT_NEAR(1.0, Get("Common:Anchor:Y"), 1e-5);
}

TEST_F(CAnchorTest, AStitchNodesAnchorAlsoMarksItsParent)
{
    CAnchorTestNode cParent;
    m_cNode.m_bStitch = true;
    m_cNode.SetParent(&cParent, true);
    CAnchor cAnchor(&m_cModel);
    cAnchor.SetNode(&m_cNode);
    cAnchor.SetTranslation(ZizVec3(0, 0, 1));
    EXPECT_GT(m_cNode.m_nDirtyMarks, 0);
    EXPECT_GT(cParent.m_nDirtyMarks, 0);
    m_cNode.SetParent(nullptr, true);
}

TEST_F(CAnchorTest, OnlyTheIdentityIsSavedAndAMissingOneKeepsTheMadeOne)
{
    CAnchor cAnchor(&m_cModel);
    const ZIZ_GUID cMade = cAnchor.m_cAnchorGuid;
    EXPECT_FALSE(cMade.IsZero());
    EXPECT_EQ("Anchor", cAnchor.GetType());
    ZizMasterXMLInterface cXml;
    cXml.NewData("Anchor", "");
    cAnchor.Save(&cXml);
    CAnchor cLoaded(&m_cModel);
    ASSERT_FALSE(cLoaded.m_cAnchorGuid == cMade);
    cLoaded.Load(&cXml);
    EXPECT_TRUE(cLoaded.m_cAnchorGuid == cMade);

    ZizMasterXMLInterface cEmpty;
    cEmpty.NewData("Anchor", "");
    CAnchor cOther(&m_cModel);
    const ZIZ_GUID cOtherOwn = cOther.m_cAnchorGuid;
    cOther.Load(&cEmpty);
    EXPECT_TRUE(cOther.m_cAnchorGuid == cOtherOwn);
}
