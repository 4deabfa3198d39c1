#include "ui/widgets/CLineEditWithClear.h"

#include "ziz/core/ZizSysApp.h"

#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace
{
int FrameWidth(const QWidget* pWidget)
{
    return pWidget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}
} // namespace

CLineEditWithClear::CLineEditWithClear(QWidget* parent) : QLineEdit(parent)
{
    m_pClearButton = new QToolButton(this);
    const std::string strExe = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetExePath() : std::string();
    const QPixmap pixmap(QString::fromStdString(strExe) + "/../app_data/Property Bar/PropertyFilterClear.png");
    m_pClearButton->setIcon(QIcon(pixmap));
    m_pClearButton->setIconSize(pixmap.size());
    m_pClearButton->setCursor(Qt::ArrowCursor);
    m_pClearButton->setStyleSheet("background:none; border:none; padding:0; margin:0;");
    m_pClearButton->hide();

    setStyleSheet(PaddingRule());
    const int nFrame = FrameWidth(this);
    const QSize buttonSize = m_pClearButton->sizeHint();
    const QSize hint = minimumSizeHint();
    setMinimumSize(std::max(hint.width(), buttonSize.height() + 2 * nFrame + 2),
                   std::max(hint.height(), buttonSize.height() + 2 * nFrame + 2));

    connect(m_pClearButton, &QToolButton::clicked, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, this, &CLineEditWithClear::UpdateCloseButton);
}

// Keeps the text clear of the button.
QString CLineEditWithClear::PaddingRule() const
{
    return QString("padding-right:%1px;").arg(FrameWidth(this) + m_pClearButton->sizeHint().width() + 1);
}

void CLineEditWithClear::UpdateCloseButton(const QString& strText)
{
    // The padding stays in both states, so typed text never runs under the button.
    if (strText.isEmpty())
    {
        setStyleSheet(PaddingRule());
        m_pClearButton->hide();
    }
    else
    {
        setStyleSheet(PaddingRule() + " color:#000; background-color:#EBF9FB;");
        m_pClearButton->show();
    }
}

void CLineEditWithClear::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const QSize buttonSize = m_pClearButton->sizeHint();
    const QRect box = rect();
    m_pClearButton->move(box.right() - FrameWidth(this) - buttonSize.width(),
                         (box.bottom() + 1 - buttonSize.height()) / 2);
}
