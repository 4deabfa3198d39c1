#include "tests/support/TestSysApp.h"

#include "ziz/core/ZizKeyState.h"
#include "ziz/core/ZizMouseState.h"
#include "ziz/math/ZizVec2.h"

#include <gtest/gtest.h>

namespace
{
ZizMouseState At(float x, float y)
{
    ZizMouseState state;
    ZizVec2 coords(x, y);
    state.SetCoords(coords);
    return state;
}
} // namespace

TEST(ZizMouseState, NewStateIsNeutral)
{
    ZizMouseState state;
    EXPECT_EQ(state.GetX(), 0);
    EXPECT_EQ(state.GetY(), 0);
    EXPECT_EQ(state.GetCoords(), ZizVec2(0, 0));
    EXPECT_EQ(state.GetEventButton(), ZizMouseState::NO_BUTTON);
    EXPECT_EQ(static_cast<int>(state.GetEventButton()), 4);
    EXPECT_FLOAT_EQ(state.GetPercentWidth(), 0.0f) << "reference width 0 is no division";
    EXPECT_FLOAT_EQ(state.GetPercentHeight(), 0.0f);
    for (auto button : {ZizMouseState::LEFT_BUTTON, ZizMouseState::MIDDLE_BUTTON, ZizMouseState::RIGHT_BUTTON})
        EXPECT_FALSE(state.WasButtonDown(button));
}

TEST(ZizMouseState, CoordinatesTruncateTowardZero)
{
    EXPECT_EQ(At(10.9f, 0).GetX(), 10);
    EXPECT_EQ(At(-0.5f, 0).GetX(), 0);
    EXPECT_EQ(At(0, -3.7f).GetY(), -3);
}

TEST(ZizMouseState, EqualityIsATwoPixelClickTolerance)
{
    const struct
    {
        float m_fX1, m_fY1, m_fX2, m_fY2;
        bool m_bEqual;
    } cases[] = {
        {10, 10, 12, 8, true},         {10, 10, 13, 10, false},       {10, 10, 10, 13, false},
        {10, 10, 10, 7, false},        {10, 10, 10, 10, true},        {10, 10, 8, 12, true},
        {10.9f, 10, 12.9f, 10, true},                                 // 10 vs 12
        {10.0f, 10, 12.99f, 10, true}, {9.99f, 10, 12.0f, 10, false}, // 9 vs 12
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(At(c.m_fX1, c.m_fY1) == At(c.m_fX2, c.m_fY2), c.m_bEqual)
            << "(" << c.m_fX1 << "," << c.m_fY1 << ") vs (" << c.m_fX2 << "," << c.m_fY2 << ")";
    }
}

TEST(ZizMouseState, StoredFlagsAndLiveQueryAreSeparate)
{
    TestSysApp& host = TestSysApp::Get();
    host.Reset();
    ZizMouseState state;
    state.SetButtonDown(ZizMouseState::RIGHT_BUTTON, true);
    state.SetEventButton(ZizMouseState::RIGHT_BUTTON);
    EXPECT_TRUE(state.WasButtonDown(ZizMouseState::RIGHT_BUTTON));
    EXPECT_FALSE(state.IsButtonDown(ZizMouseState::RIGHT_BUTTON)) << "asks the host, not the record";
    host.m_abMouseDown[ZizMouseState::LEFT_BUTTON] = true;
    EXPECT_TRUE(state.IsButtonDown(ZizMouseState::LEFT_BUTTON));

    ZizMouseState copy(state);
    copy.SetButtonDown(ZizMouseState::RIGHT_BUTTON, false);
    EXPECT_TRUE(state.WasButtonDown(ZizMouseState::RIGHT_BUTTON)) << "copies own their data";
    EXPECT_EQ(copy.GetEventButton(), ZizMouseState::RIGHT_BUTTON);
    host.Reset();
}

TEST(ZizKeyState, NewStateIsZeroAndCopiesAllFields)
{
    ZizKeyState key;
    EXPECT_EQ(key.GetKeyAsCode(), 0u);
    EXPECT_EQ(key.GetKeyAsChar(), 0);
    EXPECT_EQ(key.GetRepeatCount(), 0u);
    key.SetKeyAsCode(65);
    key.SetKeyAsChar('a');
    key.SetRepeatCount(3);
    ZizKeyState copy;
    copy = key;
    EXPECT_EQ(copy.GetKeyAsCode(), 65u);
    EXPECT_EQ(copy.GetKeyAsChar(), 'a');
    EXPECT_EQ(copy.GetRepeatCount(), 3u);
}
