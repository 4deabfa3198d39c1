#pragma once

#include <cstdio>
#include <deque>
#include <string>

// Escapes the five XML special characters; every other byte is copied unchanged.
std::string EscapeXMLChars(const char* text, bool escapeQuotes = true);

// Streams XML straight into a file in one pass, indenting by depth, for large exports
// that should not build a document in memory.
class ZizFastXMLWriter
{
public:
    ZizFastXMLWriter();
    ~ZizFastXMLWriter();
    ZizFastXMLWriter(const ZizFastXMLWriter&) = delete;
    ZizFastXMLWriter& operator=(const ZizFastXMLWriter&) = delete;

    bool Open(const char* path, const char* comment, bool noDeclaration);
    bool Open(const std::string& path, const char* comment, bool noDeclaration);

    void StartTag(const char* name);
    void StartTag(const std::string& name);
    void WriteAttribute(const char* name, const char* value);
    void WriteAttribute(const char* name, const std::string& value);
    void WriteAttribute(const char* name, int value);
    void WriteAttribute(const char* name, unsigned int value);
    void WriteAttribute(const char* name, float value);
    void WriteValue(const std::string& text);
    void WriteValueInTag(const char* name, const std::string& text);
    void EndTag();
    void Close();

private:
    void WriteTabs(size_t count);

    FILE* m_pFile; // owned
    bool m_bStartTagOpen;
    bool m_bHasChildElements;
    std::deque<std::string> m_dqOpenTags;
};
