#include "export/sdk/VertexPacker.h"
#include "export/geometry/PackerLua.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace VerdeluneDataBuffer::VerdeluneSDK;

// Runs a script in a packer state as the body of one vertex's call and answers the Lua error
// text (empty when it ran).
class VertexPackerScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string strError;
        L = NewPackerState(&m_sBudget, aLuaFunctions, strError);
        ASSERT_NE(L, nullptr) << strError;
        ResetAttributeCells();
        g_aVertexBatch.assign(1, SVertexBatchInfo());
    }
    void TearDown() override
    {
        lua_close(L);
        g_aVertexBatch.clear();
    }

    std::string Run(const std::string& strBody)
    {
        const std::string strChunk = std::string("local function f()\n") + strBody + "\nend\nf()";
        if (luaL_loadbufferx(L, strChunk.data(), strChunk.size(), "=script", "t") != LUA_OK ||
            CallPacker(L, &m_sBudget, 0) != LUA_OK)
        {
            std::string strError = lua_tostring(L, -1);
            lua_pop(L, 1);
            return strError;
        }
        return {};
    }

    // The bytes cell (0, 0) packs to as one component of the type.
    std::vector<uint8_t> Packed(EDataType eType)
    {
        SVertexPackerStream sStream;
        sStream.m_vAttributes.resize(1);
        sStream.m_vAttributes[0].m_eType = eType;
        sStream.m_uiStride = g_aDataTypeSize[eType];
        std::vector<uint8_t> vBytes(sStream.m_uiStride);
        PackAttributeCells(sStream, vBytes.data());
        return vBytes;
    }

    SPackerBudget m_sBudget;
    lua_State* L = nullptr;
};

template <class T> std::vector<uint8_t> Bytes(T value)
{
    std::vector<uint8_t> v(sizeof(T));
    std::memcpy(v.data(), &value, sizeof(T));
    return v;
}

} // namespace

TEST_F(VertexPackerScript, ValuesConvertToTheirStorageTypes)
{
    struct SCase
    {
        const char* m_pszCall;
        EDataType m_eType;
        std::vector<uint8_t> m_vBytes;
    };
    const SCase aCases[] = {
        {"set_attribute(1, 1, 0.5)", DATA_TYPE_UBYTE, {127}},
        {"set_attribute(1, 1, 0.5)", DATA_TYPE_BYTE, {0}},
        {"set_attribute(1, 1, 1.0)", DATA_TYPE_BYTE, {127}},
        {"set_attribute(1, 1, 0/0)", DATA_TYPE_UBYTE, {255}},
        {"set_attribute(1, 1, -3)", DATA_TYPE_USHORT, Bytes<uint16_t>(0)},
        {"set_attribute(1, 1, 1.0)", DATA_TYPE_SHORT, Bytes<int16_t>(32767)},
        {"set_attribute(1, 1, 1.0)", DATA_TYPE_INT, Bytes<int32_t>(2147483647)},
        {"set_attribute(1, 1, 1.0)", DATA_TYPE_UINT, Bytes<uint32_t>(4294967295u)},
        {"set_attribute_integer(1, 1, 300)", DATA_TYPE_UBYTE, {255}},
        {"set_attribute_integer(1, 1, 300)", DATA_TYPE_BYTE, {127}},
        {"set_attribute_integer(1, 1, -70000)", DATA_TYPE_SHORT, Bytes<int16_t>(-32768)},
        {"set_attribute_integer(1, 1, 2.999)", DATA_TYPE_INT, Bytes<int32_t>(3)},
        {"set_attribute_integer(1, 1, 2.99)", DATA_TYPE_INT, Bytes<int32_t>(2)},
        {"set_attribute_integer(1, 1, -1.0)", DATA_TYPE_INT, Bytes<int32_t>(0)},
        {"set_attribute_integer(1, 1, -1)", DATA_TYPE_INT, Bytes<int32_t>(-1)},
        {"set_attribute(1, 1, 70000)", DATA_TYPE_HALF, Bytes<uint16_t>(0x7BFE)},
        {"set_attribute(1, 1, -70000)", DATA_TYPE_HALF, Bytes<uint16_t>(0xFBFE)},
        {"set_attribute(1, 1, 1.0)", DATA_TYPE_HALF, Bytes<uint16_t>(0x3C00)},
        {"set_attribute(1, 1, 2^-20)", DATA_TYPE_HALF, Bytes<uint16_t>(0x0010)},
        {"set_attribute(1, 1, 65499)", DATA_TYPE_HALF, Bytes<uint16_t>(0x7BFE)},
        {"set_attribute_integer(1, 1, 1)", DATA_TYPE_HALF, Bytes<uint16_t>(0x3C00)},
        {"", DATA_TYPE_HALF, Bytes<uint16_t>(0)},
        {"", DATA_TYPE_FLOAT, Bytes<float>(0.0f)},
        {"set_attribute(1, 1, 1e300)", DATA_TYPE_FLOAT, Bytes<uint32_t>(0x7F7FFFFF)},
        {"set_attribute(1, 1, -1e300)", DATA_TYPE_FLOAT, Bytes<uint32_t>(0xFF7FFFFF)},
        {"set_attribute(1, 1, 0.1)", DATA_TYPE_DOUBLE, Bytes<double>(0.1)},
        {"set_attribute_integer(1, 1, 7)", DATA_TYPE_DOUBLE, Bytes<double>(7.0)},
    };
    for (const SCase& s : aCases)
    {
        SCOPED_TRACE(std::string(s.m_pszCall) + " as " + g_aDataTypeName[s.m_eType]);
        ResetAttributeCells();
        ASSERT_EQ(Run(s.m_pszCall), "");
        EXPECT_EQ(Packed(s.m_eType), s.m_vBytes);
    }
}

