#include "ui/export/CCombinedExportDialog.h"

#include "export/geometry/CTreeGeometry.h"
#include "ui/dialogs/CMessageBox.h"
#include "ui/dialogs/MainWindowWidget.h"
#include "ui/export/CombinedExportDialogForm.h"
#include "ui/export/ExportOptionTable.h"
#include "ui/widgets/CNoWheelComboBox.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>

CCombinedExportDialog::CCombinedExportDialog(QWidget* pParent, std::vector<CTreeModel*>& vTrees)
    : CClickAwayDialog(pParent), m_pUi(new Ui_CombinedExportDialog), m_vTrees(vTrees)
{
    m_pUi->setupUi(this);
    m_pUi->m_pAtlas->hide();
    resize(400, 0);
    m_pPreviewGeometry = nullptr;
    CreateOptions();
    SetupEnumerations();
    RestoreState();
    m_pUi->m_pButtonBox->button(QDialogButtonBox::Ok)->setText("Export");
    m_pUi->m_pButtonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    MakeFixedConnections();
    ResumeGUI();
    m_pUi->m_pTranslate->setChecked(true);
    UpdateWarning();
    m_pUi->m_pButtonBox->button(QDialogButtonBox::Ok)->setFocus();
}

CCombinedExportDialog::~CCombinedExportDialog()
{
    m_setProperties.clear();
    m_mapItems.clear();
    delete m_pUi;
    for (CTreeGeometry* pGeometry : m_vPreviewGeometries)
        delete pGeometry;
    delete m_pPreviewGeometry;
}

ZIZ_GUID CCombinedExportDialog::GetClassID() const
{
    return ZIZ_GUID{};
}

void CCombinedExportDialog::CreateOptions()
{
    for (int i = 0; i < SExportOptions::EXPORT_PROPERTY_COUNT; ++i)
    {
        const SExportOptionEntry& sEntry = ExportOptionEntry(i);
        m_apOptions[i] = CreateProperty(sEntry.m_szName, sEntry.m_eType, true);
    }
}

void CCombinedExportDialog::RestoreState()
{
    QSettings cSettings;
    cSettings.beginGroup("ExportMeshDialogCombined");
    const bool bGame = cSettings.value("Game", false).toBool();
    (bGame ? m_pUi->m_pGame : m_pUi->m_pVFX)->setChecked(true);
    GameVFX();
    InvokeCalculate();
    m_pUi->m_pPresetList->setCurrentRow(0);
    const QString strPreset = cSettings.value("Preset", QString()).toString();
    if (!strPreset.isEmpty())
    {
        const QList<QListWidgetItem*> lFound = m_pUi->m_pPresetList->findItems(strPreset, Qt::MatchExactly);
        if (!lFound.isEmpty())
            m_pUi->m_pPresetList->setCurrentItem(lFound.front());
        PresetChosen(m_pUi->m_pPresetList->currentRow());
    }
    else
        LoadFrom(cSettings, false, true);
    VertexColorChanged(0);
    InvokeCalculate();
    if (cSettings.contains("Geometry"))
        restoreGeometry(cSettings.value("Geometry").toByteArray());
    else
        resize(400, 600);
    // The command-line dialog is never shown: it restores no atlas view and arms no timer.
    const bool bBatch = ZizSysApp::m_pZizSysApp == nullptr || ZizSysApp::m_pZizSysApp->IsGuiSuppressed();
    if (bGame && cSettings.contains("ShowAtlas") && !bBatch)
    {
        m_pUi->m_pShowAtlas->setChecked(cSettings.value("ShowAtlas", false).toBool());
        if (m_pUi->m_pShowAtlas->isChecked())
        {
            m_pUi->m_pAtlas->show();
            AtlasNeedsRecompute();
        }
        m_pUi->m_pSplitter->restoreState(cSettings.value("SplitterGeometry").toByteArray());
    }
}

void CCombinedExportDialog::MakeFixedConnections()
{
    connect(m_pUi->m_pButtonBox, &QDialogButtonBox::accepted, this, &CCombinedExportDialog::OnAccept);
    connect(m_pUi->m_pButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pUi->m_pShowAtlas, &QPushButton::clicked, this, [this] { ShowAtlas(); });
    connect(m_pUi->m_pHideAtlas, &QPushButton::clicked, this, [this] { ShowAtlas(); });
    for (QToolButton* pTool : {m_pUi->m_pTranslate, m_pUi->m_pRotate, m_pUi->m_pScale, m_pUi->m_pScaleUniform})
        connect(pTool, &QToolButton::toggled, this, &CCombinedExportDialog::AtlasToolButton);
    connect(m_pUi->m_pAtlasChoice, &QComboBox::currentIndexChanged, this, &CCombinedExportDialog::AtlasNameChanged);
}

