#include <QStandardPaths>
#include <gtest/gtest.h>

#ifdef VERDELUNE_UNIT_WITH_APPLICATION
#include <QApplication>
#include <memory>
#endif

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
#ifdef VERDELUNE_UNIT_WITH_APPLICATION
    // Exports read their settings from dialogs even when none is shown, as a batch run does: an
    // application on the off-screen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto pApplication = std::make_unique<QApplication>(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
