#include "ui/dialogs/Ui_CLaunchDialog.h"

#include "ui/dialogs/CDescriptionButton.h"
#include "ui/filebrowser/CDirectoryView.h"
#include "ui/widgets/CSVGIconEngine.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
QPushButton* MakeButton(QWidget* pParent, const char* pName, const char* pIcon, bool bPage)
{
    auto* pButton = new QPushButton(pParent);
    pButton->setObjectName(pName);
    pButton->setIcon(SvgIcon(pIcon, QColor(Qt::transparent)));
    pButton->setCheckable(bPage);
    pButton->setAutoExclusive(bPage);
    return pButton;
}

QVBoxLayout* Group(QVBoxLayout* pColumn, int nTop, int nBottom)
{
    auto* pGroup = new QVBoxLayout;
    pGroup->setContentsMargins(20, nTop, 20, nBottom);
    pGroup->setSpacing(5);
    pColumn->addLayout(pGroup);
    return pGroup;
}

void AddLine(QVBoxLayout* pColumn, QWidget* pParent, const char* pName)
{
    auto* pLine = new QFrame(pParent);
    pLine->setObjectName(pName);
    pLine->setFrameShape(QFrame::HLine);
    pLine->setFrameShadow(QFrame::Sunken);
    pColumn->addWidget(pLine);
}

void BuildSidebar(Ui_CLaunchDialog& ui, QWidget* pParent)
{
    ui.m_pSidebar = new QWidget(pParent);
    ui.m_pSidebar->setObjectName("m_pSidebar");
    auto* pColumn = new QVBoxLayout(ui.m_pSidebar);
    pColumn->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* pFirst = Group(pColumn, 20, 10);
    ui.m_pOpen = MakeButton(ui.m_pSidebar, "m_pOpen", "folder-open", false);
    ui.m_pOpen->setAutoDefault(false);
    ui.m_pOpen->setDefault(false);
    ui.m_pNewButton = MakeButton(ui.m_pSidebar, "m_pNewButton", "file-plus", true);
    ui.m_pRecentButton = MakeButton(ui.m_pSidebar, "m_pRecentButton", "clock", true);
    ui.m_pRecentButton->setChecked(true);
    ui.m_pSamplesButton = MakeButton(ui.m_pSidebar, "m_pSamplesButton", "tree-evergreen", true);
    for (QPushButton* pButton : {ui.m_pOpen, ui.m_pNewButton, ui.m_pRecentButton, ui.m_pSamplesButton})
        pFirst->addWidget(pButton);
    AddLine(pColumn, ui.m_pSidebar, "line_2");
    QVBoxLayout* pSecond = Group(pColumn, 10, 10);
    ui.m_pLibraryButton = MakeButton(ui.m_pSidebar, "m_pLibraryButton", "arrow-square-out", false);
    ui.m_pTutorialsButton = MakeButton(ui.m_pSidebar, "m_pTutorialsButton", "arrow-square-out", false);
    ui.m_pDocumentationButton = MakeButton(ui.m_pSidebar, "m_pDocumentationButton", "arrow-square-out", false);
    for (QPushButton* pButton : {ui.m_pLibraryButton, ui.m_pTutorialsButton, ui.m_pDocumentationButton})
        pSecond->addWidget(pButton);
    AddLine(pColumn, ui.m_pSidebar, "line");
    QVBoxLayout* pThird = Group(pColumn, 10, 20);
    pThird->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ui.m_pStartup = new QCheckBox(ui.m_pSidebar);
    ui.m_pStartup->setObjectName("m_pStartup");
    ui.m_pStartup->setChecked(true);
    pThird->addWidget(ui.m_pStartup);
    pColumn->setStretch(pColumn->count() - 1, 1);
}

QWidget* BuildRecentPage(Ui_CLaunchDialog& ui)
{
    auto* pPage = new QWidget;
    pPage->setObjectName("RecentPage");
    auto* pRow = new QHBoxLayout(pPage);
    pRow->setContentsMargins(20, 0, 20, 0);
    pRow->setSpacing(5);
    ui.m_pNewGameFile = new CDescriptionButton(pPage);
    ui.m_pNewGameFile->setObjectName("m_pNewGameFile");
    ui.m_pNewGameFile->setIcon(SvgIcon("game-controller", QColor(Qt::transparent)));
    ui.m_pNewVFXFile = new CDescriptionButton(pPage);
    ui.m_pNewVFXFile->setObjectName("m_pNewVFXFile");
    ui.m_pNewVFXFile->setIcon(SvgIcon("film-slate", QColor(Qt::transparent)));
    pRow->addWidget(ui.m_pNewGameFile);
    pRow->addWidget(ui.m_pNewVFXFile);
    return pPage;
}

