#include "app/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

SCommandLine Parse(std::vector<std::string> vArgs)
{
    vArgs.insert(vArgs.begin(), "verdelune");
    std::vector<const char*> vPointers;
    for (const std::string& str : vArgs)
        vPointers.push_back(str.c_str());
    return ParseCommandLine(static_cast<int>(vPointers.size()), vPointers.data());
}

std::string Abs(const std::string& strPath)
{
    return std::filesystem::absolute(strPath).lexically_normal().string();
}

struct SRun
{
    int m_nExitCode;
    QString m_strOut;
};

// Runs the real executable without a display, in the given folder.
SRun RunVerdelune(const QStringList& vArgs, const QString& strFolder = QString())
{
    QProcessEnvironment cEnvironment = QProcessEnvironment::systemEnvironment();
    cEnvironment.remove("DISPLAY");
    cEnvironment.remove("WAYLAND_DISPLAY");
    cEnvironment.remove("QT_QPA_PLATFORM");
    QProcess cProcess;
    cProcess.setProcessEnvironment(cEnvironment);
    if (!strFolder.isEmpty())
        cProcess.setWorkingDirectory(strFolder);
    cProcess.start(QString(VERDELUNE_BUILD_DIR) + "/bin/verdelune", vArgs);
    cProcess.waitForFinished(60000);
    return {cProcess.exitCode(), QString::fromUtf8(cProcess.readAllStandardOutput())};
}

} // namespace

TEST(CommandLine, OptionsWithTheirArgumentsBecomeAbsolutePaths)
{
    const SCommandLine s = Parse({"tree.vlm", "-export", "out/tree.fbx", "-export_options", "opt.ini"});
    EXPECT_TRUE(s.m_strError.empty()) << s.m_strError;
    EXPECT_EQ(s.m_strModel, Abs("tree.vlm"));
    EXPECT_EQ(s.m_strExport, Abs("out/tree.fbx"));
    EXPECT_FALSE(s.m_bGameExport);
    EXPECT_EQ(s.m_strExportOptions, Abs("opt.ini"));
    EXPECT_TRUE(s.IsBatch());

    const SCommandLine g = Parse({"../a/./tree.vlm", "-export_game", "/tmp/x.vq"});
    EXPECT_EQ(g.m_strModel, Abs("../a/tree.vlm"));
    EXPECT_EQ(g.m_strExport, "/tmp/x.vq");
    EXPECT_TRUE(g.m_bGameExport);

    const SCommandLine t = Parse({"tree.vlm", "-testMT", "shots", "-test_version", "7", "-training", "rules.lua"});
    EXPECT_TRUE(t.m_strError.empty()) << t.m_strError;
    EXPECT_TRUE(t.m_bTestMultithreaded);
    EXPECT_EQ(t.m_strTest, Abs("shots"));
    EXPECT_EQ(t.m_nTestVersion, 7);
    EXPECT_EQ(t.m_strTraining, Abs("rules.lua"));
    EXPECT_FALSE(t.IsExport());

    EXPECT_FALSE(Parse({"tree.vlm"}).IsBatch());
    EXPECT_TRUE(Parse({"-h"}).m_bHelp);
}

