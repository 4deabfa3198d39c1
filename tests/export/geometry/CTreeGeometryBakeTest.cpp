#include "export/geometry/CTreeGeometry.h"
#include "tests/export/geometry/BakeTestBatch.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/support/TestSysApp.h"
#include "ui/timeline/STimelineData.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <thread>

using Verdelune::CWindStateMgr;

namespace
{
SExportOptions WindOptions(bool bLoop)
{
    SExportOptions sOptions;
    sOptions.m_bAnimationWind = true;
    sOptions.m_bAnimationWindLoop = bLoop;
    return sOptions;
}

std::vector<ZizVec3> Positions(CTreeGeometry& cGeometry, const STreeGeometryBatch& cBatch)
{
    std::vector<ZizVec3> vPositions;
    int nBuffers = 0;
    cGeometry.ComputeAnimation(CTreeGeometry::ANIMATION_POINTS, &cBatch, -1, nBuffers, ExporterInstance(), vPositions,
                               nullptr, nullptr);
    return vPositions;
}

float LargestDistance(const std::vector<ZizVec3>& a, const std::vector<ZizVec3>& b)
{
    float fLargest = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        fLargest = std::max(fLargest, (a[i] - b[i]).Length());
    return fLargest;
}

// A constant curve of the given value.
void MakeConstantCurve(CSplineProperty& cCurve, float fValue)
{
    cCurve.AllocateProfileSpline();
    ZizBezierSpline cShape = ZizBezierSpline::Curve(fValue, 0.0f, fValue, 0.0f);
    cShape.m_fMaxValue = 2.0f;
    cCurve.SetProfileSpline(cShape);
}
} // namespace

