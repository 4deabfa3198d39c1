#include "ui/dialogs/CShaderErrorDialog.h"

#include "ui/dialogs/MainWindowWidget.h"
#include "ui/widgets/CCodeEdit.h"
#include "ziz/core/ZizSysApp.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cstdio>

namespace
{
QGroupBox* AddGroup(QVBoxLayout* pLayout, const char* pName, const char* pTitle, int nSpacing, int nMargin)
{
    auto* pGroup = new QGroupBox(pTitle, pLayout->parentWidget());
    pGroup->setObjectName(pName);
    auto* pInner = new QVBoxLayout(pGroup);
    pInner->setSpacing(nSpacing);
    pInner->setContentsMargins(nMargin, 0, nMargin, nMargin);
    return pGroup;
}
} // namespace

CShaderErrorDialog::CShaderErrorDialog(QString strError, QString strSource, QWidget* pParent)
    : CClickAwayDialog(pParent), m_pUi(new SShaderErrorDialogUi)
{
    if (objectName().isEmpty())
        setObjectName("CShaderErrorDialog");
    setWindowModality(Qt::ApplicationModal);
    resize(878, 438);
    setWindowTitle("Shader Error");
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(4);
    pLayout->setContentsMargins(4, 4, 4, 4);

    m_pUi->groupBox_2 = AddGroup(pLayout, "groupBox_2", "Error", 6, 6);
    m_pUi->m_pError = new QLabel("TextLabel", m_pUi->groupBox_2);
    m_pUi->m_pError->setObjectName("m_pError");
    m_pUi->groupBox_2->layout()->addWidget(m_pUi->m_pError);
    pLayout->addWidget(m_pUi->groupBox_2);

    m_pUi->m_pDetailsBox = AddGroup(pLayout, "m_pDetailsBox", "Shader Source", 4, 4);
    m_pUi->m_pDetails = new CCodeEdit(m_pUi->m_pDetailsBox);
    m_pUi->m_pDetails->setObjectName("m_pDetails");
    m_pUi->m_pDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pUi->m_pDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pUi->m_pDetails->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_pUi->m_pDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pUi->m_pDetails->setReadOnly(true);
    m_pUi->m_pDetailsBox->layout()->addWidget(m_pUi->m_pDetails);
    pLayout->addWidget(m_pUi->m_pDetailsBox, 1);

    m_pUi->buttonBox = new QDialogButtonBox(QDialogButtonBox::Retry | QDialogButtonBox::Abort, this);
    m_pUi->buttonBox->setObjectName("buttonBox");
    // Retry has the accepting role and Abort the rejecting one: the result tells the answers apart.
    connect(m_pUi->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pUi->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(m_pUi->buttonBox);

    m_pUi->m_pError->setText(strError);
    m_pUi->m_pDetails->setPlainText(strSource);
    if (strSource.isEmpty())
    {
        m_pUi->m_pDetailsBox->hide();
        return;
    }
    const int nLine = ErrorLine(strError);
    const QTextBlock block = m_pUi->m_pDetails->document()->findBlockByNumber(nLine - 1);
    if (nLine < 1 || !block.isValid())
        return;
    m_pUi->m_pDetails->setFocus();
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_pUi->m_pDetails->setTextCursor(cursor);
}

CShaderErrorDialog::~CShaderErrorDialog()
{
    delete m_pUi;
}

int CShaderErrorDialog::ErrorLine(const QString& strError)
{
    int nLine = 0;
    bool bSeenNumber = false;
    for (const QString& strPart : strError.split(QRegularExpression("\\W+"), Qt::SkipEmptyParts))
    {
        bool bNumber = false;
        const int nValue = strPart.toInt(&bNumber, 10);
        if (!bNumber)
        {
            nLine = 0;
            continue;
        }
        nLine = nValue;
        if (bSeenNumber)
            break;
        bSeenNumber = true;
    }
    return nLine;
}

void CShaderErrorDialog::showEvent(QShowEvent* pEvent)
{
    CClickAwayDialog::showEvent(pEvent);
    m_pUi->m_pDetails->centerCursor();
    m_pUi->m_pDetails->horizontalScrollBar()->setValue(0);
}

int ReportShaderError(const std::string& strError, const std::string& strSource)
{
    if (ZizSysApp::m_pZizSysApp != nullptr && ZizSysApp::m_pZizSysApp->IsGuiSuppressed())
    {
        std::printf("%s\n", strError.c_str());
        return 2;
    }
    CShaderErrorDialog dialog(QString::fromStdString(strError), QString::fromStdString(strSource),
                              GetMainWindowWidget());
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}