TEST_F(VertexPackerScript, BadArgumentsFailAtTheCallingLineWithTheLastFailingCheck)
{
    const std::pair<const char*, const char*> aCases[] = {
        {"set_attribute(17, 1, 0)", "Attribute index out of bounds"},
        {"set_attribute_integer(11, 1, 0)", "Attribute index out of bounds"},
        {"set_attribute(1.5, 1, 0.5)", "Attribute index out of bounds"},
        {"set_attribute(2.0, 1, 0.5)", "Incorrect type of argument 1 to set_attribute (should be integer)"},
        {"set_attribute(1, 5, 0.5)", "Swizzle index out of bounds"},
        {"set_attribute(1, 1, 'x')", "Incorrect type of argument 3 to set_attribute (should be number or integer)"},
        {"set_attribute(1, 1, 0, 0)", "Incorrect number of arguments to set_attribute (should be 3)"},
        // Too few arguments: the missing third is not a number either, and that check comes later.
        {"set_attribute(1, 1)", "Incorrect type of argument 3 to set_attribute (should be number or integer)"},
        {"set_attribute_integer(1, 2.0, 1)",
         "Incorrect type of argument 2 to set_attribute_integer (should be integer)"},
        {"set_batch_type(1, 2)", "Incorrect number of arguments to set_batch_type (should be 1)"},
        {"set_batch_type(1.5)", "Incorrect type of argument 1 to set_batch_type (should be integer)"},
        {"set_batch_priority({})", "Incorrect type of argument 1 to set_batch_priority (should be number or integer)"},
        {"kill(1)", "Incorrect number of arguments to kill (should be 0)"},
    };
    for (const auto& [pszCall, pszMessage] : aCases)
        EXPECT_EQ(Run(std::string("local a = 1\n") + pszCall), std::string("line 3: ") + pszMessage) << pszCall;
    EXPECT_EQ(Run("set_attribute_integer(10, 4, 5)"), "");
    EXPECT_EQ(g_aAttributes[9][3].m_nValue, 5);
}

