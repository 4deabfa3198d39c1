// Whole-document operations of the XML layer: new documents, files (plain or gzip),
// compressed memory buffers and strings.

#include "ziz/xml/ZizXMLInterfaceDef.h"

#include "ziz/core/ZizRefusal.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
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

const unsigned long long c_uiMaxBytes = ZizMasterXMLInterface::c_uiMaxDocumentBytes;

void RefuseTooLarge()
{
    ZizReportRefusal("XML document", "it holds more than %llu bytes, the largest document that loads", c_uiMaxBytes);
}

void RefuseExhausted()
{
    ZizReportRefusal("XML document", "there is not enough memory to load it");
}

// Runs a load; a document too large for the memory left empties the interface and is refused.
template <typename F> bool LoadWithinMemory(ZizXMLInterfaceDef& def, F fnLoad)
{
    try
    {
        return fnLoad();
    }
    catch (const std::bad_alloc&)
    {
        def.CloseData();
        RefuseExhausted();
        return false;
    }
}

// Collects expanded text in large blocks and joins them only once the whole text is known to fit
// the document limit, so refusing a compressed bomb costs neither copies nor more than the limit.
class CBoundedText
{
public:
    // Room for `size` more bytes (at most a block).
    char* Room(size_t size)
    {
        if (m_vBlocks.empty() || m_uiUsedInLast + size > c_uiBlockBytes)
        {
            if (!m_vBlocks.empty())
                m_vBlockFill.push_back(m_uiUsedInLast);
            m_vBlocks.emplace_back(new char[c_uiBlockBytes]);
            m_uiUsedInLast = 0;
        }
        return m_vBlocks.back().get() + m_uiUsedInLast;
    }
    // Takes `count` bytes written into the room; false, refused, once the text outgrows the limit.
    bool Take(size_t count)
    {
        m_uiUsedInLast += count;
        m_uiSize += count;
        if (m_uiSize <= c_uiMaxBytes)
            return true;
        RefuseTooLarge();
        return false;
    }
    std::string Join() const
    {
        std::string text;
        text.reserve(m_uiSize);
        for (size_t i = 0; i < m_vBlocks.size(); ++i)
            text.append(m_vBlocks[i].get(), i + 1 < m_vBlocks.size() ? m_vBlockFill[i] : m_uiUsedInLast);
        return text;
    }

private:
    static constexpr size_t c_uiBlockBytes = size_t(8) << 20;
    std::vector<std::unique_ptr<char[]>> m_vBlocks;
    std::vector<size_t> m_vBlockFill;
    size_t m_uiUsedInLast = 0;
    size_t m_uiSize = 0;
};

// The whole (decompressed) content, read in blocks; false, refused, past the document limit.
bool ReadWholeFile(gzFile file, std::string& content)
{
    CBoundedText text;
    for (;;)
    {
        int count = gzread(file, text.Room(c_uiReadBlockSize), c_uiReadBlockSize);
        if (!text.Take(static_cast<size_t>(std::max(count, 0))))
            return false;
        if (count < static_cast<int>(c_uiReadBlockSize))
        {
            content = text.Join();
            return true;
        }
    }
}

// Expands a qCompress buffer (a big-endian count, then a zlib stream) block by block, so a count
// that lies cannot size anything and the text cannot outgrow the document limit.
bool Uncompress(const unsigned char* data, unsigned int size, std::string& content)
{
    if (size <= 4)
        return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, &inflateEnd);
    stream.next_in = const_cast<Bytef*>(data + 4);
    stream.avail_in = size - 4;
    CBoundedText text;
    for (;;)
    {
        stream.next_out = reinterpret_cast<Bytef*>(text.Room(c_uiReadBlockSize));
        stream.avail_out = c_uiReadBlockSize;
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (!text.Take(c_uiReadBlockSize - stream.avail_out))
            return false;
        if (result == Z_STREAM_END)
        {
            content = text.Join();
            return true;
        }
        if (result != Z_OK)
            return false;
    }
}

// The position just after `token` from `from` on; npos when it does not occur.
size_t After(std::string_view text, size_t from, std::string_view token)
{
    const size_t at = text.find(token, from);
    return at == std::string_view::npos ? at : at + token.size();
}