TEST(CTreeGeometryBake, AWindBakeWarmsUpAndStopsBeforeItsLength)
{
    TestSysApp::Get();
    const CWindStateMgr cSource = MovingWindState(Verdelune::LEGACY_BEST);
    CTreeGeometry cGeometry(nullptr, WindOptions(false));
    const float afDirection[3] = {0.0f, 1.0f, 0.0f};
    ASSERT_TRUE(cGeometry.StartAnimation(0.0f, 10.0f, afDirection, nullptr, &cSource, nullptr));
    EXPECT_NEAR(cGeometry.AnimationTime(), 0.0f, 1e-3f) << "ten seconds of warm-up end at animation time 0";
    EXPECT_NEAR(cGeometry.m_cExportWindStateMgr.m_fStrength, 0.25f, 1e-6f)
        << "the option's strength replaces the source's";
    EXPECT_EQ(cGeometry.m_cExportWindStateMgr.m_vDirectionTarget, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(cGeometry.m_cWindStateMgr.m_fLastTime, cGeometry.m_cExportWindStateMgr.m_fLastTime);

    std::vector<float> vTimes;
    while (cGeometry.StepAnimation())
        vTimes.push_back(cGeometry.AnimationTime());
    ASSERT_FALSE(vTimes.empty());
    EXPECT_NEAR(vTimes.front(), 1.0f / 30.0f, 1e-3f);
    EXPECT_LT(vTimes.back(), 5.0f) << "no frame at or after the animation's length";
    EXPECT_GT(vTimes.back(), 5.0f - 2.0f / 30.0f);
    EXPECT_GE(vTimes.size(), 149u);
    EXPECT_LE(vTimes.size(), 150u);
    EXPECT_EQ(cGeometry.m_nAnimationFrame, static_cast<int>(vTimes.size()) + 1);
    // The state before the last advance is kept one frame behind.
    EXPECT_NEAR(cGeometry.m_cExportWindStateMgr.m_fLastTime - cGeometry.m_cWindStateMgr.m_fLastTime, 1.0f / 30.0f,
                1e-3f);
}

TEST(CTreeGeometryBake, TimelineStrengthStartsTheWindFromRest)
{
    TestSysApp::Get();
    CSplineProperty cCurve("Wind", nullptr);
    MakeConstantCurve(cCurve, 0.4f);
    STimelineData sTimeline;
    sTimeline.m_bWind = true;
    sTimeline.m_pWindCurve = &cCurve;
    const CWindStateMgr cSource = MovingWindState(Verdelune::LEGACY_BEST);

    SExportOptions sOptions = WindOptions(false);
    sOptions.m_nAnimationWindStrengthFrom = 2;
    CTreeGeometry cGeometry(nullptr, sOptions);
    ASSERT_TRUE(cGeometry.StartAnimation(0.0f, 10.0f, nullptr, nullptr, &cSource, &sTimeline));
    const CWindStateMgr& cState = cGeometry.m_cExportWindStateMgr;
    EXPECT_EQ(cState.m_fLastTime, -1.0f) << "no warm-up";
    EXPECT_NEAR(cState.m_fStrength, 0.4f, 1e-5f);
    EXPECT_FALSE(cState.m_bGustingEnabled);
    ASSERT_TRUE(cGeometry.StepAnimation());
    EXPECT_EQ(cGeometry.AnimationTime(), 0.0f);
    for (float fPhase : cState.m_afLegacyPhases)
        EXPECT_EQ(fPhase, 0.0f) << "the first frame is the wind at rest";

    // The same bake with the option's strength warms the oscillators up.
    CTreeGeometry cWarm(nullptr, WindOptions(false));
    cWarm.StartAnimation(0.0f, 10.0f, nullptr, nullptr, &cSource, &sTimeline);
    EXPECT_GT(cWarm.m_cExportWindStateMgr.m_afLegacyPhases[0], 1.0f);
}

// Each frame reads the model's timeline curve at its share of the animation.
TEST(CTreeGeometryBake, TimelineStrengthFollowsTheModelsCurveFrameByFrame)
{
    TestSysApp::Get();
    CBranchTestPlant cPlant(1);
    CSplineProperty cCurve("Wind", nullptr);
    cCurve.AllocateProfileSpline();
    ZizBezierSpline cShape = ZizBezierSpline::Curve(0.0f, 0.0f, 1.0f, 0.0f);
    cShape.m_fMaxValue = 2.0f;
    cCurve.SetProfileSpline(cShape);
    STimelineData& sTimeline = cPlant.m_cModel.m_sTimelineData;
    sTimeline.m_bWind = true;
    sTimeline.m_pWindCurve = &cCurve;

    SExportOptions sOptions = WindOptions(false);
    sOptions.m_nAnimationWindStrengthFrom = 2;
    CTreeGeometry cGeometry(&cPlant.m_cModel, sOptions);
    const CWindStateMgr cSource = MovingWindState(Verdelune::LUMBERYARD);
    cGeometry.StartAnimation(0.0f, 10.0f, nullptr, nullptr, &cSource, nullptr);
    EXPECT_NEAR(cGeometry.m_cExportWindStateMgr.m_fStrength, 0.0f, 1e-3f);
    int nFrames = 0;
    while (cGeometry.StepAnimation())
    {
        // The strength is read before the frame's advance, at the previous frame's time.
        const float fShare = (cGeometry.AnimationTime() - 1.0f / 30.0f) / 5.0f;
        EXPECT_NEAR(cGeometry.m_cExportWindStateMgr.m_fStrength, cCurve.EvaluateProfile(fShare, nullptr, nullptr),
                    1e-3f);
        ++nFrames;
    }
    EXPECT_GT(nFrames, 140);
    EXPECT_GT(cGeometry.m_cExportWindStateMgr.m_fStrength, 0.9f);
    sTimeline.m_pWindCurve = nullptr;
}

TEST(CTreeGeometryBake, GustingOffSilencesGustsOfTheCopyOnly)
{
    TestSysApp::Get();
    CWindStateMgr cSource = MovingWindState(Verdelune::VFX);
    cSource.m_sConfigVfx.m_sCommon.m_fGustFrequency = 5.0f;
    SExportOptions sOptions = WindOptions(false);
    sOptions.m_bAnimationWindGusting = false;
    CTreeGeometry cGeometry(nullptr, sOptions);
    cGeometry.StartAnimation(0.0f, 10.0f, nullptr, nullptr, &cSource, nullptr);
    EXPECT_EQ(cGeometry.m_cExportWindStateMgr.m_pActiveConfig, &cGeometry.m_cExportWindStateMgr.m_sConfigVfx.m_sCommon);
    EXPECT_EQ(cGeometry.m_cExportWindStateMgr.m_sConfigVfx.m_sCommon.m_fGustFrequency, 0.0f);
    EXPECT_EQ(cGeometry.m_cExportWindStateMgr.m_fGust, 0.0f);
    EXPECT_EQ(cSource.m_sConfigVfx.m_sCommon.m_fGustFrequency, 5.0f);
}

// A looped bake's frame at the animation's length shows the positions of animation time 0.
TEST(CTreeGeometryBake, ALoopEndsWhereItStarted)
{
    TestSysApp::Get();
    STreeGeometryBatch cBatch;
    FillBakeBatch(cBatch, 60);
    for (Verdelune::EWindMode eMode : {Verdelune::LEGACY_BEST, Verdelune::SDK, Verdelune::VFX})
    {
        SCOPED_TRACE(eMode);
        const CWindStateMgr cSource = MovingWindState(eMode);
        CTreeGeometry cGeometry(nullptr, WindOptions(true));
        cGeometry.StartAnimation(0.0f, 10.0f, nullptr, nullptr, &cSource, nullptr);
        const std::vector<ZizVec3> vStart = Positions(cGeometry, cBatch);
        float fLargestMotion = 0.0f;
        while (cGeometry.StepAnimation())
            fLargestMotion = std::max(fLargestMotion, LargestDistance(Positions(cGeometry, cBatch), vStart));
        // The step that ends the bake reaches the animation's length.
        ASSERT_NEAR(cGeometry.AnimationTime(), 5.0f, 0.02f);
        ASSERT_GT(fLargestMotion, 0.01f) << "the wind moves the batch";
        const float fEnd = LargestDistance(Positions(cGeometry, cBatch), vStart);
        EXPECT_LT(fEnd, 0.02f * fLargestMotion);

        // Without the loop the same frame is elsewhere.
        std::vector<ZizVec3> vUnblended;
        int nBuffers = 0;
        cGeometry.ComputeAnimationInner(&cGeometry.m_cExportWindStateMgr, CTreeGeometry::ANIMATION_POINTS, &cBatch, -1,
                                        nBuffers, ExporterInstance(), vUnblended, nullptr, nullptr);
        EXPECT_GT(LargestDistance(vUnblended, vStart), 10.0f * fEnd);
    }
}

TEST(CTreeGeometryBake, WindOffOrModeOffGivesRestPositions)
{
    TestSysApp::Get();
    STreeGeometryBatch cBatch;
    FillBakeBatch(cBatch, 20);
    struct SCase
    {
        const char* m_szName;
        bool m_bWind;
        Verdelune::EWindMode eMode;
    } aCases[] = {{"mode OFF", true, Verdelune::OFF}, {"wind animation off", false, Verdelune::VFX}};
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        CWindStateMgr cState = MovingWindState(c.eMode);
        cState.Tick(2.0f, true);
        SExportOptions sOptions = WindOptions(false);
        sOptions.m_bAnimationWind = c.m_bWind;
        CTreeGeometry cGeometry(nullptr, sOptions);
        for (auto eType :
             {CTreeGeometry::ANIMATION_VERTICES, CTreeGeometry::ANIMATION_POINTS, CTreeGeometry::ANIMATION_SPINE})
        {
            std::vector<ZizVec3> vPositions, vPrevious;
            std::vector<SNBTs> vNBTs(3);
            vNBTs[1].m_vecNormal = ZizVec3(7.0f, 7.0f, 7.0f);
            int nBuffers = 5;
            cGeometry.ComputeAnimationInner(&cState, eType, &cBatch, 4, nBuffers, ExporterInstance(), vPositions,
                                            &vNBTs, &vPrevious);
            EXPECT_EQ(nBuffers, -1);
            EXPECT_EQ(vPrevious, vPositions);
            EXPECT_EQ(vNBTs[1].m_vecNormal, ZizVec3(7.0f, 7.0f, 7.0f)) << "normals are left to the caller";
            if (eType == CTreeGeometry::ANIMATION_SPINE)
            {
                ASSERT_EQ(vPositions.size(), cBatch.m_vSpine.size());
                EXPECT_EQ(vPositions[3], cBatch.m_vSpine[3].m_vecPosition);
                continue;
            }
            const bool bPoints = eType == CTreeGeometry::ANIMATION_POINTS;
            ASSERT_EQ(vPositions.size(), bPoints ? cBatch.m_vPoints.size() : cBatch.m_vVertices.size());
            // Point 2 is vertex 3, since every third vertex has no point of its own.
            EXPECT_EQ(vPositions[2], cBatch.m_vVertices[bPoints ? 3 : 2].GetPosition());
        }
    }
}