TEST_F(VertexPackerScript, BatchFunctionsChangeTheCurrentVertexAndPrintSkipsOtherValues)
{
    TestSysApp::Get().TakeConsole();
    ASSERT_EQ(Run("set_batch_type(7)\nset_batch_priority(2.5)\nkill()\nprint('a', {}, 2)\nprint()"), "");
    EXPECT_EQ(g_aVertexBatch.back().m_nType, 7);
    EXPECT_EQ(g_aVertexBatch.back().m_fPriority, 2.5f);
    EXPECT_TRUE(g_aVertexBatch.back().m_bKilled);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "[lua] a[lua] 2");
}

TEST_F(VertexPackerScript, TheSandboxHasNoFileOrSystemAccessAndABudget)
{
    EXPECT_EQ(Run("assert(io == nil and os == nil and package == nil and require == nil)\n"
                  "assert(dofile == nil and loadfile == nil)\n"
                  "assert(string.format('%d', 3) == '3' and math.floor(2.5) == 2 and utf8.char(65) == 'A')\n"
                  "assert(table.concat({1, 2}) == '12')"),
              "");
    EXPECT_NE(Run("return load(string.dump(function() end))()").find("attempt to call a nil value"), std::string::npos);
    EXPECT_NE(Run("while true do end").find("instruction budget"), std::string::npos);
}

TEST(VertexPackerDescription, StreamsAttributesAndTheirLimits)
{
    const auto Read = [](const std::string& strXml, std::vector<SVertexPackerStream>& vStreams)
    {
        ZizMasterXMLInterface cXml;
        EXPECT_TRUE(cXml.LoadDataFromString(strXml));
        return ReadVertexPackerStreams(cXml, "Test", vStreams);
    };
    std::vector<SVertexPackerStream> vStreams;
    ASSERT_TRUE(Read("<VerdeluneVertexPacker Program='p.lua'><Stream Name='A'>"
                     "<Attribute Type='FLOAT' Count='3' Normalize='TRUE' Description='pos'/>"
                     "<Other/><Attribute Type='vec3' Count='7'/><Attribute Count='x'/><Attribute Count='0'/>"
                     "</Stream><Ignored/><Stream Name='B'><Attribute Type='half'/></Stream></VerdeluneVertexPacker>",
                     vStreams));
    ASSERT_EQ(vStreams.size(), 2u);
    ASSERT_EQ(vStreams[0].m_vAttributes.size(), 4u);
    const SVertexPackerAttribute& a = vStreams[0].m_vAttributes[0];
    EXPECT_EQ(a.m_eType, DATA_TYPE_FLOAT);
    EXPECT_EQ(a.m_nCount, 3);
    EXPECT_TRUE(a.m_bNormalize);
    EXPECT_EQ(a.m_strDescription, "pos");
    EXPECT_EQ(vStreams[0].m_vAttributes[1].m_eType, DATA_TYPE_BYTE);
    EXPECT_EQ(vStreams[0].m_vAttributes[1].m_nCount, 4);
    EXPECT_EQ(vStreams[0].m_vAttributes[2].m_nCount, 1);
    EXPECT_EQ(vStreams[0].m_vAttributes[3].m_nCount, 1);
    EXPECT_EQ(vStreams[1].m_strName, "B");

    TestSysApp::Get().TakeConsole();
    std::string strSeventeen = "<VerdeluneVertexPacker><Stream Name='A'>";
    for (int i = 0; i < 17; ++i)
        strSeventeen += "<Attribute Type='float'/>";
    EXPECT_FALSE(Read(strSeventeen + "</Stream></VerdeluneVertexPacker>", vStreams));
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("<error> Vertex packer \"Test\" has 17 attributes"),
              std::string::npos);
    EXPECT_FALSE(Read("<VerdeluneVertexPacker><Stream Name='Empty'/></VerdeluneVertexPacker>", vStreams));
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("stream \"Empty\" has no attributes"), std::string::npos);
    EXPECT_TRUE(Read("<VerdeluneVertexPacker/>", vStreams));
    EXPECT_TRUE(vStreams.empty());
}
