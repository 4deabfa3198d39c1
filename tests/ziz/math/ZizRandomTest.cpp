#include "ziz/math/ZizRandom.h"
#include "ziz/core/ZizTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(ZizRandom, DrawsStayInTheirRanges)
{
    ZizRandom::SetSeed(1234);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 20000; ++i)
    {
        EXPECT_EQ(ZizRandom::Int(5, 5), 5);
        int value = ZizRandom::Int(7, 3);
        ASSERT_GE(value, 3);
        ASSERT_LE(value, 7);
        sawLo |= value == 3;
        sawHi |= value == 7;
        double d = ZizRandom::Double(2.0, -1.0);
        ASSERT_GE(d, -1.0);
        ASSERT_LE(d, 2.0);
        double u = ZizRandom::Core();
        ASSERT_GE(u, 0.0);
        ASSERT_LE(u, 1.0);
        char c = ZizRandom::CharPrintable(false);
        ASSERT_GE(c, '!');
        ASSERT_LE(c, '~');
        char s = ZizRandom::CharPrintable(true);
        ASSERT_GE(s, ' ');
        ASSERT_LE(s, '~');
        EXPECT_EQ(ZizRandom::Color(true) >> 24, 0xFFu);
    }
    EXPECT_TRUE(sawLo && sawHi) << "both ends of an int range are reachable";
}

TEST(ZizRandom, StringsAndSeedsAndSelfTest)
{
    EXPECT_EQ(ZizRandom::String(0, 0, true), "");
    for (int i = 0; i < 100; ++i)
    {
        std::string text = ZizRandom::String(3, 8, false);
        EXPECT_GE(text.size(), 3u);
        EXPECT_LE(text.size(), 8u);
        EXPECT_EQ(text.find(' '), std::string::npos);
    }
    ZizRandom::SetSeed(99);
    std::string first = ZizRandom::String(20, 20, true);
    ZizRandom::SetSeed(99);
    EXPECT_EQ(ZizRandom::String(20, 20, true), first);
    EXPECT_TRUE(ZizRandom::VerifyRanges(0));
    ZizRandom::SetSeed(5);
    EXPECT_TRUE(ZizRandom::VerifyRanges(200000));
}

TEST(ZizTimer, MeasuresWallClockTime)
{
    ZizTimer timer;
    timer.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    timer.Stop();
    EXPECT_GE(timer.GetMilliSec(), 49.0f);
    EXPECT_LT(timer.GetMilliSec(), 500.0f);
    EXPECT_NEAR(timer.GetSec(), timer.GetMilliSec() / 1000.0f, 1e-6f);
    EXPECT_NEAR(timer.GetMicroSec(), timer.GetMilliSec() * 1000.0f, 1.0f);
    float stopped = timer.GetSec();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(timer.ReportMilliSec(), 59.0f);
    EXPECT_EQ(timer.GetSec(), stopped) << "reporting leaves the stop time alone";
}
