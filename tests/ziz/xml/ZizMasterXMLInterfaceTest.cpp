#include "ziz/xml/ZizMasterXMLInterface.h"

#include "tests/support/ExternalTools.h"
#include "tests/support/MemoryCeiling.h"
#include "tests/support/TestSysApp.h"
#include "tests/support/ThreadCpuTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <csignal>
#include <random>
#include <sys/resource.h>

namespace
{

class ZizMasterXMLInterfaceFiles : public ::testing::Test
{
protected:
    std::string Path(const char* name) const { return m_cDir.filePath(name).toStdString(); }

    static void WriteFile(const std::string& path, const QByteArray& bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray ReadFile(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A model-like document: nesting, attributes, escaped texts and Base64 data.
    static void MakeSample(ZizMasterXMLInterface& xml)
    {
        xml.NewData("Verdelune", "sample");
        xml.WriteFloatAttribute("Version", 8.0f);
        xml.WriteStringAttribute("Title", "a \"quoted\" <title> & more");
        xml.AddAndMoveToChildNode("Generators");
        for (int i = 0; i < 50; ++i)
        {
            xml.AddAndMoveToChildNode("Generator");
            xml.WriteInt("Index", i);
            xml.WriteFloat("Scale", 0.1f * static_cast<float>(i));
            xml.WriteString("Name", "Branch <" + std::to_string(i) + "> & twig");
            const char guid[16] = {char(i), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
            xml.WriteData("Guid", guid, 16);
            xml.MoveToParent();
        }
        xml.MoveToRootNode();
    }

    // The text of a document without its first line: loading drops the declaration.
    static std::string Body(ZizMasterXMLInterface& xml)
    {
        std::string text = xml.SaveDataToString();
        return text.substr(text.find('\n') + 1);
    }

    QTemporaryDir m_cDir;
};

} // namespace

TEST_F(ZizMasterXMLInterfaceFiles, GzipSavePassesIndependentChecksAndLoadsBackEqual)
{
    ZizMasterXMLInterface xml;
    MakeSample(xml);
    std::string path = Path("model.vlm");
    ASSERT_TRUE(xml.SaveDataToFile(path, true));

    SToolResult gzip = RunTool("gzip", {"-t", QString::fromStdString(path)});
    ASSERT_TRUE(gzip.m_bFound);
    EXPECT_EQ(gzip.m_nExitCode, 0) << gzip.m_aErrors.toStdString();

    const char* script = "import gzip, sys, xml.etree.ElementTree as E\n"
                         "root = E.fromstring(gzip.open(sys.argv[1]).read())\n"
                         "g = root.find('Generators')[7]\n"
                         "print(root.tag, root.get('Title'), len(root.find('Generators')), g.find('Name').text,"
                         " g.find('Scale').text, g.find('Guid').text, sep='|')\n";
    EXPECT_EQ(PythonOutput(script, {QString::fromStdString(path)}),
              "Verdelune|a \"quoted\" <title> & more|50|Branch <7> & twig|0.699999988|BwECAwQFBgcICQoLDA0ODw==");

    ZizMasterXMLInterface loaded;
    ASSERT_TRUE(loaded.LoadDataFromFile(path));
    EXPECT_EQ(loaded.GetNodeName(), "Verdelune");
    EXPECT_EQ(Body(loaded), Body(xml).substr(Body(xml).find('\n') + 1)) << "only the comment line differs";
}

TEST_F(ZizMasterXMLInterfaceFiles, PlainAndGzipFilesLoadToTheSameDocument)
{
    ZizMasterXMLInterface xml;
    MakeSample(xml);
    ASSERT_TRUE(xml.SaveDataToFile(Path("plain.xml"), false));
    ASSERT_TRUE(xml.SaveDataToFile(Path("packed.vlm"), true));
    EXPECT_EQ(ReadFile(Path("plain.xml")).toStdString(), xml.SaveDataToString());
    EXPECT_LT(ReadFile(Path("packed.vlm")).size(), ReadFile(Path("plain.xml")).size());

    ZizMasterXMLInterface plain, packed;
    ASSERT_TRUE(plain.LoadDataFromFile(Path("plain.xml").c_str()));
    ASSERT_TRUE(packed.LoadDataFromFile(Path("packed.vlm")));
    EXPECT_EQ(plain.SaveDataToString(), packed.SaveDataToString());
    ASSERT_TRUE(packed.MoveToChildNode("Generators"));
    EXPECT_EQ(packed.CountChildrenNamed("generator"), 50u);
}

TEST_F(ZizMasterXMLInterfaceFiles, TrailerSignatureCutsOnlyAfterTheRootElement)
{
    QByteArray junk("VRT 06.0.0\x01\x02<<\0\xFF garbage", 24);
    WriteFile(Path("trailer.vlm"), QByteArray("<R><A>1</A></R>\n") + junk);
    ZizMasterXMLInterface xml;
    ASSERT_TRUE(xml.LoadDataFromFile(Path("trailer.vlm")));
    EXPECT_EQ(xml.ReadInt("A", 0), 1);

    WriteFile(Path("starts.vlm"), junk + "<R/>");
    EXPECT_FALSE(xml.LoadDataFromFile(Path("starts.vlm")));
    EXPECT_FALSE(xml.IsValid());

    // A user's text holding the signature must not make the model unloadable.
    ZizMasterXMLInterface doc;
    doc.NewData("R", "");
    doc.WriteString("Note", "see VRT 06.0.0 for details");
    doc.WriteStringAttribute("title", "VRT 06.0.0");
    doc.WriteInt("After", 5);
    ASSERT_TRUE(doc.SaveDataToFile(Path("user.vlm"), true));
    ASSERT_TRUE(xml.LoadDataFromFile(Path("user.vlm")));
    EXPECT_EQ(xml.ReadString("Note", ""), "see VRT 06.0.0 for details");
    EXPECT_EQ(xml.ReadStringAttribute("title", ""), "VRT 06.0.0");
    EXPECT_EQ(xml.ReadInt("After", 0), 5);

    // Both at once: the signature in a text, and data appended after the document.
    ASSERT_TRUE(doc.SaveDataToFile(Path("both.vlm"), false));
    WriteFile(Path("both.vlm"), ReadFile(Path("both.vlm")) + junk);
    ASSERT_TRUE(xml.LoadDataFromFile(Path("both.vlm")));
    EXPECT_EQ(xml.ReadString("Note", ""), "see VRT 06.0.0 for details");
    EXPECT_EQ(xml.ReadInt("After", 0), 5);
}

TEST_F(ZizMasterXMLInterfaceFiles, BadFilesLoadAsFalseAndLeaveNoDocument)
{
    WriteFile(Path("empty.vlm"), QByteArray());
    WriteFile(Path("malformed.vlm"), "<R><A></R>");
    WriteFile(Path("text.vlm"), "just words");
    WriteFile(Path("truncated.vlm"), "<R><A>1</A>");
    for (const char* name : {"empty.vlm", "malformed.vlm", "text.vlm", "truncated.vlm", "missing.vlm"})
    {
        ZizMasterXMLInterface xml;
        xml.NewData("Old", "");
        EXPECT_FALSE(xml.LoadDataFromFile(Path(name))) << name;
        EXPECT_FALSE(xml.IsValid()) << name;
        EXPECT_EQ(xml.ReadInt("A", 9), 9);
    }
    ZizMasterXMLInterface xml;
    EXPECT_FALSE(xml.LoadDataFromFile(""));
    EXPECT_FALSE(xml.LoadDataFromFile(nullptr));
}

TEST_F(ZizMasterXMLInterfaceFiles, FailedSaveKeepsThePreviousFile)
{
    ZizMasterXMLInterface small;
    small.NewData("Small", "");
    small.WriteInt("Value", 1);
    ZizMasterXMLInterface large;
    large.NewData("Large", "");
    std::mt19937 random(7);
    std::vector<char> noise(64 * 1024);
    for (char& c : noise)
        c = static_cast<char>(random());
    large.WriteData("Noise", noise.data(), static_cast<unsigned int>(noise.size()));

    EXPECT_FALSE(small.SaveDataToFile(Path("no-such-folder/model.vlm"), true));
    EXPECT_FALSE(ZizMasterXMLInterface().SaveDataToFile(Path("nothing.vlm"), true)) << "no document";

    // Writes past a file-size limit fail as on a full disk.
    struct rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (bool compressed : {true, false})
    {
        std::string path = Path(compressed ? "limited.vlm" : "limited.xml");
        ASSERT_TRUE(small.SaveDataToFile(path, compressed));
        QByteArray before = ReadFile(path);
        struct rlimit limited = previous;
        limited.rlim_cur = 16 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        bool saved = large.SaveDataToFile(path, compressed);
        setrlimit(RLIMIT_FSIZE, &previous);
        EXPECT_FALSE(saved) << (compressed ? "gzip" : "plain");
        EXPECT_EQ(ReadFile(path), before);
        ZizMasterXMLInterface reloaded;
        ASSERT_TRUE(reloaded.LoadDataFromFile(path));
        EXPECT_EQ(reloaded.ReadInt("Value", 0), 1);
    }
    std::signal(SIGXFSZ, previousHandler);
    QStringList left = QDir(m_cDir.path()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList({"limited.vlm", "limited.xml"})) << "no temporary file stays behind";
}

namespace
{

const unsigned long long c_uiLimit = ZizMasterXMLInterface::c_uiMaxDocumentBytes;
const size_t c_uiBombBlock = size_t(16) << 20;

// Compressed text: raw deflate blocks ending on a byte boundary after a sync flush (`windowBits`
// -15), which refer back only within the text, so copies of a block of spaces in a row continue a
// stream that has spaces behind it; or a whole gzip member (`windowBits` 31).
QByteArray Deflated(const std::string& strText, int nWindowBits)
{
    z_stream sStream{};
    EXPECT_EQ(deflateInit2(&sStream, 9, Z_DEFLATED, nWindowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray aOut(int(strText.size() / 512 + 64), '\0');
    sStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(strText.data()));
    sStream.avail_in = uInt(strText.size());
    sStream.next_out = reinterpret_cast<Bytef*>(aOut.data());
    sStream.avail_out = uInt(aOut.size());
    const int nFlush = nWindowBits < 0 ? Z_SYNC_FLUSH : Z_FINISH;
    EXPECT_EQ(deflate(&sStream, nFlush), nFlush == Z_FINISH ? Z_STREAM_END : Z_OK);
    EXPECT_EQ(sStream.avail_in, 0u);
    aOut.truncate(int(sStream.total_out));
    deflateEnd(&sStream);
    return aOut;
}

// How many bomb blocks expand past the document limit.
int BlocksPastTheLimit()
{
    return int(c_uiLimit / c_uiBombBlock) + 1;
}

// Runs a load under a memory ceiling and a processor-time bound: a bomb is refused within both.
template <typename F> bool LoadWithinBounds(size_t uiHeadroom, F fnLoad)
{
    TestSysApp::Get().TakeConsole();
    const auto tStart = ThreadCpuTime();
    bool bLoaded = false;
    {
        SMemoryCeiling cCeiling(uiHeadroom);
        bLoaded = fnLoad();
    }
    EXPECT_LT(ThreadCpuTime() - tStart, c_tRefusalBound);
    return bLoaded;
}

std::string Nested(int nDepth)
{
    std::string strText;
    for (int i = 0; i < nDepth; ++i)
        strText += "<a>";
    for (int i = 0; i < nDepth; ++i)
        strText += "</a>";
    return strText;
}

} // namespace

TEST_F(ZizMasterXMLInterfaceFiles, CompressedFilesExpandingPastTheLimitAreRefused)
{
    // Gzip members in a row read as one file: a small file that expands past the limit.
    const QByteArray aMember = Deflated(std::string(c_uiBombBlock, ' '), 31);
    QByteArray aFile = Deflated("<R>", 31);
    for (int i = 0; i < BlocksPastTheLimit(); ++i)
        aFile += aMember;
    ASSERT_LT(aFile.size(), 8 << 20);
    WriteFile(Path("bomb.vlm"), aFile);
    ZizMasterXMLInterface xml;
    xml.NewData("Old", "");
    EXPECT_FALSE(LoadWithinBounds(size_t(c_uiLimit) + (size_t(128) << 20),
                                  [&] { return xml.LoadDataFromFile(Path("bomb.vlm")); }));
    EXPECT_FALSE(xml.IsValid());
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning> XML document refused: it holds more than " +
                                                   std::to_string(c_uiLimit) +
                                                   " bytes, the largest document that loads.\n");
}

TEST(ZizMasterXMLInterface, CompressedMemoryBuffersExpandingPastTheLimitAreRefused)
{
    // A buffer that claims 1 KiB and expands past the limit.
    QByteArray aBuffer = QByteArray("\0\0\x04\0\x78\xda", 6) + Deflated("<R>", -15);
    const QByteArray aBlocks = Deflated(std::string(c_uiBombBlock, ' '), -15);
    for (int i = 0; i < BlocksPastTheLimit(); ++i)
        aBuffer += aBlocks;
    aBuffer += QByteArray("\x03\0\0\0\0\0", 6);
    ZizMasterXMLInterface xml;
    EXPECT_FALSE(LoadWithinBounds(size_t(c_uiLimit) + (size_t(128) << 20),
                                  [&] { return xml.LoadDataFromMemory(aBuffer.data(), unsigned(aBuffer.size())); }));
    EXPECT_FALSE(xml.IsValid());
    const std::string strConsole = TestSysApp::Get().TakeConsole();
    EXPECT_NE(strConsole.find("XML document refused: it holds more than"), std::string::npos) << strConsole;

    // A buffer whose count is wrong but whose data is sound still loads, as before.
    QByteArray aSmall = qCompress(QByteArray("<Undo><A>3</A></Undo>"));
    aSmall[3] = 1;
    ASSERT_TRUE(xml.LoadDataFromMemory(aSmall.data(), unsigned(aSmall.size())));
    EXPECT_EQ(xml.ReadInt("A", 0), 3);
}

TEST_F(ZizMasterXMLInterfaceFiles, RunningOutOfMemoryRefusesTheLoadInsteadOfThrowing)
{
    if (!SMemoryCeiling::IsAvailable())
        GTEST_SKIP() << "the sanitizer's allocator ends the process on a failed allocation";
    WriteFile(Path("large.xml"), "<R>" + QByteArray(64 << 20, ' ') + "<A>1</A></R>");
    ZizMasterXMLInterface xml;
    EXPECT_FALSE(LoadWithinBounds(size_t(16) << 20, [&] { return xml.LoadDataFromFile(Path("large.xml")); }));
    EXPECT_FALSE(xml.IsValid());
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<warning> XML document refused: there is not enough memory to load it.\n");
    ASSERT_TRUE(xml.LoadDataFromFile(Path("large.xml"))) << "with memory to spare it loads";
    EXPECT_EQ(xml.ReadInt("A", 0), 1);
}

// Each occurrence of the trailer signature used to cost a parse from the start.
TEST_F(ZizMasterXMLInterfaceFiles, ManyTrailerSignaturesAreSearchedInOnePass)
{
    QByteArray aSignatures;
    for (int i = 0; i < 100000; ++i)
        aSignatures += "VRT 06.0.0";
    WriteFile(Path("open.vlm"), "<R><A>1</A>" + aSignatures);
    WriteFile(Path("closed.vlm"), "<R><A>1</A></R>" + aSignatures);
    ZizMasterXMLInterface xml;
    EXPECT_FALSE(LoadWithinBounds(size_t(256) << 20, [&] { return xml.LoadDataFromFile(Path("open.vlm")); }));
    EXPECT_TRUE(LoadWithinBounds(size_t(256) << 20, [&] { return xml.LoadDataFromFile(Path("closed.vlm")); }));
    EXPECT_EQ(xml.ReadInt("A", 0), 1);
}

// Saving indents by depth, so a deeply nested document would grow without bound when saved again.
TEST_F(ZizMasterXMLInterfaceFiles, DocumentsNestedPastTheLimitAreRefused)
{
    const int nLimit = ZizMasterXMLInterface::c_nMaxDocumentDepth;
    ZizMasterXMLInterface xml;
    EXPECT_TRUE(xml.LoadDataFromString(Nested(nLimit)));
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");

    const std::string strRefusal =
        "<warning> XML document refused: its elements nest deeper than " + std::to_string(nLimit) + " levels.\n";
    EXPECT_FALSE(xml.LoadDataFromString(Nested(nLimit + 1)));
    EXPECT_FALSE(xml.IsValid());
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), strRefusal);

