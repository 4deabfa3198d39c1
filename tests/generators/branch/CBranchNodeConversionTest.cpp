#include "model/node/CNodeRecords.h"
#include "scene/CControlPoint.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "ziz/math/ZizLine.h"

#include <algorithm>
#include <cmath>

namespace
{

// A straight spine of ten unit segments along Z, from the origin to (0, 0, 10).
struct SLineFixture : SBranchSpineFixture
{
    SLineFixture()
    {
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i <= 10; ++i)
            vPoints.emplace_back(0.0f, 0.0f, static_cast<float>(i));
        LaySpine(vPoints);
        for (std::vector<CSpineVertex>* pSpine : {&m_cNode.m_vSpine, &m_cNode.m_sLod.m_vSpineSamples})
            for (size_t i = 0; i < pSpine->size(); ++i)
            {
                (*pSpine)[i].SetLength(static_cast<float>(i));
                (*pSpine)[i].SetRadius(0.5f);
            }
    }
};

// Fractions worked out by hand: a line across the spine meets it where it crosses; a parallel line
// falls back to its start and each segment's first vertex; past the base the nearer end stands in;
// anywhere on the last segment gives exactly 1.
TEST_F(SLineFixture, ALineOfTheViewGivesTheFractionAlongTheSpine)
{
    struct SCase
    {
        const char* m_szName;
        ZizLine m_cLine;
        float m_fExpected;
    };
    const SCase aCases[] = {
        {"across at 2.5", ZizLine({-5.0f, 0.0f, 2.5f}, {5.0f, 0.0f, 2.5f}), 0.25f},
        {"across, skew, at 6.2", ZizLine({-5.0f, 3.0f, 6.2f}, {5.0f, 2.0f, 6.2f}), 0.62f},
        {"across at 9.7 (last segment)", ZizLine({-5.0f, 0.0f, 9.7f}, {5.0f, 0.0f, 9.7f}), 1.0f},
        {"across just past 9 (last segment)", ZizLine({0.0f, -5.0f, 9.01f}, {0.0f, 5.0f, 9.01f}), 1.0f},
        {"below the base", ZizLine({-5.0f, 0.0f, -3.0f}, {5.0f, 0.0f, -3.0f}), 0.0f},
        {"parallel, starting beside vertex 4", ZizLine({1.0f, 0.0f, 4.2f}, {1.0f, 0.0f, 7.0f}), 0.4f},
        {"antiparallel, starting beside vertex 6", ZizLine({1.0f, 0.0f, 5.9f}, {1.0f, 0.0f, 1.0f}), 0.6f},
    };
    for (const SCase& c : aCases)
        EXPECT_NEAR(m_cNode.ConvertLineToPosition(c.m_cLine), c.m_fExpected, 1e-5f) << c.m_szName;
    EXPECT_EQ(m_cNode.ConvertLineToPosition(aCases[2].m_cLine), 1.0f);

    // Fewer than two spine vertices: no segment to meet.
    LaySpine({ZizVec3(0.0f, 0.0f, 0.0f)});
    EXPECT_EQ(m_cNode.ConvertLineToPosition(aCases[0].m_cLine), 0.0f);
}

