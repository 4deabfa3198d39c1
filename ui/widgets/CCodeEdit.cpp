#include "ui/widgets/CCodeEdit.h"

#include "ui/widgets/CLuaHighlighter.h"
#include "ziz/core/ZizSysApp.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

namespace
{
int Scaled(int n)
{
    return ZizSysApp::m_pZizSysApp != nullptr ? ZizSysApp::m_pZizSysApp->ScaleForDisplayScaling(n) : n;
}

int LeadingBlanks(const QString& strText)
{
    int n = 0;
    while (n < strText.size() && strText[n].isSpace())
        ++n;
    return n;
}

// Selects the blank run that holds the character at nIndex, anchored at its first character.
void SelectBlankRun(QTextCursor& cursor, const QString& strText, int nIndex)
{
    int nStart = nIndex;
    while (nStart > 0 && strText[nStart - 1].isSpace())
        --nStart;
    int nEnd = nIndex;
    while (nEnd < strText.size() && strText[nEnd].isSpace())
        ++nEnd;
    const int nBlock = cursor.block().position();
    cursor.setPosition(nBlock + nStart);
    cursor.setPosition(nBlock + nEnd, QTextCursor::KeepAnchor);
}
} // namespace

CCodeEdit::CCodeEdit(QWidget* pParent) : QPlainTextEdit(pParent)
{
    setTabStopDistance(40.0);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    m_pLineNumberArea = new CLineNumberArea(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CCodeEdit::UpdateLineNumberAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CCodeEdit::UpdateLineNumberArea);
    m_pHighlighter = new CLuaHighlighter(document());
    UpdateLineNumberAreaWidth(0);
}

int CCodeEdit::LineNumberAreaWidth()
{
    int nDigits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++nDigits;
    return fontMetrics().averageCharWidth() * (nDigits + 1);
}

void CCodeEdit::UpdateLineNumberAreaWidth(int)
{
    setViewportMargins(LineNumberAreaWidth() + Scaled(4), 0, 0, 0);
}

void CCodeEdit::UpdateLineNumberArea(QRect rect, int dy)
{
    if (dy != 0)
        m_pLineNumberArea->scroll(0, dy);
    else
        m_pLineNumberArea->update(0, rect.y(), m_pLineNumberArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        UpdateLineNumberAreaWidth(0);
}

void CCodeEdit::resizeEvent(QResizeEvent* pEvent)
{
    QPlainTextEdit::resizeEvent(pEvent);
    const QRect rectContents = contentsRect();
    m_pLineNumberArea->setGeometry(
        QRect(rectContents.left(), rectContents.top(), LineNumberAreaWidth(), rectContents.height()));
}

void CCodeEdit::LineNumberAreaPaintEvent(QPaintEvent* pEvent)
{
    QPainter painter(m_pLineNumberArea);
    painter.setFont(font());
    painter.fillRect(pEvent->rect(), QColor::fromString("#292929").darker(120));
    painter.setPen(QColor(150, 150, 150));
    QTextBlock block = firstVisibleBlock();
    int nNumber = block.blockNumber();
    int nTop = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
    int nBottom = nTop + static_cast<int>(blockBoundingRect(block).height());
    const int nRight = m_pLineNumberArea->width() - Scaled(2) - 1;
    while (block.isValid() && nTop <= pEvent->rect().bottom())
    {
        if (block.isVisible() && nBottom >= pEvent->rect().top())
            painter.drawText(QRect(QPoint(0, nTop), QPoint(nRight, nTop + fontMetrics().height())),
                             Qt::AlignRight | Qt::AlignBottom, QString::number(nNumber + 1));
        block = block.next();
        nTop = nBottom;
        nBottom = nTop + static_cast<int>(blockBoundingRect(block).height());
        ++nNumber;
    }
}

void CCodeEdit::SelectUnderCursor(const QPoint& point)
{
    QTextCursor cursor = textCursor();
    const QString strText = cursor.block().text();
    const int i = cursor.positionInBlock();
    if (i < strText.size() && strText[i].isSpace())
        SelectBlankRun(cursor, strText, i);
    else if (i > 0 && point.x() < cursorRect().left() && strText[i - 1].isSpace())
        SelectBlankRun(cursor, strText, i - 1);
    else
        cursor.select(QTextCursor::WordUnderCursor);
    m_bClickSelected = true;
    setTextCursor(cursor);
}

void CCodeEdit::mousePressEvent(QMouseEvent* pEvent)
{
    m_bClickSelected = false;
    m_cPressPos = pEvent->position().toPoint();
    QPlainTextEdit::mousePressEvent(pEvent);
    if (pEvent->modifiers() & Qt::ControlModifier)
        SelectUnderCursor(m_cPressPos);
}

void CCodeEdit::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (m_bClickSelected && (pt.x() < m_cPressPos.x() || pt.y() < m_cPressPos.y()))
    {
        // Turned round, a drag leftwards or upwards keeps the word and grows from its end.
        QTextCursor cursor = textCursor();
        const int nStart = cursor.selectionStart();
        const int nEnd = cursor.selectionEnd();
        cursor.setPosition(nEnd);
        cursor.setPosition(nStart, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    m_bClickSelected = false;
    QPlainTextEdit::mouseMoveEvent(pEvent);
}

void CCodeEdit::IndentBlocks(bool bUnindent)
{
    QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next())
    {
        if (!bUnindent)
        {
            cursor.setPosition(block.position());
            cursor.insertText("\t");
        }
        else if (!block.text().isEmpty() && block.text()[0].isSpace())
        {
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.insertText(block.text().mid(1));
        }
        if (block == last)
            break;
    }
    cursor.setPosition(first.position());
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void CCodeEdit::AutoIndent(QKeyEvent* pEvent)
{
    const QString strLine = document()->findBlock(textCursor().selectionStart()).text();
    QPlainTextEdit::keyPressEvent(pEvent);
    if (!strLine.isEmpty())
        insertPlainText(strLine.left(LeadingBlanks(strLine)));
}

void CCodeEdit::keyPressEvent(QKeyEvent* pEvent)
{
    QTextCursor cursor = textCursor();
    const bool bSelection = cursor.hasSelection();
    const bool bCtrl = pEvent->modifiers() & Qt::ControlModifier;
    const int nKey = pEvent->key();
    if ((nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab) && bSelection &&
        document()->findBlock(cursor.selectionStart()) != document()->findBlock(cursor.selectionEnd()))
        IndentBlocks(nKey == Qt::Key_Backtab);
    else if ((nKey == Qt::Key_Return || nKey == Qt::Key_Enter) && bCtrl)
        emit Apply();
    else if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter)
        AutoIndent(pEvent);
    else if ((nKey == Qt::Key_Left || nKey == Qt::Key_Right) && bSelection)
    {
        cursor.setPosition(nKey == Qt::Key_Left ? cursor.selectionStart() : cursor.selectionEnd());
        setTextCursor(cursor);
    }
    else if (nKey == Qt::Key_F3)
    {
        if (bSelection)
        {
            QPlainTextEdit::keyPressEvent(pEvent);
            find(cursor.selectedText(), bCtrl ? QTextDocument::FindBackward : QTextDocument::FindFlags());
        }
    }
    else
    {
        QPlainTextEdit::keyPressEvent(pEvent);
        return;
    }
    pEvent->accept();
}
