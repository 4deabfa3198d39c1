#include "platform/usd/TfDiagnosticMgr.h"

#include <cstdarg>
#include <cstdio>

namespace pxr
{

TfDiagnosticMgr& TfDiagnosticMgr::GetInstance()
{
    static TfDiagnosticMgr c_Instance;
    return c_Instance;
}

void TfError(const char* pFormat, ...)
{
    if (TfDiagnosticMgr::GetInstance().IsQuiet())
    {
        return;
    }
    char a[1024];
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(a, sizeof(a), pFormat, args);
    va_end(args);
    std::fprintf(stderr, "<error> %s\n", a);
}

} // namespace pxr