void CCombinedExportDialog::PauseGUI()
{
    if (m_nPauseCount != 0)
    {
        ++m_nPauseCount;
        return;
    }
    for (const QMetaObject::Connection& cConnection : m_vPausable)
        disconnect(cConnection);
    m_vPausable.clear();
    m_nPauseCount = 1;
}

void CCombinedExportDialog::ResumeGUI()
{
    if (m_nPauseCount <= 0 || --m_nPauseCount != 0)
        return;
    m_vPausable.push_back(connect(m_pUi->m_pGame, &QPushButton::clicked, this, [this] { GameVFX(); }));
    m_vPausable.push_back(connect(m_pUi->m_pVFX, &QPushButton::clicked, this, [this] { GameVFX(); }));
    m_vPausable.push_back(connect(m_pUi->m_pFileType, &QComboBox::currentIndexChanged, this,
                                  &CCombinedExportDialog::FiletypeChange));
    m_vPausable.push_back(connect(m_pUi->m_pSavePreset, &QToolButton::clicked, this, [this] { PresetMenu(); }));
    m_vPausable.push_back(connect(m_pUi->m_pPresetList, &QListWidget::currentRowChanged, this,
                                  &CCombinedExportDialog::PresetChosen));
}

QWidget* CCombinedExportDialog::MakeControl(const std::string& strPath, ZizProperty* pProperty, bool)
{
    auto it = m_mapItems.find(strPath);
    if (it != m_mapItems.end())
        return it->second;
    const size_t nColon = strPath.rfind(':');
    QWidget* pGroup = nullptr;
    std::string strLabel = strPath;
    if (nColon != std::string::npos)
    {
        pGroup = MakeControl(strPath.substr(0, nColon), nullptr, false);
        strLabel = strPath.substr(nColon + 1);
    }
    // Least rows: a group is a bold caption, an option a label beside its current value.
    auto* pRow = new QLabel(QString::fromStdString(strLabel), this);
    if (pProperty == nullptr)
        pRow->setStyleSheet("font-weight: bold");
    pRow->setIndent(pGroup ? 16 : 0);
    m_mapItems[strPath] = pRow;
    QVBoxLayout* pLayout = m_pUi->m_pToolboxLayout;
    pLayout->insertWidget(pLayout->count() - 1, pRow);
    return pRow;
}

void CCombinedExportDialog::UpdateTimer()
{
    m_pUi->m_pToolbox->viewport()->update();
}

void CCombinedExportDialog::AdjustPosition(bool bCenterX, bool bCenterY)
{
    if (!isVisible())
        return;
    QWidget* pMain = GetMainWindowWidget();
    QScreen* pScreen = pMain ? pMain->screen() : QGuiApplication::primaryScreen();
    if (pScreen == nullptr)
        return;
    const QRect rArea = pScreen->availableGeometry();
    const QRect rFrame = frameGeometry();
    int x = pos().x() - std::max(0, rFrame.right() - (rArea.right() - 20)) +
            std::max(0, (rArea.left() + 20) - rFrame.left());
    int y = pos().y() - std::max(0, rFrame.bottom() - (rArea.bottom() - 20)) +
            std::max(0, (rArea.top() + 20) - rFrame.top());
    if (bCenterX)
        x = (rArea.left() + 20) + ((rArea.right() - 20) - (rArea.left() + 20) - (rFrame.right() - rFrame.left())) / 2;
    if (bCenterY)
        y = (rArea.top() + 20) + ((rArea.bottom() - 20) - (rArea.top() + 20) - (rFrame.bottom() - rFrame.top())) / 2;
    move(x, y);
}

void CCombinedExportDialog::showEvent(QShowEvent* pEvent)
{
    if (!m_mapAtlasAdjustments.empty())
    {
        const int nAnswer = CMessageBox::Question(nullptr,
                                                  "Manual atlas adjustments were made on this tree previously.\n\n"
                                                  "Do you wish to use these adjustments again?",
                                                  ZizMessageBox::Yes | ZizMessageBox::No, ZizMessageBox::Yes);
        if (nAnswer == ZizMessageBox::Yes)
        {
            PauseGUI();
            m_pUi->m_pShowAtlas->setChecked(true);
            ResumeGUI();
            ShowAtlas();
        }
        else
            m_mapAtlasAdjustments.clear();
    }
    CClickAwayDialog::showEvent(pEvent);
}

bool CCombinedExportDialog::IsGames() const
{
    return m_pUi->m_pGame->isChecked();
}

QString CCombinedExportDialog::GetFiletypeText() const
{
    return m_pUi->m_pFileType->currentText();
}
