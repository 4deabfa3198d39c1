#include "ui/dialogs/Ui_COpenDialog.h"

#include "ui/filebrowser/CDirectoryView.h"
#include "ui/widgets/CClickSlider.h"
#include "ui/widgets/CMenuButton.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{
QToolButton* MakeToolButton(QWidget* pParent, const char* pName)
{
    auto* pButton = new QToolButton(pParent);
    pButton->setObjectName(pName);
    return pButton;
}

QSpacerItem* Stretch()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The bookmarks group: add and remove buttons over the list.
QGroupBox* BuildBookmarks(Ui_COpenDialog& ui, QWidget* pParent)
{
    ui.groupBox = new QGroupBox(pParent);
    ui.groupBox->setObjectName("groupBox");
    auto* pLayout = new QVBoxLayout(ui.groupBox);
    auto* pButtons = new QHBoxLayout;
    ui.m_pAddBookmark = MakeToolButton(ui.groupBox, "m_pAddBookmark");
    ui.m_pRemoveBookmark = MakeToolButton(ui.groupBox, "m_pRemoveBookmark");
    pButtons->addWidget(ui.m_pAddBookmark);
    pButtons->addItem(Stretch());
    pButtons->addWidget(ui.m_pRemoveBookmark);
    pLayout->addLayout(pButtons);
    ui.m_pBookmarks = new QListWidget(ui.groupBox);
    ui.m_pBookmarks->setObjectName("m_pBookmarks");
    ui.m_pBookmarks->setDragEnabled(true);
    ui.m_pBookmarks->setDragDropMode(QAbstractItemView::InternalMove);
    ui.m_pBookmarks->setDefaultDropAction(Qt::MoveAction);
    ui.m_pBookmarks->setDropIndicatorShown(false);
    ui.m_pBookmarks->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    pLayout->addWidget(ui.m_pBookmarks);
    return ui.groupBox;
}

QGroupBox* BuildRecent(Ui_COpenDialog& ui, QWidget* pParent)
{
    ui.groupBox_2 = new QGroupBox(pParent);
    ui.groupBox_2->setObjectName("groupBox_2");
    auto* pLayout = new QVBoxLayout(ui.groupBox_2);
    ui.m_pRecent = new QListWidget(ui.groupBox_2);
    ui.m_pRecent->setObjectName("m_pRecent");
    ui.m_pRecent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.m_pRecent->setDragDropMode(QAbstractItemView::DragOnly);
    ui.m_pRecent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.m_pRecent->setTextElideMode(Qt::ElideLeft);
    ui.m_pRecent->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    pLayout->addWidget(ui.m_pRecent);
    return ui.groupBox_2;
}

QGroupBox* BuildCurrent(Ui_COpenDialog& ui, QWidget* pParent)
{
    ui.groupBox_3 = new QGroupBox(pParent);
    ui.groupBox_3->setObjectName("groupBox_3");
    auto* pLayout = new QVBoxLayout(ui.groupBox_3);
    ui.m_pCustomPath = new QLineEdit(ui.groupBox_3);
    ui.m_pCustomPath->setObjectName("m_pCustomPath");
    pLayout->addWidget(ui.m_pCustomPath);
    ui.m_pCurrent = new QTreeView(ui.groupBox_3);
    ui.m_pCurrent->setObjectName("m_pCurrent");
    ui.m_pCurrent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.m_pCurrent->setDragDropMode(QAbstractItemView::DragOnly);
    ui.m_pCurrent->setDefaultDropAction(Qt::CopyAction);
    ui.m_pCurrent->setAnimated(true);
    ui.m_pCurrent->setHeaderHidden(true);
    ui.m_pCurrent->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    pLayout->addWidget(ui.m_pCurrent);
    return ui.groupBox_3;
}

