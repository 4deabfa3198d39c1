#include "model/node/CNodeRecords.h"
#include "scene/forces/CForceObject.h"
#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>

namespace
{

ZizVec3 Bezier(const std::vector<ZizVec3>& w, float u)
{
    const float v = 1.0f - u;
    return w[0] * (v * v * v) + w[1] * (3.0f * u * v * v) + w[2] * (3.0f * u * u * v) + w[3] * (u * u * u);
}

// Distance from a point to the curve, by a dense search refined around the best parameter.
float DistanceToCurve(const std::vector<ZizVec3>& w, const ZizVec3& p)
{
    float fBest = 1e30f, uBest = 0.0f;
    for (int i = 0; i <= 2000; ++i)
    {
        const float u = static_cast<float>(i) / 2000.0f;
        const float d = Bezier(w, u).DistanceTo(p);
        if (d < fBest)
        {
            fBest = d;
            uBest = u;
        }
    }
    for (int i = -100; i <= 100; ++i)
    {
        const float u = std::clamp(uBest + static_cast<float>(i) * 5e-6f, 0.0f, 1.0f);
        fBest = std::min(fBest, Bezier(w, u).DistanceTo(p));
    }
    return fBest;
}

struct SHandDrawnFixture : SBranchSpineFixture
{
    SHandDrawnFixture()
    {
        SetInt("Segments:Accuracy", 200);
        SetFloat("Spine:Orientation:Roll", 0.0f);
        SetFloat("Spine:Noise:Late:Amount", 0.0f);
        m_cNode.m_uiFlags.m_bValidPosition = true;
        m_cNode.m_pHandDrawn = new CNode::SHandDrawnData;
        m_cNode.m_pHandDrawn->m_cControlSpline.m_vPoints = m_vControl;
    }

    std::vector<ZizVec3> m_vControl = {{0, 0, 0}, {0, 0, 4}, {3, 0, 6}, {6, 1, 6}};
};

} // namespace

TEST_F(SHandDrawnFixture, AOneSegmentCurveIsWalkedAlongTheAnalyticBezier)
{
    m_cNode.ComputeHandDrawnSpine();
    const auto& vSpine = m_cNode.m_vSpine;
    ASSERT_EQ(vSpine.size(), 200u);
    EXPECT_LT(vSpine.front().m_vecPosition.DistanceTo(m_vControl[0]), 1e-5f);
    EXPECT_LT(vSpine.back().m_vecPosition.DistanceTo(m_vControl[3]), 1e-3f);
    const auto& vEven = m_cNode.m_pHandDrawnSpine->m_vEvenPoints;
    EXPECT_LT(vEven.back().DistanceTo(m_vControl[3]), 1e-5f);
    float fStep = vEven[1].DistanceTo(vEven[0]);
    for (size_t i = 0; i < vSpine.size(); ++i)
    {
        EXPECT_LT(DistanceToCurve(m_vControl, vEven[i]), 1e-3f) << i;
        EXPECT_LT(vSpine[i].m_vecPosition.DistanceTo(vEven[i]), 1e-3f) << i;
        if (i > 0)
        {
            EXPECT_NEAR(vEven[i].DistanceTo(vEven[i - 1]), fStep, 1e-4f) << i;
        }
        if (i + 1 < vSpine.size())
        {
            // Frames lie along the walked polyline.
            const ZizVec3 d = (vSpine[i + 1].m_vecPosition - vSpine[i].m_vecPosition).Normalized();
            EXPECT_GT(vSpine[i].m_matFrame.GetAxis(2).Dot(d), 0.9999f) << i;
        }
    }
    EXPECT_NEAR(m_cNode.m_fSpineLength, fStep * 199.0f, 1e-3f);
    EXPECT_TRUE(m_cNode.m_pHandDrawn->m_bSpineComputed);
}

