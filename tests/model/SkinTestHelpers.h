#pragma once

#include "scene/EWindMode.h"
#include "tests/support/TestSysApp.h"

// Sets the test host's wind mode for one scope.
class ScopedWindMode
{
public:
    explicit ScopedWindMode(Verdelune::EWindMode eMode) { TestSysApp::Get().m_nWindMode = eMode; }
    ~ScopedWindMode() { TestSysApp::Get().m_nWindMode = Verdelune::OFF; }
};
