#include "ziz/core/ZizTextScanner.h"

#include "tests/support/MemoryCeiling.h"
#include "tests/support/TestSysApp.h"
#include "tests/support/ThreadCpuTime.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

class ZizTextScannerTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }

    // Opens a scanner on a file holding exactly `bytes`.
    void OpenOn(const std::string& bytes)
    {
        QFile file(m_cDir.filePath("scan.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        m_nFileSize = bytes.size();
        ASSERT_TRUE(m_cScanner.Open(file.fileName().toUtf8().constData()));
    }

    // Every word of the first line, with its type.
    std::vector<std::pair<std::string, ZizDataType>> WordsOfFirstLine()
    {
        std::vector<std::pair<std::string, ZizDataType>> words;
        EXPECT_NE(m_cScanner.NextLine(), nullptr);
        ZizDataType type = ZIZ_UNINITIALIZED;
        while (char* word = m_cScanner.NextWord(type, false, true))
            words.emplace_back(word, type);
        return words;
    }

    std::vector<std::string> WordTexts()
    {
        std::vector<std::string> texts;
        for (auto& word : WordsOfFirstLine())
            texts.push_back(word.first);
        return texts;
    }

    QTemporaryDir m_cDir;
    ZizTextScanner m_cScanner;
    size_t m_nFileSize = 0;
};

using Words = std::vector<std::string>;

} // namespace

TEST_F(ZizTextScannerTest, SplitsWordsByTheDelimiterSettings)
{
    OpenOn("a b,c\n");
    EXPECT_EQ(WordTexts(), Words({"a b", "c"})) << "spaces do not separate by default";

    m_cScanner.SetSpaceDelimiter(true);
    OpenOn("1, 2,,3\n");
    EXPECT_EQ(WordTexts(), Words({"1", "2", "", "3"}));

    OpenOn(",x\n");
    EXPECT_EQ(WordTexts(), Words({"", "x"}));

    m_cScanner.SetCommaDelimiter(false);
    OpenOn("a,b c\td\n");
    EXPECT_EQ(WordTexts(), Words({"a,b", "c", "d"}));
}

TEST_F(ZizTextScannerTest, ContinuingOntoALineThatStartsWithAComma)
{
    OpenOn("a\n,b\n");
    ASSERT_NE(m_cScanner.NextLine(), nullptr);
    EXPECT_STREQ(m_cScanner.NextWord(true), "a");
    ZizDataType type = ZIZ_UNINITIALIZED;
    char* word = m_cScanner.NextWord(type, true, false);
    ASSERT_NE(word, nullptr);
    EXPECT_STREQ(word, "");
    EXPECT_EQ(type, ZIZ_STRING);
    EXPECT_EQ(m_cScanner.LineNum(), 2u);
    EXPECT_STREQ(m_cScanner.NextWord(true), "b");
    EXPECT_EQ(m_cScanner.NextWord(true), nullptr);
}

TEST_F(ZizTextScannerTest, QuotedStrings)
{
    m_cScanner.SetQuotesDelimitStrings(true);
    m_cScanner.SetSpaceDelimiter(true);
    OpenOn("\"x y\" z\n\"open to the end\n");
    EXPECT_EQ(WordTexts(), Words({"x y", "z"}));
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");
    EXPECT_EQ(WordTexts(), Words({"open to the end"}));
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<warning> string \"open to the end\" on line 2 missing closing double quotes\n");
}

TEST_F(ZizTextScannerTest, ClassifiesWords)
{
    m_cScanner.SetSpaceDelimiter(true);
    OpenOn("12 -7 1.5 1e5 +3 - abc #ff00ff #FF00FF80 #12345 #12345g\n");
    std::vector<std::pair<std::string, ZizDataType>> expected = {
        {"12", ZIZ_INT},          {"-7", ZIZ_INT},      {"1.5", ZIZ_REAL},     {"1e5", ZIZ_REAL},
        {"+3", ZIZ_REAL},         {"-", ZIZ_REAL},      {"abc", ZIZ_STRING},   {"#ff00ff", ZIZ_COLOR},
        {"#FF00FF80", ZIZ_COLOR}, {"#12345", ZIZ_REAL}, {"#12345g", ZIZ_REAL},
    };
    EXPECT_EQ(WordsOfFirstLine(), expected);

    m_cScanner.SetReadIntsAsFloats(true);
    OpenOn("12 #abcdef\n");
    std::vector<std::pair<std::string, ZizDataType>> asFloats = {{"12", ZIZ_REAL}, {"#abcdef", ZIZ_COLOR}};
    EXPECT_EQ(WordsOfFirstLine(), asFloats);

    EXPECT_TRUE(ZizTextScanner::IsInt("-12", 3));
    EXPECT_FALSE(ZizTextScanner::IsInt("-", 1));
    EXPECT_FALSE(ZizTextScanner::IsInt("", 0));
    EXPECT_TRUE(ZizTextScanner::IsString("x1", 2));
    EXPECT_FALSE(ZizTextScanner::IsString("1x", 2));
}

