#include "ziz/core/ZizControlScheme.h"

#include <gtest/gtest.h>

namespace
{

struct SGestureCase
{
    const char* m_szName;
    SControlSchemeInput m_sInput;
    EControlGesture m_eExpected;
};

// m_nScheme, left, middle, right, Alt, Ctrl.
const SGestureCase c_aGestureCases[] = {
    {"default left alone rotates", {0, true, false, false, false, false}, EControlGesture::ROTATE},
    {"default middle alone pans", {0, false, true, false, false, false}, EControlGesture::PAN},
    {"default left and middle zoom", {0, true, true, false, false, false}, EControlGesture::ZOOM},
    {"default right does nothing", {0, false, false, true, false, false}, EControlGesture::NONE},
    {"default left with right does nothing", {0, true, false, true, false, false}, EControlGesture::NONE},
    {"maya needs Alt to rotate", {1, true, false, false, false, false}, EControlGesture::NONE},
    {"maya Alt left rotates", {1, true, false, false, true, false}, EControlGesture::ROTATE},
    {"maya Alt middle pans", {1, false, true, false, true, false}, EControlGesture::PAN},
    {"maya Alt right zooms", {1, false, false, true, true, false}, EControlGesture::ZOOM},
    {"maya Alt left and middle zoom", {1, true, true, false, true, false}, EControlGesture::ZOOM},
    {"max middle alone pans", {2, false, true, false, false, false}, EControlGesture::PAN},
    {"max Alt middle rotates", {2, false, true, false, true, false}, EControlGesture::ROTATE},
    {"max Alt Ctrl middle zooms", {2, false, true, false, true, true}, EControlGesture::ZOOM},
    {"max left does nothing", {2, true, false, false, false, false}, EControlGesture::NONE},
};

} // namespace

TEST(ZizControlSchemeTest, GestureTableOfTheThreeSchemes)
{
    for (const SGestureCase& sCase : c_aGestureCases)
        EXPECT_EQ(ZizControlScheme::Gesture(sCase.m_sInput), sCase.m_eExpected) << sCase.m_szName;
}

TEST(ZizControlSchemeTest, DefaultAltTurnsLeftIntoMiddleUnlessShiftAlsoHeld)
{
    // Alt + left pans; Alt + Shift + left zooms (left and middle both read as held).
    bool bLeft = true, bMiddle = false;
    ZizControlScheme::ApplyDefaultAltRemap(true, false, bLeft, bMiddle);
    EXPECT_EQ(ZizControlScheme::Gesture({0, bLeft, bMiddle, false, true, false}), EControlGesture::PAN);
    bLeft = true, bMiddle = false;
    ZizControlScheme::ApplyDefaultAltRemap(true, true, bLeft, bMiddle);
    EXPECT_EQ(ZizControlScheme::Gesture({0, bLeft, bMiddle, false, true, false}), EControlGesture::ZOOM);
}

TEST(ZizControlSchemeTest, ReversalsPerScheme)
{
    EXPECT_FALSE(ZizControlScheme::ReversesDragZoom(0));
    EXPECT_FALSE(ZizControlScheme::ReversesDragZoom(1));
    EXPECT_TRUE(ZizControlScheme::ReversesDragZoom(2));
    EXPECT_FALSE(ZizControlScheme::ReversesWheelZoom(0));
    EXPECT_TRUE(ZizControlScheme::ReversesWheelZoom(1));
    EXPECT_TRUE(ZizControlScheme::ReversesWheelZoom(2));
}
