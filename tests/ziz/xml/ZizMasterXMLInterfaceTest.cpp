#include "ziz/xml/ZizMasterXMLInterface.h"

#include "tests/support/ExternalTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
