#include "export/sdk/VertexPacker.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <lua.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

SAttributeValue g_aAttributes[c_nPackerAttributes][c_nPackerComponents];
std::vector<SVertexBatchInfo> g_aVertexBatch;

namespace
{
using namespace VerdeluneDataBuffer::VerdeluneSDK;

// The record the script's batch functions change: the last one appended.
SVertexBatchInfo* CurrentVertex()
{
    return g_aVertexBatch.empty() ? nullptr : &g_aVertexBatch.back();
}

// The messages of the set functions' checks. They are static texts: raising a Lua error jumps
// over the C++ frames, whose objects would never be destroyed.
struct SSetMessages
{
    const char* m_pszCount;
    const char* m_apszType[3];
};
const SSetMessages c_sSetAttributeMessages = {
    "Incorrect number of arguments to set_attribute (should be 3)",
    {"Incorrect type of argument 1 to set_attribute (should be integer)",
     "Incorrect type of argument 2 to set_attribute (should be integer)",
     "Incorrect type of argument 3 to set_attribute (should be number or integer)"}};
const SSetMessages c_sSetAttributeIntegerMessages = {
    "Incorrect number of arguments to set_attribute_integer (should be 3)",
    {"Incorrect type of argument 1 to set_attribute_integer (should be integer)",
     "Incorrect type of argument 2 to set_attribute_integer (should be integer)",
     "Incorrect type of argument 3 to set_attribute_integer (should be number or integer)"}};

// The shared checks of the two set functions; the last failing check's message wins (null when
// every check passes).
const char* CheckSetArguments(lua_State* L, const SSetMessages& sMessages, lua_Integer nMaxAttribute)
{
    const char* pszMessage = nullptr;
    if (lua_gettop(L) != 3)
        pszMessage = sMessages.m_pszCount;
    if (!lua_isinteger(L, 1))
        pszMessage = sMessages.m_apszType[0];
    if (!lua_isinteger(L, 2))
        pszMessage = sMessages.m_apszType[1];
    if (!lua_isnumber(L, 3))
        pszMessage = sMessages.m_apszType[2];
    const lua_Integer a = lua_tointeger(L, 1);
    const lua_Integer s = lua_tointeger(L, 2);
    if (a < 1 || a > nMaxAttribute)
        pszMessage = "Attribute index out of bounds";
    if (s < 1 || s > c_nPackerComponents)
        pszMessage = "Swizzle index out of bounds";
    return pszMessage;
}

SAttributeValue& CellOf(lua_State* L)
{
    return g_aAttributes[lua_tointeger(L, 1) - 1][lua_tointeger(L, 2) - 1];
}

int luaSetAttribute(lua_State* L)
{
    if (const char* pszMessage = CheckSetArguments(L, c_sSetAttributeMessages, c_nPackerAttributes))
        luaError(L, pszMessage);
    SAttributeValue& sCell = CellOf(L);
    sCell.m_dValue = static_cast<double>(lua_tonumber(L, 3));
    sCell.m_bFloat = true;
    return 0;
}

int luaSetAttributei(lua_State* L)
{
    if (const char* pszMessage = CheckSetArguments(L, c_sSetAttributeIntegerMessages, c_nPackerIntegerAttributes))
        luaError(L, pszMessage);
    SAttributeValue& sCell = CellOf(L);
    // A number that is not an integer is rounded up from within 1/256 below.
    sCell.m_nValue = lua_isinteger(L, 3) ? static_cast<int64_t>(lua_tointeger(L, 3))
                                         : static_cast<int64_t>(std::trunc(lua_tonumber(L, 3) + 0.00390625));
    sCell.m_bFloat = false;
    return 0;
}

int luaSetBatchType(lua_State* L)
{
    const char* pszMessage = nullptr;
    if (lua_gettop(L) != 1)
        pszMessage = "Incorrect number of arguments to set_batch_type (should be 1)";
    if (!lua_isinteger(L, 1))
        pszMessage = "Incorrect type of argument 1 to set_batch_type (should be integer)";
    if (pszMessage)
        luaError(L, pszMessage);
    if (SVertexBatchInfo* pVertex = CurrentVertex())
        pVertex->m_nType = static_cast<int32_t>(static_cast<uint32_t>(lua_tointeger(L, 1)));
    return 0;
}

int luaSetBatchPriority(lua_State* L)
{
    const char* pszMessage = nullptr;
    if (lua_gettop(L) != 1)
        pszMessage = "Incorrect number of arguments to set_batch_priority (should be 1)";
    if (!lua_isnumber(L, 1))
        pszMessage = "Incorrect type of argument 1 to set_batch_priority (should be number or integer)";
    if (pszMessage)
        luaError(L, pszMessage);
    if (SVertexBatchInfo* pVertex = CurrentVertex())
        pVertex->m_fPriority = static_cast<float>(lua_tonumber(L, 1));
    return 0;
}

int luaKill(lua_State* L)
{
    if (lua_gettop(L) != 0)
        luaError(L, "Incorrect number of arguments to kill (should be 0)");
    if (SVertexBatchInfo* pVertex = CurrentVertex())
        pVertex->m_bKilled = true;
    return 0;
}

int luaPrint(lua_State* L)
{
    for (int i = 1, nArgs = lua_gettop(L); i <= nArgs; ++i)
        if (lua_type(L, i) == LUA_TSTRING || lua_type(L, i) == LUA_TNUMBER)
            ZizPrintToConsole("[lua] %s", lua_tostring(L, i));
    return 0;
}

// A number in [0, 1] spread over the integer type's whole range.
template <class TInt> TInt FromUnit(double d, double dScale, double dOffset)
{
    d = std::isnan(d) ? 1.0 : std::clamp(d, 0.0, 1.0);
    return static_cast<TInt>(static_cast<int64_t>(d * dScale - dOffset));
}

template <class TInt> TInt FromInteger(int64_t n)
{
    return static_cast<TInt>(
        std::clamp<int64_t>(n, std::numeric_limits<TInt>::min(), std::numeric_limits<TInt>::max()));
}

uint16_t HalfOf(double d)
{
    if (d >= 65500.0 || std::isnan(d))
        return 0x7BFE;
    if (d <= -65500.0)
        return 0xFBFE;
    return ConvertFloatToHalfFloat(static_cast<float>(d));
}

float FloatOf(double d)
{
    if (d >= static_cast<double>(FLT_MAX) || std::isnan(d))
        return FLT_MAX;
    if (d <= -static_cast<double>(FLT_MAX))
        return -FLT_MAX;
    return static_cast<float>(d);
}

template <class T> size_t Put(uint8_t* pOut, T value)
{
    std::memcpy(pOut, &value, sizeof(T));
    return sizeof(T);
}

// Converts one cell to the type and writes it; the bytes written.
size_t PutCell(const SAttributeValue& sCell, int32_t eType, uint8_t* pOut)
{
    const bool bDouble = sCell.m_bFloat;
    const double d = bDouble ? sCell.m_dValue : static_cast<double>(sCell.m_nValue);
    const int64_t n = sCell.m_nValue;
    switch (eType)
    {
    case DATA_TYPE_UBYTE:
        return Put(pOut, bDouble ? FromUnit<uint8_t>(d, 255.0, 0.0) : FromInteger<uint8_t>(n));
    case DATA_TYPE_SHORT:
        return Put(pOut, bDouble ? FromUnit<int16_t>(d, 65535.0, 32768.0) : FromInteger<int16_t>(n));
    case DATA_TYPE_USHORT:
        return Put(pOut, bDouble ? FromUnit<uint16_t>(d, 65535.0, 0.0) : FromInteger<uint16_t>(n));
    case DATA_TYPE_INT:
        return Put(pOut, bDouble ? FromUnit<int32_t>(d, 4294967295.0, 2147483648.0) : FromInteger<int32_t>(n));
    case DATA_TYPE_UINT:
        return Put(pOut, bDouble ? FromUnit<uint32_t>(d, 4294967295.0, 0.0) : FromInteger<uint32_t>(n));
    case DATA_TYPE_HALF:
        return Put(pOut, HalfOf(d));
    case DATA_TYPE_FLOAT:
        return Put(pOut, FloatOf(d));
    case DATA_TYPE_DOUBLE:
        return Put(pOut, d);
    default:
        return Put(pOut, bDouble ? FromUnit<int8_t>(d, 255.0, 128.0) : FromInteger<int8_t>(n));
    }
}

int32_t TypeOf(std::string strName)
{
    ZizConvertToLower(strName);
    for (int32_t i = 0; i < static_cast<int32_t>(DATA_TYPE_COUNT); ++i)
        if (strName == g_aDataTypeName[i])
            return i;
    return DATA_TYPE_BYTE;
}

bool IsTrue(std::string strValue)
{
    ZizConvertToLower(strValue);
    return strValue == "true";
}

SVertexPackerAttribute ReadAttribute(ZizXMLInterface& x)
{
    SVertexPackerAttribute sAttribute;
    const std::string strCount = x.ReadStringAttribute("Count", "1");
    sAttribute.m_nCount = static_cast<int32_t>(std::clamp(std::strtol(strCount.c_str(), nullptr, 10), 1L, 4L));
    sAttribute.m_bNormalize = IsTrue(x.ReadStringAttribute("Normalize", ""));
    sAttribute.m_strDescription = x.ReadStringAttribute("Description", "");
    sAttribute.m_eType = TypeOf(x.ReadStringAttribute("Type", "byte"));
    return sAttribute;
}

SVertexPackerStream ReadStream(ZizXMLInterface& x)
{
    SVertexPackerStream sStream;
    sStream.m_strName = x.ReadStringAttribute("Name", "");
    if (!x.MoveToFirstChildNode())
        return sStream;
    do
        if (x.GetNodeName() == "Attribute")
            sStream.m_vAttributes.push_back(ReadAttribute(x));
    while (x.MoveToNextSibling());
    x.MoveToParent();
    return sStream;
}
} // namespace

