#include "ziz/core/ZizRefusal.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <cstdarg>
#include <string>

void ZizReportRefusal(const char* pWhat, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    std::string strReason;
    ZizFormatStringV(strReason, pFormat, args);
    va_end(args);
    ZizPrintToConsole("<warning> %s refused: %s.\n", pWhat, strReason.c_str());
}
