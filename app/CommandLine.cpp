#include "app/CommandLine.h"

#include <cstdlib>
#include <cstring>

SCommandLine ParseCommandLine(int argc, char** argv)
{
    SCommandLine sLine;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
            sLine.m_bHelp = true;
        else
            sLine.m_vUnknown.push_back(argv[i]);
    }
    return sLine;
}

const char* CommandLineUsage()
{
    return "Usage: verdelune [-h]\n"
           "\n"
           "  -h    print this help and exit\n"
           "\n"
           "With no arguments the modeler opens its main window (a display is needed).\n";
}

static bool IsSet(const char* szName)
{
    const char* szValue = std::getenv(szName);
    return szValue != nullptr && szValue[0] != '\0';
}

bool HasDisplay()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}
