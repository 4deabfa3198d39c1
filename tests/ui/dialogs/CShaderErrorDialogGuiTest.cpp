#include "ui/dialogs/CShaderErrorDialog.h"

#include "tests/support/TestSysApp.h"
#include "ui/widgets/CCodeEdit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
const char* const c_pSource = "#version 330\nuniform vec4 c;\nvoid main()\n{\n    gl_FragColor = c\n}\n";

// Answers the next modal dialog by a key press or by a button.
void AnswerNextModal(int nKey, QDialogButtonBox::StandardButton eButton)
{
    QTimer::singleShot(0,
                       [nKey, eButton]
                       {
                           QWidget* pModal = QApplication::activeModalWidget();
                           ASSERT_NE(pModal, nullptr);
                           if (nKey != 0)
                           {
                               QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
                               QApplication::sendEvent(pModal, &press);
                           }
                           else
                               pModal->findChild<QDialogButtonBox*>()->button(eButton)->click();
                       });
}
} // namespace

TEST(CShaderErrorDialogTest, ErrorLineIsTheSecondNumberOrAFinalOne)
{
    const struct
    {
        const char* m_pError;
        int m_nLine;
    } aCases[] = {
        {"0(12) : error C0000: syntax error, unexpected '}'", 12},
        {"ERROR: 0:45: 'x' : undeclared identifier", 45},
        {"0, 12 and 45", 12},
        {"no numbers at all", 0},
        {"error 12 in the middle", 0},
        {"missing uniform at line 5", 5},
        {"99999999999 7", 7}, // a number beyond int is not a number
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CShaderErrorDialog::ErrorLine(c.m_pError), c.m_nLine) << c.m_pError;
}

TEST(CShaderErrorDialogTest, SelectsTheNamedLineOrHidesAnEmptySource)
{
    CShaderErrorDialog dialog("0(5) : error C1035: assignment of incompatible types", c_pSource, nullptr);
    const QTextCursor cursor = dialog.m_pUi->m_pDetails->textCursor();
    EXPECT_EQ(cursor.selectedText(), "    gl_FragColor = c");
    EXPECT_TRUE(dialog.m_pUi->m_pDetails->isReadOnly());

    CShaderErrorDialog unnamed("syntax error", c_pSource, nullptr);
    EXPECT_FALSE(unnamed.m_pUi->m_pDetails->textCursor().hasSelection());
    CShaderErrorDialog beyond("0(99) : error", c_pSource, nullptr);
    EXPECT_FALSE(beyond.m_pUi->m_pDetails->textCursor().hasSelection());

    CShaderErrorDialog noSource("cannot read file", "", nullptr);
    EXPECT_TRUE(noSource.m_pUi->m_pDetailsBox->isHidden());
    EXPECT_FALSE(noSource.m_pUi->groupBox_2->isHidden());
}

TEST(CShaderErrorDialogTest, ReportAnswersRetryOrAbort)
{
    TestSysApp::Get().m_bGuiSuppressed = false;
    AnswerNextModal(0, QDialogButtonBox::Retry);
    EXPECT_EQ(ReportShaderError("0(2) : error", c_pSource), 1);
    AnswerNextModal(0, QDialogButtonBox::Abort);
    EXPECT_EQ(ReportShaderError("0(2) : error", c_pSource), 2);
    AnswerNextModal(Qt::Key_Escape, QDialogButtonBox::NoButton);
    EXPECT_EQ(ReportShaderError("link failed", ""), 2);
}

TEST(CShaderErrorDialogTest, BatchRunAbortsWithoutADialog)
{
    TestSysApp::Get().m_bGuiSuppressed = true;
    // Retry here would make a caller that retries on 1 loop for ever in a run nobody watches.
    EXPECT_EQ(ReportShaderError("0(2) : error", c_pSource), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    TestSysApp::Get().m_bGuiSuppressed = false;
}
