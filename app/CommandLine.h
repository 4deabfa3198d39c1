#pragma once

#include <string>
#include <vector>

// What the command line asked for.
struct SCommandLine
{
    bool m_bHelp = false;
    // A model file to open, and the export of it that runs without a window.
    std::string m_strModel;
    std::string m_strExport;
    std::string m_strExportOptions;
    bool m_bExportGame = false;
    std::vector<std::string> m_vUnknown;
};

SCommandLine ParseCommandLine(int argc, char** argv);
const char* CommandLineUsage();

// True when a window can be shown: an X11 or Wayland display, or a Qt platform chosen explicitly.
bool HasDisplay();
