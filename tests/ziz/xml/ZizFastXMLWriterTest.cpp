#include "ziz/xml/ZizFastXMLWriter.h"

#include "tests/support/ExternalTools.h"
#include "tests/support/ScopedGermanLocale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

const std::string c_strBom = "\xEF\xBB\xBF";
const std::string c_strDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

class ZizFastXMLWriterTest : public ::testing::Test
{
protected:
    std::string Written() const
    {
        QFile file(QString::fromStdString(m_strPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<unreadable>");
    }

    QTemporaryDir m_cDir;
    std::string m_strPath = m_cDir.filePath("out.xml").toStdString();
    ZizFastXMLWriter m_cWriter;
};

} // namespace

TEST_F(ZizFastXMLWriterTest, WritesTheDocumentedLayoutByteForByte)
{
    ASSERT_TRUE(m_cWriter.Open(m_strPath, "", false));
    m_cWriter.StartTag("Root");
    m_cWriter.StartTag(std::string("A"));
    m_cWriter.WriteAttribute("x", 1);
    m_cWriter.EndTag();
    m_cWriter.WriteValueInTag("B", "t");
    m_cWriter.EndTag();
    m_cWriter.Close();
    EXPECT_EQ(Written(), c_strBom + c_strDeclaration + "<Root>\n\t<A x=\"1\" />\n\t<B>t</B>\n</Root>\n");
}

TEST_F(ZizFastXMLWriterTest, CloseEndsOpenElementsInnermostFirst)
{
    ASSERT_TRUE(m_cWriter.Open(m_strPath.c_str(), "made by <test> & co", true));
    m_cWriter.StartTag("A");
    m_cWriter.StartTag("B");
    m_cWriter.StartTag("C");
    m_cWriter.Close();
    EXPECT_EQ(Written(), c_strBom + "<!-- made by &lt;test&gt; &amp; co -->\n<A>\n\t<B>\n\t\t<C />\n\t</B>\n</A>\n");
    m_cWriter.StartTag("Ignored"); // no file: nothing happens
    m_cWriter.Close();
}

TEST_F(ZizFastXMLWriterTest, EscapesTextsAndFormatsNumbers)
{
    EXPECT_EQ(EscapeXMLChars("a<b & \"c\" 'd' >", true), "a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;");
    ASSERT_TRUE(m_cWriter.Open(m_strPath, "", true));
    m_cWriter.StartTag("M");
    m_cWriter.WriteAttribute("small", 0.1f);
    m_cWriter.WriteAttribute("large", 1234567.0f);
    m_cWriter.WriteAttribute("count", 4000000000u);
    m_cWriter.WriteAttribute("name", std::string("x\"y"));
    m_cWriter.WriteValue("1 < 2 & \"3\"");
    m_cWriter.Close();
    EXPECT_EQ(Written(), c_strBom + "<M small=\"0.1\" large=\"1.23457e+06\" count=\"4000000000\" name=\"x&quot;y\">"
                                    "1 &lt; 2 &amp; &quot;3&quot;</M>\n");
}

TEST_F(ZizFastXMLWriterTest, NumbersKeepTheirPointUnderGermanLocale)
{
    ScopedGermanLocale cLocale;
    if (!cLocale.IsActive())
        GTEST_SKIP() << cLocale.Reason();
    ASSERT_TRUE(m_cWriter.Open(m_strPath, "", true));
    m_cWriter.StartTag("M");
    m_cWriter.WriteAttribute("half", 0.5f);
    m_cWriter.WriteAttribute("large", -1234567.0f);
    m_cWriter.Close();
    EXPECT_EQ(Written(), c_strBom + "<M half=\"0.5\" large=\"-1.23457e+06\" />\n");
}

TEST_F(ZizFastXMLWriterTest, OutputPassesAnIndependentParser)
{
    ASSERT_TRUE(m_cWriter.Open(m_strPath, "export", false));
    m_cWriter.StartTag("Mesh");
    m_cWriter.WriteAttribute("name", "leaf <&> 'one'");
    for (int i = 0; i < 3; ++i)
    {
        m_cWriter.StartTag("Vertex");
        m_cWriter.WriteAttribute("index", i);
        m_cWriter.WriteValueInTag("Pos", std::to_string(i) + " & up");
        m_cWriter.EndTag();
    }
    m_cWriter.StartTag("Empty");
    m_cWriter.Close();
    const char* script = "import sys, xml.etree.ElementTree as E\n"
                         "r = E.parse(sys.argv[1]).getroot()\n"
                         "print(r.get('name'), len(r.findall('Vertex')), r.findall('Vertex')[2].find('Pos').text,"
                         " r.find('Empty') is not None, sep='|')\n";
    EXPECT_EQ(PythonOutput(script, {QString::fromStdString(m_strPath)}), "leaf <&> 'one'|3|2 & up|True");
}

TEST_F(ZizFastXMLWriterTest, OpenFailsForAnUncreatableFile)
{
    EXPECT_FALSE(m_cWriter.Open(m_cDir.filePath("missing/out.xml").toStdString(), "", false));
    m_cWriter.StartTag("A");
    m_cWriter.Close();
}
