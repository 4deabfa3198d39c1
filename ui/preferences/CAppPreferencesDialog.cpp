#include "ui/preferences/CAppPreferencesDialog.h"

#include "ui/dialogs/CMessageBox.h"
#include "ui/preferences/CAppPreferences.h"
#include "ui/widgets/CSVGIconEngine.h"

#include <algorithm>
#include <cmath>

float CAppPreferencesDialog::m_fOriginalDisplayScale = 1.0f;
bool CAppPreferencesDialog::m_bClearShaderCache = false;

namespace
{
int TextureIndexFromResolution(int nResolution)
{
    return static_cast<int>(std::log(static_cast<float>(nResolution)) / 0.6931472f + 0.5f) - 9;
}

// A value that matches no item leaves the list without a current item.
void SetIndex(QComboBox* pCombo, int nIndex)
{
    pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

// A list without a current item keeps the member as it was rather than storing -1.
void ReadIndex(const QComboBox* pCombo, int& nOut)
{
    if (pCombo->currentIndex() >= 0)
        nOut = pCombo->currentIndex();
}
} // namespace

CAppPreferencesDialog::CAppPreferencesDialog(QWidget* pParent) : CClickAwayDialog(pParent)
{
    setupUi(this);
    m_pResetDisplayScaling->setIcon(SvgIcon("clock-counter-clockwise", QColor(Qt::transparent)));
    m_pwSlidersLabel->hide();
    m_pwUseSliders->hide();
    // The data and property-bar pages are not offered; their controls still carry their values.
    tabWidget->widget(4)->hide();
    tabWidget->removeTab(4);
    tabWidget->removeTab(2);
    connect(m_pClearShaderCache, &QPushButton::clicked, this, &CAppPreferencesDialog::ClearShaderCache);
    connect(m_pDisplayScaling, &QSlider::valueChanged, this, &CAppPreferencesDialog::DisplayScalingChange);
    connect(m_pResetDisplayScaling, &QPushButton::clicked, this, &CAppPreferencesDialog::ResetDisplayScaling);
    connect(pResetGeneral, &QPushButton::clicked, this, &CAppPreferencesDialog::ResetGeneral);
    connect(m_pResetTreeWindow, &QPushButton::clicked, this, &CAppPreferencesDialog::ResetTreeWindow);
    connect(pResetPropertyBar, &QPushButton::clicked, this, &CAppPreferencesDialog::ResetPropertyBar);
    connect(pResetRender, &QPushButton::clicked, this, &CAppPreferencesDialog::ResetRender);
    setStyleSheet(QString());
}

float CAppPreferencesDialog::ScaleFromSlider(int nPosition)
{
    return nPosition * 0.001f * 2.5f + 0.5f;
}

int CAppPreferencesDialog::SliderFromScale(float fScale)
{
    const float fPosition = (fScale - 0.5f) * 1000.0f / 2.5f;
    if (!(fPosition > 0.0f))
        return 0;
    return std::min(1000, static_cast<int>(fPosition));
}

void CAppPreferencesDialog::CopyFrom(const CAppPreferences& p)
{
    m_pDisplayScaling->setValue(SliderFromScale(p.m_fDisplayScaling2));
    m_pwHighlightGeneratorsNodes->setChecked(p.m_bHighlightSelectedGeneratorsNodes);
    m_pwWarnAboutNodeLosses->setChecked(p.m_bWarnAboutNodeEditLosses);
    m_pwMultithreading->setChecked(p.m_bMultithreading);
    m_pwAlwaysUseNativeFileDialogs->setChecked(p.m_bAlwaysUseNativeFileDialog);
    m_pwUseBackgroundComputing->setChecked(p.m_bUseBackgroundComputing);
    m_pwReversePanning->setChecked(p.m_bReversePanning);
    m_pwReverseRotating->setChecked(p.m_bReverseRotating);
    m_pwReverseZooming->setChecked(p.m_bReverseZooming);
    m_pwEnableAutosave->setChecked(p.m_bEnableAutosave);
    m_pwNotifyInConsole->setChecked(p.m_bNotifyInConsole);
    m_pwUseGroupStacking->setChecked(p.m_bUseGroupStacking);
    m_pwSmoothScrolling->setChecked(p.m_bSmoothScrolling);
    m_pwUseSliders->setChecked(p.m_bUseSliders);
    m_pwAllowAnalytics->setChecked(p.m_bAllowAnalytics);
    m_pCacheShadersToDisk->setChecked(p.m_bCacheShadersToDisk);
    m_pHeightIndicator->setCurrentIndex(CAppPreferences::HeightFtoE(p.m_fSizeIndicator));
    m_pwTexelDensityTarget->setValue(p.m_fTexelDensityTarget);
    m_pwAutosaveInterval->setValue(p.m_fAutosaveInterval);
    SetIndex(m_pwFanOptions, p.m_nFanVisibility);
    SetIndex(m_pwMaterialLoadOtherMaps, p.m_eMaterialLoadOtherMaps);
    SetIndex(m_pwMeshLoadOtherLods, p.m_eMeshLoadOtherLods);
    SetIndex(m_pwControlScheme, p.m_eControlScheme);
    SetIndex(m_pwNumSamples, p.m_nSamples);
    SetIndex(m_pwNumShadowSamples, p.m_nShadowSamples);
    SetIndex(m_pMaxTextureResolution, TextureIndexFromResolution(p.m_nMaxTextureResolution));
}

void CAppPreferencesDialog::CopyTo(CAppPreferences& p) const
{
    p.m_fDisplayScaling2 = ScaleFromSlider(m_pDisplayScaling->value());
    p.m_bHighlightSelectedGeneratorsNodes = m_pwHighlightGeneratorsNodes->isChecked();
    p.m_bWarnAboutNodeEditLosses = m_pwWarnAboutNodeLosses->isChecked();
    p.m_bMultithreading = m_pwMultithreading->isChecked();
    p.m_bAlwaysUseNativeFileDialog = m_pwAlwaysUseNativeFileDialogs->isChecked();
    p.m_bUseBackgroundComputing = m_pwUseBackgroundComputing->isChecked();
    p.m_bReversePanning = m_pwReversePanning->isChecked();
    p.m_bReverseRotating = m_pwReverseRotating->isChecked();
    p.m_bReverseZooming = m_pwReverseZooming->isChecked();
    p.m_bEnableAutosave = m_pwEnableAutosave->isChecked();
    p.m_bNotifyInConsole = m_pwNotifyInConsole->isChecked();
    p.m_bUseGroupStacking = m_pwUseGroupStacking->isChecked();
    p.m_bSmoothScrolling = m_pwSmoothScrolling->isChecked();
    p.m_bUseSliders = m_pwUseSliders->isChecked();
    p.m_bAllowAnalytics = m_pwAllowAnalytics->isChecked();
    p.m_bCacheShadersToDisk = m_pCacheShadersToDisk->isChecked();
    if (m_pHeightIndicator->currentIndex() >= 0)
        p.m_fSizeIndicator = CAppPreferences::HeightEtoF(
            static_cast<CAppPreferences::EHeightIndicator>(m_pHeightIndicator->currentIndex()));
    p.m_fTexelDensityTarget = static_cast<float>(m_pwTexelDensityTarget->value());
    p.m_fAutosaveInterval = std::max(1.0f, static_cast<float>(m_pwAutosaveInterval->value()));
    ReadIndex(m_pwFanOptions, p.m_nFanVisibility);
    ReadIndex(m_pwMaterialLoadOtherMaps, p.m_eMaterialLoadOtherMaps);
    ReadIndex(m_pwMeshLoadOtherLods, p.m_eMeshLoadOtherLods);
    ReadIndex(m_pwControlScheme, p.m_eControlScheme);
    ReadIndex(m_pwNumSamples, p.m_nSamples);
    ReadIndex(m_pwNumShadowSamples, p.m_nShadowSamples);
    if (m_pMaxTextureResolution->currentIndex() >= 0)
        p.m_nMaxTextureResolution =
            static_cast<int>(std::pow(2.0f, static_cast<float>(m_pMaxTextureResolution->currentIndex() + 9)) + 0.5f);
}

void CAppPreferencesDialog::DisplayScalingChange(int)
{
    const float fPercent = ScaleFromSlider(m_pDisplayScaling->value()) * 100.0f;
    m_pDisplayScalingLabel->setText(QString::number(static_cast<int>(fPercent)) + "%");
    // The size 11-pixel text will have after a restart, as seen at the scale in force now.
    const float fBase = 11.0f / m_fOriginalDisplayScale;
    const float fSize = static_cast<float>(static_cast<double>(fBase) * fPercent * static_cast<double>(0.01f));
    const int nFont = static_cast<int>(std::round(fSize) + 0.25f);
    const int nHeight = 4 * nFont / 3;
    m_pDisplayScalingPreview->setStyleSheet(QString("font-size:%1px;min-height:%2px;").arg(nFont).arg(nHeight));
}

void CAppPreferencesDialog::ResetDisplayScaling()
{
    m_pDisplayScaling->setValue(200);
    DisplayScalingChange(0);
}

void CAppPreferencesDialog::ClearShaderCache()
{
    m_bClearShaderCache = true;
    CMessageBox::Information(
        nullptr, "The shader cache will be cleared the next time you close and restart the Verdelune Varirev",
        ZizMessageBox::Ok, ZizMessageBox::Ok);
}

void CAppPreferencesDialog::ResetGeneral()
{
    m_pDisplayScaling->setValue(200);
    m_pwWarnAboutNodeLosses->setChecked(true);
    m_pwMultithreading->setChecked(true);
    m_pwAlwaysUseNativeFileDialogs->setChecked(false);
    m_pwUseBackgroundComputing->setChecked(true);
    m_pwEnableAutosave->setChecked(true);
    m_pwNotifyInConsole->setChecked(true);
    m_pwAutosaveInterval->setValue(5.0);
    m_pwMaterialLoadOtherMaps->setCurrentIndex(0);
    m_pwMeshLoadOtherLods->setCurrentIndex(0);
}

void CAppPreferencesDialog::ResetTreeWindow()
{
    m_pwHighlightGeneratorsNodes->setChecked(true);
    m_pHeightIndicator->setCurrentIndex(CAppPreferences::HEIGHT_FOOT);
    m_pwTexelDensityTarget->setValue(256.0);
    m_pwFanOptions->setCurrentIndex(0);
    m_pwReversePanning->setChecked(false);
    m_pwReverseRotating->setChecked(false);
    m_pwReverseZooming->setChecked(false);
    m_pwControlScheme->setCurrentIndex(0);
}

void CAppPreferencesDialog::ResetPropertyBar()
{
    m_pwUseGroupStacking->setChecked(false);
    m_pwSmoothScrolling->setChecked(true);
    m_pwUseSliders->setChecked(true);
}

void CAppPreferencesDialog::ResetRender()
{
    m_pwNumSamples->setCurrentIndex(2);
    m_pwNumShadowSamples->setCurrentIndex(1);
    m_pMaxTextureResolution->setCurrentIndex(2);
    m_pCacheShadersToDisk->setChecked(true);
}

void CAppPreferencesDialog::showEvent(QShowEvent* pEvent)
{
    resize(0, 0);
    CClickAwayDialog::showEvent(pEvent);
}