QWidget* BuildTypePage(Ui_CLaunchDialog& ui)
{
    auto* pPage = new QWidget;
    pPage->setObjectName("TypePage");
    auto* pColumn = new QVBoxLayout(pPage);
    pColumn->setContentsMargins(0, 0, 0, 0);
    auto* pTypes = new QHBoxLayout;
    pTypes->setSpacing(10);
    pTypes->setContentsMargins(20, 0, 20, 0);
    ui.m_pTypeGames = new QPushButton(pPage);
    ui.m_pTypeGames->setObjectName("m_pTypeGames");
    ui.m_pTypeVFX = new QPushButton(pPage);
    ui.m_pTypeVFX->setObjectName("m_pTypeVFX");
    ui.m_pTypeLearning = new QPushButton(pPage);
    ui.m_pTypeLearning->setObjectName("m_pTypeLearning");
    for (QPushButton* pButton : {ui.m_pTypeGames, ui.m_pTypeVFX, ui.m_pTypeLearning})
    {
        pButton->setCheckable(true);
        pButton->setAutoExclusive(true);
        pTypes->addWidget(pButton);
    }
    ui.m_pTypeGames->setChecked(true);
    pTypes->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pColumn->addLayout(pTypes);
    auto* pLabelRow = new QHBoxLayout;
    pLabelRow->setContentsMargins(20, 20, 20, 0);
    ui.m_pTypeLabel = new QLabel(pPage);
    ui.m_pTypeLabel->setObjectName("m_pTypeLabel");
    ui.m_pTypeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui.m_pTypeLabel->setWordWrap(true);
    pLabelRow->addWidget(ui.m_pTypeLabel);
    pColumn->addLayout(pLabelRow);
    return pPage;
}

void BuildMainView(Ui_CLaunchDialog& ui, QWidget* pParent)
{
    ui.m_pMainView = new QWidget(pParent);
    ui.m_pMainView->setObjectName("m_pMainView");
    auto* pColumn = new QVBoxLayout(ui.m_pMainView);
    pColumn->setSpacing(10);
    pColumn->setContentsMargins(0, 0, 0, 0);
    auto* pTitleRow = new QHBoxLayout;
    pTitleRow->setContentsMargins(20, 20, 20, 0);
    ui.m_pVerdelune = new QLabel(ui.m_pMainView);
    ui.m_pVerdelune->setObjectName("m_pVerdelune");
    pTitleRow->addWidget(ui.m_pVerdelune);
    pTitleRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pColumn->addLayout(pTitleRow);
    ui.m_pStack = new QStackedWidget(ui.m_pMainView);
    ui.m_pStack->setObjectName("m_pStack");
    ui.m_pStack->addWidget(BuildRecentPage(ui));
    ui.m_pStack->addWidget(BuildTypePage(ui));
    ui.m_pStack->setCurrentIndex(0);
    pColumn->addWidget(ui.m_pStack);
    ui.scrollArea = new QScrollArea(ui.m_pMainView);
    ui.scrollArea->setObjectName("scrollArea");
    ui.scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.scrollArea->setWidgetResizable(true);
    auto* pHolder = new QWidget;
    auto* pHolderLayout = new QVBoxLayout(pHolder);
    pHolderLayout->setContentsMargins(0, 0, 0, 0);
    ui.m_pDirectoryView = new CDirectoryView(pHolder);
    ui.m_pDirectoryView->setObjectName("m_pDirectoryView");
    pHolderLayout->addWidget(ui.m_pDirectoryView);
    ui.scrollArea->setWidget(pHolder);
    pColumn->addWidget(ui.scrollArea, 1);
}
} // namespace

void Ui_CLaunchDialog::setupUi(QDialog* pDialog)
{
    if (pDialog->objectName().isEmpty())
        pDialog->setObjectName("CLaunchDialog");
    pDialog->resize(953, 568);
    pDialog->setMinimumSize(600, 400);
    auto* pRow = new QHBoxLayout(pDialog);
    pRow->setSpacing(0);
    pRow->setContentsMargins(0, 0, 0, 0);
    BuildSidebar(*this, pDialog);
    BuildMainView(*this, pDialog);
    pRow->addWidget(m_pSidebar);
    pRow->addWidget(m_pMainView, 1);
    retranslateUi(pDialog);
}

void Ui_CLaunchDialog::retranslateUi(QDialog* pDialog)
{
    auto tr = [](const char* pText) { return QCoreApplication::translate("CLaunchDialog", pText); };
    pDialog->setWindowTitle(tr("Verdelune"));
    const std::pair<QAbstractButton*, const char*> aTexts[] = {{m_pOpen, "Open..."},
                                                               {m_pNewButton, "New tree"},
                                                               {m_pRecentButton, "Recent"},
                                                               {m_pSamplesButton, "Samples"},
                                                               {m_pLibraryButton, "Tree library"},
                                                               {m_pTutorialsButton, "Video tutorials"},
                                                               {m_pDocumentationButton, "Documentation"},
                                                               {m_pStartup, "Show this dialog on startup"},
                                                               {m_pNewGameFile, "New Games file"},
                                                               {m_pNewVFXFile, "New VFX file"},
                                                               {m_pTypeGames, "Games"},
                                                               {m_pTypeVFX, "VFX"},
                                                               {m_pTypeLearning, "Learning"}};
    for (const auto& [pButton, pText] : aTexts)
        pButton->setText(tr(pText));
    m_pVerdelune->setText(tr("Recently opened files"));
    m_pTypeLabel->setText(tr("Brief description of about Games files. Games wind, dynamic lod..."));
}
