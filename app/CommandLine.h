#pragma once

#include <string>

// The exit statuses of the program; -h lists them.
enum EExitStatus : int
{
    EXIT_STATUS_OK = 0,
    EXIT_STATUS_JOB_FAILED = 1,    // the batch job failed or is not available in this build
    EXIT_STATUS_BAD_ARGUMENTS = 2, // unknown option, missing or malformed argument
    EXIT_STATUS_NO_DISPLAY = 3,    // the window was asked for but there is no display
    EXIT_STATUS_LOAD_FAILED = 4,   // the model file could not be loaded
    EXIT_STATUS_NO_EXPORTER = 5    // no exporter writes the target's file type
};

// What the command line asked for. Every path is absolute, made so before anything changes
// the working folder.
struct SCommandLine
{
    bool m_bHelp = false;
    std::string m_strModel;
    std::string m_strExport;
    bool m_bGameExport = false;
    std::string m_strExportOptions;
    std::string m_strTest;
    bool m_bTestMultithreaded = false;
    int m_nTestVersion = -1;
    std::string m_strTraining;
    // The first problem found, as the line printed for it; empty when the line is sound.
    std::string m_strError;

    // Export, test data and training data, in this order of precedence.
    bool IsExport() const { return !m_strExport.empty(); }
    bool IsTest() const { return !m_strTest.empty(); }
    bool IsTraining() const { return !m_strTraining.empty(); }
    bool IsBatch() const { return IsExport() || IsTest() || IsTraining(); }
};

SCommandLine ParseCommandLine(int argc, const char* const* argv);
const char* CommandLineUsage();

// True when a window can be shown: an X11 or Wayland display, or a Qt platform chosen explicitly.
bool HasDisplay();