const luaL_Reg aLuaFunctions[] = {{"set_attribute", luaSetAttribute},
                                  {"set_attribute_integer", luaSetAttributei},
                                  {"set_batch_type", luaSetBatchType},
                                  {"set_batch_priority", luaSetBatchPriority},
                                  {"kill", luaKill},
                                  {"print", luaPrint},
                                  {nullptr, nullptr}};

bool ReadVertexPackerStreams(ZizXMLInterface& x, const std::string& strName, std::vector<SVertexPackerStream>& vStreams)
{
    vStreams.clear();
    if (x.MoveToFirstChildNode())
    {
        do
            if (x.GetNodeName() == "Stream")
                vStreams.push_back(ReadStream(x));
        while (x.MoveToNextSibling());
        x.MoveToParent();
    }
    // The script addresses 16 attributes, and a stream without any would have no vertex size.
    size_t nAttributes = 0;
    for (const SVertexPackerStream& sStream : vStreams)
    {
        nAttributes += sStream.m_vAttributes.size();
        if (sStream.m_vAttributes.empty())
        {
            ZizPrintToConsole("<error> Vertex packer \"%s\": stream \"%s\" has no attributes\n", strName.c_str(),
                              sStream.m_strName.c_str());
            return false;
        }
    }
    if (nAttributes > static_cast<size_t>(c_nPackerAttributes))
    {
        ZizPrintToConsole("<error> Vertex packer \"%s\" has %zu attributes; at most %d can be set\n", strName.c_str(),
                          nAttributes, c_nPackerAttributes);
        return false;
    }
    return true;
}

