#include "ui/preferences/AppPreferencesForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
QCheckBox* AddCheck(QFormLayout* pForm, const char* pLabel, const char* pName, QLabel** ppLabel = nullptr)
{
    auto* pCheck = new QCheckBox(pForm->parentWidget());
    pCheck->setObjectName(pName);
    auto* pLabelWidget = new QLabel(pLabel, pForm->parentWidget());
    pForm->addRow(pLabelWidget, pCheck);
    if (ppLabel != nullptr)
        *ppLabel = pLabelWidget;
    return pCheck;
}

QComboBox* AddCombo(QFormLayout* pForm, const QString& strLabel, const char* pName, const QStringList& vItems)
{
    auto* pCombo = new QComboBox(pForm->parentWidget());
    pCombo->setObjectName(pName);
    pCombo->addItems(vItems);
    pForm->addRow(strLabel, pCombo);
    return pCombo;
}

CDoubleSpinBox* AddSpin(QFormLayout* pForm, const char* pLabel, const char* pName, double dMin, double dMax,
                        double dValue)
{
    auto* pSpin = new CDoubleSpinBox(pForm->parentWidget());
    pSpin->setObjectName(pName);
    pSpin->setRange(dMin, dMax);
    pSpin->setSingleStep(0.1);
    pSpin->setValue(dValue);
    pForm->addRow(pLabel, pSpin);
    return pSpin;
}

// A page: its rows in a form, a stretch, then the reset button at the left.
QFormLayout* AddPage(QTabWidget* pTabs, const char* pName, const char* pTitle, QVBoxLayout** ppPage)
{
    auto* pPage = new QWidget(pTabs);
    pPage->setObjectName(pName);
    auto* pLayout = new QVBoxLayout(pPage);
    auto* pForm = new QFormLayout;
    pLayout->addLayout(pForm);
    pTabs->addTab(pPage, pTitle);
    *ppPage = pLayout;
    return pForm;
}

QPushButton* AddReset(QVBoxLayout* pPage, const char* pText, const char* pName)
{
    pPage->addStretch(1);
    auto* pRow = new QHBoxLayout;
    auto* pButton = new QPushButton(pText, pPage->parentWidget());
    pButton->setObjectName(pName);
    pRow->addWidget(pButton);
    pRow->addStretch(1);
    pPage->addLayout(pRow);
    return pButton;
}
} // namespace

