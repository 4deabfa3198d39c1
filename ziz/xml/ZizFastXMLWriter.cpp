#include "ziz/xml/ZizFastXMLWriter.h"

#include "ziz/xml/ZizNumberText.h"

std::string EscapeXMLChars(const char* text, bool)
{
    std::string escaped;
    if (!text)
        return escaped;
    for (; *text; ++text)
    {
        switch (*text)
        {
        case '"':
            escaped += "&quot;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += *text;
            break;
        }
    }
    return escaped;
}

ZizFastXMLWriter::ZizFastXMLWriter() : m_pFile(nullptr), m_bStartTagOpen(false), m_bHasChildElements(false) {}

ZizFastXMLWriter::~ZizFastXMLWriter()
{
    Close();
}

bool ZizFastXMLWriter::Open(const char* path, const char* comment, bool noDeclaration)
{
    Close();
    m_pFile = path ? std::fopen(path, "w") : nullptr;
    if (!m_pFile)
        return false;
    std::fputs("\xEF\xBB\xBF", m_pFile);
    if (!noDeclaration)
        std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", m_pFile);
    if (comment && *comment)
        std::fprintf(m_pFile, "<!-- %s -->\n", EscapeXMLChars(comment).c_str());
    return true;
}

bool ZizFastXMLWriter::Open(const std::string& path, const char* comment, bool noDeclaration)
{
    return Open(path.c_str(), comment, noDeclaration);
}

void ZizFastXMLWriter::WriteTabs(size_t count)
{
    for (size_t i = 0; i < count; ++i)
        std::fputc('\t', m_pFile);
}

void ZizFastXMLWriter::StartTag(const char* name)
{
    if (!m_pFile || !name)
        return;
    if (m_bStartTagOpen)
        std::fputs(">\n", m_pFile);
    WriteTabs(m_dqOpenTags.size());
    std::fprintf(m_pFile, "<%s", name);
    m_dqOpenTags.emplace_back(name);
    m_bStartTagOpen = true;
    m_bHasChildElements = false;
}

void ZizFastXMLWriter::StartTag(const std::string& name)
{
    StartTag(name.c_str());
}

void ZizFastXMLWriter::WriteAttribute(const char* name, const char* value)
{
    if (m_pFile)
        std::fprintf(m_pFile, " %s=\"%s\"", name, EscapeXMLChars(value).c_str());
}

void ZizFastXMLWriter::WriteAttribute(const char* name, const std::string& value)
{
    WriteAttribute(name, value.c_str());
}

void ZizFastXMLWriter::WriteAttribute(const char* name, int value)
{
    if (m_pFile)
        std::fprintf(m_pFile, " %s=\"%d\"", name, value);
}

void ZizFastXMLWriter::WriteAttribute(const char* name, unsigned int value)
{
    if (m_pFile)
        std::fprintf(m_pFile, " %s=\"%u\"", name, value);
}

void ZizFastXMLWriter::WriteAttribute(const char* name, float value)
{
    if (m_pFile)
        std::fprintf(m_pFile, " %s=\"%s\"", name, ZizNumberText(static_cast<double>(value), 6).c_str());
}

void ZizFastXMLWriter::WriteValue(const std::string& text)
{
    if (!m_pFile)
        return;
    if (m_bStartTagOpen)
    {
        std::fputc('>', m_pFile);
        m_bStartTagOpen = false;
    }
    std::fputs(EscapeXMLChars(text.c_str()).c_str(), m_pFile);
}

void ZizFastXMLWriter::WriteValueInTag(const char* name, const std::string& text)
{
    StartTag(name);
    WriteValue(text);
    EndTag();
}

void ZizFastXMLWriter::EndTag()
{
    if (!m_pFile || m_dqOpenTags.empty())
        return;
    if (m_bStartTagOpen)
        std::fputs(" />\n", m_pFile);
    else
    {
        // Only an element with child elements puts its end tag on a line of its own.
        if (m_bHasChildElements && m_dqOpenTags.size() > 1)
            WriteTabs(m_dqOpenTags.size() - 1);
        std::fprintf(m_pFile, "</%s>\n", m_dqOpenTags.back().c_str());
    }
    m_dqOpenTags.pop_back();
    m_bStartTagOpen = false;
    m_bHasChildElements = true;
}

void ZizFastXMLWriter::Close()
{
    if (!m_pFile)
        return;
    while (!m_dqOpenTags.empty())
        EndTag();
    std::fclose(m_pFile);
    m_pFile = nullptr;
    m_bStartTagOpen = false;
    m_bHasChildElements = false;
}
