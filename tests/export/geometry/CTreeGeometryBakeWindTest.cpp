#include "export/geometry/CTreeGeometry.h"
#include "tests/export/geometry/BakeTestBatch.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>
#include <omp.h>

using namespace Verdelune;
using namespace TreeGeometryBake;

// Expected values below come from a separate double-precision script that follows the written
// wind formulas (single-precision rounding emulated only inside the noise hash, whose factor of
// 10000 would otherwise dominate).

namespace
{
SExportVertex VertexAt(const ZizVec3& vecPosition)
{
    SExportVertex v;
    v.m_vecOffset = vecPosition;
    return v;
}

void ExpectNear(const ZizVec3& a, const ZizVec3& b, float fTolerance)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}

SWindStateSdk SdkGlobalOnly()
{
    SWindStateSdk s = {};
    s.m_vDirection = glm::vec3(0.6f, 0.8f, 0.0f);
    s.m_fHeightStart = 0.25f;
    s.m_vTreeMax = glm::vec3(4.0f, 4.0f, 8.0f);
    s.m_sShared.m_vOffset = glm::vec3(0.3f, -0.2f, 0.0f);
    s.m_sShared.m_fBend = 0.5f;
    s.m_sShared.m_fOscillation = 0.7f;
    s.m_sShared.m_fTurbulence = 0.4f;
    s.m_sShared.m_fFlexibility = 0.2f;
    return s;
}

SWindStateLumberyard Lumberyard(float fStrength)
{
    SWindStateLumberyard s = {};
    s.m_vDirection = glm::vec3(1.0f, 0.0f, 0.0f);
    s.m_fBaseStrength = fStrength;
    s.m_fTime = 0.3f;
    s.m_fBend = 5.0f;
    s.m_fBranchAmplitude = 0.2f;
    s.m_fLeafAmplitude = 0.1f;
    s.m_fDetailFrequency = 5.0f;
    s.m_fInvGlobalHeight = 0.02f;
    return s;
}
} // namespace

TEST(TreeGeometryBakeWind, RuntimeSdkMatchesHandComputedPoints)
{
    const glm::vec3 I(0.0f);
    // Global motion only.
    ExpectNear(WindSdkVertex(SdkGlobalOnly(), I, VertexAt(ZizVec3(1, 2, 6))),
               ZizVec3(1.0612519f, 2.0501027f, 5.9725056f), 2e-3f);
    // Below the start height (0.25 x 8) and at the origin nothing moves.
    for (const ZizVec3& p : {ZizVec3(1, 2, 1.9f), ZizVec3(0, 0, 0)})
        ExpectNear(WindSdkVertex(SdkGlobalOnly(), I, VertexAt(p)), p, 1e-6f);

    // The first branch level alone: stretch 1.5 x weight 0.8 along c = (0, 0.6, 0.8).
    SWindStateSdk s = {};
    s.m_vDirection = glm::vec3(0.6f, 0.8f, 0.0f);
    s.m_fBranch1StretchLimit = 1.5f;
    s.m_sBranch1 = {glm::vec3(0.1f, 0.2f, 0.0f), 0.5f, 0.3f, 0.9f, 0.6f, 0.25f};
    SExportVertex v = VertexAt(ZizVec3(1, 2, 6));
    const float afWind[7] = {2.0f, 3.0f, 0.0f, 0.0f, 0.6f, 0.8f, 0.8f};
    std::copy(afWind, afWind + 7, v.m_afWindData);
    ExpectNear(WindSdkVertex(s, I, v), ZizVec3(1.0335336f, 1.9143196f, 6.0580934f), 2e-3f);
}

