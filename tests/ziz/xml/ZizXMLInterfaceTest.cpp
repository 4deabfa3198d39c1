#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include "tests/support/ScopedGermanLocale.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

ZizMasterXMLInterface& Load(ZizMasterXMLInterface& xml, const char* text)
{
    EXPECT_TRUE(xml.LoadDataFromString(text)) << text;
    return xml;
}

} // namespace

TEST(ZizXMLInterface, ReadsDefaultsOnlyForMissingValues)
{
    ZizMasterXMLInterface xml;
    Load(xml, "<R a=\"\" b=\"abc\"><Empty/><Abc>abc</Abc><Neg>-12</Neg><T1>true</T1><T2>TRUE</T2>"
              "<T3>True</T3><F1>1</F1><F2>yes</F2><F3></F3><S>text &amp; more</S></R>");
    EXPECT_EQ(xml.ReadInt("Missing", 7), 7);
    EXPECT_EQ(xml.ReadInt("Empty", 7), 0);
    EXPECT_EQ(xml.ReadInt("Abc", 7), 0);
    EXPECT_EQ(xml.ReadInt("Neg", 7), -12);
    for (const char* name : {"T1", "T2", "T3"})
        EXPECT_TRUE(xml.ReadBool(name, false)) << name;
    for (const char* name : {"F1", "F2", "F3"})
        EXPECT_FALSE(xml.ReadBool(name, true)) << name;
    EXPECT_TRUE(xml.ReadBool("Missing", true));
    EXPECT_EQ(xml.ReadString("S", "d"), "text & more");
    EXPECT_EQ(xml.ReadString("Empty", "d"), "");
    EXPECT_EQ(xml.ReadString("Missing", std::string("d")), "d");
    EXPECT_FLOAT_EQ(xml.ReadFloat("Missing", 2.5f), 2.5f);
    EXPECT_DOUBLE_EQ(xml.ReadDouble("Missing", 2.5), 2.5);

    EXPECT_EQ(xml.ReadIntAttribute("a", 7), 0);
    EXPECT_EQ(xml.ReadIntAttribute("missing", 7), 7);
    EXPECT_EQ(xml.ReadStringAttribute("b", ""), "abc");
    EXPECT_EQ(xml.ReadStringAttribute("missing", std::string("d")), "d");
    EXPECT_FALSE(xml.ReadBoolAttribute("b", true));
    EXPECT_TRUE(xml.ReadBoolAttribute("missing", true));
    EXPECT_FLOAT_EQ(xml.ReadFloatAttribute("missing", 3.0f), 3.0f);
}

TEST(ZizXMLInterface, FloatsAndDoublesRoundTripWithTheirDigits)
{
    ZizMasterXMLInterface xml;
    xml.NewData("R", "");
    xml.WriteFloat("F", 0.1f);
    xml.WriteDouble("D", 0.1);
    xml.WriteFloatAttribute("fa", 0.1f);
    EXPECT_EQ(xml.ReadString("F", ""), "0.100000001");
    EXPECT_EQ(xml.ReadString("D", ""), "0.10000000000000001");
    EXPECT_EQ(xml.ReadStringAttribute("fa", ""), "0.100000001");

    const float floats[] = {0.1f, 1.0f / 3.0f, -123456.789f, 3.4028235e38f, 1.17549435e-38f, 1e-45f};
    const double doubles[] = {0.1, 1.0 / 3.0, -1.7976931348623157e308, 4.9e-324, 6.02214076e23};
    for (size_t i = 0; i < std::size(floats); ++i)
        xml.WriteFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(doubles); ++i)
        xml.WriteDouble(("d" + std::to_string(i)).c_str(), doubles[i]);
    ZizMasterXMLInterface copy;
    ASSERT_TRUE(copy.LoadDataFromString(xml.SaveDataToString()));
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(copy.ReadFloat("f" + std::to_string(i), 0.0f), floats[i]);
    for (size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_EQ(copy.ReadDouble(("d" + std::to_string(i)).c_str(), 0.0), doubles[i]);
}

// Qt sets the C locale from the environment, so a German desktop must still write and read points.
TEST(ZizXMLInterface, NumbersKeepTheirPointUnderGermanLocale)
{
    ZizMasterXMLInterface xml;
    Load(xml, "<R f=\"-2.5e-3\"><F>1.25</F><D> 0.375</D><Junk>x1</Junk></R>");
    ScopedGermanLocale cLocale;
    if (!cLocale.IsActive())
        GTEST_SKIP() << cLocale.Reason();
    EXPECT_EQ(xml.ReadFloat("F", 0.0f), 1.25f);
    EXPECT_EQ(xml.ReadDouble("D", 0.0), 0.375);
    EXPECT_EQ(xml.ReadFloatAttribute("f", 0.0f), -2.5e-3f);
    EXPECT_EQ(xml.ReadFloat("Junk", 7.0f), 0.0f);
    xml.WriteFloat("WF", 0.1f);
    xml.WriteDouble("WD", -1.5);
    xml.WriteFloatAttribute("wf", 2.75f);
    EXPECT_EQ(xml.ReadString("WF", ""), "0.100000001");
    EXPECT_EQ(xml.ReadString("WD", ""), "-1.5");
    EXPECT_EQ(xml.ReadStringAttribute("wf", ""), "2.75");
}

