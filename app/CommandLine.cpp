#include "app/CommandLine.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace
{

std::string Absolute(const char* szPath)
{
    std::error_code cError;
    const std::filesystem::path cAbsolute = std::filesystem::absolute(szPath, cError);
    return cError ? std::string(szPath) : cAbsolute.lexically_normal().string();
}

bool ParseInt(const char* szText, int& nValue)
{
    char* pEnd = nullptr;
    const long lValue = std::strtol(szText, &pEnd, 10);
    if (pEnd == szText || *pEnd != '\0' || lValue < 0 || lValue > 1000000)
        return false;
    nValue = static_cast<int>(lValue);
    return true;
}

void Fail(SCommandLine& sLine, const std::string& strError)
{
    if (sLine.m_strError.empty())
        sLine.m_strError = strError;
}

// An option that takes one argument: the argument, or null with the error noted.
const char* TakeArgument(SCommandLine& sLine, int argc, const char* const* argv, int& i)
{
    if (i + 1 >= argc || argv[i + 1][0] == '\0')
    {
        Fail(sLine, std::string("Option ") + argv[i] + " needs an argument.");
        return nullptr;
    }
    return argv[++i];
}

void SetOnce(SCommandLine& sLine, std::string& strField, const char* szOption, const char* szPath)
{
    if (!strField.empty())
        Fail(sLine, std::string("Option ") + szOption + " is given more than once.");
    strField = Absolute(szPath);
}

void ParseOption(SCommandLine& sLine, int argc, const char* const* argv, int& i)
{
    const std::string_view strOption = argv[i];
    if (strOption == "-h" || strOption == "--help")
    {
        sLine.m_bHelp = true;
        return;
    }
    const bool bTakesArgument = strOption == "-export" || strOption == "-export_game" ||
                                strOption == "-export_options" || strOption == "-test" || strOption == "-testMT" ||
                                strOption == "-test_version" || strOption == "-training";
    if (!bTakesArgument)
    {
        Fail(sLine, "Unknown argument [" + std::string(strOption) + "].");
        return;
    }
    const char* szArgument = TakeArgument(sLine, argc, argv, i);
    if (szArgument == nullptr)
        return;
    if (strOption == "-export" || strOption == "-export_game")
    {
        if (!sLine.m_strExport.empty())
            Fail(sLine, "Only one of -export and -export_game can be given.");
        sLine.m_strExport = Absolute(szArgument);
        sLine.m_bGameExport = strOption == "-export_game";
    }
    else if (strOption == "-export_options")
        SetOnce(sLine, sLine.m_strExportOptions, "-export_options", szArgument);
    else if (strOption == "-test" || strOption == "-testMT")
    {
        SetOnce(sLine, sLine.m_strTest, "-test", szArgument);
        sLine.m_bTestMultithreaded = strOption == "-testMT";
    }
    else if (strOption == "-training")
        SetOnce(sLine, sLine.m_strTraining, "-training", szArgument);
    else if (!ParseInt(szArgument, sLine.m_nTestVersion))
        Fail(sLine, "Option -test_version needs a whole number, not [" + std::string(szArgument) + "].");
}

// Combinations that cannot run: a batch job needs a model, options need an export.
void CheckCombination(SCommandLine& sLine)
{
    if (sLine.IsBatch() && sLine.m_strModel.empty())
        Fail(sLine, "A model file must be given with -export, -export_game, -test, -testMT or -training.");
    if (!sLine.m_strExportOptions.empty() && !sLine.IsExport())
        Fail(sLine, "Option -export_options is used only with -export or -export_game.");
    if (sLine.m_nTestVersion >= 0 && !sLine.IsTest())
        Fail(sLine, "Option -test_version is used only with -test or -testMT.");
}

} // namespace

SCommandLine ParseCommandLine(int argc, const char* const* argv)
{
    SCommandLine sLine;
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i][0] == '-' && argv[i][1] != '\0')
            ParseOption(sLine, argc, argv, i);
        else if (!sLine.m_strModel.empty())
            Fail(sLine, "Only one model file can be given; [" + std::string(argv[i]) + "] is a second one.");
        else if (argv[i][0] != '\0')
            sLine.m_strModel = Absolute(argv[i]);
    }
    CheckCombination(sLine);
    return sLine;
}

const char* CommandLineUsage()
{
    return "Usage: verdelune [model.vlm] [options]\n"
           "\n"
           "  model.vlm                  the model file to open (or to run a batch job on)\n"
           "  -export file               export the model's mesh (fbx, obj, abc, usd or xml) and exit\n"
           "  -export_game file          export the model for a game engine (fbx, obj, vq, vqsdk or xml) and exit\n"
           "  -export_options file       the ini file of export options for -export or -export_game\n"
           "  -test dir                  render the model's test images into dir and exit\n"
           "  -testMT dir                the same, computing with several threads\n"
           "  -test_version N            the version number the test images are written for\n"
           "  -training file             write training data stepped by the Lua rule script file and exit\n"
           "  -h                         print this help and exit\n"
           "\n"
           "When several batch options are given, only the first of export, test and training runs.\n"
           "Without a batch option the modeler opens its main window (a display is needed).\n"
           "A batch run needs no display.\n"
           "\n"
           "Exit status:\n"
           "  0  success\n"
           "  1  the batch job failed, or is not available in this build\n"
           "  2  bad arguments\n"
           "  3  no display for the main window\n"
           "  4  the model file could not be loaded\n"
           "  5  no exporter writes the target's file type\n";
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
