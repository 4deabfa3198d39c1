#pragma once

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextBrowser;

// The widgets of the messages dialog: the message list, the explanation of the picked message,
// the select buttons and the (hidden) display settings of the tree window's message overlay.
struct Ui_CErrorDialog
{
    QGroupBox* groupBox_3 = nullptr;
    QListWidget* m_pwList = nullptr;
    QGroupBox* groupBox = nullptr;
    QTextBrowser* m_pwHint = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QPushButton* m_pSelectFirst = nullptr;
    QPushButton* m_pSelectAll = nullptr;
    QPushButton* m_pSelectGenerator = nullptr;
    QGroupBox* m_pTreeWindowDisplay = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* m_pwWindowStyle = nullptr;
    QLabel* label_4 = nullptr;
    QRadioButton* m_pwFullMessage = nullptr;
    QRadioButton* m_pwIconOnly = nullptr;

    void setupUi(QDialog* pDialog);
};
