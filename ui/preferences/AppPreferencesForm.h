#pragma once

#include "ui/widgets/CClickSlider.h"
#include "ui/widgets/CDoubleSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// The widgets of the preferences dialog, built in code in the shape of a designer form: one
// member per widget, named after its object name.
class Ui_AppPreferences
{
public:
    QTabWidget* tabWidget;
    QDialogButtonBox* buttonBox;
    // General
    CClickSlider* m_pDisplayScaling;
    QLabel* m_pDisplayScalingLabel;
    QPushButton* m_pResetDisplayScaling;
    QLabel* m_pDisplayScalingPreview;
    QCheckBox* m_pwWarnAboutNodeLosses;
    QCheckBox* m_pwMultithreading;
    QCheckBox* m_pwAlwaysUseNativeFileDialogs;
    QCheckBox* m_pwUseBackgroundComputing;
    QComboBox* m_pwMaterialLoadOtherMaps;
    QComboBox* m_pwMeshLoadOtherLods;
    QGroupBox* groupBox_2;
    QCheckBox* m_pwEnableAutosave;
    QCheckBox* m_pwNotifyInConsole;
    CDoubleSpinBox* m_pwAutosaveInterval;
    QPushButton* pResetGeneral;
    // Tree window
    QCheckBox* m_pwHighlightGeneratorsNodes;
    QComboBox* m_pHeightIndicator;
    CDoubleSpinBox* m_pwTexelDensityTarget;
    QComboBox* m_pwFanOptions;
    QGroupBox* groupBox;
    QCheckBox* m_pwReversePanning;
    QCheckBox* m_pwReverseRotating;
    QCheckBox* m_pwReverseZooming;
    QComboBox* m_pwControlScheme;
    QPushButton* m_pResetTreeWindow;
    // Property bar
    QCheckBox* m_pwSmoothScrolling;
    QCheckBox* m_pwUseGroupStacking;
    QLabel* m_pwSlidersLabel;
    QCheckBox* m_pwUseSliders;
    QPushButton* pResetPropertyBar;
    // Render
    QComboBox* m_pwNumSamples;
    QComboBox* m_pwNumShadowSamples;
    QComboBox* m_pMaxTextureResolution;
    QCheckBox* m_pCacheShadersToDisk;
    QPushButton* m_pClearShaderCache;
    QPushButton* pResetRender;
    // Data
    QCheckBox* m_pwAllowAnalytics;

    void setupUi(QDialog* pDialog);
};

namespace Ui
{
class AppPreferences : public Ui_AppPreferences
{
};
} // namespace Ui
