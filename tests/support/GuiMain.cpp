#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
