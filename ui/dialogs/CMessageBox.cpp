#include "ui/dialogs/CMessageBox.h"

#include "ui/dialogs/MainWindowWidget.h"
#include "ui/widgets/CSVGIconEngine.h"

#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace
{
// Button sets keep the codes of the table only; restore-defaults and higher bits have no code.
constexpr int c_nButtonMask = 0x1FFFF;

struct STypeLook
{
    const char* m_pTitle;
    const char* m_pIcon;
    QColor m_colIcon;
};

STypeLook TypeLook(int eType)
{
    switch (eType)
    {
    case CMessageBox::TYPE_INFORMATION:
        return {"Information", "warning-circle", QColor::fromString("#477bda")};
    case CMessageBox::TYPE_QUESTION:
        return {"Question", "question", QColor(Qt::transparent)};
    case CMessageBox::TYPE_WARNING:
        return {"Warning", "warning", QColor::fromString("#da9747")};
    default:
        return {"Error", "warning-octagon", QColor::fromString("#da4747")};
    }
}

QDialogButtonBox::StandardButton StandardButtonOf(int eCode)
{
    // Only single codes of the table map to a button.
    if (eCode <= 0 || eCode > 0x10000 || (eCode & (eCode - 1)) != 0)
        return QDialogButtonBox::NoButton;
    return static_cast<QDialogButtonBox::StandardButton>(eCode << 10);
}

int RunBox(QWidget* pCenterOn, CMessageBox::EType eType, const QString& strText, int nButtons,
           ZizMessageBox::EButton eDefault)
{
    CMessageBox box(pCenterOn, eType, strText, nButtons, eDefault);
    return box.Show();
}
} // namespace

CMessageBox::CMessageBox(QWidget* pCenterOn, EType eType, QString strText, int nButtons, EButton eDefaultButton)
    : CClickAwayDialog(GetMainWindowWidget()), m_pCenterOn(pCenterOn)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->setSpacing(4);
    pLayout->setSizeConstraint(QLayout::SetMinimumSize);

    m_pGroup = new QGroupBox(this);
    m_pGroup->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    pLayout->addWidget(m_pGroup);
    m_pButtonBox = new QDialogButtonBox(this);
    pLayout->addWidget(m_pButtonBox);
    connect(m_pButtonBox, &QDialogButtonBox::clicked, this, &CMessageBox::ButtonClicked);

    auto* pGroupLayout = new QHBoxLayout(m_pGroup);
    pGroupLayout->setContentsMargins(10, 10, 10, 10);
    pGroupLayout->setSpacing(10);
    pGroupLayout->setSizeConstraint(QLayout::SetMinimumSize);
    m_pIcon = new QPushButton(m_pGroup);
    m_pIcon->setObjectName("Icon");
    m_pIcon->setDefault(false);
    m_pIcon->setAutoDefault(false);
    pGroupLayout->addWidget(m_pIcon, 0);
    m_pTextLabel = new QLabel(m_pGroup);
    m_pTextLabel->setObjectName("Text");
    m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTextLabel->setWordWrap(true);
    m_pTextLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    pGroupLayout->addWidget(m_pTextLabel, 1);

    SetType(eType);
    m_pTextLabel->setText(strText);
    SetButtons(nButtons);
    SetDefaultButton(eDefaultButton);
}

void CMessageBox::SetType(EType eType)
{
    if (eType < TYPE_INFORMATION || eType > TYPE_ERROR)
        return;
    const STypeLook look = TypeLook(eType);
    setWindowTitle(look.m_pTitle);
    m_pIcon->setIcon(SvgIcon(look.m_pIcon, look.m_colIcon));
}

void CMessageBox::SetText(QString strText)
{
    m_pTextLabel->setText(strText);
}

void CMessageBox::SetButtons(int nButtons)
{
    m_pButtonBox->setStandardButtons(static_cast<QDialogButtonBox::StandardButtons>((nButtons & c_nButtonMask) << 10));
}

