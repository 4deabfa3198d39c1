#include "app/CommandLine.h"

#include <cstdlib>
#include <cstring>

SCommandLine ParseCommandLine(int argc, char** argv)
{
    SCommandLine sLine;
    for (int i = 1; i < argc; ++i)
    {
        const bool bHasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
            sLine.m_bHelp = true;
        else if ((std::strcmp(argv[i], "-export") == 0 || std::strcmp(argv[i], "-export_game") == 0) && bHasValue)
        {
            sLine.m_bExportGame = std::strcmp(argv[i], "-export_game") == 0;
            sLine.m_strExport = argv[++i];
        }
        else if (std::strcmp(argv[i], "-export_options") == 0 && bHasValue)
            sLine.m_strExportOptions = argv[++i];
        else if (argv[i][0] != '-' && sLine.m_strModel.empty())
            sLine.m_strModel = argv[i];
        else
            sLine.m_vUnknown.push_back(argv[i]);
    }
    return sLine;
}

const char* CommandLineUsage()
{
    return "Usage: verdelune [-h] [model [-export file | -export_game file] [-export_options file]]\n"
           "\n"
           "  -h                     print this help and exit\n"
           "  -export file           export the model to a mesh file (fbx, obj, abc, usd or xml)\n"
           "  -export_game file      export the model to a game file (fbx, obj, vq, vqsdk, usd or xml)\n"
           "  -export_options file   read the export options from this ini file\n"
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