TEST(CommandLine, EachMistakeIsNamed)
{
    const struct
    {
        std::vector<std::string> m_vArgs;
        const char* m_szError;
    } aCases[] = {
        {{"-bogus"}, "Unknown argument [-bogus]."},
        {{"tree.vlm", "-export"}, "Option -export needs an argument."},
        {{"tree.vlm", "-export_game"}, "Option -export_game needs an argument."},
        {{"tree.vlm", "-export", "a.fbx", "-export_options"}, "Option -export_options needs an argument."},
        {{"tree.vlm", "-test"}, "Option -test needs an argument."},
        {{"tree.vlm", "-testMT"}, "Option -testMT needs an argument."},
        {{"tree.vlm", "-test", "d", "-test_version"}, "Option -test_version needs an argument."},
        {{"tree.vlm", "-training"}, "Option -training needs an argument."},
        {{"tree.vlm", "-test", "d", "-test_version", "seven"},
         "Option -test_version needs a whole number, not [seven]."},
        {{"-export", "a.fbx"}, "A model file must be given with -export, -export_game, -test, -testMT or -training."},
        {{"tree.vlm", "-export_options", "o.ini"}, "Option -export_options is used only with -export or -export_game."},
        {{"a.vlm", "b.vlm"}, "Only one model file can be given; [b.vlm] is a second one."},
        {{"tree.vlm", "-export", "a.fbx", "-export_game", "b.vq"},
         "Only one of -export and -export_game can be given."},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(Parse(c.m_vArgs).m_strError, c.m_szError) << c.m_vArgs.back();
}

TEST(CommandLine, ExecutableHelpListsTheExitStatuses)
{
    const SRun sRun = RunVerdelune({"-h"});
    EXPECT_EQ(sRun.m_nExitCode, EXIT_STATUS_OK);
    EXPECT_TRUE(sRun.m_strOut.startsWith("Usage: verdelune")) << sRun.m_strOut.toStdString();
    for (const char* szLine : {"  2  bad arguments", "  4  the model file could not be loaded", "-export_options file"})
        EXPECT_TRUE(sRun.m_strOut.contains(szLine)) << szLine;
}

TEST(CommandLine, ExecutableRefusesBadArguments)
{
    for (const QStringList& vArgs :
         {QStringList{"-nonsense"}, QStringList{"t.vlm", "-export"}, QStringList{"-export", "a.obj"}})
    {
        const SRun sRun = RunVerdelune(vArgs);
        EXPECT_EQ(sRun.m_nExitCode, EXIT_STATUS_BAD_ARGUMENTS) << vArgs.join(' ').toStdString();
        EXPECT_TRUE(sRun.m_strOut.startsWith("<verdelune error> ")) << sRun.m_strOut.toStdString();
    }
}

TEST(CommandLine, ExecutableWithoutDisplayAndWithoutBatchJobSaysSo)
{
    const SRun sRun = RunVerdelune({});
    EXPECT_EQ(sRun.m_nExitCode, EXIT_STATUS_NO_DISPLAY);
    EXPECT_TRUE(sRun.m_strOut.contains("No display found")) << sRun.m_strOut.toStdString();
}

TEST(CommandLine, ExecutableBatchRunOnABadModelPrintsWhyAndFails)
{
    QTemporaryDir cFolder;
    ASSERT_TRUE(cFolder.isValid());
    QFile cText(cFolder.filePath("notamodel.vlm"));
    ASSERT_TRUE(cText.open(QIODevice::WriteOnly));
    cText.write("<?xml version=\"1.0\"?><Something/>");
    cText.close();
    QFile cCorrupt(cFolder.filePath("corrupt.vlm"));
    ASSERT_TRUE(cCorrupt.open(QIODevice::WriteOnly));
    cCorrupt.write(QByteArray("\x1f\x8b\x08\x00garbage that is not deflate data", 38));
    cCorrupt.close();
    const struct
    {
        const char* m_szModel;
        const char* m_szLine;
    } aCases[] = {
        {"missing.vlm", "cannot be found"},
        {"notamodel.vlm", "is not a valid Verdelune file"},
        {"corrupt.vlm", "File ["},
    };
    for (const auto& c : aCases)
    {
        // A relative model path is taken from the folder the program starts in. (An export checks
        // and loads its model itself; its failures are the export tests'.)
        const SRun sRun = RunVerdelune({c.m_szModel, "-test", "images"}, cFolder.path());
        EXPECT_EQ(sRun.m_nExitCode, EXIT_STATUS_LOAD_FAILED) << c.m_szModel << "\n" << sRun.m_strOut.toStdString();
        EXPECT_TRUE(sRun.m_strOut.contains(c.m_szLine)) << sRun.m_strOut.toStdString();
        EXPECT_TRUE(sRun.m_strOut.contains(cFolder.filePath(c.m_szModel))) << sRun.m_strOut.toStdString();
    }
}

TEST(CommandLine, ExecutableBatchJobsOnTheSampleNeverReportSuccessWithoutDoingTheirWork)
{
    QTemporaryDir cFolder;
    const QString strSample = QString(VERDELUNE_BUILD_DIR) + "/samples/Sample.vlm";
    ASSERT_TRUE(QFile::exists(strSample));
    for (const QStringList& vArgs : {QStringList{strSample, "-test", cFolder.path()},
                                     QStringList{strSample, "-training", cFolder.filePath("rules.lua")},
                                     QStringList{strSample, "-export", cFolder.filePath("sample.nothing")}})
    {
        const SRun sRun = RunVerdelune(vArgs);
        EXPECT_NE(sRun.m_nExitCode, EXIT_STATUS_OK) << vArgs.join(' ').toStdString();
        EXPECT_TRUE(sRun.m_strOut.contains("<verdelune error>")) << sRun.m_strOut.toStdString();
    }
}
