#include "ziz/core/ZizTextScanner.h"

#include "ziz/core/ZizRefusal.h"
#include "ziz/core/ZizSysApp.h"

#include <cstring>
#include <string>

namespace
{

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void WarnMaxWordSize()
{
    ZizPrintToConsole("<warning> Max word size of %d reached\n", ZizTextScanner::c_nMaxWordSize);
}

} // namespace

ZizTextScanner::ZizTextScanner()
    : m_pFile(nullptr), m_nChunkSize(-1), m_nChunkPos(-1), m_pChunk(nullptr), m_pCursor(nullptr), m_bBlankLine(true),
      m_nBytesRead(~0u), m_nCharsProcessed(~0u), m_nLineNum(~0u), m_achReadBuffer(), m_pLine(new char[1024]()),
      m_nLineCapacity(1024), m_achWord(), m_bReadIntsAsFloats(false), m_bCommaDelimiter(true), m_bSpaceDelimiter(false),
      m_bQuotesDelimitStrings(false)
{
}

ZizTextScanner::~ZizTextScanner()
{
    Close();
    delete[] m_pLine;
}

bool ZizTextScanner::Open(const char* path)
{
    std::memset(m_pLine, 0, 1024);
    if (!path || !*path)
        return false;
    Close();
    m_pFile = std::fopen(path, "r");
    if (!m_pFile)
        return false;
    m_nBytesRead = m_nCharsProcessed = m_nLineNum = 0;
    m_pChunk = nullptr;
    m_nChunkSize = m_nChunkPos = -1;
    m_pCursor = nullptr;
    return true;
}

bool ZizTextScanner::Close()
{
    if (!m_pFile)
        return false;
    bool closed = std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    return closed;
}

// ---- lines

bool ZizTextScanner::ReadChunk()
{
    size_t count = std::fread(m_achReadBuffer, 1, sizeof m_achReadBuffer, m_pFile);
    if (count == 0)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        if (m_achReadBuffer[i] == '\r')
            m_achReadBuffer[i] = ' ';
    }
    m_nBytesRead += static_cast<unsigned int>(count);
    m_pChunk = m_achReadBuffer;
    m_nChunkSize = static_cast<int>(count);
    m_nChunkPos = 0;
    return true;
}

void ZizTextScanner::StoreLineChar(int position, char c)
{
    if (position >= m_nLineCapacity)
    {
        char* grown = new char[static_cast<size_t>(m_nLineCapacity) * 2];
        std::memcpy(grown, m_pLine, static_cast<size_t>(m_nLineCapacity));
        delete[] m_pLine;
        m_pLine = grown;
        m_nLineCapacity *= 2;
    }
    m_pLine[position] = c;
}

char* ZizTextScanner::NextLine()
{
    if (!m_pFile)
        return nullptr;
    for (;;)
    {
        const int length = CollectLine();
        if (length < 0)
            return nullptr;
        ++m_nLineNum;
        if (length > c_nMaxLineLength + 1)
        {
            ZizReportRefusal(("Text line " + std::to_string(m_nLineNum)).c_str(),
                             "it is longer than %d characters; it was skipped", c_nMaxLineLength);
            continue;
        }
        StoreLineChar(length, '\0');
        m_pCursor = m_pLine;
        return m_pLine;
    }
}

// Reads the next line into the line buffer and returns its length, or -1 at the end of the file.
// The rest of a line longer than the cap is read but not stored, and the length returned is then
// beyond the longest line that fits (the cap and its line feed).
int ZizTextScanner::CollectLine()
{
    m_bBlankLine = true;
    int length = 0;
    for (;;)
    {
        if (!m_pChunk || m_nChunkPos >= m_nChunkSize)
        {
            m_pChunk = nullptr;
            if (!ReadChunk())
                return length == 0 ? -1 : length;
        }
        char c = m_pChunk[m_nChunkPos++];
        if (c == '\0')
            return length;
        if (length > c_nMaxLineLength)
        {
            if (c == '\n')
                return length;
            continue;
        }
        if (c != '\n' && length == c_nMaxLineLength)
        {
            length = c_nMaxLineLength + 2;
            continue;
        }
        StoreLineChar(length++, c);
        if (c == '\n')
            return length;
        if (c != ' ' && c != '\t')
            m_bBlankLine = false;
    }
}

// ---- words

