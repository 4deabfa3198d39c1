#pragma once

#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

// Makes the shared test host the installed one for a test (another host of this binary may have
// been installed last) and leaves it clean.
class NodeHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pPrevious = ZizSysApp::m_pZizSysApp;
        ZizSysApp::m_pZizSysApp = &TestSysApp::Get();
        Host().Reset();
    }
    void TearDown() override
    {
        Host().Reset();
        ZizSysApp::m_pZizSysApp = m_pPrevious;
    }
    static TestSysApp& Host() { return TestSysApp::Get(); }

private:
    ZizSysApp* m_pPrevious = nullptr;
};
