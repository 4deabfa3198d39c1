#include "ziz/core/ZizSandboxIcon.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizBox2.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec4.h"

#include <cfloat>

namespace
{
const ZizVec4 c_vecOpaqueWhite(1.0f, 1.0f, 1.0f, 1.0f);
const std::vector<std::string> c_vNoCustomCommands;

void PrintNamedMessage(const char* tag, const std::string& name, const char* format, va_list args)
{
    std::string text = tag + name;
    std::string message;
    if (format != nullptr && format[0] != '\0' && ZizFormatStringV(message, format, args))
        text += " - " + message;
    if (text.back() != '\n')
        text += '\n';
    // Finished text goes to the string form, so it is never formatted a second time.
    if (ZizSysApp::m_pZizSysApp != nullptr)
        ZizSysApp::m_pZizSysApp->PrintToConsole(text + "<flush>");
}
} // namespace

ZizSandboxIcon::ZizSandboxIcon() : m_bSelected(false), m_bIconVisible(true) {}

ZizSandboxIcon::~ZizSandboxIcon() = default;

const ZizVec4& ZizSandboxIcon::GetIconColor() const
{
    return c_vecOpaqueWhite;
}

ZizVec2 ZizSandboxIcon::GetIconPosition() const
{
    return ZizVec2(0.0f, 0.0f);
}

ZizBox2 ZizSandboxIcon::GetTransformedIconExtents() const
{
    return ZizBox2(ZizVec2(FLT_MAX, FLT_MAX), ZizVec2(-FLT_MAX, -FLT_MAX));
}

const std::vector<std::string>& ZizSandboxIcon::GetCustomCommands() const
{
    return c_vNoCustomCommands;
}

ZizBox2 ZizSandboxIcon::GetIconExtents() const
{
    return ZizBox2(ZizVec2(0.0f, 0.0f), ZizVec2(0.0f, 0.0f));
}

const ZIZ_GUID& ZizSandboxIcon::GetGuid() const
{
    // One named section for every object, so the host's CreateUuid is never entered twice at once.
#pragma omp critical(CreateUUid)
    {
        if (m_Guid.IsZero() && ZizSysApp::m_pZizSysApp != nullptr)
            m_Guid = ZizSysApp::m_pZizSysApp->CreateUuid();
    }
    return m_Guid;
}

void ZizSandboxIcon::PrintWarning(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    PrintNamedMessage("<warning>", GetName(), format, args);
    va_end(args);
}

void ZizSandboxIcon::PrintError(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    PrintNamedMessage("<error>", GetName(), format, args);
    va_end(args);
}