TEST(TreeGeometryBakeWind, LumberyardMatchesAHandComputedPointAndRestsWithoutStrength)
{
    SExportVertex v = VertexAt(ZizVec3(0.5f, 0.2f, 10.0f));
    v.m_vecNormal = ZizVec3(0.0f, 1.0f, 0.0f);
    v.m_vecColor = ZizVec4(0.5f, 0.25f, 0.2f, 1.0f);
    ExpectNear(WindLumberyardVertex(Lumberyard(1.0f), glm::vec3(0.0f), v), ZizVec3(0.7279359f, 0.5006826f, 10.911459f),
               1e-4f);
    // No strength: no main bending and the triangle waves of amplitude 0 are 0.
    for (const ZizVec3& p : {ZizVec3(0.5f, 0.2f, 10.0f), ZizVec3(-3.0f, 1.0f, 0.25f)})
    {
        v.m_vecOffset = p;
        ExpectNear(WindLumberyardVertex(Lumberyard(0.0f), glm::vec3(0.0f), v), p, 1e-5f);
    }
    v.m_vecOffset = ZizVec3::kZero;
    EXPECT_EQ(WindLumberyardVertex(Lumberyard(0.0f), glm::vec3(0.0f), v), ZizVec3::kZero) << "the origin stays";
}

TEST(TreeGeometryBakeWind, LegacyBranchAndGlobalMotionMatchHandComputedPoints)
{
    SWindStateLegacy b = {};
    b.m_vDirection = glm::vec3(0.6f, 0.8f, 0.0f);
    b.m_fStrength = 0.3f;
    b.m_asBranch[0].m_fPhase = 0.4f;
    b.m_asBranch[0].m_fDistance = 2.0f;
    SExportVertex v = VertexAt(ZizVec3(1, 2, 3));
    v.m_afWindData[0] = 500.25f;
    v.m_afWindData[1] = 37.2468f;
    SLegacyOptions o;
    o.m_abSimple[0] = true;
    ExpectNear(WindLegacyVertex(b, o, ExporterInstance(), v), ZizVec3(0.3984066f, 0.8056037f, 3.8488446f), 2e-5f);

    b = {};
    b.m_vDirection = glm::vec3(0.6f, 0.8f, 0.0f);
    b.m_fGlobalPhase = 0.35f;
    b.m_fGlobalDistance = 0.5f;
    b.m_fGlobalHeight = 8.0f;
    b.m_fGlobalHeightExponent = 2.0f;
    b.m_fGlobalDirectionAdherence = 0.1f;
    o = {};
    o.m_bGlobal = true;
    v = VertexAt(ZizVec3(1, 2, 6));
    ExpectNear(WindLegacyVertex(b, o, ExporterInstance(), v), ZizVec3(1.1650067f, 2.2200090f, 6.0f), 1e-5f);
    o.m_bPreserveShape = true;
    EXPECT_NEAR(WindLegacyVertex(b, o, ExporterInstance(), v).Length(), ZizVec3(1, 2, 6).Length(), 1e-5f);
}

// One-sided ripple: the half of the frond with u below 0.5 runs 0.75 of a period ahead. With the
// phase term at 0.25 the wave is 0 at u = 0.6 and -1 at u = 0.4.
TEST(TreeGeometryBakeWind, LegacyOneSidedFrondRippleShiftsOneHalfByThreeQuarters)
{
    SWindStateLegacy b = {};
    b.m_fFrondRipplePhase = 0.5f;
    b.m_fFrondRippleTile = 1.0f;
    b.m_fFrondRippleDistance = 0.2f;
    SLegacyOptions o;
    o.m_bFrondRippleOneSided = true;
    SExportVertex v = VertexAt(ZizVec3(1, 1, 1));
    v.m_eGeometryType = EXPORT_GEOMETRY_FRONDS;
    v.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
    v.m_afWindData[7] = 3.0f;
    const struct
    {
        float u;
        float fZ;
    } aCases[] = {{0.6f, 1.0f}, {0.4f, 1.0f - 3.0f * 0.2f}};
    for (const auto& c : aCases)
    {
        v.m_vecTexCoords = ZizVec2(c.u, 0.5f);
        ExpectNear(WindLegacyVertex(b, o, ExporterInstance(), v), ZizVec3(1, 1, c.fZ), 1e-6f);
    }
    // Not a frond: no ripple.
    v.m_eGeometryType = EXPORT_GEOMETRY_BRANCHES;
    EXPECT_EQ(WindLegacyVertex(b, o, ExporterInstance(), v), ZizVec3(1, 1, 1));
}