void Ui_AppPreferences::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("AppPreferences");
    pDialog->setWindowTitle("Preferences");
    pDialog->resize(508, 494);
    pDialog->setModal(true);
    pDialog->setSizeGripEnabled(false);
    auto* pMain = new QVBoxLayout(pDialog);
    pMain->setSpacing(4);
    tabWidget = new QTabWidget(pDialog);
    tabWidget->setObjectName("tabWidget");
    pMain->addWidget(tabWidget);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, pDialog);
    buttonBox->setObjectName("buttonBox");
    pMain->addWidget(buttonBox);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, pDialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, pDialog, &QDialog::reject);

    QVBoxLayout* pPage = nullptr;
    QFormLayout* pForm = AddPage(tabWidget, "General", "General", &pPage);
    QWidget* pGeneral = pForm->parentWidget();
    auto* pScaleRow = new QHBoxLayout;
    m_pDisplayScaling = new CClickSlider(pGeneral);
    m_pDisplayScaling->setObjectName("m_pDisplayScaling");
    m_pDisplayScaling->setOrientation(Qt::Horizontal);
    m_pDisplayScaling->setRange(0, 1000);
    m_pDisplayScaling->setPageStep(100);
    m_pDisplayScaling->setTickInterval(200);
    m_pDisplayScaling->setTickPosition(QSlider::NoTicks);
    m_pDisplayScalingLabel = new QLabel("100%", pGeneral);
    m_pDisplayScalingLabel->setObjectName("m_pDisplayScalingLabel");
    m_pResetDisplayScaling = new QPushButton(pGeneral);
    m_pResetDisplayScaling->setObjectName("m_pResetDisplayScaling");
    pScaleRow->addWidget(m_pDisplayScaling, 1);
    pScaleRow->addWidget(m_pDisplayScalingLabel);
    pScaleRow->addWidget(m_pResetDisplayScaling);
    pForm->addRow("Display scaling", pScaleRow);
    m_pDisplayScalingPreview = new QLabel("Display scaling preview", pGeneral);
    m_pDisplayScalingPreview->setObjectName("m_pDisplayScalingPreview");
    pForm->addRow(QString(), m_pDisplayScalingPreview);
    m_pwWarnAboutNodeLosses = AddCheck(pForm, "Warn about node edit losses", "m_pwWarnAboutNodeLosses");
    m_pwMultithreading = AddCheck(pForm, "Use multiple processors", "m_pwMultithreading");
    m_pwAlwaysUseNativeFileDialogs =
        AddCheck(pForm, "Always use native file dialogs", "m_pwAlwaysUseNativeFileDialogs");
    m_pwUseBackgroundComputing = AddCheck(pForm, "Use background computing", "m_pwUseBackgroundComputing");
    const QStringList vAsk = {"Ask", "Always no", "Always yes"};
    m_pwMaterialLoadOtherMaps = AddCombo(pForm, "Material load other maps", "m_pwMaterialLoadOtherMaps", vAsk);
    m_pwMeshLoadOtherLods = AddCombo(pForm, "Mesh load other LODs", "m_pwMeshLoadOtherLods", vAsk);
    groupBox_2 = new QGroupBox("Autosave", pGeneral);
    groupBox_2->setObjectName("groupBox_2");
    auto* pAutosave = new QFormLayout(groupBox_2);
    m_pwEnableAutosave = AddCheck(pAutosave, "Enable", "m_pwEnableAutosave");
    m_pwNotifyInConsole = AddCheck(pAutosave, "Notify in console", "m_pwNotifyInConsole");
    // At least a minute between autosaves: a zero interval would save without pause.
    m_pwAutosaveInterval = AddSpin(pAutosave, "Interval (min)", "m_pwAutosaveInterval", 1.0, 1000.0, 1.0);
    pPage->addWidget(groupBox_2);
    pResetGeneral = AddReset(pPage, "Reset General Preferences", "pResetGeneral");

    pForm = AddPage(tabWidget, "TreeWindow", "Tree Window", &pPage);
    m_pwHighlightGeneratorsNodes = AddCheck(pForm, "Hide selection indicator on edit", "m_pwHighlightGeneratorsNodes");
    m_pHeightIndicator = AddCombo(pForm, "Scene unit", "m_pHeightIndicator",
                                  {"Kilometer", "Meter", "Centimeter", "Mile", "Yard", "Foot", "Inch"});
    m_pwTexelDensityTarget =
        AddSpin(pForm, "Texel density target (texels/unit)", "m_pwTexelDensityTarget", 0.0, 65536.0, 256.0);
    m_pwFanOptions = AddCombo(pForm, "Show fan", "m_pwFanOptions", {"Always", "When wind is on", "Never"});
    groupBox = new QGroupBox("Navigation", pForm->parentWidget());
    groupBox->setObjectName("groupBox");
    auto* pNavigation = new QFormLayout(groupBox);
    m_pwReversePanning = AddCheck(pNavigation, "Reverse panning", "m_pwReversePanning");
    m_pwReverseRotating = AddCheck(pNavigation, "Reverse rotating", "m_pwReverseRotating");
    m_pwReverseZooming = AddCheck(pNavigation, "Reverse zooming", "m_pwReverseZooming");
    m_pwControlScheme =
        AddCombo(pNavigation, "Control scheme", "m_pwControlScheme", {"Default", "Autodesk Maya", "Autodesk 3ds Max"});
    pPage->addWidget(groupBox);
    m_pResetTreeWindow = AddReset(pPage, "Reset Tree Window Preferences", "m_pResetTreeWindow");

    pForm = AddPage(tabWidget, "PropertyBar", "Property Bar", &pPage);
    m_pwSmoothScrolling = AddCheck(pForm, "Animate scrolling", "m_pwSmoothScrolling");
    m_pwUseGroupStacking = AddCheck(pForm, "Use group stacking", "m_pwUseGroupStacking");
    m_pwUseSliders = AddCheck(pForm, "Use sliders where possible", "m_pwUseSliders", &m_pwSlidersLabel);
    m_pwSlidersLabel->setObjectName("m_pwSlidersLabel");
    pResetPropertyBar = AddReset(pPage, "Reset Property Bar Preferences", "pResetPropertyBar");

    pForm = AddPage(tabWidget, "Render", "Render", &pPage);
    m_pwNumSamples = AddCombo(pForm, "Multi-sampling ¹˒²", "m_pwNumSamples", {"Disabled", "2x", "4x", "8x"});
    m_pwNumShadowSamples =
        AddCombo(pForm, "Shadow anti-aliasing samples ¹", "m_pwNumShadowSamples", {"1", "5", "9", "17", "25"});
    m_pMaxTextureResolution =
        AddCombo(pForm, "Max texture resolution ¹", "m_pMaxTextureResolution", {"512", "1024", "2048", "4096", "8192"});
    m_pCacheShadersToDisk = AddCheck(pForm, "Cache shaders to disk", "m_pCacheShadersToDisk");
    m_pCacheShadersToDisk->setChecked(true);
    m_pClearShaderCache = new QPushButton("Clear Shader Cache", pForm->parentWidget());
    m_pClearShaderCache->setObjectName("m_pClearShaderCache");
    pForm->addRow(QString(), m_pClearShaderCache);
    for (const char* pNote :
         {"1 - Applies to newly created windows.",
          "2 - Must be enabled for alpha-to-coverage (\"Best available\" transparency setting) to work.  Works only "
          "when the graphics card driver allows applications to control their anti-aliasing settings."})
    {
        auto* pLabel = new QLabel(pNote, pForm->parentWidget());
        pLabel->setWordWrap(true);
        pPage->addWidget(pLabel);
    }
    pResetRender = AddReset(pPage, "Reset Render Preferences", "pResetRender");

    QVBoxLayout* pDataPage = nullptr;
    AddPage(tabWidget, "Data", "Data", &pDataPage);
    m_pwAllowAnalytics = new QCheckBox("Allow anonymous data to be reported", pDataPage->parentWidget());
    m_pwAllowAnalytics->setObjectName("m_pwAllowAnalytics");
    pDataPage->addWidget(m_pwAllowAnalytics);
    tabWidget->setCurrentIndex(0);
}
