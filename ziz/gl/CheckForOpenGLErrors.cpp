#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/CheckForOpenGLErrors.h"

#include "ziz/core/VerdeluneMessageHooks.h"
#include "ziz/core/ZizSysApp.h"

#include <cstdlib>
#include <cstring>

namespace
{

// Without a bound context every read answers GL_INVALID_OPERATION; this many in a row end the loop.
constexpr int c_nMaxInvalidOperationsInARow = 5;
// OpenGL keeps one flag per error kind, so a longer stream of other codes is a broken source.
constexpr int c_nMaxReads = 64;

GLenum ReadOpenGLError()
{
    return glGetError();
}

bool ShouldReport()
{
    const char* pSwitch = std::getenv(c_pReportOpenGLErrorsVariable);
    if (pSwitch != nullptr && pSwitch[0] != '\0' && std::strcmp(pSwitch, "0") != 0)
        return true;
    return ZizSysApp::m_pZizSysApp != nullptr && ZizSysApp::m_pZizSysApp->IsBrenvo();
}

const char* ErrorText(GLenum eError)
{
    const GLubyte* pText = gluErrorString(eError);
    return pText != nullptr ? reinterpret_cast<const char*>(pText) : "unknown error";
}

} // namespace

GLenum CheckForOpenGLErrors(const char* pLabel)
{
    return CheckForOpenGLErrors(pLabel, ReadOpenGLError);
}

GLenum CheckForOpenGLErrors(const char* pLabel, ZizOpenGLErrorReader pReadError)
{
    const GLenum eFirst = pReadError();
    if (eFirst == GL_NO_ERROR)
        return eFirst;

    const bool bReport = ShouldReport();
    if (pLabel == nullptr)
        pLabel = "";
    auto Report = [&](GLenum eError)
    {
        if (bReport)
            Verdelune::Error("%s - OpenGL error: %s (%d)", pLabel, ErrorText(eError), static_cast<int>(eError));
    };
    // A short run of invalid operations is a real error and is reported once when the run ends;
    // only a long run means there is no context to ask.
    int nInvalidOperationsInARow = 0;
    int nReads = 1;
    for (GLenum eError = eFirst;; eError = pReadError(), ++nReads)
    {
        if (nReads > c_nMaxReads)
            break;
        if (eError == GL_INVALID_OPERATION)
        {
            if (++nInvalidOperationsInARow > c_nMaxInvalidOperationsInARow)
            {
                if (bReport)
                    Verdelune::Error("%s - Internal Error, OpenGL context not bound", pLabel);
                break;
            }
            continue;
        }
        if (nInvalidOperationsInARow > 0)
            Report(GL_INVALID_OPERATION);
        nInvalidOperationsInARow = 0;
        if (eError == GL_NO_ERROR)
            break;
        Report(eError);
    }
    return eFirst;
}
