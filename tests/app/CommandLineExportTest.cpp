#include "export/geometry/CTreeGeometryExporter.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

namespace
{
struct SRun
{
    int m_nExitCode;
    QString m_strOut;
    QString m_strError;
};

// The real executable without a display, its settings in a fresh folder.
SRun RunHeadless(const QStringList& vArgs, const QString& strHome)
{
    QProcessEnvironment cEnvironment = QProcessEnvironment::systemEnvironment();
    for (const char* szName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        cEnvironment.remove(szName);
    cEnvironment.insert("HOME", strHome);
    cEnvironment.insert("XDG_CONFIG_HOME", strHome + "/config");
    QProcess cProcess;
    cProcess.setProcessEnvironment(cEnvironment);
    cProcess.start(QString(VERDELUNE_BUILD_DIR) + "/bin/verdelune", vArgs);
    cProcess.waitForFinished(120000);
    return {cProcess.exitCode(), QString::fromUtf8(cProcess.readAllStandardOutput()),
            QString::fromUtf8(cProcess.readAllStandardError())};
}

// A model file with a computed trunk, saved as the modeler saves it.
class CommandLineExport : public ::testing::Test
{
protected:
    CommandLineExport()
    {
        TestSysApp::Get().Reset();
        TestTreeDocument cDocument;
        cDocument.AddTrunk();
        m_strModel = m_cDir.filePath("tree.vlm");
        EXPECT_TRUE(cDocument.SaveFile(m_strModel.toStdString(), nullptr));
        QDir(m_cDir.path()).mkdir("home");
    }
    ~CommandLineExport() override { TestSysApp::Get().Reset(); }

    SRun Run(const QStringList& vArgs) { return RunHeadless(vArgs, m_cDir.filePath("home")); }

    QTemporaryDir m_cDir;
    QString m_strModel;
};
} // namespace

TEST_F(CommandLineExport, EveryRegisteredFormatExportsWithoutADisplay)
{
    std::vector<std::pair<QString, bool>> vTargets = {{"obj", false}, {"xml", false}, {"usd", false},
                                                      {"obj", true},  {"xml", true},  {"usd", true}};
    if (CTreeGeometryExporter::GetExporterForFilename("t.fbx"))
        vTargets.push_back({"fbx", false});
    for (const auto& [strExtension, bGame] : vTargets)
    {
        SCOPED_TRACE((strExtension + (bGame ? " game" : " mesh")).toStdString());
        const QString strTarget = m_cDir.filePath((bGame ? "game." : "mesh.") + strExtension);
        const SRun sRun = Run({m_strModel, bGame ? "-export_game" : "-export", strTarget});
        EXPECT_EQ(sRun.m_nExitCode, 0) << sRun.m_strOut.toStdString() << sRun.m_strError.toStdString();
        EXPECT_GT(QFileInfo(strTarget).size(), 0);
        EXPECT_TRUE(sRun.m_strOut.contains("%)\n")) << "progress lines: " << sRun.m_strOut.toStdString();
        EXPECT_TRUE(sRun.m_strOut.contains("Exported '" + strTarget + "'")) << sRun.m_strOut.toStdString();
    }
}

TEST_F(CommandLineExport, TheObjFileReadsBackInAssimp)
{
    const QString strTarget = m_cDir.filePath("tree.obj");
    const SRun sRun = Run({m_strModel, "-export", strTarget});
    ASSERT_EQ(sRun.m_nExitCode, 0) << sRun.m_strOut.toStdString();
    Assimp::Importer cImporter;
    const aiScene* pScene = cImporter.ReadFile(strTarget.toStdString(), 0);
    ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
    unsigned uiFaces = 0;
    for (unsigned i = 0; i < pScene->mNumMeshes; ++i)
        uiFaces += pScene->mMeshes[i]->mNumFaces;
    EXPECT_GT(uiFaces, 0u);
}

TEST_F(CommandLineExport, FailuresExitNonZeroWithOneClearLine)
{
    const QString strOut = m_cDir.filePath("out.obj");
    const struct
    {
        QStringList vArgs;
        const char* szMessage;
        QString strTarget;
    } aCases[] = {
        {{m_strModel, "-export", m_cDir.filePath("out.xyz")}, "No exporter found for file [", m_cDir.filePath("out.xyz")},
        {{m_strModel, "-export_game", m_cDir.filePath("out.abc")}, "No game exporter found for file [",
         m_cDir.filePath("out.abc")},
        {{m_cDir.filePath("missing.vlm"), "-export", strOut}, "Model file [", strOut},
        {{m_strModel, "-export", strOut, "-export_options", m_cDir.filePath("missing.ini")}, "Options file [", strOut},
        {{m_strModel, "-export", m_cDir.filePath("no/such/folder/out.obj")}, "Cannot write to the folder [",
         m_cDir.filePath("no/such/folder/out.obj")},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.szMessage);
        const SRun sRun = Run(c.vArgs);
        EXPECT_NE(sRun.m_nExitCode, 0);
        // Loading may print its own lines first; the failure itself is one error line.
        EXPECT_TRUE(sRun.m_strOut.contains(QString("<verdelune error> ") + c.szMessage)) << sRun.m_strOut.toStdString();
        EXPECT_EQ(sRun.m_strOut.count("<verdelune error>"), 1) << sRun.m_strOut.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.strTarget));
    }
}
