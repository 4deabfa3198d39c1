#include "ui/preferences/CAppPreferencesDialog.h"

#include "ui/preferences/CAppPreferences.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
class CAppPreferencesDialogTest : public ::testing::Test
{
protected:
    void TearDown() override { CAppPreferencesDialog::m_fOriginalDisplayScale = 1.0f; }
};

void ExpectSameRecord(const CAppPreferences& a, const CAppPreferences& b)
{
    EXPECT_EQ(a.m_fDisplayScaling2, b.m_fDisplayScaling2);
    EXPECT_EQ(a.m_bHighlightSelectedGeneratorsNodes, b.m_bHighlightSelectedGeneratorsNodes);
    EXPECT_EQ(a.m_bWarnAboutNodeEditLosses, b.m_bWarnAboutNodeEditLosses);
    EXPECT_EQ(a.m_fSizeIndicator, b.m_fSizeIndicator);
    EXPECT_EQ(a.m_fTexelDensityTarget, b.m_fTexelDensityTarget);
    EXPECT_EQ(a.m_nFanVisibility, b.m_nFanVisibility);
    EXPECT_EQ(a.m_bMultithreading, b.m_bMultithreading);
    EXPECT_EQ(a.m_bAlwaysUseNativeFileDialog, b.m_bAlwaysUseNativeFileDialog);
    EXPECT_EQ(a.m_bUseBackgroundComputing, b.m_bUseBackgroundComputing);
    EXPECT_EQ(a.m_eMaterialLoadOtherMaps, b.m_eMaterialLoadOtherMaps);
    EXPECT_EQ(a.m_eMeshLoadOtherLods, b.m_eMeshLoadOtherLods);
    EXPECT_EQ(a.m_bReversePanning, b.m_bReversePanning);
    EXPECT_EQ(a.m_bReverseRotating, b.m_bReverseRotating);
    EXPECT_EQ(a.m_bReverseZooming, b.m_bReverseZooming);
    EXPECT_EQ(a.m_eControlScheme, b.m_eControlScheme);
    EXPECT_EQ(a.m_bEnableAutosave, b.m_bEnableAutosave);
    EXPECT_EQ(a.m_bNotifyInConsole, b.m_bNotifyInConsole);
    EXPECT_EQ(a.m_fAutosaveInterval, b.m_fAutosaveInterval);
    EXPECT_EQ(a.m_bUseGroupStacking, b.m_bUseGroupStacking);
    EXPECT_EQ(a.m_bSmoothScrolling, b.m_bSmoothScrolling);
    EXPECT_EQ(a.m_bUseSliders, b.m_bUseSliders);
    EXPECT_EQ(a.m_nSamples, b.m_nSamples);
    EXPECT_EQ(a.m_nShadowSamples, b.m_nShadowSamples);
    EXPECT_EQ(a.m_nMaxTextureResolution, b.m_nMaxTextureResolution);
    EXPECT_EQ(a.m_bCacheShadersToDisk, b.m_bCacheShadersToDisk);
    EXPECT_EQ(a.m_bAllowAnalytics, b.m_bAllowAnalytics);
}

// Closes the next modal box as soon as it runs, and counts the boxes seen.
void AcceptNextModal(int* pnSeen)
{
    QTimer::singleShot(0,
                       [pnSeen]
                       {
                           if (QWidget* pModal = QApplication::activeModalWidget())
                           {
                               ++*pnSeen;
                               static_cast<QDialog*>(pModal)->accept();
                           }
                       });
}
} // namespace

TEST_F(CAppPreferencesDialogTest, ScalePercentageAndPreviewFont)
{
    const struct
    {
        float m_fOriginal;
        int m_nSlider;
        const char* m_pLabel;
        const char* m_pStyle;
    } aCases[] = {
        {1.0f, 200, "100%", "font-size:11px;min-height:14px;"},  {1.0f, 0, "50%", "font-size:6px;min-height:8px;"},
        {1.0f, 1, "50%", "font-size:6px;min-height:8px;"},       {1.0f, 300, "125%", "font-size:14px;min-height:18px;"},
        {1.0f, 1000, "300%", "font-size:33px;min-height:44px;"}, {2.0f, 200, "100%", "font-size:6px;min-height:8px;"},
    };
    for (const auto& c : aCases)
    {
        CAppPreferencesDialog::m_fOriginalDisplayScale = c.m_fOriginal;
        CAppPreferencesDialog dialog(nullptr);
        dialog.m_pDisplayScaling->setValue(c.m_nSlider);
        dialog.DisplayScalingChange(0);
        EXPECT_EQ(dialog.m_pDisplayScalingLabel->text(), c.m_pLabel) << c.m_nSlider;
        EXPECT_EQ(dialog.m_pDisplayScalingPreview->styleSheet(), c.m_pStyle) << c.m_nSlider;
    }
}