// Two geometries may bake looped animations at the same time: each keeps its own caches. The two
// bakes run at the same pace in winds from different directions, so their blend windows overlap.
TEST(CTreeGeometryBake, TwoLoopedBakesAtOnceMatchEachAlone)
{
    TestSysApp::Get();
    STreeGeometryBatch cBatch;
    FillBakeBatch(cBatch, 2000);
    const CWindStateMgr cEast = MovingWindState(Verdelune::SDK);
    CWindStateMgr cNorth = cEast;
    cNorth.m_vDirection = cNorth.m_vDirectionStart = cNorth.m_vDirectionMid = cNorth.m_vDirectionTarget =
        glm::vec3(0.0f, 1.0f, 0.0f);
    auto Bake = [&cBatch](const CWindStateMgr& cSource)
    {
        CTreeGeometry cGeometry(nullptr, WindOptions(true));
        cGeometry.StartAnimation(0.0f, 10.0f, nullptr, nullptr, &cSource, nullptr);
        std::vector<ZizVec3> vAll;
        while (cGeometry.StepAnimation())
        {
            const std::vector<ZizVec3> vFrame = Positions(cGeometry, cBatch);
            vAll.insert(vAll.end(), vFrame.begin(), vFrame.end());
        }
        return vAll;
    };
    const std::vector<ZizVec3> vEastAlone = Bake(cEast);
    const std::vector<ZizVec3> vNorthAlone = Bake(cNorth);
    ASSERT_FALSE(vEastAlone == vNorthAlone);
    std::vector<ZizVec3> vEast, vNorth;
    std::thread cOther([&] { vEast = Bake(cEast); });
    vNorth = Bake(cNorth);
    cOther.join();
    EXPECT_TRUE(vEast == vEastAlone);
    EXPECT_TRUE(vNorth == vNorthAlone);
}

