#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// GL and widget tests need an application object; listing the tests must not, so that
// CTest can discover them without a display.
int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    bool bListing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            bListing = true;
    ::testing::InitGoogleTest(&argc, argv);

    std::unique_ptr<QApplication> pApp;
    if (!bListing)
        pApp = std::make_unique<QApplication>(argc, argv);
    const int nResult = RUN_ALL_TESTS();

    // Closing the X display while a process-wide GL context still lives can deadlock inside
    // the software rasteriser, so the process ends here without tearing the application down.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(nResult);
}
