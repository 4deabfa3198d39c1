#include "ui/widgets/CCodeEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace
{
void Key(CCodeEdit& edit, int nKey, Qt::KeyboardModifiers eMods = Qt::NoModifier, const QString& strText = {})
{
    QKeyEvent press(QEvent::KeyPress, nKey, eMods, strText);
    QApplication::sendEvent(&edit, &press);
}

void Select(CCodeEdit& edit, int nFrom, int nTo)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(nFrom);
    cursor.setPosition(nTo, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// The colour and italic flag the highlighter gave the character at nIndex of a line.
std::pair<QString, bool> FormatAt(CCodeEdit& edit, int nLine, int nIndex)
{
    const QTextBlock block = edit.document()->findBlockByNumber(nLine);
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (nIndex >= range.start && nIndex < range.start + range.length)
            return {range.format.foreground().color().name(), range.format.fontItalic()};
    return {QString(), false};
}
} // namespace

TEST(CCodeEditTest, GutterGrowsWithTheDigitsOfTheLineCount)
{
    CCodeEdit edit;
    const int nChar = edit.fontMetrics().averageCharWidth();
    edit.setPlainText("1\n2\n3\n4\n5\n6\n7\n8\n9");
    EXPECT_EQ(edit.LineNumberAreaWidth(), 2 * nChar);
    edit.appendPlainText("10");
    EXPECT_EQ(edit.LineNumberAreaWidth(), 3 * nChar);
    EXPECT_EQ(edit.viewport()->geometry().left() - edit.contentsRect().left(), 3 * nChar + 4);
}

TEST(CCodeEditTest, TabIndentsSelectedLinesAsOneUndoStep)
{
    CCodeEdit edit;
    edit.setPlainText("one\ntwo\nthree\nfour\nfive\nsix");
    const int nMid3 = edit.document()->findBlockByNumber(2).position() + 2;
    const int nMid5 = edit.document()->findBlockByNumber(4).position() + 2;
    Select(edit, nMid3, nMid5);
    Key(edit, Qt::Key_Tab);
    EXPECT_EQ(edit.toPlainText(), "one\ntwo\n\tthree\n\tfour\n\tfive\nsix");
    EXPECT_EQ(edit.textCursor().selectedText(), QString("\tthree\u2029\tfour\u2029\tfive"));
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), "one\ntwo\nthree\nfour\nfive\nsix");

    edit.setPlainText("  a\n\tb\nc");
    Select(edit, 0, edit.toPlainText().size());
    Key(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(edit.toPlainText(), " a\nb\nc");

    edit.setPlainText("abcdef");
    Select(edit, 1, 3);
    Key(edit, Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(edit.toPlainText(), "a\tdef");
}

TEST(CCodeEditTest, ReturnKeepsIndentCtrlReturnApplies)
{
    CCodeEdit edit;
    edit.setPlainText("\t  x = 1");
    Select(edit, 5, 5);
    Key(edit, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(edit.toPlainText(), "\t  x \n\t  = 1");

    edit.setPlainText("");
    Key(edit, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(edit.toPlainText(), "\n");

    QSignalSpy spy(&edit, &CCodeEdit::Apply);
    edit.setPlainText("keep");
    Key(edit, Qt::Key_Return, Qt::ControlModifier, "\r");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(edit.toPlainText(), "keep");
}

TEST(CCodeEditTest, ArrowsCollapseAndF3FindsTheSelection)
{
    CCodeEdit edit;
    edit.setPlainText("leaf bark LEAF leaf");
    Select(edit, 10, 14);
    Key(edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(edit.textCursor().hasSelection());
    EXPECT_EQ(edit.textCursor().position(), 10);

    Select(edit, 10, 14);
    Key(edit, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(edit.textCursor().selectionStart(), 0);
    Key(edit, Qt::Key_F3);
    EXPECT_EQ(edit.textCursor().selectionStart(), 10);

    Select(edit, 3, 3);
    Key(edit, Qt::Key_F3);
    EXPECT_EQ(edit.textCursor().position(), 3);
}

TEST(CCodeEditTest, LuaColours)
{
    CCodeEdit edit;
    edit.setPlainText("x = 42 -- note\n"
                      "--[[ open\n"
                      "still ]] if y then\n"
                      "rule_seed(1) rule_seedling() print_x\n"
                      "s = \"a\\\"b\" .. [[long");
    QApplication::processEvents();
    const QString strNumber = "#4b9696";
    const QString strComment = "#647d64";
    EXPECT_EQ(FormatAt(edit, 0, 4), std::make_pair(strNumber, false));
    EXPECT_EQ(FormatAt(edit, 0, 7), std::make_pair(strComment, true));
    EXPECT_EQ(FormatAt(edit, 0, 13), std::make_pair(strComment, true));
    EXPECT_EQ(FormatAt(edit, 1, 0), std::make_pair(strComment, true));
    EXPECT_EQ(edit.document()->findBlockByNumber(1).userState(), 6);
    EXPECT_EQ(FormatAt(edit, 2, 6), std::make_pair(strComment, true));
    EXPECT_EQ(FormatAt(edit, 2, 10), std::make_pair(QString("#b4b464"), false));
    EXPECT_EQ(edit.document()->findBlockByNumber(2).userState(), 0);
    EXPECT_EQ(FormatAt(edit, 3, 2), std::make_pair(QString("#c89632"), false));
    EXPECT_EQ(FormatAt(edit, 3, 16).first, QString()); // rule_seedling is not a listed name
    EXPECT_EQ(FormatAt(edit, 3, 30).first, QString()); // neither is print_x
    EXPECT_EQ(FormatAt(edit, 4, 6), std::make_pair(strNumber, false));
    EXPECT_EQ(FormatAt(edit, 4, 16), std::make_pair(strNumber, false));
    EXPECT_EQ(edit.document()->findBlockByNumber(4).userState(), 8);
}

TEST(CCodeEditTest, CtrlClickSelectsAWordOrABlankRun)
{
    CCodeEdit edit;
    edit.resize(400, 200);
    edit.setPlainText("alpha    beta");
    edit.show();
    QApplication::processEvents();
    Select(edit, 7, 7);
    edit.SelectUnderCursor(edit.cursorRect().center());
    EXPECT_EQ(edit.textCursor().selectedText(), "    ");
    EXPECT_EQ(edit.textCursor().anchor(), 5);
    Select(edit, 11, 11);
    edit.SelectUnderCursor(edit.cursorRect().center());
    EXPECT_EQ(edit.textCursor().selectedText(), "beta");
}