// The position of the '>' that closes the markup starting at `from`, skipping quoted values and,
// in a document type, its bracketed internal subset; npos when it does not close.
size_t EndOfMarkup(std::string_view text, size_t from)
{
    int brackets = 0;
    for (size_t i = from; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '"' || c == '\'')
        {
            i = text.find(c, i + 1);
            if (i == std::string_view::npos)
                return i;
        }
        else if (c == '[')
            ++brackets;
        else if (c == ']')
            --brackets;
        else if (c == '>' && brackets <= 0)
            return i;
    }
    return std::string_view::npos;
}

// The position just after the end of the root element, found in one pass over the markup
// (comments, character data, processing instructions and quoted values skipped); npos when the
// root element does not close.
size_t EndOfRootElement(std::string_view text)
{
    int depth = 0;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos)
    {
        if (text.compare(at, 4, "<!--") == 0)
            at = After(text, at + 4, "-->");
        else if (text.compare(at, 9, "<![CDATA[") == 0)
            at = After(text, at + 9, "]]>");
        else if (text.compare(at, 2, "<?") == 0)
            at = After(text, at + 2, "?>");
        else
        {
            const bool closing = text.compare(at, 2, "</") == 0;
            const bool declaration = text.compare(at, 2, "<!") == 0;
            const size_t end = EndOfMarkup(text, at + 1);
            if (end == std::string_view::npos)
                return end;
            if (!declaration)
                depth += closing ? -1 : (text[end - 1] == '/' ? 0 : 1);
            at = end + 1;
            if (!declaration && depth <= 0)
                return at;
        }
        if (at == std::string_view::npos)
            return at;
    }
    return std::string_view::npos;
}

// True when an element lies deeper than `limit` levels (the root element is level 1). Walks the
// tree without recursion, so the depth it checks cannot exhaust the stack.
bool NestsDeeperThan(const pugi::xml_document& document, int limit)
{
    pugi::xml_node node = document.first_child();
    int depth = 1;
    while (node)
    {
        if (depth > limit && node.type() == pugi::node_element)
            return true;
        if (node.first_child())
        {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (!node.next_sibling())
        {
            node = node.parent();
            if (--depth == 0)
                return false;
        }
        node = node.next_sibling();
    }
    return false;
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
    return LoadWithinMemory(*this,
                            [&]
                            {
                                std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path, "rb"), &gzclose);
                                std::string content;
                                if (!file || !ReadWholeFile(file.get(), content))
                                    return false;
                                file.reset();
                                return LoadTextWithTrailer(content.data(), content.size());
                            });
}

// Data may follow the document after the signature; a signature inside a text or attribute
// value of the document itself is content, so the cut is taken at the first signature after
// the root element has closed. Finding that end takes one pass, not a parse per signature.
bool ZizXMLInterfaceDef::LoadTextWithTrailer(const char* text, size_t length)
{
    std::string_view content(text, strnlen(text, length));
    const size_t first = content.find(c_strTrailerSignature);
    if (content.empty() || first == 0)
        return false;
    if (first != std::string_view::npos)
    {
        const size_t rootEnd = EndOfRootElement(content);
        const size_t cut = rootEnd == std::string_view::npos ? rootEnd : content.find(c_strTrailerSignature, rootEnd);
        if (cut != std::string_view::npos && ParseLoadedText(text, cut))
            return true;
    }
    return ParseLoadedText(text, content.size());
}

bool ZizXMLInterfaceDef::ParseLoadedText(const char* text, size_t length)
{
    Empty();
    if (length > c_uiMaxBytes)
    {
        RefuseTooLarge();
        return false;
    }
    pugi::xml_parse_result result = m_cDocument.load_buffer(text, length, pugi::parse_default, pugi::encoding_utf8);
    if (!result || !m_cDocument.document_element())
    {
        Empty();
        if (result.status == pugi::status_out_of_memory)
            RefuseExhausted();
        return false;
    }
    if (NestsDeeperThan(m_cDocument, ZizMasterXMLInterface::c_nMaxDocumentDepth))
    {
        Empty();
        ZizReportRefusal("XML document", "its elements nest deeper than %d levels",
                         ZizMasterXMLInterface::c_nMaxDocumentDepth);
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
    return LoadWithinMemory(*this,
                            [&]
                            {
                                std::string text;
                                if (!Uncompress(reinterpret_cast<const unsigned char*>(data), size, text) ||
                                    text.empty())
                                    return false;
                                return ParseLoadedText(text.data(), strnlen(text.data(), text.size()));
                            });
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
    return text && LoadWithinMemory(*this, [&] { return ParseLoadedText(text, std::strlen(text)); });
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
