#include "scene/wind/WindLegacy.h"
#include "scene/wind/WindMath.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Verdelune;

namespace
{
SWindBranchStateLegacy Branch(float fPhase, float fTwitch)
{
    SWindBranchStateLegacy s = {};
    s.m_fPhase = fPhase;
    s.m_fDistance = 2.0f;
    s.m_fTwitch = fTwitch;
    s.m_fTwitchFreqScale = 0.3f;
    s.m_fWhip = 0.5f;
    s.m_fDirectionAdherence = 0.4f;
    s.m_fTurbulence = 0.3f;
    return s;
}

SWindBranchVertexLegacy Vertex(float fWeight)
{
    SWindBranchVertexLegacy s;
    s.m_fWeight = fWeight;
    s.m_vecDirection = glm::vec3(0, 1, 0);
    s.m_fOscillationOffset = 0.125f;
    s.m_fTurbulenceOffset = 50.5099f;
    return s;
}

SWindInputLegacy Input()
{
    SWindInputLegacy s;
    s.m_vecPosition = glm::vec3(1, 2, 3);
    s.m_sWindState.m_vDirection = glm::vec3(1, 0, 0);
    s.m_sWindState.m_fStrength = 0.5f;
    s.m_sWindState.m_fTime = 4.0f;
    s.m_sWindState.m_vAnchor = glm::vec3(5, 6, 7);
    return s;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}
} // namespace

TEST(WindLegacy, ComplexOscillationWithoutTwitchIsTheFirstOscillator)
{
    SWindBranchOptionsLegacy sOptions;
    sOptions.m_bOscComplex = true;
    for (float fPhase : {0.0f, 0.3f, 1.7f, -2.2f})
    {
        glm::vec4 o;
        const float fValue = WindOscillateBranchLegacy(Branch(fPhase, 0.0f), Vertex(0.5f), sOptions, 0.5f, o);
        EXPECT_EQ(fValue, WindUtil_TrigApproximate(glm::vec4(fPhase + 0.125f)).x);
        EXPECT_EQ(o.w, -1.0f) << "without whip the fourth oscillator is trig(0)";
    }
    // The simple style adds the second oscillator's share.
    glm::vec4 o;
    const float fSimple = WindOscillateBranchLegacy(Branch(0.3f, 0.0f), Vertex(0.5f), {}, 0.5f, o);
    EXPECT_FLOAT_EQ(fSimple, o.x + o.y * o.x);
}

TEST(WindLegacy, DirectionalOffsetWithoutTurbulenceOrWhipIsSwingPlusLean)
{
    const SWindInputLegacy sInput = Input();
    const SWindBranchStateLegacy sState = Branch(0.7f, 0.75f);
    const SWindBranchVertexLegacy sVertex = Vertex(0.5f);
    glm::vec4 o;
    const float fValue = WindOscillateBranchLegacy(sState, sVertex, {}, 0.5f, o);
    const glm::vec3 vecExpected = 2.0f * fValue * 0.5f * sVertex.m_vecDirection + 0.4f * 0.5f * glm::vec3(1, 0, 0);
    ExpectNear(WindDirectionalBranchLegacy(sInput, sState, {}, sVertex), vecExpected);
}

TEST(WindLegacy, FrondStyleWithFullPullLandsOnTheAnchor)
{
    SWindInputLegacy sInput = Input();
    SWindBranchStateLegacy sState = Branch(0.7f, 0.75f);
    sState.m_fDirectionAdherence = 1.0f;
    const glm::vec3 vecOffset = WindDirectionalBranchFrondStyleLegacy(sInput, sState, {}, Vertex(1.0f));
    ExpectNear(sInput.m_vecPosition + vecOffset, sInput.m_sWindState.m_vAnchor);
}

TEST(WindLegacy, LeafWithoutTumbleKeepsItsFrameAndOnlyRipples)
{
    SWindInputLegacy sInput = Input();
    sInput.m_vecNormal = glm::vec3(0, 0, 1);
    sInput.m_vecTangent = glm::vec3(0, 1, 0);
    SWindLeafStateLegacy sState = {};
    sState.m_fRippleDistance = 0.2f;
    SWindLeafOptionsLegacy sOptions;
    sOptions.m_bRippleVertexNormal = true;
    glm::vec3 vecNormal(9.0f), vecTangent(9.0f);
    const glm::vec3 vecOffset = WindLeafLegacy(sInput, vecNormal, vecTangent, sState, sOptions, glm::vec3(0.5f));
    EXPECT_EQ(vecNormal, sInput.m_vecNormal);
    EXPECT_EQ(vecTangent, sInput.m_vecTangent);
    EXPECT_EQ(vecOffset.x, 0.0f);
    EXPECT_NE(vecOffset.z, 0.0f);
}

TEST(WindLegacy, TumbleAdherenceTurnsByTheArcCosineApproximation)
{
    // With twist, flip and twitch 0 the leaf turns by beta(e) about the second axis only:
    // beta(1) = 0 leaves it, beta(-1) = pi turns it half round.
    SWindInputLegacy sInput = Input();
    sInput.m_vecPosition = glm::vec3(1, 0, 0);
    SWindLeafStateLegacy sState = {};
    sState.m_fTumbleDirectionAdherence = 1.0f;
    SWindLeafOptionsLegacy sOptions;
    sOptions.m_bTumble = true;
    glm::vec3 n, t;
    sInput.m_vecTumbleAxis = glm::vec3(1, 0, 0);
    ExpectNear(WindLeafLegacy(sInput, n, t, sState, sOptions, glm::vec3(0.0f)), glm::vec3(0.0f));
    sInput.m_vecTumbleAxis = glm::vec3(-3, 0, 0); // longer than 1: e is clamped to -1
    ExpectNear(WindLeafLegacy(sInput, n, t, sState, sOptions, glm::vec3(0.0f)), glm::vec3(-2, 0, 0), 1e-4f);
    ExpectNear(n, glm::vec3(0, 0, 1), 1e-4f);
}

TEST(WindLegacy, OcclusionOfAPivotOnTheTrunkAxisIsFullMotion)
{
    SWindInputLegacy sInput = Input();
    SWindLeafStateLegacy sState = {};
    sState.m_fRippleDistance = 0.2f;
    sState.m_fLeewardScalar = 0.1f;
    SWindLeafOptionsLegacy sOptions;
    sOptions.m_bRippleVertexNormal = true;
    glm::vec3 n, t;
    const glm::vec3 vecFree = WindLeafLegacy(sInput, n, t, sState, sOptions, glm::vec3(0, 0, 4));
    sOptions.m_bOcclusion = true;
    const glm::vec3 vecOccluded = WindLeafLegacy(sInput, n, t, sState, sOptions, glm::vec3(0, 0, 4));
    EXPECT_FALSE(std::isnan(vecOccluded.z));
    EXPECT_EQ(vecOccluded, vecFree);
    // A leaf on the leeward side moves by the leeward share only.
    const glm::vec3 vecLeeward = WindLeafLegacy(sInput, n, t, sState, sOptions, glm::vec3(2, 0, 4));
    EXPECT_NEAR(vecLeeward.z, 0.1f * vecFree.z, 1e-6f);
}