TEST(TreeGeometryBakeWind, LegacyLeavesOfTheSecondGroupUseItsStateAndOptions)
{
    SWindStateLegacy b = {};
    b.m_asLeaf[0].m_fRippleDistance = 0.5f;
    b.m_asLeaf[1].m_fRippleDistance = 0.2f;
    b.m_asLeaf[1].m_fRipplePhase = 0.5f; // trig(0.5) = 1 at the origin
    SLegacyOptions o;
    o.m_asLeaf[0].m_bRippleVertexNormal = true;
    o.m_asLeaf[1].m_bRippleComputed = true;
    SExportVertex v;
    v.m_eGeometryType = EXPORT_GEOMETRY_LEAVES;
    v.m_vecNormal = ZizVec3(1.0f, 0.0f, 0.0f);
    v.m_afWindData[9] = 2.0f;                       // leaf scale
    v.m_afWindData[13] = v.m_afWindData[14] = 0.0f; // computed ripple direction
    v.m_afWindData[15] = 1.0f;
    v.m_bChunkFlag = true;
    ExpectNear(WindLegacyVertex(b, o, ExporterInstance(), v), ZizVec3(0.0f, 0.0f, 0.2f * 2.0f), 1e-6f);
    // The same vertex in the first group ripples along its normal with group 1's phase (0: trig = -1).
    v.m_bChunkFlag = false;
    ExpectNear(WindLegacyVertex(b, o, ExporterInstance(), v), ZizVec3(-0.5f * 2.0f, 0.0f, 0.0f), 1e-6f);
}

// Every algorithm gives the same positions bit for bit at any thread count.
TEST(TreeGeometryBakeWind, PositionsDoNotDependOnTheThreadCount)
{
    TestSysApp::Get();
    STreeGeometryBatch cBatch;
    FillBakeBatch(cBatch, 3000);
    SExportOptions sOptions;
    sOptions.m_bAnimationWind = true;
    CTreeGeometry cGeometry(nullptr, sOptions);
    const int nThreads = omp_get_max_threads();
    for (EWindMode eMode : {LEGACY_BETTER, SDK, VFX, LUMBERYARD})
    {
        SCOPED_TRACE(eMode);
        CWindStateMgr cState = MovingWindState(eMode);
        for (float t = 0.0f; t < 3.0f; t += 0.25f)
            cState.Tick(t, true);
        for (auto eType :
             {CTreeGeometry::ANIMATION_VERTICES, CTreeGeometry::ANIMATION_POINTS, CTreeGeometry::ANIMATION_SPINE})
        {
            std::vector<ZizVec3> vSerial, vParallel, vRest;
            int nBuffers = 0;
            omp_set_num_threads(1);
            cGeometry.ComputeAnimationInner(&cState, eType, &cBatch, 1, nBuffers, ExporterInstance(), vSerial, nullptr,
                                            nullptr);
            omp_set_num_threads(8);
            cGeometry.ComputeAnimationInner(&cState, eType, &cBatch, 8, nBuffers, ExporterInstance(), vParallel,
                                            nullptr, nullptr);
            EXPECT_EQ(vSerial, vParallel);
            sOptions.m_bAnimationWind = false;
            CTreeGeometry cStill(nullptr, sOptions);
            sOptions.m_bAnimationWind = true;
            cStill.ComputeAnimationInner(&cState, eType, &cBatch, 8, nBuffers, ExporterInstance(), vRest, nullptr,
                                         nullptr);
            const bool bMoves = eType != CTreeGeometry::ANIMATION_SPINE || eMode == VFX;
            EXPECT_EQ(vParallel != vRest, bMoves) << "type " << eType;
        }
    }
    omp_set_num_threads(nThreads);
}