TEST_F(SHandDrawnFixture, StartPlacementScaleAndOffsetsPlaceTheControlPoints)
{
    m_cNode.m_vecStartPos = ZizVec3(1, 2, 3);
    m_cNode.m_matStart.RotateZ(90.0f);
    CNode::SHandDrawnData& h = *m_cNode.m_pHandDrawn;
    struct SCase
    {
        float m_fStartScalar;
        size_t m_uiOffsets;
        float m_fScale;
        bool m_bOffsetsUsed;
    };
    // A start scalar of 0 leaves the size undivided; an offset list of another length is ignored.
    for (const SCase& c : {SCase{0.5f, 4, 2.0f, true}, SCase{0.0f, 4, 1.0f, true}, SCase{1.0f, 3, 1.0f, false}})
    {
        h.m_fStartSizeScalar = c.m_fStartScalar;
        h.m_vControlPointOffsets.assign(c.m_uiOffsets, ZizVec3(0.5f, 0, 0));
        m_cNode.ComputeHandDrawnSpine();
        const auto& vWorld = m_cNode.m_pHandDrawnSpine->m_vWorldControlPoints;
        ASSERT_EQ(vWorld.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
        {
            const ZizVec3 q = m_vControl[i] + (c.m_bOffsetsUsed ? ZizVec3(0.5f, 0, 0) : ZizVec3(0, 0, 0));
            const ZizVec3 vecExpected = ZizVec3(1, 2, 3) + m_cNode.m_matStart * q * c.m_fScale;
            EXPECT_LT(vWorld[i].DistanceTo(vecExpected), 1e-5f) << c.m_fStartScalar << " " << i;
        }
    }
}

TEST_F(SHandDrawnFixture, APolygonThatIsNoWholeChainIsReadOnlyUpToItsLastWholeSegment)
{
    // Five and six points reach past one segment but not through a second: only the first four count.
    for (size_t n : {5u, 6u})
    {
        std::vector<ZizVec3> vPoints = m_vControl;
        vPoints.resize(n, ZizVec3(50, 50, 50));
        m_cNode.m_pHandDrawn->m_cControlSpline.m_vPoints = vPoints;
        m_cNode.ComputeHandDrawnSpine();
        ASSERT_EQ(m_cNode.m_pHandDrawnSpine->m_vWorldControlPoints.size(), 4u) << n;
        EXPECT_LT(m_cNode.m_pHandDrawnSpine->m_vEvenPoints.back().DistanceTo(m_vControl[3]), 1e-5f) << n;
    }
    // Fewer than one segment builds nothing and leaves the spine as it was.
    m_cNode.m_pHandDrawn->m_cControlSpline.m_vPoints.resize(3);
    const size_t uiBefore = m_cNode.m_vSpine.size();
    m_cNode.ComputeHandDrawnSpine();
    EXPECT_EQ(m_cNode.m_vSpine.size(), uiBefore);
}

TEST_F(SHandDrawnFixture, TheStartAngleIsMeasuredFromTheControlPointsOnceTheDrawnSpineExists)
{
    SetFloat("Spine:Orientation:Start angle", 0.25f);
    // Drawn points that point elsewhere must not matter: the control points are measured.
    m_cNode.m_pHandDrawn->m_vHandDrawnPoints = {{0, 0, 0}, {9, 0, 0}, {18, 0, 0}, {27, 0, 0}};
    EXPECT_FLOAT_EQ(m_cNode.GetRealStartAngle(), 45.0f);
    m_cNode.ComputeHandDrawnSpine();
    ASSERT_NE(m_cNode.m_pHandDrawnSpine, nullptr);
    // p0 + 2 p1 + 2 p2 + p3 = (12, 1, 26).
    const float fExpected = std::acos(26.0f / std::sqrt(12.0f * 12.0f + 1.0f + 26.0f * 26.0f)) * 57.2957763671875f;
    EXPECT_NEAR(m_cNode.GetRealStartAngle(), fExpected, 1e-3f);
    // A node that stopped being drawn keeps its working record but measures nothing.
    delete m_cNode.m_pHandDrawn;
    m_cNode.m_pHandDrawn = nullptr;
    EXPECT_FLOAT_EQ(m_cNode.GetRealStartAngle(), 45.0f);
}

namespace
{

// A force that pushes every step along +X by its strength.
class CPushForce : public CForceObject
{
public:
    explicit CPushForce(CTreeModel* pModel) : CForceObject(pModel) {}
    void Compute(bool, int, float fStrength, const ZizVec3&, const ZizMatrix3&, const ZizVec3&, const ZizMatrix3&,
                 const ZizVec3&, const ZizVec3&, ZizVec3& vecOut, int) override
    {
        vecOut = ZizVec3(fStrength, 0.0f, 0.0f);
    }
};

} // namespace

TEST_F(SHandDrawnFixture, ForcesBendTheDrawnWalkAtTheirOwnStrength)
{
    m_vControl = {{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}};
    m_cNode.m_pHandDrawn->m_cControlSpline.m_vPoints = m_vControl;
    // Influence scales procedural forces only.
    SetFloat("Segments:Influence", 0.0f);
    CPushForce cForce(&m_cModel);
    CNode::SForceOffsetProperty sEntry;
    sEntry.m_pForce = &cForce;
    sEntry.m_fValue = 0.01f;
    sEntry.m_bEnabledOnGenerator = true;
    m_cNode.m_vForceProperties.push_back(sEntry);
    m_cNode.m_uiFlags.m_bAllowForces = true;
    m_cNode.ComputeHandDrawnSpine();
    const std::vector<CSpineVertex>& vSpine = m_cNode.m_vSpine;
    ASSERT_GE(vSpine.size(), 2u);
    EXPECT_GT(vSpine.back().m_vecPosition.x, 1.0f);
    for (size_t i = 1; i < vSpine.size(); ++i)
        EXPECT_GE(vSpine[i].m_vecPosition.x, vSpine[i - 1].m_vecPosition.x) << i;
    // Without the force the walk keeps to the drawn line.
    m_cNode.m_vForceProperties.clear();
    m_cNode.ComputeHandDrawnSpine();
    EXPECT_NEAR(m_cNode.m_vSpine.back().m_vecPosition.x, 0.0f, 1e-4f);
}

TEST_F(SHandDrawnFixture, ResettingDropsThePlacementEditsAndTheWorkingCurve)
{
    m_cNode.ComputeHandDrawnSpine();
    for (const auto eSlot : {CNode::COMMON_POSITION, CNode::COMMON_ROTATION})
    {
        SEdit sEdit;
        sEdit.m_Value = 0.25f;
        m_cNode.m_vNodeEdits.push_back(sEdit);
        m_cNode.m_anCommonEditIndex[eSlot] = static_cast<int16_t>(m_cNode.m_vNodeEdits.size() - 1);
    }
    ASSERT_FLOAT_EQ(m_cNode.GetCommonEditValue(CNode::COMMON_ROTATION), 0.25f);
    m_cNode.ResetHandDrawn();
    EXPECT_EQ(m_cNode.GetCommonEditValue(CNode::COMMON_POSITION), 0.0f);
    EXPECT_EQ(m_cNode.GetCommonEditValue(CNode::COMMON_ROTATION), 0.0f);
    EXPECT_TRUE(m_cNode.m_vNodeEdits.empty());
    EXPECT_TRUE(m_cNode.m_pHandDrawnSpine->m_vEvenPoints.empty());
    EXPECT_TRUE(m_cNode.m_pHandDrawnSpine->m_vWorldControlPoints.empty());
    EXPECT_TRUE(m_cNode.m_pHandDrawnSpine->m_matFirstFrame == ZizMatrix3(true));
}

TEST_F(SHandDrawnFixture, TheGeneratorLengthFollowsTheDrawnLength)
{
    auto* pLength = static_cast<CSplineProperty*>(Property("Spine:Length:Absolute"));
    m_cNode.ComputeHandDrawnSpine();
    const float fDrawn = m_cNode.GetSize();
    ASSERT_GT(fDrawn, 1.0f);
    pLength->m_fValue = fDrawn - 1.0f;
    pLength->m_fVariance = 0.3f;
    m_cNode.AccountForHandDrawnSize();
    EXPECT_FLOAT_EQ(pLength->m_fValue, fDrawn);
    EXPECT_EQ(pLength->m_fVariance, 0.0f);
    ASSERT_FALSE(pLength->m_vParentSplines.empty());
    for (float x : {0.0f, 0.3f, 1.0f})
    {
        EXPECT_NEAR(pLength->m_vParentSplines.front().Evaluate(x), 1.0f, 1e-5f) << x;
        EXPECT_NEAR(pLength->GetProfileSpline()->Evaluate(x), 1.0f, 1e-5f) << x;
    }
    // A longer setting stays while the generator has more than this one node.
    pLength->m_fValue = fDrawn + 5.0f;
    m_cNode.AccountForHandDrawnSize();
    EXPECT_FLOAT_EQ(pLength->m_fValue, fDrawn + 5.0f);
    EXPECT_EQ(m_cGenerator.GetGeneratedNodes().size(), 0u);

    SetFloat("Hand Drawn:Resample:Curve fit scalar", -2.0f);
    EXPECT_EQ(m_cNode.GetResampleCurveFitScalar(), 0.0f);
}

TEST_F(SHandDrawnFixture, TheGrowthRecordTakesTheDrawnPlacement)
{
    m_cNode.m_pGrowthCache = new CBranchNode::SGrowthCache;
    m_cNode.m_matStart.RotateX(30.0f);
    m_cNode.ComputeHandDrawnSpine();
    const CBranchNode::SGrowthCache& sCache = *m_cNode.m_pGrowthCache;
    EXPECT_TRUE(sCache.m_matInitial == m_cNode.m_pHandDrawnSpine->m_matPlacement);
    EXPECT_TRUE(sCache.m_matStoredAnchor == m_cNode.m_matStart);
    const ZizVec3 vecTurned = sCache.m_matCorrection * m_cNode.m_matStart.GetAxis(2);
    EXPECT_NEAR(vecTurned.AngleTo(sCache.m_matInitial.GetAxis(2)), 0.0f, 0.05f);
}
