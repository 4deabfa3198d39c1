#include "tests/support/ExternalTools.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

SToolResult RunTool(const QString& program, const QStringList& arguments)
{
    SToolResult result;
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return result;
    result.m_bFound = true;
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.m_nExitCode = process.exitCode();
    result.m_aOutput = process.readAllStandardOutput();
    result.m_aErrors = process.readAllStandardError();
    return result;
}

SToolResult RunPython(const char* script, const QStringList& arguments)
{
    // The system interpreter has the standard library whatever version managers sit in PATH.
    QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    return RunTool(python, QStringList{"-c", script} + arguments);
}

std::string PythonOutput(const char* script, const QStringList& arguments)
{
    SToolResult python = RunPython(script, arguments);
    if (!python.m_bFound || python.m_nExitCode != 0)
    {
        ADD_FAILURE() << "python3 check failed: " << python.m_aErrors.toStdString();
        return std::string();
    }
    return python.m_aOutput.trimmed().toStdString();
}
