#include "app/CommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct SRun
{
    int m_nExitCode;
    QString m_strOut;
};

// Runs the real executable, with the environment given.
SRun RunVerdelune(const QStringList& vArgs, const QProcessEnvironment& cEnvironment)
{
    QProcess cProcess;
    cProcess.setProcessEnvironment(cEnvironment);
    cProcess.start(QString(VERDELUNE_BUILD_DIR) + "/bin/verdelune", vArgs);
    cProcess.waitForFinished(30000);
    return {cProcess.exitCode(), QString::fromUtf8(cProcess.readAllStandardOutput())};
}

QProcessEnvironment Headless()
{
    QProcessEnvironment cEnvironment = QProcessEnvironment::systemEnvironment();
    cEnvironment.remove("DISPLAY");
    cEnvironment.remove("WAYLAND_DISPLAY");
    cEnvironment.remove("QT_QPA_PLATFORM");
    return cEnvironment;
}

} // namespace

TEST(CommandLine, ParsesHelpAndCollectsUnknownArguments)
{
    char szProgram[] = "verdelune";
    char szHelp[] = "-h";
    char szOther[] = "-bogus";
    char* vArgs[] = {szProgram, szHelp, szOther};
    const SCommandLine sLine = ParseCommandLine(3, vArgs);
    EXPECT_TRUE(sLine.m_bHelp);
    ASSERT_EQ(sLine.m_vUnknown.size(), 1u);
    EXPECT_EQ(sLine.m_vUnknown[0], "-bogus");
}

TEST(CommandLine, ExecutablePrintsUsageForHelp)
{
    const SRun sRun = RunVerdelune({"-h"}, Headless());
    EXPECT_EQ(sRun.m_nExitCode, 0);
    EXPECT_TRUE(sRun.m_strOut.startsWith("Usage: verdelune")) << sRun.m_strOut.toStdString();
}

TEST(CommandLine, ExecutableWithoutDisplaySaysSoAndFails)
{
    const SRun sRun = RunVerdelune({}, Headless());
    EXPECT_EQ(sRun.m_nExitCode, 1);
    EXPECT_TRUE(sRun.m_strOut.contains("No display found")) << sRun.m_strOut.toStdString();
}

TEST(CommandLine, ExecutableRefusesUnknownArgument)
{
    const SRun sRun = RunVerdelune({"-nonsense"}, Headless());
    EXPECT_EQ(sRun.m_nExitCode, 1);
    EXPECT_TRUE(sRun.m_strOut.contains("<verdelune error> Unknown argument [-nonsense].")) << sRun.m_strOut.toStdString();
}