    WriteFile(Path("deep.vlm"), QByteArray::fromStdString(Nested(100000)));
    EXPECT_FALSE(LoadWithinBounds(size_t(256) << 20, [&] { return xml.LoadDataFromFile(Path("deep.vlm")); }));
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), strRefusal);

    unsigned int uiSize = 0;
    ZizMasterXMLInterface deep;
    deep.NewData("a", "");
    for (int i = 0; i < nLimit; ++i)
        deep.AddAndMoveToChildNode("a");
    char* pBuffer = deep.SaveDataToMemory(uiSize);
    EXPECT_FALSE(xml.LoadDataFromMemory(pBuffer, uiSize));
    delete[] pBuffer;
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), strRefusal);
}

TEST(ZizMasterXMLInterface, CompressedMemoryBufferDecodesWithPythonZlib)
{
    ZizMasterXMLInterface xml;
    xml.NewData("Undo", "");
    for (int i = 0; i < 20; ++i)
        xml.WriteString("Entry", "value " + std::to_string(i));
    unsigned int size = 99;
    char* buffer = xml.SaveDataToMemory(size, true);
    ASSERT_NE(buffer, nullptr);
    QByteArray bytes(buffer, size);
    std::string text = xml.SaveDataToString();

    QTemporaryDir dir;
    QFile file(dir.filePath("buffer.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const char* script = "import sys, zlib\n"
                         "data = open(sys.argv[1], 'rb').read()\n"
                         "text = zlib.decompress(data[4:])\n"
                         "assert int.from_bytes(data[:4], 'big') == len(text)\n"
                         "sys.stdout.buffer.write(text)\n";
    EXPECT_EQ(PythonOutput(script, {file.fileName()}) + "\n", text);

    ZizMasterXMLInterface loaded;
    ASSERT_TRUE(loaded.LoadDataFromMemory(buffer, size));
    EXPECT_EQ(loaded.GetNodeName(), "Undo");
    EXPECT_EQ(loaded.CountChildrenNamed("Entry"), 20u);
    delete[] buffer;

    bytes[10] = static_cast<char>(bytes[10] ^ 0x55);
    EXPECT_FALSE(loaded.LoadDataFromMemory(bytes.data(), size));
    EXPECT_FALSE(loaded.IsValid());
    EXPECT_FALSE(loaded.LoadDataFromMemory(nullptr, 0));
}

TEST(ZizMasterXMLInterface, NewDataWritesDeclarationCommentAndRoot)
{
    ZizMasterXMLInterface xml;
    xml.NewData("Grid", "SavedCamera");
    EXPECT_EQ(xml.SaveDataToString(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                                      "<!--SavedCamera-->\n"
                                      "<Grid />\n");
    xml.NewData("Grid", "");
    xml.WriteInt("Size", 3);
    EXPECT_EQ(xml.SaveDataToString(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                                      "<Grid>\n\t<Size>3</Size>\n</Grid>\n");
    ZizMasterXMLInterface loaded;
    ASSERT_TRUE(loaded.LoadDataFromString(xml.SaveDataToString()));
    EXPECT_EQ(loaded.SaveDataToString(), "<?xml version=\"1.0\"?>\n<Grid>\n\t<Size>3</Size>\n</Grid>\n");
    xml.CloseData();
    EXPECT_FALSE(xml.IsValid());
}

TEST(ZizMasterXMLInterface, LockedRootIsTheTop)
{
    ZizMasterXMLInterface xml;
    ASSERT_TRUE(xml.LoadDataFromString("<Verdelune><Assets><Mesh><Lod/></Mesh></Assets><Other/></Verdelune>"));
    ASSERT_TRUE(xml.MoveToChildNode("Assets"));
    xml.LockRoot();
    ASSERT_TRUE(xml.MoveToChildNode("Mesh"));
    EXPECT_EQ(xml.GetRootNodeName(), "Assets");
    EXPECT_TRUE(xml.MoveToParent());
    EXPECT_FALSE(xml.MoveToParent());
    ASSERT_TRUE(xml.MoveToChildNode("Mesh"));
    EXPECT_TRUE(xml.MoveToRootNode());
    EXPECT_EQ(xml.GetNodeName(), "Assets");

    ASSERT_TRUE(xml.MoveToChildNode("Mesh"));
    xml.LockRoot(); // a second lock changes nothing
    EXPECT_EQ(xml.GetRootNodeName(), "Assets");
    xml.UnlockRoot();
    EXPECT_EQ(xml.GetNodeName(), "Assets");
    EXPECT_TRUE(xml.MoveToParent());
    EXPECT_EQ(xml.GetNodeName(), "Verdelune");
}
