#pragma once

// Independent programs that check what the framework writes (gzip, Python's standard library).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

struct SToolResult
{
    bool m_bFound = false; // the program exists on this machine
    int m_nExitCode = -1;  // -1 when it did not run to its end
    QByteArray m_aOutput;  // standard output
    QByteArray m_aErrors;  // standard error
};

SToolResult RunTool(const QString& program, const QStringList& arguments);

// Runs `python3 -c script arguments...`.
SToolResult RunPython(const char* script, const QStringList& arguments);

// The trimmed standard output of a Python check; a missing interpreter or a failed run fails the test.
std::string PythonOutput(const char* script, const QStringList& arguments);
