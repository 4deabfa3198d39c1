#include "app/CGLView.h"
#include "app/CommandLine.h"
#include "app/CommandLineExport.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QSurfaceFormat>

#include <cstdio>

int main(int argc, char** argv)
{
    const SCommandLine sLine = ParseCommandLine(argc, argv);
    if (sLine.m_bHelp)
    {
        std::fputs(CommandLineUsage(), stdout);
        return 0;
    }
    if (!sLine.m_vUnknown.empty())
    {
        std::printf("<verdelune error> Unknown argument [%s].\n\n", sLine.m_vUnknown.front().c_str());
        std::fputs(CommandLineUsage(), stdout);
        return 1;
    }
    if (!sLine.m_strExport.empty())
        return Verdelune::RunCommandLineExport(QString::fromLocal8Bit(sLine.m_strModel.c_str()),
                                               QString::fromLocal8Bit(sLine.m_strExport.c_str()),
                                               QString::fromLocal8Bit(sLine.m_strExportOptions.c_str()),
                                               sLine.m_bExportGame);
    if (!HasDisplay())
    {
        std::puts("<verdelune error> No display found: the modeler needs an X11 or Wayland display "
                  "to open its window.\nSet DISPLAY (or run under xvfb-run), or see 'verdelune -h'.");
        return 1;
    }

    QSurfaceFormat::setDefaultFormat(CGLView::DefaultFormat());
    QApplication cApp(argc, argv);
    QApplication::setApplicationName("Verdelune");
    MainWindow cWindow;
    cWindow.show();
    return cApp.exec();
}