// Where branches leave their parents: each unpruned child with a sampled spine reports its first
// sample; a pruned one does not, but its own children still do.
TEST_F(SLineFixture, JunctionsAreTheFirstSamplesOfTheChildren)
{
    CBranchNode cChild, cGrandChild;
    for (CBranchNode* p : {&cChild, &cGrandChild})
    {
        p->SetGenerator(&m_cGenerator);
        for (unsigned int i = 0; i < CBranchNode::c_nNumPropertyRecs; ++i)
            m_cGenerator.ComputeNewValuesForGeneratedNode(p, i);
    }
    cChild.m_sLod.m_vSpineSamples.assign(3, CSpineVertex());
    cChild.m_sLod.m_vSpineSamples[0].m_vecPosition = ZizVec3(0.0f, 0.0f, 3.0f);
    cGrandChild.m_sLod.m_vSpineSamples.assign(2, CSpineVertex());
    cGrandChild.m_sLod.m_vSpineSamples[0].m_vecPosition = ZizVec3(0.0f, 1.0f, 3.0f);
    m_cNode.AddChild(&cChild, true);
    cChild.AddChild(&cGrandChild, true);

    std::vector<ZizVec3> vPoints;
    m_cNode.ReportJunctions(vPoints);
    ASSERT_EQ(vPoints.size(), 2u) << "the root of the subtree has no parent and reports nothing";
    EXPECT_EQ(vPoints[0], ZizVec3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(vPoints[1], ZizVec3(0.0f, 1.0f, 3.0f));

    cChild.Prune(true);
    vPoints.clear();
    m_cNode.ReportJunctions(vPoints);
    ASSERT_EQ(vPoints.size(), 1u);
    EXPECT_EQ(vPoints[0], ZizVec3(0.0f, 1.0f, 3.0f));
    m_cNode.RespondToJunctions(vPoints);

    cChild.RemoveChild(&cGrandChild, true);
    m_cNode.RemoveChild(&cChild, true);
}

// A stroke starting beside the spine leaves it at the nearest fraction; points a quarter turn apart
// round the spine are a quarter of a turn apart in angle; no spine, no answer.
TEST_F(SLineFixture, AStrokeLeavesTheBranchAtTheNearestFractionAndItsTurn)
{
    m_cNode.m_fRadius = 0.5f;
    m_cNode.m_uiFlags.m_bValidPosition = true;
    float afTurns[4];
    const ZizVec3 aDirections[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (int k = 0; k < 4; ++k)
    {
        float fStart = -1.0f, fAngle = -1.0f;
        int nRequirements = 7;
        ASSERT_TRUE(m_cNode.GetNearestHandDrawnOriginationPercents(ZizVec3(0.0f, 0.0f, 3.5f) + aDirections[k] * 2.0f,
                                                                   fStart, fAngle, nRequirements))
            << k;
        EXPECT_NEAR(fStart, 0.35f, 1e-5f) << k;
        EXPECT_EQ(nRequirements, 0);
        EXPECT_LE(std::fabs(fAngle), 0.5f);
        afTurns[k] = fAngle;
    }
    for (int k = 0; k < 4; ++k)
    {
        const float fStep = std::fmod(afTurns[(k + 1) % 4] - afTurns[k] + 2.0f, 1.0f);
        EXPECT_NEAR(std::min(fStep, 1.0f - fStep), 0.25f, 1e-4f) << k;
    }
    m_cNode.m_sLod.m_vSpineSamples.clear();
    float fStart = 0.0f, fAngle = 0.0f;
    int nRequirements = 0;
    EXPECT_FALSE(
        m_cNode.GetNearestHandDrawnOriginationPercents(ZizVec3(1.0f, 0.0f, 3.0f), fStart, fAngle, nRequirements));
}

// A drawn branch with a pending conversion.
struct SConversionFixture : SBranchSpineFixture
{
    SConversionFixture()
    {
        SetInt("Segments:Accuracy", 60);
        SetFloat("Spine:Orientation:Roll", 0.0f);
        SetFloat("Spine:Noise:Late:Amount", 0.0f);
        m_cNode.m_uiFlags.m_bValidPosition = true;
        m_cNode.SetHandDrawn(true, ZizVec3(), ZizMatrix3(true), 1.0f, true);
        m_cNode.m_pHandDrawn->m_cControlSpline.m_vPoints = {{0, 0, 0}, {0, 0, 4}, {3, 0, 6}, {6, 1, 6}};
    }
    // The first frame's X axis the walk gives without any correction.
    ZizVec3 UncorrectedX()
    {
        m_cNode.m_pHandDrawn->m_bWrapAroundPending = false;
        m_cNode.m_pHandDrawn->m_fRollCorrection = 0.0f;
        m_cNode.ComputeHandDrawnSpine();
        return m_cNode.m_vSpine.front().m_matFrame.GetAxis(0);
    }
};

// The walked spine's first X axis turns onto the X axis the procedural spine had, whichever side
// of it the drawn one lay; equal axes give no correction.
TEST_F(SConversionFixture, TheRollCorrectionLinesTheFirstXAxisUpWithTheProceduralOne)
{
    const ZizVec3 x = UncorrectedX();
    const ZizVec3 z = m_cNode.m_vSpine.front().m_matFrame.GetAxis(2);
    const ZizVec3 y = z.Cross(x);
    struct SCase
    {
        const char* m_szName;
        ZizVec3 m_vecDirection;
        float m_fDegrees;
    };
    const ZizVec3 vecHalf = (x + y).Normalized();
    const SCase aCases[] = {{"same", x, 0.0f},
                            {"quarter left", y, 90.0f},
                            {"quarter right", -y, 90.0f},
                            {"eighth", vecHalf, 45.0f},
                            {"opposite", -x, 180.0f}};
    for (const SCase& c : aCases)
    {
        m_cNode.SetHandDrawnWrapAroundPoint(ZizVec3(), 0.0f, c.m_vecDirection);
        m_cNode.ComputeHandDrawnSpine();
        EXPECT_NEAR(std::fabs(m_cNode.m_pHandDrawn->m_fRollCorrection), c.m_fDegrees, 1e-2f) << c.m_szName;
        const ZizVec3 vecFirstX = m_cNode.m_vSpine.front().m_matFrame.GetAxis(0);
        EXPECT_GT(vecFirstX.Dot(c.m_vecDirection), 0.9999f) << c.m_szName;
    }
}

// The skin stage completes the conversion once: the pending flag goes, the bends (already part of
// the converted points) go, and the correction keeps its last value for later walks.
TEST_F(SConversionFixture, TheFirstSkinCompletesTheConversionAndTheCorrectionStays)
{
    const ZizVec3 x = UncorrectedX();
    const ZizVec3 z = m_cNode.m_vSpine.front().m_matFrame.GetAxis(2);
    m_cNode.SetHandDrawnWrapAroundPoint(ZizVec3(), 0.0f, z.Cross(x));
    m_cNode.m_pFreeHand = m_cNode.m_pFreeHand ? m_cNode.m_pFreeHand : new CNode::SFreeHandData;
    m_cNode.m_pFreeHand->m_vBends.resize(3);
    m_cNode.ComputeHandDrawnSpine();
    const float fCorrection = m_cNode.m_pHandDrawn->m_fRollCorrection;
    ASSERT_NEAR(std::fabs(fCorrection), 90.0f, 1e-2f);
    m_cNode.m_sLod.m_vSpineSamples = m_cNode.m_vSpine;
    m_cNode.m_fRadius = 0.5f;
    m_cNode.ComputeBranch(m_cNode.m_sLod, 0.0f, 0);
    EXPECT_FALSE(m_cNode.m_pHandDrawn->m_bWrapAroundPending);
    EXPECT_TRUE(m_cNode.m_pFreeHand->m_vBends.empty());
    m_cNode.m_pHandDrawn->m_vecWrapAroundDirection = x;
    m_cNode.ComputeHandDrawnSpine();
    EXPECT_EQ(m_cNode.m_pHandDrawn->m_fRollCorrection, fCorrection);
}

// Conversion hands out the accurate spine and, from the skin, its first vertex with its U and the
// first sample's X axis; an empty skin leaves the outputs alone.
TEST_F(SLineFixture, ConversionDataComeFromTheSpineAndTheFirstSkinVertex)
{
    std::vector<ZizVec3> vPoints;
    m_cNode.GetConvertToHandDrawnPoints(vPoints);
    ASSERT_EQ(vPoints.size(), 11u);
    EXPECT_EQ(vPoints[7], ZizVec3(0.0f, 0.0f, 7.0f));

    ZizVec3 vecPoint(9.0f, 9.0f, 9.0f), vecDirection(0.0f, 1.0f, 0.0f);
    float fValue = -4.0f;
    m_cNode.GetAnchorDataForConversion(vecPoint, fValue, vecDirection);
    EXPECT_EQ(vecPoint, ZizVec3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(fValue, -4.0f);

    CSkin& cSkin = m_cNode.m_sLod.m_cSkin;
    cSkin.SetNumVertices(2);
    CSkinVertex::SetDefaultValues(&cSkin.m_pVertices[0]);
    cSkin.m_pVertices[0].m_vecPosition = ZizVec3(0.5f, 0.0f, 0.0f);
    cSkin.m_pVertices[0].m_vecTexCoord = ZizVec2(0.25f, 0.0f);
    ZizMatrix3 F(true);
    F.RotateZ(30.0f);
    m_cNode.m_sLod.m_vSpineSamples[0].m_matFrame = F;
    m_cNode.GetAnchorDataForConversion(vecPoint, fValue, vecDirection);
    EXPECT_EQ(vecPoint, ZizVec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(fValue, 0.25f);
    EXPECT_EQ(vecDirection, F.GetAxis(0));
}

// One handle per control point: key points, then the handle after and the one before the next
// key point, each linked to its neighbours; a second update with as many points keeps the handles
// and the offsets and still brings the styles to one per point.
TEST_F(SConversionFixture, HandlesFollowTheControlPoints)
{
    m_cNode.m_pHandDrawn->m_cControlSpline.m_vPoints = {{0, 0, 0}, {0, 0, 2}, {0, 1, 3}, {0, 1, 4},
                                                        {0, 1, 5}, {1, 2, 6}, {2, 2, 7}};
    m_cNode.ComputeHandDrawnSpine();
    m_cNode.UpdateControlPoints();
    const std::vector<CControlPoint*>& vHandles = m_cNode.m_pHandDrawnSpine->m_vHandles;
    ASSERT_EQ(vHandles.size(), 7u);
    const int anRoles[7] = {1, 2, 0, 1, 2, 0, 1};
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(vHandles[i]->m_eRole, anRoles[i]) << i;
        EXPECT_EQ(vHandles[i]->m_nIndex, static_cast<int>(i));
        EXPECT_EQ(vHandles[i]->m_pNode, &m_cNode);
        EXPECT_EQ(vHandles[i]->GetName(), "cp." + std::to_string(i));
        // With no offsets each handle stands on its world control point, which is its base.
        const ZizVec3& w = m_cNode.m_pHandDrawnSpine->m_vWorldControlPoints[i];
        EXPECT_LT(vHandles[i]->GetTranslation().DistanceTo(w), 1e-5f) << i;
        EXPECT_LT(vHandles[i]->m_vecBasePosition.DistanceTo(w), 1e-5f) << i;
    }
    // Near links: a centre's two handles, a handle's centre.
    EXPECT_EQ(vHandles[0]->m_pBefore, nullptr);
    EXPECT_EQ(vHandles[0]->m_pAfter, vHandles[1]);
    EXPECT_EQ(vHandles[1]->m_pBefore, vHandles[0]);
    EXPECT_EQ(vHandles[2]->m_pAfter, vHandles[3]);
    EXPECT_EQ(vHandles[3]->m_pBefore, vHandles[2]);
    EXPECT_EQ(vHandles[3]->m_pAfter, vHandles[4]);
    EXPECT_EQ(vHandles[6]->m_pAfter, nullptr);
    // Far links: the centres before and after the entry's own point.
    const CControlPoint* apPrevious[7] = {nullptr,     nullptr,     vHandles[0], vHandles[0],
                                          vHandles[0], vHandles[3], vHandles[3]};
    const CControlPoint* apNext[7] = {vHandles[3], vHandles[3], vHandles[6], vHandles[6],
                                      vHandles[6], nullptr,     nullptr};
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(vHandles[i]->m_pPrevious, apPrevious[i]) << i;
        EXPECT_EQ(vHandles[i]->m_pNext, apNext[i]) << i;
    }
    CNode::SHandDrawnData& h = *m_cNode.m_pHandDrawn;
    ASSERT_EQ(h.m_vControlPointOffsets.size(), 7u);
    EXPECT_EQ(h.m_vControlPointStyles.size(), 7u);

    h.m_vControlPointOffsets[3] = ZizVec3(0.5f, 0.0f, 0.0f);
    h.m_vControlPointStyles.resize(2);
    const CControlPoint* pThird = vHandles[3];
    m_cNode.UpdateControlPoints();
    EXPECT_EQ(vHandles[3], pThird);
    EXPECT_EQ(vHandles[3]->m_pAfter, vHandles[4]);
    EXPECT_EQ(h.m_vControlPointOffsets[3], ZizVec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(h.m_vControlPointStyles.size(), 7u);

    m_cNode.KillControlPoints();
    EXPECT_TRUE(m_cNode.m_pHandDrawnSpine->m_vHandles.empty());
    EXPECT_TRUE(m_cNode.m_pHandDrawnSpine->m_bHandlesKilled);
    m_cNode.UpdateControlPoints();
    EXPECT_EQ(m_cNode.m_pHandDrawnSpine->m_vHandles.size(), 7u);
    EXPECT_FALSE(m_cNode.m_pHandDrawnSpine->m_bHandlesKilled);
}

// Leaving drawn mode drops the working curve and reports whether no spine was computed since.
TEST_F(SConversionFixture, SwitchingBackToProceduralDropsTheDrawnState)
{
    m_cNode.ComputeHandDrawnSpine();
    ASSERT_NE(m_cNode.m_pHandDrawnSpine, nullptr);
    m_cNode.SetHandDrawn(false, ZizVec3(), ZizMatrix3(true), 1.0f, true);
    EXPECT_EQ(m_cNode.m_pHandDrawn, nullptr);
    EXPECT_EQ(m_cNode.m_pHandDrawnSpine, nullptr);
}

} // namespace
