#include "app/CommandLineExport.h"

#include "app/CBatchSysApp.h"
#include "app/CommandLineExportOptions.h"
#include "export/geometry/CTreeGeometryExporter.h"
#include "export/manager/CExportManager.h"
#include "model/tree/CTreeModel.h"
#include "ui/dialogs/CUnwrappedMeshDialog.h"
#include "ui/export/CCombinedExportDialog.h"
#include "view/CTreeWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
int Fail(const char* szFormat, const QString& strArgument)
{
    std::printf("<verdelune error> ");
    std::printf(szFormat, strArgument.toLocal8Bit().constData());
    std::printf("\n");
    std::fflush(stdout);
    return 1;
}

// What can be told before anything loads: a failure's message, or nothing.
int CheckArguments(const QString& strModel, const QString& strTarget, const QString& strIni, bool bGame)
{
    if (!QFileInfo(strModel).isFile())
        return Fail("Model file [%s] not found.", strModel);
    const std::string strFile = strTarget.toStdString();
    CTreeGeometryExporter* pExporter = bGame ? CTreeGeometryExporter::GetGameExporterForFilename(strFile)
                                             : CTreeGeometryExporter::GetExporterForFilename(strFile);
    if (pExporter == nullptr)
        return Fail(bGame ? "No game exporter found for file [%s]." : "No exporter found for file [%s].", strTarget);
    if (!strIni.isEmpty() && !QFileInfo(strIni).isFile())
        return Fail("Options file [%s] not found.", strIni);
    const QFileInfo cFolder(QFileInfo(strTarget).absolutePath());
    if (!cFolder.isDir() || !cFolder.isWritable())
        return Fail("Cannot write to the folder [%s].", cFolder.absoluteFilePath());
    return 0;
}

// The Qt application and the host of the run, made for the run when the caller has none.
// Without a display the widgets live on Qt's offscreen platform: geometry exports need no window.
struct SRunEnvironment
{
    SRunEnvironment()
    {
        if (QCoreApplication::instance() == nullptr)
        {
            if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
                setenv("QT_QPA_PLATFORM", "offscreen", 0);
            m_pApplication = std::make_unique<QApplication>(m_nArgc, m_apArgv);
        }
        if (ZizSysApp::m_pZizSysApp == nullptr)
            m_pHost = std::make_unique<CBatchSysApp>();
    }

    int m_nArgc = 1;
    char m_szName[10] = "verdelune";
    char* m_apArgv[2] = {m_szName, nullptr};
    std::unique_ptr<QApplication> m_pApplication;
    std::unique_ptr<CBatchSysApp> m_pHost;
};

// The unwrap settings an export reads: preset for a game atlas, or the current ones for a mesh.
void PrepareUnwrap(CTreeModel* pModel, const SExportOptions& sOptions)
{
    if (sOptions.m_bGameExport)
    {
        CUnwrappedMeshDialog* pUnwrap = CUnwrappedMeshDialog::Get(true);
        pUnwrap->SetTreeModel(pModel);
        pUnwrap->UpdateForGameExport(sOptions.m_nTextureAtlasResolution, false);
    }
    else if (sOptions.m_bTextureUnwrapUVs)
        CUnwrappedMeshDialog::Get(false)->SetTreeModel(pModel);
}

bool ExportModel(CTreeWindow& cWindow, const QString& strTarget, const QString& strIni, bool bGame)
{
    CTreeModel* pModel = cWindow.GetModel();
    std::vector<CTreeModel*> vTrees = {pModel};
    CCombinedExportDialog cDialog(nullptr, vTrees);
    SExportOptions sOptions = CommandLineExportOptions(cDialog, strTarget, strIni, bGame);
    std::map<std::string, std::string> mapFields;
    cDialog.GetAnalyticsData(mapFields);
    PrepareUnwrap(pModel, sOptions);
    std::map<std::string, SAtlasTransform> mapAtlas;
    return CExportManager::Get()->Start(pModel, sOptions, strTarget, mapAtlas, mapFields);
}
} // namespace

namespace Verdelune
{
int RunCommandLineExport(const QString& modelPath, const QString& targetPath, const QString& optionsIniPath,
                         bool bGameExport)
{
    if (const int nStatus = CheckArguments(modelPath, targetPath, optionsIniPath, bGameExport))
        return nStatus;
    SRunEnvironment sEnvironment;
    const QString strTarget = QFileInfo(targetPath).absoluteFilePath();
    CTreeWindow cWindow;
    auto* pBatchHost = dynamic_cast<CBatchSysApp*>(ZizSysApp::m_pZizSysApp);
    if (pBatchHost)
        pBatchHost->m_pActiveDocument = &cWindow;
    const bool bLoaded = cWindow.LoadFile(QFileInfo(modelPath).absoluteFilePath().toStdString(), false);
    if (!bLoaded)
        return Fail("Could not load the model file [%s].", modelPath);
    cWindow.GetModel()->ExportCompute(cWindow.GetTransparencyStyle());
    const bool bExported = ExportModel(cWindow, strTarget, optionsIniPath, bGameExport);
    if (pBatchHost)
        pBatchHost->m_pActiveDocument = nullptr;
    if (!bExported)
        return 1;
    if (!QFileInfo(strTarget).isFile())
        return Fail("The export to [%s] failed.", strTarget);
    std::printf("Exported '%s' to the folder '%s'.\n", strTarget.toLocal8Bit().constData(),
                QFileInfo(strTarget).absolutePath().toLocal8Bit().constData());
    std::fflush(stdout);
    return 0;
}
} // namespace Verdelune
