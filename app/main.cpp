#include "app/CApplication.h"
#include "app/CommandLine.h"
#include "app/CommandLineExport.h"
#include "app/MainWindow.h"
#include "app/MessageOutputEater.h"
#include "view/CTreeWindow.h"

#include <QSettings>

#include <FreeImage.h>

#include <cstdio>
#include <memory>

namespace
{

int RunBatchJob(const SCommandLine& sLine)
{
    if (sLine.IsExport())
        return Verdelune::RunCommandLineExport(QString::fromStdString(sLine.m_strModel),
                                               QString::fromStdString(sLine.m_strExport),
                                               QString::fromStdString(sLine.m_strExportOptions), sLine.m_bGameExport);
    if (sLine.IsTest())
        std::puts("<verdelune error> Rendering test images from the command line is not available yet.");
    else
        std::puts("<verdelune error> Writing training data from the command line is not available yet.");
    return EXIT_STATUS_JOB_FAILED;
}

// Reads the display scaling before the application exists, as it must be set before any window.
void ApplyDisplayScaling()
{
    const float fScaling = QSettings().value("preferences/m_fDisplayScaling2", 1.0f).toFloat();
    if (fScaling > 0.0f && fScaling != 1.0f)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(fScaling));
}

} // namespace

int main(int argc, char** argv)
{
    const SCommandLine sLine = ParseCommandLine(argc, argv);
    if (sLine.m_bHelp)
    {
        std::fputs(CommandLineUsage(), stdout);
        return EXIT_STATUS_OK;
    }
    if (!sLine.m_strError.empty())
    {
        std::printf("<verdelune error> %s\n\n", sLine.m_strError.c_str());
        std::fputs(CommandLineUsage(), stdout);
        return EXIT_STATUS_BAD_ARGUMENTS;
    }
    const bool bBatch = sLine.IsBatch();
    if (bBatch && !HasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (!HasDisplay())
    {
        std::puts("<verdelune error> No display found: the modeler needs an X11 or Wayland display "
                  "to open its window.\nSet DISPLAY (or run under xvfb-run), or see 'verdelune -h'.");
        return EXIT_STATUS_NO_DISPLAY;
    }

    qInstallMessageHandler(MessageOutputEater);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    QCoreApplication::setOrganizationName("Ormel Technologies");
    QCoreApplication::setOrganizationDomain("ormel-technologies.example");
    QCoreApplication::setApplicationName(QString("VerdeluneDavidor%1").arg(10));
    QCoreApplication::setApplicationVersion(QString("%1.0.0").arg(10));
    ApplyDisplayScaling();
    static int nArgc = 0;
    CApplication cApp(nArgc, nullptr, false);
    FreeImage_Initialise(TRUE);

    int nStatus = EXIT_STATUS_OK;
    if (bBatch && sLine.IsExport())
    {
        // An export loads the model into a window of its own, under a batch host without widgets.
        nStatus = RunBatchJob(sLine);
    }
    else
    {
        MainWindow cWindow(!bBatch, sLine.m_strModel.empty(), false, nullptr);
        if (!sLine.m_strModel.empty())
            cWindow.LoadFile(QString::fromStdString(sLine.m_strModel), false, false);
        if (bBatch)
            nStatus = cWindow.GetActiveTreeWindow(true) == nullptr ? EXIT_STATUS_LOAD_FAILED : RunBatchJob(sLine);
        else
            nStatus = cApp.exec();
    }
    FreeImage_DeInitialise();
    std::fflush(stdout);
    std::fflush(stderr);
    return nStatus;
}
