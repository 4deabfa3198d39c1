#include "ziz/core/VerdeluneMessageHooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

std::vector<std::string> g_vReceived;

void Record(const char* pText)
{
    g_vReceived.emplace_back(pText);
}

struct SProgressCall
{
    const void* m_pContext;
    float m_fProgress;
    std::string m_strText;
};

std::vector<SProgressCall> g_vProgress;
std::atomic<int> g_nInsideProgress{0};
std::atomic<bool> g_bOverlapped{false};

void RecordProgress(const void* pContext, float fProgress, const char* pText)
{
    if (g_nInsideProgress.fetch_add(1) != 0)
        g_bOverlapped = true;
    g_vProgress.push_back({pContext, fProgress, pText});
    std::this_thread::yield();
    g_nInsideProgress.fetch_sub(1);
}

class VerdeluneMessageHooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_vReceived.clear();
        g_vProgress.clear();
    }
    void TearDown() override
    {
        Verdelune::SetMessageFunction(Verdelune::DefaultMessageCallback);
        Verdelune::SetErrorFunction(Verdelune::DefaultErrorCallback);
        Verdelune::SetProgressFunction(nullptr);
    }
};

} // namespace

TEST_F(VerdeluneMessageHooks, InstalledCallbacksReceiveFormattedTextAndNothingIsPrinted)
{
    Verdelune::SetErrorFunction(Record);
    Verdelune::SetMessageFunction(Record);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Verdelune::Error("x %d", 3);
    Verdelune::Message("%s and %.1f", "text", 2.5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g_vReceived, (std::vector<std::string>{"x 3", "text and 2.5"}));
}

TEST_F(VerdeluneMessageHooks, DefaultsPrintToTheirStreams)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Verdelune::Message("hello %d", 1);
    Verdelune::Error("broken %s", "buffer");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Verdelune Message]: hello 1\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Verdelune Error]: broken buffer\n");
}

TEST_F(VerdeluneMessageHooks, LongTextIsCutTo2046Characters)
{
    Verdelune::SetMessageFunction(Record);
    Verdelune::SetErrorFunction(Record);
    const std::string strLong(5000, 'a');
    Verdelune::Message("%s", strLong.c_str());
    Verdelune::Error("%s!", std::string(2046, 'b').c_str());
    Verdelune::Error("%s", std::string(2045, 'c').c_str());
    ASSERT_EQ(g_vReceived.size(), 3u);
    EXPECT_EQ(g_vReceived[0], std::string(2046, 'a'));
    EXPECT_EQ(g_vReceived[1], std::string(2046, 'b')) << "the character past the limit is dropped";
    EXPECT_EQ(g_vReceived[2], std::string(2045, 'c'));
}

TEST_F(VerdeluneMessageHooks, ProgressWithoutCallbackDoesNothing)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Verdelune::Progress(0.5f, "%s", "ignored");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(VerdeluneMessageHooks, ProgressCallsAreSerialised)
{
    Verdelune::SetProgressFunction(RecordProgress);
    g_bOverlapped = false;
    std::vector<std::thread> vThreads;
    for (int t = 0; t < 4; ++t)
        vThreads.emplace_back(
            [t]
            {
                for (int i = 0; i < 200; ++i)
                    Verdelune::Progress(0.25f * t, "step %d of thread %d", i, t);
            });
    for (std::thread& cThread : vThreads)
        cThread.join();
    EXPECT_FALSE(g_bOverlapped);
    ASSERT_EQ(g_vProgress.size(), 800u);
    EXPECT_EQ(g_vProgress[0].m_pContext, nullptr);
    EXPECT_EQ(g_vProgress[0].m_strText.rfind("step 0 of thread ", 0), 0u);
}

TEST_F(VerdeluneMessageHooks, NullMessageAndErrorCallbacksRestoreTheDefaultPrinters)
{
    Verdelune::SetMessageFunction(Record);
    Verdelune::SetErrorFunction(Record);
    Verdelune::SetMessageFunction(nullptr);
    Verdelune::SetErrorFunction(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Verdelune::Message("after %s", "reset");
    Verdelune::Error("still %d", 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Verdelune Message]: after reset\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Verdelune Error]: still 2\n");
    EXPECT_TRUE(g_vReceived.empty());
}

namespace
{

std::atomic<int> g_nCountedProgress{0};

void CountProgress(const void*, float, const char*)
{
    ++g_nCountedProgress;
}

} // namespace

TEST_F(VerdeluneMessageHooks, ProgressCallbackCanBeSwappedWhileOtherThreadsReport)
{
    g_nCountedProgress = 0;
    std::atomic<bool> bStop{false};
    std::thread cSwapper(
        [&bStop]
        {
            while (!bStop)
            {
                Verdelune::SetProgressFunction(CountProgress);
                Verdelune::SetProgressFunction(nullptr);
            }
            Verdelune::SetProgressFunction(CountProgress);
        });
    std::vector<std::thread> vReporters;
    for (int t = 0; t < 3; ++t)
        vReporters.emplace_back(
            []
            {
                for (int i = 0; i < 2000; ++i)
                    Verdelune::Progress(0.5f, "step %d", i);
            });
    for (std::thread& cThread : vReporters)
        cThread.join();
    bStop = true;
    cSwapper.join();
    Verdelune::Progress(1.0f, "done");
    EXPECT_GE(g_nCountedProgress.load(), 1) << "the last installed callback receives reports";
}