TEST(ZizXMLInterface, WritesAppendAndReadsFindTheFirst)
{
    ZizMasterXMLInterface xml;
    xml.NewData("R", "");
    EXPECT_TRUE(xml.WriteInt("N", 1));
    EXPECT_TRUE(xml.WriteInt("N", 2));
    EXPECT_TRUE(xml.WriteIntAttribute("a", 1));
    EXPECT_TRUE(xml.WriteIntAttribute("a", 2));
    EXPECT_EQ(xml.ReadInt("N", 0), 1);
    EXPECT_EQ(xml.ReadIntAttribute("a", 0), 1);
    EXPECT_EQ(xml.CountChildrenNamed("n"), 2u);
    // Lookups by name are case-sensitive; IsNodeNamed is not.
    EXPECT_EQ(xml.ReadInt("n", -1), -1);
    EXPECT_FALSE(xml.HasData("n"));
    EXPECT_TRUE(xml.HasData("N"));
    ASSERT_TRUE(xml.MoveToChildNode("N"));
    EXPECT_TRUE(xml.IsNodeNamed("n"));
    EXPECT_EQ(xml.GetNodeContent(), "1");
}

TEST(ZizXMLInterface, SaveAndLoadPatternKeepsTheCursorInPlace)
{
    ZizMasterXMLInterface xml;
    xml.NewData("Doc", "");
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(xml.AddAndMoveToChildNode(std::string("Item")));
        xml.WriteInt("Index", i);
        xml.WriteStringAttribute("name", std::string("item") + std::to_string(i));
        ASSERT_TRUE(xml.MoveToParent());
    }
    ASSERT_TRUE(xml.AddChildNode("Tail"));
    EXPECT_EQ(xml.GetNodeName(), "Doc");
    EXPECT_FALSE(xml.MoveToParent()) << "the root is the top";
    EXPECT_EQ(xml.GetNodeName(), "Doc");

    ASSERT_TRUE(xml.MoveToFirstChildNode());
    int index = 0;
    do
    {
        if (xml.IsNodeNamed("item"))
        {
            EXPECT_EQ(xml.ReadInt("Index", -1), index);
            EXPECT_EQ(xml.ReadStringAttribute("name", ""), "item" + std::to_string(index));
            ++index;
        }
    } while (xml.MoveToNextSibling());
    EXPECT_EQ(index, 3);
    EXPECT_EQ(xml.GetNodeName(), "Tail");
    EXPECT_TRUE(xml.MoveToPreviousSibling());
    EXPECT_TRUE(xml.MoveToParent());
    EXPECT_EQ(xml.GetNodeName(), "Doc");
    EXPECT_EQ(xml.GetRootNodeName(), "Doc");
}

TEST(ZizXMLInterface, PositionStackAndChildlessCounts)
{
    ZizMasterXMLInterface xml;
    Load(xml, "<R><A><B/></A></R>");
    EXPECT_FALSE(xml.PopPosition());
    EXPECT_TRUE(xml.PushPosition());
    ASSERT_TRUE(xml.MoveToChildNode("A"));
    ASSERT_TRUE(xml.MoveToChildNode("B"));
    EXPECT_EQ(xml.CountChildrenNamed("x"), 0u);
    EXPECT_EQ(xml.GetNodeName(), "B");
    EXPECT_FALSE(xml.MoveToFirstChildNode());
    EXPECT_FALSE(xml.MoveToChildNode("C"));
    EXPECT_TRUE(xml.PopPosition());
    EXPECT_EQ(xml.GetNodeName(), "R");
    EXPECT_FALSE(xml.PopPosition());
}

TEST(ZizXMLInterface, TextCursorTakesNoChildrenUntilPutBack)
{
    ZizMasterXMLInterface xml;
    Load(xml, "<R><A>text</A></R>");
    ASSERT_TRUE(xml.MoveToChildNode("A"));
    ASSERT_TRUE(xml.MoveToFirstChildNode());
    EXPECT_FALSE(xml.AddChildNode("X"));
    EXPECT_FALSE(xml.WriteInt("X", 1));
    EXPECT_FALSE(xml.AddAndMoveToChildNode("X"));
    EXPECT_FALSE(xml.MoveToParent());
    EXPECT_EQ(xml.ReadInt("X", 5), 5);
    EXPECT_TRUE(xml.MoveToRootNode());
    EXPECT_EQ(xml.GetNodeName(), "R");
    EXPECT_EQ(xml.SaveDataToString().find("<X"), std::string::npos);
}