TEST(CTreeGeometryBake, AGrowthBakeStepsThroughTheTimelineFrames)
{
    TestSysApp::Get();
    CBranchTestPlant cPlant(1);
    cPlant.StraightTrunk(10.0f, 5);
    cPlant.Compute();
    cPlant.m_pRoot->m_uiFlags.m_bValidPosition = true;
    CTreeModel& cModel = cPlant.m_cModel;
    SExportOptions sOptions;
    sOptions.m_bAnimationGrowth = true;

    struct SCase
    {
        int m_nEnd;
        int m_nFrames;
    } aCases[] = {{0, 0}, {1, 1}, {3, 3}};
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.m_nEnd);
        cModel.m_sTimelineData.m_uiCurrentFrame = 7;
        cModel.m_sTimelineData.m_uiEndFrame = c.m_nEnd;
        CTreeGeometry cGeometry(&cModel, sOptions);
        ASSERT_TRUE(cGeometry.StartAnimation(0.0f, 10.0f, nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(cModel.m_sTimelineData.m_uiCurrentFrame, 0);
        int nFrames = 0;
        std::vector<int> vFramesSeen;
        while (true)
        {
            const int nComputed = cModel.m_sTimelineData.m_uiCurrentFrame;
            const bool bMore = cGeometry.StepAnimation();
            EXPECT_FALSE(cGeometry.m_sRootBatch.m_vChildren.empty() && cGeometry.m_sRootBatch.m_vVertices.empty())
                << "every step gathers and batches the model";
            if (!bMore)
                break;
            vFramesSeen.push_back(nComputed);
            ++nFrames;
            ASSERT_LT(nFrames, 10);
        }
        EXPECT_EQ(nFrames, c.m_nFrames);
        for (int i = 0; i < nFrames; ++i)
            EXPECT_EQ(vFramesSeen[static_cast<size_t>(i)], i);
        EXPECT_EQ(cModel.m_sTimelineData.m_uiCurrentFrame, c.m_nEnd) << "the bake leaves the timeline at its end";
    }
}

// A frame rate that is not positive gives no frame time: the bake ends at once instead of
// warming up or stepping forever.
TEST(CTreeGeometryBake, AFrameRateOfZeroEndsTheBake)
{
    TestSysApp::Get();
    const CWindStateMgr cSource = MovingWindState(Verdelune::SDK);
    for (float fFps : {0.0f, -30.0f})
        for (bool bLoop : {false, true})
        {
            SExportOptions sOptions = WindOptions(bLoop);
            sOptions.m_fAnimationFPS = fFps;
            CTreeGeometry cGeometry(nullptr, sOptions);
            EXPECT_TRUE(cGeometry.StartAnimation(0.0f, 10.0f, nullptr, nullptr, &cSource, nullptr));
            EXPECT_FALSE(cGeometry.StepAnimation()) << fFps;
        }
}
