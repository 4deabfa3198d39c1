#pragma once

#include "ziz/core/ZizDataType.h"

#include <cstdio>

// Reads a text file line by line and splits each line into words, for the mesh and model
// readers. Returned lines and words live in the scanner's buffers until the next read.
class ZizTextScanner
{
public:
    ZizTextScanner();
    virtual ~ZizTextScanner();
    ZizTextScanner(const ZizTextScanner&) = delete;
    ZizTextScanner& operator=(const ZizTextScanner&) = delete;

    bool Open(const char* path);
    bool Close();

    void SetReadIntsAsFloats(bool value) { m_bReadIntsAsFloats = value; }
    void SetCommaDelimiter(bool value) { m_bCommaDelimiter = value; }
    void SetSpaceDelimiter(bool value) { m_bSpaceDelimiter = value; }
    void SetQuotesDelimitStrings(bool value) { m_bQuotesDelimitStrings = value; }

    // The next line with its line feed, or null at the end of the file.
    char* NextLine();
    // The next word of the line, or null when the line has none (and no next line is asked for).
    char* NextWord(ZizDataType& type, bool continueOnNextLine, bool classify);
    char* NextWord(bool continueOnNextLine);
    void SkipWhiteSpace(bool skipComma);
    void ReadQuoteDelimitedString();

    unsigned int LineNum() const { return m_nLineNum; }
    unsigned int BytesRead() const { return m_nBytesRead; }
    unsigned int CharsProcessed() const { return m_nCharsProcessed; }

    static bool IsInt(const char* text, int length);
    static bool IsString(const char* text, int length);
    static bool IsColor(const char* text, int length);

    static const int c_nMaxWordSize = 1024;
    // Longer lines (not counting the line feed) are skipped with a warning, so a file without line
    // feeds cannot make the line buffer grow without bound; 16 MiB.
    static const int c_nMaxLineLength = 16 << 20;

private:
    bool ReadChunk();
    int CollectLine();
    void StoreLineChar(int position, char c);
    bool IsSeparator(char c, bool commaSeparates) const;
    void SkipSeparators();
    ZizDataType Classify(int length) const;

    FILE* m_pFile; // owned
    int m_nChunkSize;
    int m_nChunkPos;
    char* m_pChunk;
    char* m_pCursor;
    bool m_bBlankLine;
    unsigned int m_nBytesRead;
    unsigned int m_nCharsProcessed;
    unsigned int m_nLineNum;
    char m_achReadBuffer[4096];
    char* m_pLine; // owned
    int m_nLineCapacity;
    char m_achWord[c_nMaxWordSize + 1];
    bool m_bReadIntsAsFloats;
    bool m_bCommaDelimiter;
    bool m_bSpaceDelimiter;
    bool m_bQuotesDelimitStrings;
};
