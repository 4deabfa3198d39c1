// Whole-document operations of the XML layer: new documents, files (plain or gzip),
// compressed memory buffers and strings.

#include "ziz/xml/ZizXMLInterfaceDef.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <zlib.h>

#include <cstring>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{

const unsigned int c_uiReadBlockSize = 131072;

// Everything from the first byte of this signature on is data appended after the document.
const std::string_view c_strTrailerSignature = "VRT 06.0.0";

class StringXmlWriter : public pugi::xml_writer
{
public:
    void write(const void* data, size_t size) override { m_strText.append(static_cast<const char*>(data), size); }
    std::string m_strText;
};

// Remembers the first failed write so a save can refuse to replace the previous file.
class GzipXmlWriter : public pugi::xml_writer
{
public:
    explicit GzipXmlWriter(gzFile file) : m_pFile(file) {}
    void write(const void* data, size_t size) override
    {
        if (m_bFailed || size == 0)
            return;
        m_bFailed = gzwrite(m_pFile, data, static_cast<unsigned int>(size)) != static_cast<int>(size);
    }
    gzFile m_pFile;
    bool m_bFailed = false;
};

class FileXmlWriter : public pugi::xml_writer
{
public:
    explicit FileXmlWriter(QFileDevice& file) : m_rFile(file) {}
    void write(const void* data, size_t size) override
    {
        if (!m_bFailed)
            m_bFailed = m_rFile.write(static_cast<const char*>(data), static_cast<qint64>(size)) != qint64(size);
    }
    QFileDevice& m_rFile;
    bool m_bFailed = false;
};

std::string ReadWholeFile(gzFile file)
{
    std::string content;
    std::vector<char> block(c_uiReadBlockSize);
    for (;;)
    {
        int count = gzread(file, block.data(), c_uiReadBlockSize);
        if (count > 0)
            content.append(block.data(), static_cast<size_t>(count));
        if (count < static_cast<int>(c_uiReadBlockSize))
            return content;
    }
}

} // namespace

void ZizXMLInterfaceDef::Serialise(pugi::xml_writer& writer) const
{
    m_cDocument.save(writer, "\t", pugi::format_indent, pugi::encoding_auto);
}

void ZizXMLInterfaceDef::NewData(const char* rootName, const char* comment)
{
    Empty();
    pugi::xml_node declaration = m_cDocument.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    declaration.append_attribute("standalone").set_value("no");
    if (comment && *comment)
        m_cDocument.append_child(pugi::node_comment).set_value(comment);
    if (!rootName || !*rootName)
        return;
    m_cRootNode = m_cDocument.append_child(rootName);
    m_cCurrentNode = m_cRootNode;
}

void ZizXMLInterfaceDef::CloseData()
{
    Empty();
}

bool ZizXMLInterfaceDef::SaveDataToFile(const std::string& path, bool compressed)
{
    if (!IsValid() || path.empty())
        return false;
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool written = false;
    if (compressed)
    {
        // zlib gets its own descriptor so gzclose can close it; QSaveFile keeps and renames the original.
        int descriptor = dup(file.handle());
        gzFile gz = descriptor >= 0 ? gzdopen(descriptor, "wb") : nullptr;
        if (!gz && descriptor >= 0)
            close(descriptor);
        if (gz)
        {
            GzipXmlWriter writer(gz);
            Serialise(writer);
            int closed = gzclose(gz);
            written = !writer.m_bFailed && closed == Z_OK;
        }
    }
    else
    {
        FileXmlWriter writer(file);
        Serialise(writer);
        written = !writer.m_bFailed;
    }
    if (!written)
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ZizXMLInterfaceDef::LoadDataFromFile(const char* path)
{
    Empty();
    if (!path || !*path)
        return false;
    gzFile file = gzopen(path, "rb");
    if (!file)
        return false;
    std::string content = ReadWholeFile(file);
    gzclose(file);
    return LoadTextWithTrailer(content.data(), content.size());
}

// Data may follow the document after the signature; a signature inside a text or attribute
// value of the document itself is content, so the cut is taken only once the root element
// has closed before it.
bool ZizXMLInterfaceDef::LoadTextWithTrailer(const char* text, size_t length)
{
    std::string_view content(text, strnlen(text, length));
    size_t cut = content.find(c_strTrailerSignature);
    if (content.empty() || cut == 0)
        return false;
    for (; cut != std::string_view::npos; cut = content.find(c_strTrailerSignature, cut + 1))
    {
        if (ParseLoadedText(text, cut))
            return true;
    }
    return ParseLoadedText(text, content.size());
}

bool ZizXMLInterfaceDef::ParseLoadedText(const char* text, size_t length)
{
    Empty();
    pugi::xml_parse_result result = m_cDocument.load_buffer(text, length, pugi::parse_default, pugi::encoding_utf8);
    if (!result || !m_cDocument.document_element())
    {
        Empty();
        return false;
    }
    m_cRootNode = m_cDocument.document_element();
    m_cCurrentNode = m_cRootNode;
    return true;
}

char* ZizXMLInterfaceDef::SaveDataToMemory(unsigned int& size, bool)
{
    size = 0;
    StringXmlWriter writer;
    Serialise(writer);
    QByteArray compressed = qCompress(reinterpret_cast<const uchar*>(writer.m_strText.data()),
                                      static_cast<qsizetype>(writer.m_strText.size()));
    if (compressed.isEmpty())
        return nullptr;
    char* buffer = new char[static_cast<size_t>(compressed.size())];
    std::memcpy(buffer, compressed.constData(), static_cast<size_t>(compressed.size()));
    size = static_cast<unsigned int>(compressed.size());
    return buffer;
}

bool ZizXMLInterfaceDef::LoadDataFromMemory(const char* data, unsigned int size)
{
    Empty();
    if (!data || size == 0)
        return false;
    QByteArray text = qUncompress(reinterpret_cast<const uchar*>(data), static_cast<qsizetype>(size));
    if (text.isEmpty())
        return false;
    return ParseLoadedText(text.constData(), strnlen(text.constData(), static_cast<size_t>(text.size())));
}

std::string ZizXMLInterfaceDef::SaveDataToString()
{
    if (!IsValid())
        return std::string();
    StringXmlWriter writer;
    Serialise(writer);
    return writer.m_strText;
}

bool ZizXMLInterfaceDef::LoadDataFromString(const char* text)
{
    Empty();
    return text && ParseLoadedText(text, std::strlen(text));
}

void ZizXMLInterfaceDef::LockRoot()
{
    if (IsValid() && !m_cLockedRoot && m_cCurrentNode.type() == pugi::node_element)
        m_cLockedRoot = m_cCurrentNode;
}

void ZizXMLInterfaceDef::UnlockRoot()
{
    if (!IsValid() || !m_cLockedRoot)
        return;
    m_cCurrentNode = m_cLockedRoot;
    m_cLockedRoot = pugi::xml_node();
}
