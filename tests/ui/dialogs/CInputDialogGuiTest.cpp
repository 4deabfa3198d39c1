#include "ui/dialogs/AboutDialogForm.h"
#include "ui/dialogs/CProgressDialog.h"
#include "ui/dialogs/CollisionObjectDialogForm.h"
#include "ui/dialogs/ExportSummaryDialogForm.h"
#include "ui/dialogs/InputDialog.h"
#include "ui/dialogs/RenameDialogForm.h"
#include "ui/dialogs/SaveAsDialogForm.h"
#include "ui/dialogs/ScaleDialogForm.h"
#include "ui/dialogs/UnitConversionDialogForm.h"
#include "ui/dialogs/VqfExportDialogForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// Runs the dialog modally and hands it to the check as soon as its loop runs.
template <typename TDialog> int RunModal(TDialog& dialog, const std::function<void()>& check)
{
    QTimer::singleShot(0, &dialog, check);
    return dialog.exec();
}
} // namespace

TEST(InputDialog, TheFirstLineEditOpensWithItsTextSelectedAndReturnAccepts)
{
    InputDialog<Ui_RenameDialog> dialog(nullptr);
    dialog.m_pName->setText("Trunk");
    QString strSelected;
    const int nResult = RunModal(dialog,
                                 [&]
                                 {
                                     strSelected = dialog.m_pName->selectedText();
                                     EXPECT_EQ(dialog.focusWidget(), dialog.m_pName);
                                     QTest::keyClick(dialog.m_pName, Qt::Key_Return);
                                 });
    EXPECT_EQ(strSelected, "Trunk");
    EXPECT_EQ(nResult, QDialog::Accepted);
}

TEST(InputDialog, CancelRejectsAndTheFormsComeWithTheirDefaults)
{
    InputDialog<Ui_ScaleDialog> scale(nullptr);
    EXPECT_EQ(scale.windowTitle(), "Scene Scale");
    EXPECT_DOUBLE_EQ(scale.m_pwScale->value(), 1.0);
    EXPECT_EQ(scale.m_pwScale->decimals(), 5);
    EXPECT_TRUE(scale.m_pwKeepSizeScalars->isChecked());
    const int nResult = RunModal(scale, [&] { scale.buttonBox->button(QDialogButtonBox::Cancel)->click(); });
    EXPECT_EQ(nResult, QDialog::Rejected);

    InputDialog<Ui_SaveAsDialog> saveAs(nullptr);
    EXPECT_EQ(saveAs.m_pFormatType->currentText(), "PNG");
    EXPECT_DOUBLE_EQ(saveAs.m_pClampSize->value(), 1024.0);
    EXPECT_FALSE(saveAs.m_pClampSize->isEnabled());
    saveAs.m_pClamp->setChecked(true);
    EXPECT_TRUE(saveAs.m_pClampSize->isEnabled());
    EXPECT_FALSE(saveAs.m_pFormatType->isEnabled());
    EXPECT_TRUE(saveAs.m_pMaintainSubdirectories->isChecked());

    InputDialog<Ui_ExportSummaryDialog> summary(nullptr);
    EXPECT_TRUE(summary.m_pText->isReadOnly());
    EXPECT_EQ(RunModal(summary, [&] { summary.buttonBox->button(QDialogButtonBox::Ok)->click(); }), QDialog::Accepted);
}

TEST(InputDialog, CollisionAndUnitFormsHoldTheirRangesAndChoices)
{
    InputDialog<Ui_CollisionObjectDialog> collision(nullptr);
    EXPECT_EQ(collision.windowTitle(), "Generate Collision Objects");
    EXPECT_EQ(collision.m_pwNumCapsules->decimals(), 0);
    EXPECT_DOUBLE_EQ(collision.m_pwNumCapsules->maximum(), 10000.0);
    EXPECT_DOUBLE_EQ(collision.m_pwCapsulePercentage->value(), 0.5);
    EXPECT_DOUBLE_EQ(collision.m_pwSpherePercentage->value(), 0.75);
    EXPECT_DOUBLE_EQ(collision.m_pwSpherePercentage->singleStep(), 0.05);
    EXPECT_TRUE(collision.m_pwCapsules->isCheckable());
    EXPECT_EQ(collision.m_pwLeaves->parentWidget(), collision.m_pwSpheres);

    InputDialog<Ui_UnitConversionDialog> units(nullptr);
    ASSERT_EQ(units.m_pwConvertTo->count(), 7);
    EXPECT_EQ(units.m_pwConvertFrom->itemText(3), "Miles");
    EXPECT_EQ(units.m_pwConvertTo->itemText(6), "Inches");
}

TEST(InputDialog, AFormWithItsOwnButtonsAcceptsOnReturnAndTheAboutFormShowsTheLogoAndVersion)
{
    InputDialog<Ui_VqfExportDialog> world(nullptr);
    EXPECT_EQ(world.m_pwTile->minimum(), 1);
    EXPECT_EQ(world.m_pwFormat->count(), 2);
    EXPECT_EQ(world.maximumHeight(), 125);
    const int nResult = RunModal(world, [&] { QTest::keyClick(world.m_pwTile, Qt::Key_Return); });
    EXPECT_EQ(nResult, QDialog::Accepted);

    InputDialog<Ui_AboutDialog> about(nullptr);
    EXPECT_FALSE(about.m_pLogo->icon().isNull());
    EXPECT_TRUE(about.m_pVersion->text().contains("Version 10.1.0 (Build "));
    EXPECT_TRUE(about.m_pAboutText->wordWrap());
}

TEST(CProgressDialog, ABusyBarKeepsOnlyItsMessageAndCancelIsRemembered)
{
    CProgressDialog busy(nullptr, 0, false);
    busy.SetCurrent(40, "Rendering");
    EXPECT_TRUE(busy.m_bIndeterminate);
    EXPECT_EQ(busy.m_pProgress->maximum(), 0);
    EXPECT_EQ(busy.m_pMessage->text(), "Rendering");
    EXPECT_EQ(busy.size(), QSize(250, 75));
    EXPECT_TRUE(busy.findChildren<QPushButton*>().isEmpty());
    EXPECT_FALSE(busy.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(busy.windowModality(), Qt::WindowModal);

    CProgressDialog counted(nullptr, 10, true);
    counted.SetCurrent(4, "Pass 4");
    EXPECT_EQ(counted.m_pProgress->value(), 4);
    EXPECT_FALSE(counted.m_pProgress->isTextVisible());
    EXPECT_EQ(counted.size(), QSize(250, 110));
    EXPECT_FALSE(counted.WasCancelled());
    const auto buttons = counted.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "Cancel");
    buttons[0]->click();
    EXPECT_TRUE(counted.WasCancelled());
    counted.SetCurrent(5, "Pass 5");
    EXPECT_TRUE(counted.WasCancelled());
}