void luaError(lua_State* L, const char* pszMessage)
{
    lua_Debug sDebug;
    int nLine = 0;
    if (lua_getstack(L, 1, &sDebug) && lua_getinfo(L, "nSl", &sDebug))
        nLine = sDebug.currentline;
    lua_pushfstring(L, "line %d: %s", nLine, pszMessage);
    lua_error(L);
    std::abort();
}

void ResetAttributeCells()
{
    for (auto& aCells : g_aAttributes)
        for (SAttributeValue& sCell : aCells)
        {
            sCell.m_nValue = 0;
            sCell.m_bFloat = false;
        }
}

void PackAttributeCells(const SVertexPackerStream& sStream, uint8_t* pVertex)
{
    for (const SVertexPackerAttribute& sAttribute : sStream.m_vAttributes)
        for (int c = 0; c < sAttribute.m_nCount; ++c)
            pVertex += PutCell(g_aAttributes[sAttribute.m_nIndex][c], sAttribute.m_eType, pVertex);
}

uint16_t ConvertFloatToHalfFloat(float fValue)
{
    uint32_t uiBits;
    std::memcpy(&uiBits, &fValue, sizeof(uiBits));
    const uint16_t s = static_cast<uint16_t>((uiBits >> 16) & 0x8000u);
    const uint32_t e = (uiBits >> 23) & 0xFFu;
    const uint32_t m = uiBits & 0x7FFFFFu;
    if (e >= 143)
        return static_cast<uint16_t>(s | ((e == 255 && m != 0) ? 0x7FFFu : 0x7C00u));
    if (e >= 113)
        return static_cast<uint16_t>(s | ((e - 112) << 10) | (m >> 13));
    const uint32_t uiShift = 126 - e;
    return uiShift < 24 ? static_cast<uint16_t>(s | ((m | 0x800000u) >> uiShift)) : s;
}