bool ZizTextScanner::IsSeparator(char c, bool commaSeparates) const
{
    return c == '\t' || c == '\n' || c == '\r' || (c == ' ' && m_bSpaceDelimiter) ||
           (c == ',' && commaSeparates && m_bCommaDelimiter);
}

void ZizTextScanner::SkipSeparators()
{
    while (*m_pCursor && IsSeparator(*m_pCursor, false))
    {
        ++m_pCursor;
        ++m_nCharsProcessed;
    }
}

void ZizTextScanner::SkipWhiteSpace(bool skipComma)
{
    if (!m_pCursor)
        return;
    SkipSeparators();
    if (skipComma && m_bCommaDelimiter && *m_pCursor == ',')
    {
        ++m_pCursor;
        ++m_nCharsProcessed;
        SkipSeparators();
    }
}

char* ZizTextScanner::NextWord(bool continueOnNextLine)
{
    ZizDataType ignored = ZIZ_UNINITIALIZED;
    return NextWord(ignored, continueOnNextLine, false);
}

char* ZizTextScanner::NextWord(ZizDataType& type, bool continueOnNextLine, bool classify)
{
    if (!m_pCursor || !*m_pCursor)
    {
        if (continueOnNextLine && NextLine())
            return NextWord(type, false, true);
        return nullptr;
    }
    m_achWord[0] = '\0';
    // A comma that opens a line stands after an empty first field.
    if (m_pCursor == m_pLine && *m_pCursor == ',' && m_bCommaDelimiter)
    {
        ++m_pCursor;
        ++m_nCharsProcessed;
        type = ZIZ_STRING;
        return m_achWord;
    }
    SkipWhiteSpace(true);
    if (!*m_pCursor)
    {
        type = ZIZ_STRING;
        return m_achWord;
    }
    if (m_bQuotesDelimitStrings && *m_pCursor == '"')
    {
        ReadQuoteDelimitedString();
        type = ZIZ_STRING;
    }
    else
    {
        int length = 0;
        while (length < c_nMaxWordSize && *m_pCursor && !IsSeparator(*m_pCursor, true))
        {
            m_achWord[length++] = *m_pCursor++;
            ++m_nCharsProcessed;
        }
        m_achWord[length] = '\0';
        if (length == c_nMaxWordSize)
            WarnMaxWordSize();
        if (classify)
            type = Classify(length);
    }
    SkipSeparators();
    return m_achWord;
}

void ZizTextScanner::ReadQuoteDelimitedString()
{
    if (!m_pCursor || *m_pCursor != '"')
        return;
    ++m_pCursor;
    ++m_nCharsProcessed;
    int length = 0;
    auto endsString = [](char c) { return c == '"' || c == '\n' || c == '\r' || c == '\0'; };
    while (length < c_nMaxWordSize && !endsString(*m_pCursor))
    {
        m_achWord[length++] = *m_pCursor++;
        ++m_nCharsProcessed;
    }
    m_achWord[length] = '\0';
    if (length == c_nMaxWordSize)
        WarnMaxWordSize();
    if (*m_pCursor == '\n' || *m_pCursor == '\r' || *m_pCursor == '\0')
    {
        ZizPrintToConsole("<warning> string \"%s\" on line %d missing closing double quotes\n", m_achWord,
                          static_cast<int>(m_nLineNum));
        return;
    }
    ++m_pCursor; // the closing quote, or the character after an over-long string
    ++m_nCharsProcessed;
}

// ---- classification

ZizDataType ZizTextScanner::Classify(int length) const
{
    if (length == 0 || IsLetter(m_achWord[0]))
        return ZIZ_STRING;
    if (IsColor(m_achWord, length))
        return ZIZ_COLOR;
    if (m_bReadIntsAsFloats)
        return ZIZ_REAL;
    return IsInt(m_achWord, length) ? ZIZ_INT : ZIZ_REAL;
}

bool ZizTextScanner::IsInt(const char* text, int length)
{
    if (!text || length <= 0)
        return false;
    int start = text[0] == '-' ? 1 : 0;
    if (start >= length)
        return false;
    for (int i = start; i < length; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

bool ZizTextScanner::IsString(const char* text, int length)
{
    return text && length > 0 && IsLetter(text[0]);
}

bool ZizTextScanner::IsColor(const char* text, int length)
{
    if (!text || (length != 7 && length != 9) || text[0] != '#')
        return false;
    for (int i = 1; i < length; ++i)
    {
        if (!IsHexDigit(text[i]))
            return false;
    }
    return true;
}