// The VFX pass makes one wind input for every thread the parallel loop may start, even when the
// caller asks for fewer.
TEST(TreeGeometryBakeWind, VfxInputsCoverEveryThreadOfTheLoop)
{
    TestSysApp::Get();
    STreeGeometryBatch cBatch;
    FillBakeBatch(cBatch, 2000);
    SExportOptions sOptions;
    sOptions.m_bAnimationWind = true;
    CTreeGeometry cGeometry(nullptr, sOptions);
    CWindStateMgr cState = MovingWindState(VFX);
    cState.Tick(0.0f, true);
    cState.Tick(1.0f, true);
    const int nThreads = omp_get_max_threads();
    omp_set_num_threads(8);
    std::vector<ZizVec3> vPositions, vReference;
    int nBuffers = 0;
    cGeometry.ComputeAnimationInner(&cState, CTreeGeometry::ANIMATION_VERTICES, &cBatch, 2, nBuffers,
                                    ExporterInstance(), vPositions, nullptr, nullptr);
    EXPECT_GE(nBuffers, 8);
    omp_set_num_threads(1);
    cGeometry.ComputeAnimationInner(&cState, CTreeGeometry::ANIMATION_VERTICES, &cBatch, 1, nBuffers,
                                    ExporterInstance(), vReference, nullptr, nullptr);
    EXPECT_EQ(nBuffers, 1);
    omp_set_num_threads(nThreads);
    EXPECT_EQ(vPositions, vReference);
    cGeometry.ComputeAnimationInner(&cState, CTreeGeometry::ANIMATION_SPINE, &cBatch, 2, nBuffers, ExporterInstance(),
                                    vPositions, nullptr, nullptr);
    EXPECT_EQ(nBuffers, -1) << "spines run serially";
}

// Previous positions come from a copy of the given state moved back by one frame time, and the
// normals of the records are the turned normals of this frame.
TEST(TreeGeometryBakeWind, VfxPreviousPositionsAndNormals)
{
    TestSysApp::Get();
    STreeGeometryBatch cBatch;
    FillBakeBatch(cBatch, 200);
    SExportOptions sOptions;
    sOptions.m_bAnimationWind = true;
    sOptions.m_fAnimationFPS = 24.0f;
    CTreeGeometry cGeometry(nullptr, sOptions);
    CWindStateMgr cState = MovingWindState(VFX);
    for (float t = 0.0f; t < 2.0f; t += 0.5f)
        cState.Tick(t, true);
    const float fTime = cState.m_fLastTime;

    std::vector<ZizVec3> vPositions, vPrevious, vExpected;
    std::vector<SNBTs> vNBTs(cBatch.m_vPoints.size());
    for (SNBTs& s : vNBTs)
        s.m_vecBinormal = ZizVec3(9.0f, 9.0f, 9.0f);
    int nBuffers = 0;
    cGeometry.ComputeAnimationInner(&cState, CTreeGeometry::ANIMATION_POINTS, &cBatch, -1, nBuffers, ExporterInstance(),
                                    vPositions, &vNBTs, &vPrevious);
    EXPECT_EQ(cState.m_fLastTime, fTime) << "the given state is not advanced";

    CWindStateMgr cBack(cState);
    cBack.Tick(fTime - 1.0f / 24.0f, true);
    cGeometry.ComputeAnimationInner(&cBack, CTreeGeometry::ANIMATION_POINTS, &cBatch, -1, nBuffers, ExporterInstance(),
                                    vExpected, nullptr, nullptr);
    EXPECT_EQ(vPrevious, vExpected);
    EXPECT_NE(vPrevious, vPositions);

    for (size_t k = 0; k < vNBTs.size(); ++k)
    {
        SWindInputVfx sInput;
        sInput.m_sWindState = cState.m_sStateVfx;
        FillVfxInput(sInput, cBatch.m_vVertices[cBatch.m_vPoints[k]]);
        WindVfx(sInput);
        EXPECT_EQ(vNBTs[k].m_vecNormal, ZizVec3(sInput.m_vecNormal.x, sInput.m_vecNormal.y, sInput.m_vecNormal.z));
        EXPECT_EQ(vNBTs[k].m_vecBinormal, ZizVec3(9.0f, 9.0f, 9.0f)) << "binormals stay";
    }
}
