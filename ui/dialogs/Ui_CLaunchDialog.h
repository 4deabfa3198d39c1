#pragma once

class CDescriptionButton;
class CDirectoryView;
class QCheckBox;
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QWidget;

// The widgets of the launch dialog: a sidebar of actions and page buttons beside a title, a
// two-page stack and the directory view that lists recent files, templates or samples.
struct Ui_CLaunchDialog
{
    QWidget* m_pSidebar = nullptr;
    QPushButton* m_pOpen = nullptr;
    QPushButton* m_pNewButton = nullptr;
    QPushButton* m_pRecentButton = nullptr;
    QPushButton* m_pSamplesButton = nullptr;
    QPushButton* m_pLibraryButton = nullptr;
    QPushButton* m_pTutorialsButton = nullptr;
    QPushButton* m_pDocumentationButton = nullptr;
    QCheckBox* m_pStartup = nullptr;
    QWidget* m_pMainView = nullptr;
    QLabel* m_pVerdelune = nullptr;
    QStackedWidget* m_pStack = nullptr;
    CDescriptionButton* m_pNewGameFile = nullptr;
    CDescriptionButton* m_pNewVFXFile = nullptr;
    QPushButton* m_pTypeGames = nullptr;
    QPushButton* m_pTypeVFX = nullptr;
    QPushButton* m_pTypeLearning = nullptr;
    QLabel* m_pTypeLabel = nullptr;
    QScrollArea* scrollArea = nullptr;
    CDirectoryView* m_pDirectoryView = nullptr;

    void setupUi(QDialog* pDialog);
    void retranslateUi(QDialog* pDialog);
};
