#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/CheckForOpenGLErrors.h"

#include "tests/support/TestSysApp.h"
#include "ziz/core/VerdeluneMessageHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

std::vector<GLenum> g_vPending;
size_t g_uiNextRead = 0;
std::vector<std::string> g_vErrors;

// Stands in for a context's error state.
GLenum ReadScripted()
{
    const GLenum eError = g_uiNextRead < g_vPending.size() ? g_vPending[g_uiNextRead] : GL_NO_ERROR;
    ++g_uiNextRead;
    return eError;
}

GLenum ReadInvalidOperationForever()
{
    ++g_uiNextRead;
    return GL_INVALID_OPERATION;
}

void RecordError(const char* pText)
{
    g_vErrors.emplace_back(pText);
}

std::string Ordinary(const char* pLabel, GLenum eError)
{
    return std::string(pLabel) + " - OpenGL error: " + reinterpret_cast<const char*>(gluErrorString(eError)) + " (" +
           std::to_string(eError) + ")";
}

class CheckForOpenGLErrorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_vPending.clear();
        g_uiNextRead = 0;
        g_vErrors.clear();
        Verdelune::SetErrorFunction(RecordError);
        unsetenv(c_pReportOpenGLErrorsVariable);
        TestSysApp::Get().m_bBrenvo = false;
    }
    void TearDown() override
    {
        Verdelune::SetErrorFunction(Verdelune::DefaultErrorCallback);
        unsetenv(c_pReportOpenGLErrorsVariable);
        TestSysApp::Get().m_bBrenvo = false;
    }
};

} // namespace

TEST_F(CheckForOpenGLErrorsTest, NoErrorReturnsZeroAndReportsNothing)
{
    TestSysApp::Get().m_bBrenvo = true;
    EXPECT_EQ(CheckForOpenGLErrors("Step 1", ReadScripted), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(g_vErrors.empty());
    EXPECT_EQ(g_uiNextRead, 1u);
}

TEST_F(CheckForOpenGLErrorsTest, IntegrationModeReportsEveryCodeInOrderAndReturnsTheFirst)
{
    TestSysApp::Get().m_bBrenvo = true;
    g_vPending = {GL_OUT_OF_MEMORY, GL_INVALID_ENUM};
    EXPECT_EQ(CheckForOpenGLErrors("Upload 2", ReadScripted), 0x505u);
    EXPECT_EQ(g_vErrors, (std::vector<std::string>{Ordinary("Upload 2", GL_OUT_OF_MEMORY),
                                                   Ordinary("Upload 2", GL_INVALID_ENUM)}));
    EXPECT_NE(g_vErrors[0].find("(1285)"), std::string::npos);
    EXPECT_NE(g_vErrors[1].find("(1280)"), std::string::npos);
}

TEST_F(CheckForOpenGLErrorsTest, OutsideIntegrationModeErrorsAreDrainedSilently)
{
    g_vPending = {GL_INVALID_VALUE, GL_INVALID_ENUM};
    EXPECT_EQ(CheckForOpenGLErrors("Quiet", ReadScripted), static_cast<GLenum>(GL_INVALID_VALUE));
    EXPECT_TRUE(g_vErrors.empty());
    EXPECT_EQ(g_uiNextRead, 3u) << "both codes and the final no-error were read";
}

TEST_F(CheckForOpenGLErrorsTest, DebugSwitchReportsOutsideIntegrationMode)
{
    setenv(c_pReportOpenGLErrorsVariable, "1", 1);
    g_vPending = {GL_INVALID_VALUE};
    CheckForOpenGLErrors("Debug", ReadScripted);
    EXPECT_EQ(g_vErrors, std::vector<std::string>{Ordinary("Debug", GL_INVALID_VALUE)});

    g_vErrors.clear();
    g_uiNextRead = 0;
    setenv(c_pReportOpenGLErrorsVariable, "0", 1);
    CheckForOpenGLErrors("Debug", ReadScripted);
    EXPECT_TRUE(g_vErrors.empty()) << "0 turns the switch off";
}

TEST_F(CheckForOpenGLErrorsTest, UnboundContextStopsAtTheSixthInvalidOperation)
{
    TestSysApp::Get().m_bBrenvo = true;
    EXPECT_EQ(CheckForOpenGLErrors("Draw", ReadInvalidOperationForever), static_cast<GLenum>(GL_INVALID_OPERATION));
    EXPECT_EQ(g_uiNextRead, 6u);
    EXPECT_EQ(g_vErrors, std::vector<std::string>{"Draw - Internal Error, OpenGL context not bound"});
}

TEST_F(CheckForOpenGLErrorsTest, AnotherCodeResetsTheInvalidOperationCount)
{
    TestSysApp::Get().m_bBrenvo = true;
    g_vPending = {GL_INVALID_OPERATION, GL_INVALID_OPERATION, GL_INVALID_OPERATION, GL_INVALID_OPERATION,
                  GL_INVALID_OPERATION, GL_INVALID_ENUM,      GL_INVALID_OPERATION, GL_INVALID_OPERATION,
                  GL_INVALID_OPERATION, GL_INVALID_OPERATION, GL_INVALID_OPERATION};
    EXPECT_EQ(CheckForOpenGLErrors("Mixed", ReadScripted), static_cast<GLenum>(GL_INVALID_OPERATION));
    EXPECT_EQ(g_uiNextRead, g_vPending.size() + 1) << "read to the end, no early stop";
    // A real invalid operation is reported (once per run), never swallowed.
    EXPECT_EQ(g_vErrors,
              (std::vector<std::string>{Ordinary("Mixed", GL_INVALID_OPERATION), Ordinary("Mixed", GL_INVALID_ENUM),
                                        Ordinary("Mixed", GL_INVALID_OPERATION)}));
}