// The ribbon's first row: navigation, view buttons, "All files" and the icon size.
void BuildFirstRow(Ui_COpenDialog& ui, QGridLayout* pGrid)
{
    QWidget* pRibbon = ui.Ribbon;
    auto* pRow = new QHBoxLayout;
    ui.m_pBack = MakeToolButton(pRibbon, "m_pBack");
    ui.m_pForward = MakeToolButton(pRibbon, "m_pForward");
    ui.m_pUp = MakeToolButton(pRibbon, "m_pUp");
    for (QToolButton* pButton : {ui.m_pBack, ui.m_pForward, ui.m_pUp})
        pRow->addWidget(pButton);
    pRow->addItem(new QSpacerItem(10, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    ui.m_pViewIcons = MakeToolButton(pRibbon, "m_pViewIcons");
    ui.m_pViewDetailed = MakeToolButton(pRibbon, "m_pViewDetailed");
    ui.m_pViewBrowser = MakeToolButton(pRibbon, "m_pViewBrowser");
    auto* pGroup = new QButtonGroup(pRibbon);
    for (QToolButton* pButton : {ui.m_pViewIcons, ui.m_pViewDetailed, ui.m_pViewBrowser})
    {
        pButton->setCheckable(true);
        pButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        pGroup->addButton(pButton);
        pRow->addWidget(pButton);
    }
    pGroup->setExclusive(true);
    ui.m_pViewBrowser->setChecked(true);
    pRow->addItem(Stretch());
    ui.m_pAllFiles = new QCheckBox(pRibbon);
    ui.m_pAllFiles->setObjectName("m_pAllFiles");
    pRow->addWidget(ui.m_pAllFiles);
    pRow->addItem(Stretch());
    ui.m_pSmall = MakeToolButton(pRibbon, "m_pSmall");
    ui.m_pLarge = MakeToolButton(pRibbon, "m_pLarge");
    ui.m_pIconSize = new CClickSlider(pRibbon);
    ui.m_pIconSize->setObjectName("m_pIconSize");
    ui.m_pIconSize->setOrientation(Qt::Horizontal);
    ui.m_pIconSize->setRange(64, 512);
    ui.m_pIconSize->setPageStep(100);
    ui.m_pIconSize->setValue(100);
    ui.m_pIconSize->setMinimumWidth(50);
    pRow->addWidget(ui.m_pSmall);
    pRow->addWidget(ui.m_pIconSize);
    pRow->addWidget(ui.m_pLarge);
    // The free width goes in equal parts to the two spacers and the slider.
    pRow->setStretch(pRow->indexOf(ui.m_pAllFiles) - 1, 1);
    pRow->setStretch(pRow->indexOf(ui.m_pAllFiles) + 1, 1);
    pRow->setStretch(pRow->indexOf(ui.m_pIconSize), 1);
    pGrid->addLayout(pRow, 0, 0, 1, 3);
}

void BuildSecondRow(Ui_COpenDialog& ui, QGridLayout* pGrid)
{
    QWidget* pRibbon = ui.Ribbon;
    ui.m_pSort = new QComboBox(pRibbon);
    ui.m_pSort->setObjectName("m_pSort");
    ui.m_pSort->setMinimumWidth(90);
    ui.m_pSort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui.m_pSearch = new CMenuButton(pRibbon);
    ui.m_pSearch->setObjectName("m_pSearch");
    ui.m_pwUserFilter = new QLineEdit(pRibbon);
    ui.m_pwUserFilter->setObjectName("m_pwUserFilter");
    ui.m_pwUserFilter->setMinimumWidth(100);
    pGrid->addWidget(ui.m_pSort, 1, 0);
    pGrid->addWidget(ui.m_pSearch, 1, 1);
    pGrid->addWidget(ui.m_pwUserFilter, 1, 2);
    pGrid->setColumnStretch(2, 1);
}

QGroupBox* BuildRibbon(Ui_COpenDialog& ui, QWidget* pParent)
{
    ui.Ribbon = new QGroupBox(pParent);
    ui.Ribbon->setObjectName("Ribbon");
    auto* pLayout = new QVBoxLayout(ui.Ribbon);
    auto* pGrid = new QGridLayout;
    BuildFirstRow(ui, pGrid);
    BuildSecondRow(ui, pGrid);
    pLayout->addLayout(pGrid);
    ui.m_pViewScroll = new QScrollArea(ui.Ribbon);
    ui.m_pViewScroll->setObjectName("m_pViewScroll");
    ui.m_pViewScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.m_pViewScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.m_pViewScroll->setWidgetResizable(true);
    ui.m_pDirectoryView = new CDirectoryView(nullptr);
    ui.m_pDirectoryView->setObjectName("m_pDirectoryView");
    ui.m_pViewScroll->setWidget(ui.m_pDirectoryView);
    pLayout->addWidget(ui.m_pViewScroll, 1);
    return ui.Ribbon;
}
} // namespace

void Ui_COpenDialog::setupUi(QDialog* pDialog)
{
    if (pDialog->objectName().isEmpty())
        pDialog->setObjectName("COpenDialog");
    pDialog->setWindowModality(Qt::ApplicationModal);
    pDialog->resize(1000, 750);
    auto* pLayout = new QVBoxLayout(pDialog);
    m_pMainSplitter = new QSplitter(Qt::Horizontal, pDialog);
    m_pMainSplitter->setObjectName("m_pMainSplitter");
    m_pMainSplitter->setChildrenCollapsible(false);
    m_pLeftSplitter = new QSplitter(Qt::Vertical, m_pMainSplitter);
    m_pLeftSplitter->setObjectName("m_pLeftSplitter");
    m_pLeftSplitter->setChildrenCollapsible(false);
    m_pLeftSplitter->addWidget(BuildBookmarks(*this, m_pLeftSplitter));
    m_pLeftSplitter->addWidget(BuildRecent(*this, m_pLeftSplitter));
    m_pLeftSplitter->addWidget(BuildCurrent(*this, m_pLeftSplitter));
    m_pMainSplitter->addWidget(m_pLeftSplitter);
    m_pMainSplitter->addWidget(BuildRibbon(*this, m_pMainSplitter));
    pLayout->addWidget(m_pMainSplitter, 1);

    auto* pButtons = new QHBoxLayout;
    m_pUseNative = new QPushButton(pDialog);
    m_pUseNative->setObjectName("m_pUseNative");
    m_pUseNative->setAutoDefault(false);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
    buttonBox->setObjectName("buttonBox");
    pButtons->addWidget(m_pUseNative);
    pButtons->addItem(Stretch());
    pButtons->addWidget(buttonBox);
    pLayout->addLayout(pButtons);
    retranslateUi(pDialog);
}

void Ui_COpenDialog::retranslateUi(QDialog* pDialog)
{
    auto tr = [](const char* pText) { return QCoreApplication::translate("COpenDialog", pText); };
    pDialog->setWindowTitle(tr("Open"));
    groupBox->setTitle(tr("Bookmarks"));
    m_pAddBookmark->setText(tr("+"));
    m_pAddBookmark->setToolTip(tr("Add new bookmark for the current directory"));
    m_pRemoveBookmark->setToolTip(tr("Remove selected bookmark"));
    groupBox_2->setTitle(tr("Recent"));
    groupBox_3->setTitle(tr("Current"));
    const std::pair<QToolButton*, const char*> aTexts[] = {{m_pBack, "Back"}, {m_pForward, "Forward"}, {m_pUp, "Up"}};
    for (const auto& [pButton, pText] : aTexts)
    {
        pButton->setText(tr(pText));
        pButton->setToolTip(tr(pText));
    }
    m_pViewIcons->setText(tr("Icons"));
    m_pViewIcons->setToolTip(tr("View as icons"));
    m_pViewDetailed->setText(tr("Detailed"));
    m_pViewDetailed->setToolTip(tr("View detailed information"));
    m_pViewBrowser->setText(tr("Browser"));
    m_pViewBrowser->setToolTip(tr("View as browser"));
    m_pAllFiles->setText(tr("All files"));
    m_pIconSize->setToolTip(tr("Adjust icon size"));
    m_pSort->setToolTip(tr("Sorting"));
    m_pUseNative->setText(tr("Use Native Dialog"));
}