TEST_F(CAppPreferencesDialogTest, RecordRoundTripsThroughTheControls)
{
    CAppPreferences prefs;
    prefs.m_fDisplayScaling2 = 1.25f;
    prefs.m_fSizeIndicator = 1.8288f;
    prefs.m_bUseSliders = false; // on a page the user never sees
    prefs.m_bAllowAnalytics = false;
    prefs.m_bSmoothScrolling = false;
    prefs.m_nFanVisibility = 2;
    prefs.m_nMaxTextureResolution = 8192;
    prefs.m_fAutosaveInterval = 7.5f;
    CAppPreferencesDialog dialog(nullptr);
    dialog.CopyFrom(prefs);
    EXPECT_EQ(dialog.m_pDisplayScaling->value(), 300);
    CAppPreferences after = prefs;
    dialog.CopyTo(after);
    ExpectSameRecord(after, prefs);
}

TEST_F(CAppPreferencesDialogTest, ValuesOffTheListsAreShownAtTheNearestChoice)
{
    CAppPreferences prefs;
    prefs.m_nMaxTextureResolution = 3000;
    prefs.m_fSizeIndicator = 5.0f;
    prefs.m_fDisplayScaling2 = 9.0f;
    prefs.m_nFanVisibility = 5;
    CAppPreferencesDialog dialog(nullptr);
    dialog.CopyFrom(prefs);
    EXPECT_EQ(dialog.m_pMaxTextureResolution->currentText(), "4096");
    EXPECT_EQ(dialog.m_pwFanOptions->currentIndex(), -1);
    dialog.CopyTo(prefs);
    EXPECT_EQ(prefs.m_nMaxTextureResolution, 4096);
    EXPECT_EQ(prefs.m_fSizeIndicator, 6.0f);
    EXPECT_EQ(prefs.m_fDisplayScaling2, 3.0f);
    // A list left without a choice keeps the member rather than storing -1.
    EXPECT_EQ(prefs.m_nFanVisibility, 5);
}

TEST_F(CAppPreferencesDialogTest, PagesResetsAndShaderCacheRequest)
{
    CAppPreferencesDialog dialog(nullptr);
    ASSERT_EQ(dialog.tabWidget->count(), 3);
    EXPECT_EQ(dialog.tabWidget->tabText(2), "Render");
    EXPECT_EQ(dialog.tabWidget->widget(2)->objectName(), "Render");

    CAppPreferences prefs;
    prefs.m_fDisplayScaling2 = 2.0f;
    prefs.m_bMultithreading = false;
    prefs.m_nSamples = 0;
    dialog.CopyFrom(prefs);
    dialog.ResetGeneral();
    dialog.ResetRender();
    EXPECT_EQ(dialog.m_pDisplayScaling->value(), 200);
    EXPECT_EQ(dialog.m_pDisplayScalingLabel->text(), "100%");
    dialog.CopyTo(prefs);
    EXPECT_TRUE(prefs.m_bMultithreading);
    EXPECT_EQ(prefs.m_nSamples, 2);

    int nBoxes = 0;
    AcceptNextModal(&nBoxes);
    dialog.m_pClearShaderCache->click();
    EXPECT_EQ(nBoxes, 1);
    EXPECT_TRUE(CAppPreferencesDialog::m_bClearShaderCache);
    dialog.reject();
    EXPECT_TRUE(CAppPreferencesDialog::m_bClearShaderCache);
    CAppPreferencesDialog::m_bClearShaderCache = false;
}

TEST_F(CAppPreferencesDialogTest, AutosaveIntervalBelowAMinuteIsRaised)
{
    CAppPreferencesDialog dialog(nullptr);
    dialog.m_pwAutosaveInterval->setValue(0.0);
    CAppPreferences prefs;
    dialog.CopyTo(prefs);
    EXPECT_GE(prefs.m_fAutosaveInterval, 1.0f);
}

TEST_F(CAppPreferencesDialogTest, Screenshot)
{
    CAppPreferencesDialog dialog(nullptr);
    dialog.CopyFrom(CAppPreferences());
    dialog.tabWidget->setCurrentIndex(0);
    dialog.DisplayScalingChange(0);
    dialog.show();
    QApplication::processEvents();
    QDir().mkpath(VERDELUNE_BUILD_DIR "/test-output");
    EXPECT_TRUE(dialog.grab().save(VERDELUNE_BUILD_DIR "/test-output/preferences-dialog.png"));
    dialog.hide();
}