TEST(ZizXMLInterface, BinaryValuesTravelAsBase64)
{
    ZizMasterXMLInterface xml;
    xml.NewData("R", "");
    const float values[3] = {1.0f, -2.5f, 1e-7f};
    ASSERT_TRUE(xml.WriteData("V", reinterpret_cast<const char*>(values), sizeof values));
    ASSERT_TRUE(xml.WriteData(std::string("W"), "ab", 2));
    EXPECT_EQ(xml.ReadString("W", ""), "YWI=");
    float read[3] = {};
    ASSERT_TRUE(xml.ReadData(std::string("V"), reinterpret_cast<char*>(read), sizeof read));
    EXPECT_EQ(std::memcmp(values, read, sizeof read), 0);

    Load(xml, "<R><Empty/><Short>AAAA</Short></R>");
    char buffer[12];
    std::memset(buffer, 0x33, sizeof buffer);
    EXPECT_FALSE(xml.ReadData("Missing", buffer, 12));
    EXPECT_FALSE(xml.ReadData("Empty", buffer, 12));
    EXPECT_EQ(buffer[0], 0x33);
    EXPECT_FALSE(xml.ReadData("Short", buffer, 12));
}

TEST(ZizXMLInterface, EverythingFailsWithoutADocument)
{
    ZizMasterXMLInterface xml;
    EXPECT_FALSE(xml.IsValid());
    EXPECT_FALSE(xml.MoveToRootNode());
    EXPECT_FALSE(xml.MoveToFirstChildNode());
    EXPECT_FALSE(xml.MoveToNextSibling());
    EXPECT_FALSE(xml.MoveToChildNode("A"));
    EXPECT_FALSE(xml.MoveToParent());
    EXPECT_FALSE(xml.PushPosition());
    EXPECT_FALSE(xml.PopPosition());
    EXPECT_FALSE(xml.AddChildNode("A"));
    EXPECT_FALSE(xml.AddAndMoveToChildNode("A"));
    EXPECT_FALSE(xml.WriteInt("A", 1));
    EXPECT_FALSE(xml.WriteStringAttribute("a", "x"));
    EXPECT_FALSE(xml.WriteData("A", "x", 1));
    EXPECT_FALSE(xml.IsNodeNamed(""));
    EXPECT_FALSE(xml.HasData("A"));
    EXPECT_EQ(xml.CountChildrenNamed("A"), 0u);
    EXPECT_EQ(xml.ReadInt("A", 3), 3);
    EXPECT_EQ(xml.ReadString("A", "d"), "d");
    EXPECT_EQ(xml.ReadFloatAttribute("a", 1.5f), 1.5f);
    EXPECT_EQ(xml.GetNodeName(), "");
    EXPECT_EQ(xml.GetNodeContent(), "");
    EXPECT_EQ(xml.GetRootNodeName(), "");
    EXPECT_EQ(xml.SaveDataToString(), "");
}

TEST(ZizXMLInterface, MathValuesKeepTheirBytesThroughAFile)
{
    static_assert(sizeof(ZizVec3) == 12 && sizeof(ZizBox3) == 24 && sizeof(ZizMatrix3) == 36);
    const ZizVec3 vector(0.1f, -2.0f, 3.4028235e38f);
    const ZizBox3 box(ZizVec3(-1, -2, -3), ZizVec3(1e-7f, 2, 3));
    const ZizMatrix3 matrix(1, 2, 3, 4, 5, 6, 7, 8, 0.333333343f);
    ZizMasterXMLInterface xml;
    xml.NewData("Values", "");
    xml.WriteData("Vector", reinterpret_cast<const char*>(&vector), sizeof vector);
    xml.WriteData("Box", reinterpret_cast<const char*>(&box), sizeof box);
    xml.WriteData("Matrix", reinterpret_cast<const char*>(&matrix), sizeof matrix);
    EXPECT_EQ(xml.ReadString("Vector", ""), "zczMPQAAAMD//39/") << "little-endian IEEE floats";

    ZizMasterXMLInterface copy;
    ASSERT_TRUE(copy.LoadDataFromString(xml.SaveDataToString()));
    ZizVec3 readVector;
    ZizBox3 readBox;
    ZizMatrix3 readMatrix;
    ASSERT_TRUE(copy.ReadData("Vector", reinterpret_cast<char*>(&readVector), sizeof readVector));
    ASSERT_TRUE(copy.ReadData("Box", reinterpret_cast<char*>(&readBox), sizeof readBox));
    ASSERT_TRUE(copy.ReadData("Matrix", reinterpret_cast<char*>(&readMatrix), sizeof readMatrix));
    EXPECT_EQ(readVector, vector);
    EXPECT_EQ(readBox.m_vecMin, box.m_vecMin);
    EXPECT_EQ(readBox.m_vecMax, box.m_vecMax);
    EXPECT_TRUE(readMatrix == matrix);
}