TEST_F(ZizTextScannerTest, OverLongWordsAreSplitWithAWarning)
{
    m_cScanner.SetSpaceDelimiter(true);
    OpenOn(std::string(1500, 'w') + " tail\n");
    Words words = WordTexts();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].size(), 1024u);
    EXPECT_EQ(words[1].size(), 476u);
    EXPECT_EQ(words[2], "tail");
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning> Max word size of 1024 reached\n");
}

// A line past the cap is refused and skipped in little memory; the lines around it read as usual.
TEST_F(ZizTextScannerTest, OverLongLinesAreSkippedWithAWarning)
{
    const int nCap = ZizTextScanner::c_nMaxLineLength;
    OpenOn("first\n" + std::string(size_t(nCap), 'x') + "\n" + std::string(size_t(nCap) + 100, 'y') + "\nlast");
    const auto tStart = ThreadCpuTime();
    std::vector<std::string> vLines;
    {
        SMemoryCeiling cCeiling(size_t(nCap) * 8);
        while (char* pLine = m_cScanner.NextLine())
            vLines.emplace_back(pLine);
    }
    EXPECT_LT(ThreadCpuTime() - tStart, c_tRefusalBound);
    ASSERT_EQ(vLines.size(), 3u);
    EXPECT_EQ(vLines[0], "first\n");
    EXPECT_EQ(vLines[1].size(), size_t(nCap) + 1) << "a line of exactly the cap still reads";
    EXPECT_EQ(vLines[2], "last");
    EXPECT_EQ(m_cScanner.LineNum(), 4u) << "the skipped line is counted, so later line numbers match the file";
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning> Text line 3 refused: it is longer than " +
                                                   std::to_string(nCap) + " characters; it was skipped.\n");
}

TEST_F(ZizTextScannerTest, LinesCountersAndEndsOfFiles)
{
    std::string longLine(5000, 'x'); // longer than a chunk and than the first line buffer
    OpenOn("first\r\n\n" + longLine + "\nlast");
    EXPECT_STREQ(m_cScanner.NextLine(), "first \n") << "carriage returns read as spaces";
    EXPECT_EQ(m_cScanner.LineNum(), 1u);
    EXPECT_STREQ(m_cScanner.NextLine(), "\n");
    EXPECT_EQ(m_cScanner.NextLine(), longLine + "\n");
    EXPECT_STREQ(m_cScanner.NextLine(), "last") << "the last line needs no line feed";
    EXPECT_EQ(m_cScanner.NextLine(), nullptr);
    EXPECT_EQ(m_cScanner.LineNum(), 4u);
    EXPECT_EQ(m_cScanner.BytesRead(), m_nFileSize);
    EXPECT_TRUE(m_cScanner.Close());
    EXPECT_FALSE(m_cScanner.Close());
    EXPECT_EQ(m_cScanner.NextLine(), nullptr);

    OpenOn("");
    EXPECT_EQ(m_cScanner.NextLine(), nullptr);
    EXPECT_EQ(m_cScanner.NextWord(true), nullptr);

    EXPECT_FALSE(m_cScanner.Open(""));
    EXPECT_FALSE(m_cScanner.Open(nullptr));
    EXPECT_FALSE(m_cScanner.Open(m_cDir.filePath("missing.txt").toUtf8().constData()));
    EXPECT_EQ(m_cScanner.NextLine(), nullptr);
}

TEST_F(ZizTextScannerTest, ReadsAnObjStyleFileAsTheMeshReadersDo)
{
    m_cScanner.SetSpaceDelimiter(true);
    m_cScanner.SetQuotesDelimitStrings(true);
    m_cScanner.SetReadIntsAsFloats(true);
    OpenOn("# comment\nv 1 2.5 -3\nvt 0.25 0.75\nf 1/1 2/2 3/3\n");
    std::vector<std::vector<std::string>> lines;
    while (m_cScanner.NextLine())
    {
        lines.emplace_back();
        while (char* word = m_cScanner.NextWord(false))
            lines.back().push_back(word);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], Words({"v", "1", "2.5", "-3"}));
    EXPECT_EQ(lines[2], Words({"vt", "0.25", "0.75"}));
    EXPECT_EQ(lines[3], Words({"f", "1/1", "2/2", "3/3"}));
    EXPECT_EQ(lines[0], Words({"#", "comment"}));
    EXPECT_EQ(m_cScanner.CharsProcessed(), m_nFileSize) << "every character went to a word or a skip";
}
