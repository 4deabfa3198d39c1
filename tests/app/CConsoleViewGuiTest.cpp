#include "app/CConsoleView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

int g_nExitStatus = -100;
void RecordExit(int nStatus)
{
    g_nExitStatus = nStatus;
}

} // namespace

TEST(CConsoleView, MarkupBecomesTheExpectedHtml)
{
    const struct
    {
        std::vector<std::string> m_vPrints;
        const char* m_szHtml;
    } aCases[] = {
        {{"abc"}, "<br/>abc"},
        {{"line\n"}, "<br/>line"},
        {{"line\n", "x"}, "<br/>line<br/>x"},
        {{"<t+>a\nb"}, "<br/>&nbsp;&nbsp;&nbsp;a<br/>&nbsp;&nbsp;&nbsp;b"},
        {{"a\n<t+>b\n<t-><t->c"}, "<br/>a<br/>&nbsp;&nbsp;&nbsp;b<br/>c"},
        {{"a < b"}, "<br/>a &lt; b"},
        {{"<wa>x"}, "<br/>&lt;wa&gt;x"},
        {{"<>x"}, "<br/>&lt;&gt;x"},
        {{"a<fcFF0000>b<bc123>c"}, "<br/>abc"},
        {{"<<b"}, "<br/>&lt;<b"},
        {{"<fc1234567>x"}, "<br/>&lt;fc1234567>x"},
        {{"<b>x<b>y<i>z<i><ul>u<ul>"}, "<br/><b>x</b>y<i>z</i><u>u</u>"},
        {{"<note>n"}, "<br/><font color=\"#1252C8\">[NOTE]</font>&nbsp;n"},
        {{"<warning>w"}, "<br/><font color=\"#E0990A\">[WARNING]</font>&nbsp;w"},
        {{"<error>e"}, "<br/><font color=\"#C80A0A\">[ERROR]</font>&nbsp;e"},
        {{"x<err", "or>e"}, "<br/>x<font color=\"#C80A0A\">[ERROR]</font>&nbsp;e"},
        // A name holding a tag, escaped when it was put into the message, is only text.
        {{"<error>Object [&lt;fatal>] failed\n"},
         "<br/><font color=\"#C80A0A\">[ERROR]</font>&nbsp;Object [&lt;fatal>] failed"},
    };
    for (const auto& c : aCases)
    {
        CConsoleView cView(nullptr);
        for (const std::string& str : c.m_vPrints)
            cView.AddString(str);
        EXPECT_EQ(cView.Html(), c.m_szHtml) << c.m_vPrints.front();
        EXPECT_FALSE(cView.IsFatal());
    }
}

TEST(CConsoleView, HexDigitsAsTheConsoleReadsThem)
{
    CConsoleView cView(nullptr);
    const std::pair<char, int> aDigits[] = {{'0', 0}, {'1', 1}, {'9', 9}, {'A', 10}, {'f', 15}, {'g', 0}};
    for (const auto& [c, n] : aDigits)
        EXPECT_EQ(cView.TurnHexCharToNum(c), n) << c;
}

TEST(CConsoleView, RefreshesAppendOnlyWhatIsNewAndKeepTheToggles)
{
    CConsoleView cView(nullptr);
    cView.AddString("<b>bold");
    cView.UpdateConsole();
    cView.AddString(" more<b> plain");
    cView.UpdateConsole();
    EXPECT_EQ(cView.toPlainText(), "\nbold more plain");
    QTextCursor cMore = cView.document()->find(" more");
    ASSERT_FALSE(cMore.isNull());
    EXPECT_EQ(cMore.charFormat().fontWeight(), QFont::Bold);
    QTextCursor cPlain = cView.document()->find("plain");
    EXPECT_NE(cPlain.charFormat().fontWeight(), QFont::Bold);
    // Clearing while bold is on: new text is not bold, and the next toggle closes it.
    cView.AddString("<b>again");
    cView.Reset();
    cView.AddString("after<b>");
    EXPECT_EQ(cView.Html(), "after</b>");
    cView.UpdateConsole();
    EXPECT_EQ(cView.toPlainText(), "after");
}

TEST(CConsoleView, FatalTagEndsTheProgramAtTheNextRefresh)
{
    CConsoleView::m_pfnExit = &RecordExit;
    CConsoleView cView(nullptr);
    cView.AddString("<fatal>the end");
    EXPECT_TRUE(cView.IsFatal());
    cView.UpdateConsole();
    EXPECT_EQ(g_nExitStatus, 1);
    CConsoleView::m_pfnExit = &std::exit;
}
