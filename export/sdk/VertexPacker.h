#pragma once

#include "export/databuffer/VerdeluneSDK.h"

#include <cstdint>
#include <string>
#include <vector>

struct lua_State;
struct luaL_Reg;

// The vertex packer of runtime-SDK exports: a description in the vertex_packing folder declares
// vertex streams of typed attributes and names a Lua program, run once per vertex, that sets the
// attribute values, a batch type and priority, or kills the vertex. The values are then
// converted to the declared types and written into the streams.

struct SVertexPackerAttribute
{
    int32_t m_eType = VerdeluneDataBuffer::VerdeluneSDK::DATA_TYPE_BYTE;
    int32_t m_nCount = 1;
    bool m_bNormalize = false;
    std::string m_strDescription;
    // Position among all attributes of all streams, in file order.
    int32_t m_nIndex = 0;
};

struct SVertexPackerStream
{
    std::string m_strName;
    uint32_t m_uiStride = 0;
    std::vector<SVertexPackerAttribute> m_vAttributes;
};

// One cell of the script's output: a double (set_attribute) or an integer (set_attribute_integer,
// or never set).
struct SAttributeValue
{
    union
    {
        int64_t m_nValue;
        double m_dValue;
    };
    bool m_bFloat = false;
};

// What the script chose for one packed vertex.
struct SVertexBatchInfo
{
    int32_t m_nType = 0;
    float m_fPriority = 0.0f;
    bool m_bKilled = false;
};

constexpr int c_nPackerAttributes = 16;
constexpr int c_nPackerIntegerAttributes = 10;
constexpr int c_nPackerComponents = 4;

// The script's output for the vertex being packed, addressed (attribute index, component).
extern SAttributeValue g_aAttributes[c_nPackerAttributes][c_nPackerComponents];
// One record per vertex packed in the current LOD, in packing order.
extern std::vector<SVertexBatchInfo> g_aVertexBatch;
// set_attribute, set_attribute_integer, set_batch_type, set_batch_priority, kill and print.
extern const luaL_Reg aLuaFunctions[];

// The description's streams, read from a document whose cursor is on its root; false, with a
// console error, when it has more attributes than the script can set or a stream without any.
class ZizXMLInterface;
bool ReadVertexPackerStreams(ZizXMLInterface& cDescription, const std::string& strName,
                             std::vector<SVertexPackerStream>& vStreams);

// Raises the Lua error "line %d: %s" at the calling line of the script; does not return. The
// message is a static text: the error jumps over the calling C++ frames.
[[noreturn]] void luaError(lua_State* L, const char* pszMessage);

// Every cell becomes integer 0.
void ResetAttributeCells();
// Writes the stream's attributes for the current cells: each component converted to its type,
// little-endian, back to back (m_uiStride bytes).
void PackAttributeCells(const SVertexPackerStream& sStream, uint8_t* pVertex);
// Half-precision bits of a float; every step truncates.
uint16_t ConvertFloatToHalfFloat(float fValue);
