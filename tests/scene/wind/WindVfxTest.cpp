#include "scene/wind/WindVfx.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Verdelune;

namespace
{
SWindInputVfx Input()
{
    SWindInputVfx s;
    s.m_sWindState.m_vDirection = glm::vec3(1, 0, 0);
    s.m_sWindState.m_fStrength = 0.6f;
    s.m_sWindState.m_fInvGlobalHeight = 0.1f;
    for (float& f : s.m_sWindState.m_afMaxBranchLength)
        f = 1.0f;
    SWindBranchStateVfx& sShared = s.m_sWindState.m_asBranches[0];
    sShared.m_fBend = 0.8f;
    sShared.m_fTurbulence = 0.3f;
    sShared.m_fFlexibility = 0.2f;
    return s;
}
} // namespace

TEST(WindVfx, StaticGeometryIsLeftAlone)
{
    SWindInputVfx s = Input();
    s.m_fGeometryType = c_fVfxGeometryStatic;
    s.m_vecPosition = glm::vec3(1, 2, 8);
    s.m_afLevelDistance[0] = 3.0f;
    const SWindInputVfx sBefore = s;
    WindVfx(s);
    EXPECT_EQ(s.m_vecPosition, sBefore.m_vecPosition);
    EXPECT_EQ(s.m_vecNormal, sBefore.m_vecNormal);
    EXPECT_EQ(s.m_vecTangent, sBefore.m_vecTangent);
}

TEST(WindVfx, WithoutBranchLevelsOnlyTheSharedMotionMovesTheVertex)
{
    SWindInputVfx s = Input();
    s.m_vecPosition = glm::vec3(0.0f);
    WindVfx(s);
    EXPECT_EQ(s.m_vecPosition, glm::vec3(0.0f)) << "the base does not sway";

    s = Input();
    s.m_vecPosition = glm::vec3(0, 0, 10);
    WindVfx(s);
    EXPECT_NEAR(glm::length(s.m_vecPosition), 10.0f, 1e-4f);
    EXPECT_GT(s.m_vecPosition.x, 0.5f) << "the top leans downwind";
    EXPECT_NEAR(glm::length(s.m_vecNormal), 1.0f, 1e-4f);
    EXPECT_GT(s.m_vecNormal.x, 0.0f);
}

TEST(WindVfx, ALevelWithoutBendOrTurbulenceKeepsTheOffsetAndFrame)
{
    SWindInputVfx s = Input();
    SWindBranchStateVfx sLevel = {};
    glm::mat3 N(1.0f);
    const glm::vec3 u =
        WindBranchByLevelVfx(s, sLevel, glm::vec3(0, 2, 1), glm::vec3(0.0f), glm::vec3(0, 1, 0), 1.0f, 2.0f, 0.3f, N);
    EXPECT_NEAR(u.y, 2.0f, 1e-6f);
    EXPECT_NEAR(u.z, 1.0f, 1e-6f);
    EXPECT_EQ(N, glm::mat3(1.0f));

    // A bend of more than one radian keeps 90% of the offset's length.
    sLevel.m_fBend = 1.0f;
    const glm::vec3 w =
        WindBranchByLevelVfx(s, sLevel, glm::vec3(0, 2, 0), glm::vec3(0.0f), glm::vec3(0, 1, 0), 1.0f, 2.0f, 0.3f, N);
    EXPECT_NEAR(glm::length(w), 1.8f, 1e-5f);
    EXPECT_NE(N, glm::mat3(1.0f));
}

TEST(WindVfx, LeavesAndFrondsStayFiniteAndKeepTheirDistanceToTheAnchor)
{
    for (float fType : {c_fVfxGeometryLeaf, c_fVfxGeometryFrond})
    {
        SWindInputVfx s = Input();
        s.m_fGeometryType = fType;
        s.m_vecAnchor = glm::vec3(0, 0, 0.0f);
        s.m_vecPosition = glm::vec3(0.3f, 0.4f, 0.0f);
        s.m_afDetail[0] = fType == c_fVfxGeometryLeaf ? 1.0f : 50.5099f;
        s.m_afDetail[1] = fType == c_fVfxGeometryLeaf ? 50.5099f : 0.7f;
        s.m_sWindState.m_asLeaves[0].m_fBend = 0.5f;
        s.m_sWindState.m_asLeaves[0].m_fFlutterAmount = 0.3f;
        s.m_sWindState.m_sFrond.m_fBend = 0.5f;
        s.m_sWindState.m_sFrond.m_fTurbulenceAmount = 0.5f;
        WindVfx(s);
        EXPECT_NEAR(glm::length(s.m_vecPosition), 0.5f, 1e-4f) << fType;
        // Rotation axes are used unnormalised, as the shaders do, so the frame is not kept unit length.
        EXPECT_TRUE(std::isfinite(s.m_vecNormal.x + s.m_vecNormal.y + s.m_vecNormal.z)) << fType;
    }
}

TEST(WindVfx, ASkippedLevelLeavesItsDirectionAndBaseToTheNext)
{
    // Level 2's own direction only matters once level 1 has bent towards it.
    auto Moved = [](float fLevel2Anchor, float fLevel2Direction)
    {
        SWindInputVfx s = Input();
        for (int r = 1; r < 5; ++r)
        {
            s.m_sWindState.m_asBranches[r].m_fBend = 0.5f;
            s.m_sWindState.m_asBranches[r].m_fTurbulence = 0.2f;
        }
        s.m_vecPosition = glm::vec3(3.0f, 0.5f, 2.0f);
        const float afAnchors[4] = {0.0001f, fLevel2Anchor, 25.0f, 0.0001f};
        const float afDirections[4] = {50.5099f, fLevel2Direction, 75.5099f, 50.5099f};
        const float afDistances[4] = {1.0f, 1.0f, 1.0f, 0.0f};
        for (int i = 0; i < 4; ++i)
        {
            s.m_afLevelAnchor[i] = afAnchors[i];
            s.m_afLevelDirection[i] = afDirections[i];
            s.m_afLevelDistance[i] = afDistances[i];
        }
        WindVfx(s);
        return s.m_vecPosition;
    };
    EXPECT_EQ(Moved(0.0001f, 50.5099f), Moved(0.0001f, 55.5f)) << "level 1 skipped: level 2 bends along level 1";
    EXPECT_NE(Moved(12.0f, 50.5099f), Moved(12.0f, 55.5f));
}

TEST(WindVfx, AFrondVertexAtItsAnchorDoesNotRipple)
{
    SWindInputVfx s = Input();
    s.m_sWindState.m_asBranches[0] = {};
    s.m_fGeometryType = c_fVfxGeometryFrond;
    s.m_vecAnchor = glm::vec3(1, 1, 1);
    s.m_vecPosition = glm::vec3(1.0005f, 1, 1);
    s.m_afDetail[0] = 50.5099f;
    s.m_afDetail[1] = 1.0f;
    s.m_sWindState.m_sFrond.m_fBend = 1.0f;
    s.m_sWindState.m_sFrond.m_fTurbulenceAmount = 1.0f;
    WindVfx(s);
    EXPECT_LT(glm::length(s.m_vecPosition - glm::vec3(1.0005f, 1, 1)), 1e-6f);
    EXPECT_LT(glm::length(s.m_vecNormal - glm::vec3(0, 0, 1)), 1e-6f);
}
