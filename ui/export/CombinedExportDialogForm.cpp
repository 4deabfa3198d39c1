#include "ui/export/CombinedExportDialogForm.h"

#include "ui/widgets/CNoWheelComboBox.h"
#include "ui/widgets/CSVGIconEngine.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>

namespace
{
QPushButton* CheckableButton(const QString& strName, const QString& strText, QWidget* pParent)
{
    auto* pButton = new QPushButton(strText, pParent);
    pButton->setObjectName(strName);
    pButton->setCheckable(true);
    pButton->setAutoExclusive(true);
    return pButton;
}

QToolButton* ToolButton(const QString& strName, const char* szIcon, const QString& strTip, QWidget* pParent)
{
    auto* pButton = new QToolButton(pParent);
    pButton->setObjectName(strName);
    pButton->setIcon(SvgIcon(szIcon, Qt::transparent));
    pButton->setToolTip(strTip);
    return pButton;
}

QString ToolTip(const char* szTool, const char* szKey)
{
    return QString("<html><head/><body><p>%1 tool&nbsp;&nbsp;&nbsp;&nbsp;%2</p></body></html>").arg(szTool, szKey);
}
} // namespace

void Ui_CombinedExportDialog::setupUi(QDialog* pDialog)
{
    if (pDialog->objectName().isEmpty())
        pDialog->setObjectName("CCombinedExportDialog");
    pDialog->resize(854, 621);
    pDialog->setWindowTitle("Export Mesh");
    auto* pTop = new QVBoxLayout(pDialog);
    pTop->setObjectName("verticalLayout_5");
    pTop->setSpacing(4);
    pTop->setContentsMargins(4, 4, 4, 4);
    m_pSplitter = new QSplitter(Qt::Horizontal, pDialog);
    m_pSplitter->setObjectName("m_pSplitter");
    m_pSplitter->setHandleWidth(4);
    m_pSplitter->setChildrenCollapsible(false);
    pTop->addWidget(m_pSplitter);

    layoutWidget = new QWidget(m_pSplitter);
    layoutWidget->setObjectName("layoutWidget");
    auto* pLeft = new QHBoxLayout(layoutWidget);
    pLeft->setContentsMargins(0, 0, 0, 0);
    auto* pColumn = new QVBoxLayout();
    pLeft->addLayout(pColumn);

    m_pPresetBox = new QGroupBox("Export type", layoutWidget);
    m_pPresetBox->setObjectName("m_pPresetBox");
    auto* pTypes = new QHBoxLayout(m_pPresetBox);
    m_pGame = CheckableButton("m_pGame", "Games", m_pPresetBox);
    m_pGame->setIcon(SvgIcon("game-controller", Qt::transparent));
    m_pVFX = CheckableButton("m_pVFX", "VFX", m_pPresetBox);
    m_pVFX->setIcon(SvgIcon("film-slate", Qt::transparent));
    pTypes->addWidget(m_pGame, 1);
    pTypes->addWidget(m_pVFX, 1);
    pColumn->addWidget(m_pPresetBox);

    m_pPresetGroup = new QGroupBox(layoutWidget);
    m_pPresetGroup->setObjectName("m_pPresetGroup");
    auto* pPresets = new QVBoxLayout(m_pPresetGroup);
    pPresets->setContentsMargins(4, 0, 4, 4);
    auto* pPresetRow = new QHBoxLayout();
    m_pPresetLabel = new QLabel("Presets", m_pPresetGroup);
    m_pPresetLabel->setObjectName("m_pPresetLabel");
    m_pSavePreset = ToolButton("m_pSavePreset", "dots-three-vertical", QString(), m_pPresetGroup);
    pPresetRow->addWidget(m_pPresetLabel);
    pPresetRow->addWidget(m_pSavePreset);
    pPresets->addLayout(pPresetRow);
    pPresets->addSpacing(4);
    m_pPresetList = new QListWidget(m_pPresetGroup);
    m_pPresetList->setObjectName("m_pPresetList");
    m_pPresetList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPresetList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_pPresetList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pPresetList->setDropIndicatorShown(false);
    pPresets->addWidget(m_pPresetList);
    pColumn->addWidget(m_pPresetGroup, 1);

    m_pOptionsBox = new QGroupBox("Options", layoutWidget);
    m_pOptionsBox->setObjectName("m_pOptionsBox");
    auto* pOptions = new QVBoxLayout(m_pOptionsBox);
    pOptions->setContentsMargins(4, 4, 4, 4);
    pOptions->setSpacing(0);
    auto* pRow = new QWidget(m_pOptionsBox);
    pRow->setObjectName("widget");
    auto* pRowLayout = new QHBoxLayout(pRow);
    m_pFileTypeLabel = new QLabel("File type", pRow);
    m_pFileTypeLabel->setObjectName("m_pFileTypeLabel");
    m_pFileTypeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pFileType = new CNoWheelComboBox(pRow);
    m_pFileType->setObjectName("m_pFileType");
    m_pShowAtlasLabel = new QLabel("Atlas", pRow);
    m_pShowAtlasLabel->setObjectName("m_pShowAtlasLabel");
    Ribbon = new QWidget(pRow);
    Ribbon->setObjectName("Ribbon");
    auto* pRibbon = new QHBoxLayout(Ribbon);
    pRibbon->setContentsMargins(0, 0, 0, 0);
    m_pHideAtlas = CheckableButton("m_pHideAtlas", "Hide", Ribbon);
    m_pHideAtlas->setChecked(true);
    m_pShowAtlas = CheckableButton("m_pShowAtlas", "Show", Ribbon);
    pRibbon->addWidget(m_pHideAtlas);
    pRibbon->addWidget(m_pShowAtlas);
    pRowLayout->addWidget(m_pFileTypeLabel);
    pRowLayout->addWidget(m_pFileType);
    pRowLayout->addStretch();
    pRowLayout->addWidget(m_pShowAtlasLabel);
    pRowLayout->addWidget(Ribbon);
    pOptions->addWidget(pRow);

    m_pWarningBox = new QWidget(m_pOptionsBox);
    m_pWarningBox->setObjectName("m_pWarningBox");
    auto* pWarning = new QHBoxLayout(m_pWarningBox);
    pWarning->setContentsMargins(0, 8, 0, 16);
    m_pWarningIcon = ToolButton("m_pWarningIcon", "warning-fill", QString(), m_pWarningBox);
    m_pWarningIcon->setIcon(SvgIcon("warning-fill", QColor("#da9747")));
    m_pWarningText = new QLabel("Warning", m_pWarningBox);
    m_pWarningText->setObjectName("m_pWarningText");
    m_pWarningText->setWordWrap(true);
    m_pWarningText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pWarningText->setMinimumHeight(20);
    pWarning->addWidget(m_pWarningIcon);
    pWarning->addWidget(m_pWarningText, 1);
    pOptions->addWidget(m_pWarningBox);

    m_pToolbox = new QScrollArea(m_pOptionsBox);
    m_pToolbox->setObjectName("m_pToolbox");
    m_pToolbox->setWidgetResizable(true);
    m_pToolbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* pRows = new QWidget(m_pToolbox);
    m_pToolboxLayout = new QVBoxLayout(pRows);
    m_pToolboxLayout->addStretch();
    m_pToolbox->setWidget(pRows);
    pOptions->addWidget(m_pToolbox, 1);
    pLeft->addWidget(m_pOptionsBox, 1);

    m_pAtlas = new QGroupBox("Atlas preview", m_pSplitter);
    m_pAtlas->setObjectName("m_pAtlas");
    auto* pAtlas = new QVBoxLayout(m_pAtlas);
    auto* pAtlasRow = new QHBoxLayout();
    m_pAtlasChoice = new CNoWheelComboBox(m_pAtlas);
    m_pAtlasChoice->setObjectName("m_pAtlasChoice");
    pAtlasRow->addWidget(m_pAtlasChoice);
    pAtlasRow->addStretch();
    auto* pTools = new QWidget(m_pAtlas);
    pTools->setObjectName("Ribbon_2");
    pTools->setMinimumWidth(50);
    auto* pToolsLayout = new QHBoxLayout(pTools);
    m_pTranslate = ToolButton("m_pTranslate", "arrows-out-cardinal", ToolTip("Translate", "W"), pTools);
    m_pRotate = ToolButton("m_pRotate", "arrows-clockwise", ToolTip("Rotate", "E"), pTools);
    m_pScaleUniform = ToolButton("m_pScaleUniform", "frame-corners-square", ToolTip("Scale uniform", "R"), pTools);
    m_pScale = ToolButton("m_pScale", "frame-corners-tall", ToolTip("Scale", "R"), pTools);
    for (QToolButton* pTool : {m_pTranslate, m_pRotate, m_pScaleUniform, m_pScale})
    {
        pTool->setCheckable(true);
        pTool->setAutoExclusive(true);
        pToolsLayout->addWidget(pTool);
    }
    pToolsLayout->addStretch();
    m_pReset = ToolButton("m_pReset", "clock-counter-clockwise", "Reset manual edits", pTools);
    pToolsLayout->addWidget(m_pReset);
    pAtlasRow->addWidget(pTools);
    pAtlas->addLayout(pAtlasRow);
    m_pAtlasPreview = new QWidget(m_pAtlas);
    m_pAtlasPreview->setObjectName("m_pAtlasPreview");
    pAtlas->addWidget(m_pAtlasPreview, 1);
    m_pAtlas->hide();

    m_pButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
    m_pButtonBox->setObjectName("m_pButtonBox");
    pTop->addWidget(m_pButtonBox);
}

void Ui_CombinedExportDialog::ClearToolbox()
{
    while (m_pToolboxLayout->count() > 1)
    {
        QLayoutItem* pItem = m_pToolboxLayout->takeAt(0);
        delete pItem->widget();
        delete pItem;
    }
}
