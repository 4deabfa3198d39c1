#include "ui/dialogs/AboutDialogForm.h"

#include "ui/widgets/CSVGIconEngine.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

void Ui_AboutDialog::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("AboutDialog");
    pDialog->resize(528, 428);
    pDialog->setWindowTitle("About Verdelune Varirev");
    auto* pLayout = new QVBoxLayout(pDialog);
    m_pLicenseImageBackground = new QWidget(pDialog);
    m_pLicenseImageBackground->setObjectName("m_pLicenseImageBackground");
    m_pLicenseImageBackground->setMinimumHeight(60);
    auto* pBand = new QHBoxLayout(m_pLicenseImageBackground);
    m_pLogo = new QPushButton(m_pLicenseImageBackground);
    m_pLogo->setObjectName("m_pLogo");
    m_pLogo->setFlat(true);
    m_pLogo->setIcon(SvgIcon("verdelunelogo", QColor(0, 0, 0, 0)));
    m_pLogo->setIconSize(QSize(48, 48));
    pBand->addWidget(m_pLogo);
    pBand->addStretch(1);
    m_pVersion = new QLabel(m_pLicenseImageBackground);
    m_pVersion->setObjectName("m_pVersion");
    m_pVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pVersion->setWordWrap(false);
    m_pVersion->setTextFormat(Qt::RichText);
    m_pVersion->setText(QString("<b>Verdelune Varirev</b><br>Version %1 (Build %2)").arg("10.1.0", __DATE__));
    pBand->addWidget(m_pVersion);
    pLayout->addWidget(m_pLicenseImageBackground);
    m_pAboutText = new QLabel(pDialog);
    m_pAboutText->setObjectName("m_pAboutText");
    m_pAboutText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pAboutText->setWordWrap(true);
    m_pAboutText->setText("Verdelune Varirev models trees and plants procedurally: generators grow branches, "
                          "fronds and leaves from a few rules, and the result exports to games and films.");
    pLayout->addWidget(m_pAboutText, 1);
}