void CMessageBox::SetDefaultButton(EButton eButton)
{
    for (QAbstractButton* pButton : m_pButtonBox->buttons())
    {
        if (auto* pPush = qobject_cast<QPushButton*>(pButton))
        {
            pPush->setDefault(false);
            pPush->setAutoDefault(false);
        }
    }
    const QDialogButtonBox::StandardButton eStandard = StandardButtonOf(eButton);
    m_pDefaultButton = eStandard == QDialogButtonBox::NoButton ? nullptr : m_pButtonBox->button(eStandard);
    if (auto* pPush = qobject_cast<QPushButton*>(m_pDefaultButton))
        pPush->setDefault(true);
}

void CMessageBox::SetButtonText(EButton eButton, QString strText)
{
    const QDialogButtonBox::StandardButton eStandard = StandardButtonOf(eButton);
    if (eStandard == QDialogButtonBox::NoButton)
        return;
    if (QPushButton* pButton = m_pButtonBox->button(eStandard))
        pButton->setText(strText);
}

int CMessageBox::Show()
{
    m_pClickedButton = nullptr;
    exec();
    if (m_pClickedButton == nullptr)
        return 0;
    return MapButton(m_pButtonBox->standardButton(m_pClickedButton));
}

int CMessageBox::Information(QWidget* pCenterOn, QString strText, int nButtons, EButton eDefaultButton)
{
    return RunBox(pCenterOn, TYPE_INFORMATION, strText, nButtons, eDefaultButton);
}

int CMessageBox::Question(QWidget* pCenterOn, QString strText, int nButtons, EButton eDefaultButton)
{
    return RunBox(pCenterOn, TYPE_QUESTION, strText, nButtons, eDefaultButton);
}

int CMessageBox::Warning(QWidget* pCenterOn, QString strText, int nButtons, EButton eDefaultButton)
{
    return RunBox(pCenterOn, TYPE_WARNING, strText, nButtons, eDefaultButton);
}

int CMessageBox::Error(QWidget* pCenterOn, QString strText, int nButtons, EButton eDefaultButton)
{
    return RunBox(pCenterOn, TYPE_ERROR, strText, nButtons, eDefaultButton);
}

int CMessageBox::MapButton(QDialogButtonBox::StandardButton eButton)
{
    const int nValue = static_cast<int>(eButton);
    if (nValue < QDialogButtonBox::Ok || nValue > QDialogButtonBox::Reset || (nValue & (nValue - 1)) != 0)
        return 0;
    return nValue >> 10;
}

void CMessageBox::ButtonClicked(QAbstractButton* pButton)
{
    m_pClickedButton = pButton;
    accept();
}

QAbstractButton* CMessageBox::CancellingButton() const
{
    const QList<QAbstractButton*> vButtons = m_pButtonBox->buttons();
    if (vButtons.size() == 1)
        return vButtons.front();
    if (QPushButton* pCancel = m_pButtonBox->button(QDialogButtonBox::Cancel))
        return pCancel;
    // With two buttons that could each mean "no", Escape picks neither.
    QAbstractButton* pChoice = nullptr;
    for (QAbstractButton* pButton : vButtons)
    {
        const QDialogButtonBox::ButtonRole eRole = m_pButtonBox->buttonRole(pButton);
        if (eRole != QDialogButtonBox::RejectRole && eRole != QDialogButtonBox::NoRole)
            continue;
        if (pChoice != nullptr)
            return nullptr;
        pChoice = pButton;
    }
    return pChoice;
}

void CMessageBox::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Escape)
    {
        m_pClickedButton = CancellingButton();
        pEvent->accept();
        reject();
        return;
    }
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter)
    {
        m_pClickedButton = m_pDefaultButton;
        pEvent->accept();
        accept();
        return;
    }
    CClickAwayDialog::keyPressEvent(pEvent);
}

void CMessageBox::showEvent(QShowEvent* pEvent)
{
    resize(width(), 0);
    CClickAwayDialog::showEvent(pEvent);
    if (m_pCenterOn != nullptr)
    {
        const QRect rectTarget(m_pCenterOn->mapToGlobal(QPoint(0, 0)), m_pCenterOn->size());
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), rectTarget).topLeft());
    }
    else
        move(QCursor::pos() - QPoint(width() / 2, height() / 2));
    AdjustPosition();
    m_pButtonBox->setFocus();
}
