#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QDialog;

// The about form: the logo and version over the product's information text. It has no buttons;
// the opener adds the dialog's close button.
class Ui_AboutDialog
{
public:
    QWidget* m_pLicenseImageBackground;
    QPushButton* m_pLogo;
    QLabel* m_pVersion;
    QLabel* m_pAboutText;

    void setupUi(QDialog* pDialog);
};
