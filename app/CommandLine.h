#pragma once

#include <string>
#include <vector>

// What the command line asked for.
struct SCommandLine
{
    bool m_bHelp = false;
    std::vector<std::string> m_vUnknown;
};

SCommandLine ParseCommandLine(int argc, char** argv);
const char* CommandLineUsage();

// True when a window can be shown: an X11 or Wayland display, or a Qt platform chosen explicitly.
bool HasDisplay();
