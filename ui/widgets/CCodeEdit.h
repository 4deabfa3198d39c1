#pragma once

#include <QPlainTextEdit>
#include <QPoint>

class CLineNumberArea;
class CLuaHighlighter;

// The program's code editor: a line-number gutter, block indenting with Tab and Shift+Tab,
// auto-indent, Ctrl+Enter to apply, Ctrl+click selection of words and blank runs, and Lua colours.
class CCodeEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CCodeEdit(QWidget* pParent = nullptr);

    int LineNumberAreaWidth();
    void LineNumberAreaPaintEvent(QPaintEvent* pEvent);
    void SelectUnderCursor(const QPoint& point);

signals:
    void Apply();

public slots:
    void UpdateLineNumberAreaWidth(int);
    void UpdateLineNumberArea(QRect rect, int dy);

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void IndentBlocks(bool bUnindent);
    void AutoIndent(QKeyEvent* pEvent);

    CLineNumberArea* m_pLineNumberArea = nullptr;
    QPoint m_cPressPos;
    bool m_bClickSelected = false;
    CLuaHighlighter* m_pHighlighter = nullptr;
};

// The gutter beside a code editor; the editor paints it.
class CLineNumberArea : public QWidget
{
    Q_OBJECT

public:
    explicit CLineNumberArea(CCodeEdit* pCodeEdit) : QWidget(pCodeEdit), m_pCodeEdit(pCodeEdit) {}

    QSize sizeHint() const override { return QSize(m_pCodeEdit->LineNumberAreaWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* pEvent) override { m_pCodeEdit->LineNumberAreaPaintEvent(pEvent); }

private:
    CCodeEdit* m_pCodeEdit;
};
