// Builds the default sample plant and saves it with the program's own document code, under the
// offscreen platform with a batch main window as the host.
#include "app/MainWindow.h"
#include "scripts/samplegen/SamplePlant.h"
#include "view/CTreeWindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("Usage: verdelune_samplegen output.vlm\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int nArgc = 1;
    QApplication cApp(nArgc, argv);
    MainWindow cHost(false, false, false, nullptr);
    auto* pWindow = new CTreeWindow();
    cHost.SetOverrideTreeWindow(pWindow);
    BuildSamplePlant(*pWindow);
    const bool bSaved = pWindow->SaveFile(argv[1], nullptr);
    std::printf(bSaved ? "Wrote %s\n" : "Could not write %s\n", argv[1]);
    return bSaved ? 0 : 1;
}
