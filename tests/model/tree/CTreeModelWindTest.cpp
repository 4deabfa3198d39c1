#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/CFan.h"
#include "tests/model/ComputeTestModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

namespace
{

// A branch-like kind: its wind level, its measured size and which derived property holds its
// automatic wind weight are set per template. It adds its start to the wind anchor on level 1.
class CWindNode : public CTimedNode
{
public:
    CWindNode() = default;
    CWindNode(const CWindNode&) = default;
    CNode* Clone() const override { return new CWindNode(*this); }
    size_t SizeOf() const override { return sizeof(CWindNode); }
    int GetWindOriginationLevel() const override { return m_nWindLevel; }
    float GetMeasuredSize() const override { return m_fMeasured; }
    int GetAutoWindWeightPropertyIndex() const override { return 1; }
    // The test kinds build no skins; every placed node counts as valid.
    bool IsValid(bool) const override { return true; }
    void ComputeSecondaryWindAnchor(ZizVec3& vecSum, unsigned int& uiCount, ZizVec4& vecLengths,
                                    float& fRipple) override
    {
        if (m_nWindLevel == 1)
        {
            vecSum += m_vecStart;
            ++uiCount;
            vecLengths.x = std::max(vecLengths.x, m_fMeasured);
        }
        CNode::ComputeSecondaryWindAnchor(vecSum, uiCount, vecLengths, fRipple);
    }

    int m_nWindLevel = 0;
    float m_fMeasured = 0.0f;
    ZizVec3 m_vecStart;
};

class TreeModelWind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_cTrunk.m_nWindLevel = 1;
        m_cTrunk.m_fMeasured = 4.0f;
        m_cTwig.m_fMeasured = 6.0f;
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    CWindNode m_cTrunk;
    CWindNode m_cTwig;
};

} // namespace

TEST_F(TreeModelWind, ChainOfTenGivesWeightScaleTwoOnTheLevelsGenerators)
{
    CComputeTestModel plant({2.0f}, &m_cTrunk);
    CGenerator* pTrunk = plant.m_vGenerators[1];
    CGenerator* pTwig = plant.AddGenerator(pTrunk, 1.0f, 0, &m_cTwig);
    plant.m_cModel.NeedsCompute();
    plant.DrawUntilIdle();

    ZizVec4 vecLengths(-1.0f, -1.0f, -1.0f, -1.0f);
    plant.m_cModel.ComputeWindLengths(&vecLengths);
    EXPECT_FLOAT_EQ(vecLengths.x, 10.0f);
    EXPECT_FLOAT_EQ(vecLengths.y, 0.0f);
    auto* pTrunkWeight = static_cast<CSplineProperty*>(pTrunk->GetDerivedProperties()[1]);
    auto* pTwigWeight = static_cast<CSplineProperty*>(pTwig->GetDerivedProperties()[1]);
    const float fTwigBefore = pTwigWeight->m_fValue;
    EXPECT_NE(pTrunkWeight->m_fValue, 2.0f) << "measuring changes no property";

    plant.m_cModel.SetAutomaticWindWeights(1, &vecLengths);
    EXPECT_FLOAT_EQ(vecLengths.x, 10.0f);
    EXPECT_FLOAT_EQ(pTrunkWeight->m_fValue, 2.0f);
    EXPECT_FLOAT_EQ(pTwigWeight->m_fValue, fTwigBefore) << "a level with chain 0 is left alone";
    // Style 1: rises from (0, 0) to (1, 1) with a flat start handle of 0.2.
    const ZizBezierSpline* pShape = pTrunkWeight->GetProfileSpline();
    ASSERT_EQ(pShape->m_vControlPoints.size(), 2u);
    EXPECT_FLOAT_EQ(pShape->m_vControlPoints[0].m_fLength, 0.2f);
    EXPECT_FLOAT_EQ(pShape->m_vControlPoints[1].m_vecPosition.y, 1.0f);
}

TEST_F(TreeModelWind, AnchorIsTheMeanLevelOneStartAndMissingLevelsReadOne)
{
    CComputeTestModel plant({2.0f}, &m_cTrunk);
    plant.m_cModel.NeedsCompute();
    plant.DrawUntilIdle();
    std::vector<CNode*> vTrunks = plant.m_vGenerators[1]->GetNodes();
    ASSERT_EQ(vTrunks.size(), 2u);
    static_cast<CWindNode*>(vTrunks[0])->m_vecStart = ZizVec3(2.0f, 0.0f, 0.0f);
    static_cast<CWindNode*>(vTrunks[1])->m_vecStart = ZizVec3(4.0f, 2.0f, 0.0f);

    for (Verdelune::EWindMode eMode : {Verdelune::VFX, Verdelune::OFF})
    {
        SCOPED_TRACE(eMode);
        CTreeModel& cModel = plant.m_cModel;
        cModel.m_cWindStateMgr.m_eMode = eMode;
        cModel.m_cWindStateMgr.m_sConfigVfx.m_afMaxBranchLength[0] = -5.0f;
        cModel.m_bWindAnchorDirty = true;
        cModel.ComputeWindAnchor();
        EXPECT_FALSE(cModel.m_bWindAnchorDirty);
        EXPECT_FLOAT_EQ(cModel.m_vecWindAnchor.x, 3.0f);
        EXPECT_FLOAT_EQ(cModel.m_vecWindAnchor.y, 1.0f);
        EXPECT_FLOAT_EQ(cModel.m_vecWindLevelLengths.x, 4.0f);
        EXPECT_FLOAT_EQ(cModel.m_vecWindLevelLengths.y, 1.0f);
        EXPECT_FLOAT_EQ(cModel.m_vecWindLevelLengths.w, 1.0f);
        EXPECT_FLOAT_EQ(cModel.m_cWindStateMgr.m_sConfigVfx.m_afMaxBranchLength[0],
                        eMode == Verdelune::VFX ? 4.0f : -5.0f);
    }
}

TEST_F(TreeModelWind, StrengthFromTheTimelineCurveAndEnabledOnlyWhenNotAnimated)
{
    CTreeModel cModel;
    bool bAnimated = true;
    cModel.m_cWindStateMgr.m_fFinalStrength = 0.25f;
    EXPECT_FLOAT_EQ(cModel.GetWindStrength(bAnimated), 0.25f);
    EXPECT_FALSE(bAnimated);
    EXPECT_FALSE(cModel.IsWindEnabled()) << "a new model's wind is off";
    cModel.m_pFan->m_pEnabled->SetAsBool(true);
    EXPECT_TRUE(cModel.IsWindEnabled());

    cModel.m_sTimelineData.m_bWind = true;
    cModel.m_pWindStrengthCurve->SetProfileSpline(ZizBezierSpline::Curve(0.3f, 0.0f, 0.9f, 0.0f));
    cModel.m_sTimelineData.m_uiEndFrame = 0;
    cModel.m_sTimelineData.m_uiCurrentFrame = 50;
    EXPECT_NEAR(cModel.GetWindStrength(bAnimated), 0.3f, 1e-3f) << "end frame 0 evaluates at 0";
    EXPECT_TRUE(bAnimated);
    EXPECT_FALSE(cModel.IsWindEnabled());

    cModel.m_sTimelineData.m_bWind = false;
    cModel.m_bWindSuppressed = true;
    EXPECT_FALSE(cModel.IsWindEnabled());
}
