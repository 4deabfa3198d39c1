#include "export/geometry/CTreeGeometryDataPacking.h"

#include "export/geometry/CTreeGeometry.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizNumberText.h"

#include <lua.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <type_traits>

namespace
{

const char* const c_pszHeader =
    "function process_vertex(in_anchor, in_offset, in_lod_offset, in_texcoord, in_lightmap_texcoord, in_normal, "
    "in_binormal, in_tangent, in_vertex_color, in_vertex_alpha, in_ambient_occlusion, in_wind_branch1_position, "
    "in_wind_branch1_direction, in_wind_branch1_weight, in_wind_branch1_origin, in_wind_branch2_position, "
    "in_wind_branch2_direction, in_wind_branch2_weight, in_wind_branch2_origin, in_wind_ripple, in_bone_id, "
    "in_two_sided, in_geometry_type, in_original_geometry_type, in_tree_extents) ";

// Run before the packer: file loading goes, and load accepts only source text.
const char* const c_pszSandbox =
    "dofile = nil\n"
    "loadfile = nil\n"
    "local base_load = load\n"
    "load = function(chunk, name, mode, ...) return base_load(chunk, name, 't', ...) end\n";

// Where the set functions find the record of the running batch. The global "SPackedData" holds
// it too, but a script can overwrite globals; the registry it cannot reach.
const char* const c_pszDataKey = "SPackedData";

void PrintLine(const std::string& strText)
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->PrintToConsole(strText);
}

// Raises the usage text as an error at the calling line of the script.
[[noreturn]] void UsageError(lua_State* L, const char* pszUsage)
{
    lua_Debug sDebug;
    int nLine = 0;
    if (lua_getstack(L, 1, &sDebug) && lua_getinfo(L, "l", &sDebug))
        nLine = sDebug.currentline;
    lua_pushfstring(L, "[]:%d: %s", nLine, pszUsage);
    lua_error(L);
    __builtin_unreachable();
}

SPackedData& PackedData(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, c_pszDataKey);
    auto* pData = static_cast<SPackedData*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!pData)
        luaL_error(L, "no batch is being packed");
    return *pData;
}

bool NumbersFrom(lua_State* L, int nFirst, int nLast)
{
    for (int i = nFirst; i <= nLast; ++i)
        if (!lua_isnumber(L, i))
            return false;
    return true;
}

float Number(lua_State* L, int nIndex)
{
    return static_cast<float>(lua_tonumber(L, nIndex));
}

// set_position and its kin: two to four numbers into one vector array, sized on its first use.
int SetVector(lua_State* L, std::vector<ZizVec4> SPackedData::*pArray, const char* pszUsage)
{
    const int nArgs = lua_gettop(L);
    if (nArgs < 2 || nArgs > 4 || !NumbersFrom(L, 1, nArgs))
        UsageError(L, pszUsage);
    SPackedData& sData = PackedData(L);
    std::vector<ZizVec4>& vArray = sData.*pArray;
    if (vArray.empty())
        vArray.assign(sData.m_vPositions.size(), ZizVec4(0.0f, 0.0f, 0.0f, 0.0f));
    if (sData.m_uiCurrentVertex < vArray.size())
        vArray[sData.m_uiCurrentVertex] =
            ZizVec4(Number(L, 1), Number(L, 2), nArgs >= 3 ? Number(L, 3) : 0.0f, nArgs >= 4 ? Number(L, 4) : 0.0f);
    return 0;
}

int luaSetPosition(lua_State* L)
{
    return SetVector(L, &SPackedData::m_vPositions,
                     "set_position usage: set_position(x<value>, y<value>[, z<value>][, w<value>])");
}

int luaSetNormal(lua_State* L)
{
    return SetVector(L, &SPackedData::m_vNormals,
                     "set_normal usage: set_normal(x<value>, y<value>[, z<value>][, w<value>])");
}

int luaSetBinormal(lua_State* L)
{
    return SetVector(L, &SPackedData::m_vBinormals,
                     "set_binormal usage: set_binormal(x<value>, y<value>[, z<value>][, w<value>])");
}

int luaSetTangent(lua_State* L)
{
    return SetVector(L, &SPackedData::m_vTangents,
                     "set_tangent usage: set_tangent(x<value>, y<value>[, z<value>][, w<value>])");
}

// The named set of a map, made with one zero entry per vertex and listed on its first use.
template <class TSet>
TSet& NamedSet(std::map<std::string, TSet>& mapSets, std::vector<std::string>& vNames, const std::string& strName,
               size_t nVertices)
{
    auto it = mapSets.find(strName);
    if (it == mapSets.end())
    {
        vNames.push_back(strName);
        it = mapSets.emplace(strName, TSet()).first;
        if constexpr (std::is_same_v<TSet, SPackedData::SColor>)
            it->second.m_vValues.assign(nVertices, ZizVec4(0.0f, 0.0f, 0.0f, 0.0f));
        else
            it->second.assign(nVertices, ZizVec2());
    }
    return it->second;
}

int luaSetColor(lua_State* L)
{
    const int nArgs = lua_gettop(L);
    if (nArgs < 4 || nArgs > 5 || !lua_isstring(L, 1) || !NumbersFrom(L, 2, nArgs))
        UsageError(L, "set_color usage: set_color(name<string>, r<value>, g<value>, b<value>[, a<value>])");
    SPackedData& sData = PackedData(L);
    SPackedData::SColor& sColor =
        NamedSet(sData.m_mapColors, sData.m_vColorNames, lua_tostring(L, 1), sData.m_vPositions.size());
    const ZizVec4 vecColor(Number(L, 2), Number(L, 3), Number(L, 4), nArgs == 5 ? Number(L, 5) : 1.0f);
    for (int i = 0; i < 4; ++i)
        if (vecColor[i] < 0.0f || vecColor[i] > 1.0f)
            sColor.m_bNormalized = false;
    if (vecColor.w != 1.0f)
        sColor.m_bHasAlpha = true;
    if (sData.m_uiCurrentVertex < sColor.m_vValues.size())
        sColor.m_vValues[sData.m_uiCurrentVertex] = vecColor;
    return 0;
}

int luaSetUV(lua_State* L)
{
    if (lua_gettop(L) != 3 || !lua_isstring(L, 1) || !NumbersFrom(L, 2, 3))
        UsageError(L, "set_uv usage: set_uv(name<string>, u<value>, v<value>)");
    SPackedData& sData = PackedData(L);
    std::vector<ZizVec2>& vUVs =
        NamedSet(sData.m_mapUVs, sData.m_vUVNames, lua_tostring(L, 1), sData.m_vPositions.size());
    if (sData.m_uiCurrentVertex < vUVs.size())
        vUVs[sData.m_uiCurrentVertex] = ZizVec2(Number(L, 2), Number(L, 3));
    return 0;
}

int luaPrint(lua_State* L)
{
    std::string strLine = "[lua] ";
    for (int i = 1, nArgs = lua_gettop(L); i <= nArgs; ++i)
    {
        if (lua_type(L, i) == LUA_TSTRING)
            strLine += lua_tostring(L, i);
        else if (lua_isinteger(L, i))
            strLine += std::to_string(lua_tointeger(L, i));
        else if (lua_type(L, i) == LUA_TNUMBER)
            strLine += ZizNumberText(lua_tonumber(L, i), 6);
        else if (lua_type(L, i) == LUA_TBOOLEAN)
            strLine += lua_toboolean(L, i) ? "true" : "false";
        else
            strLine += "<unknown>";
        strLine += ' ';
    }
    PrintLine(strLine + "\n");
    return 0;
}

const luaL_Reg aLuaFunctions[] = {{"set_position", luaSetPosition},
                                  {"set_normal", luaSetNormal},
                                  {"set_binormal", luaSetBinormal},
                                  {"set_tangent", luaSetTangent},
                                  {"set_color", luaSetColor},
                                  {"set_uv", luaSetUV},
                                  {"print", luaPrint},
                                  {nullptr, nullptr}};

void PushNumbers(lua_State* L, std::initializer_list<float> lfValues)
{
    lua_createtable(L, static_cast<int>(lfValues.size()), 0);
    lua_Integer nKey = 1;
    for (const float f : lfValues)
    {
        lua_pushnumber(L, f);
        lua_rawseti(L, -2, nKey++);
    }
}

void PushVector(lua_State* L, const ZizVec3& vec)
{
    PushNumbers(L, {vec.x, vec.y, vec.z});
}

ZizVec3 Normalised(const ZizVec3& vec)
{
    const float fSquared = vec.x * vec.x + vec.y * vec.y + vec.z * vec.z;
    return fSquared == 0.0f ? vec : vec / std::sqrt(fSquared);
}

std::string PopError(lua_State* L)
{
    const char* pszMessage = lua_tostring(L, -1);
    std::string strMessage = pszMessage ? pszMessage : "(error object is not a string)";
    lua_pop(L, 1);
    return strMessage;
}

} // namespace

bool IsPlainMeshPackerName(const std::string& strName)
{
    return !strName.empty() && strName.find_first_of("/\\") == std::string::npos &&
           strName.find("..") == std::string::npos && strName.find('\0') == std::string::npos;
}

CTreeGeometryDataPacking::~CTreeGeometryDataPacking()
{
    CloseState();
}

void CTreeGeometryDataPacking::CloseState()
{
    if (m_pLuaState)
        lua_close(m_pLuaState);
    m_pLuaState = nullptr;
}

void CTreeGeometryDataPacking::CountInstructions(lua_State* L, lua_Debug*)
{
    auto* pPacker = *static_cast<CTreeGeometryDataPacking**>(lua_getextraspace(L));
    pPacker->m_nBudgetLeft -= 1000;
    if (pPacker->m_nBudgetLeft < 0)
        luaL_error(L, "the mesh packer ran out of its instruction budget");
}

bool CTreeGeometryDataPacking::CallScript(int nArgs)
{
    m_nBudgetLeft = c_nInstructionBudget;
    if (lua_pcall(m_pLuaState, nArgs, 0, 0) == LUA_OK)
        return true;
    PrintLine("<error> Lua error: \"" + PopError(m_pLuaState) + "\"\n");
    return false;
}

void CTreeGeometryDataPacking::ComputeExtents(STreeGeometryBatch* pBatch)
{
    if (!pBatch->m_vVertices.empty() && pBatch->m_cExtents.IsValid())
    {
        m_cExtents.ExpandAround(pBatch->m_cExtents.m_vecMin);
        m_cExtents.ExpandAround(pBatch->m_cExtents.m_vecMax);
    }
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
        ComputeExtents(pChild);
}

bool CTreeGeometryDataPacking::Load(CTreeGeometry* pGeometry)
{
    m_pGeometry = pGeometry;
    if (!pGeometry)
        return false;
    m_cExtents.Reset();
    if (!pGeometry->m_sRootBatch.m_vVertices.empty())
        m_cExtents += pGeometry->m_sRootBatch.m_cExtents;
    for (STreeGeometryBatch* pChild : pGeometry->m_sRootBatch.m_vChildren)
        ComputeExtents(pChild);
    // An empty box stays empty: its sentinels would not survive the transform.
    if (m_cExtents.IsValid())
        m_cExtents.TransformMaintainingExtents(pGeometry->m_matTransform);

    // The name comes from option files and the command line: only a file of the folder itself.
    const std::string& strName = pGeometry->m_sOptions.m_strMeshPacking;
    if (!IsPlainMeshPackerName(strName))
    {
        PrintLine("<error> Refused mesh packer \"" + strName + "\": only a plain name in mesh_packing is accepted\n");
        return false;
    }
    std::ifstream cFile(ZizSysApp::m_pZizSysApp->GetMeshPackingPath() + strName + ".lua");
    if (!cFile)
    {
        PrintLine("<error> Could not open mesh packer \"" + strName + "\"\n");
        return false;
    }
    const std::string strChunk =
        c_pszHeader + std::string(std::istreambuf_iterator<char>(cFile), std::istreambuf_iterator<char>()) + "\n\nend";

    CloseState();
    m_pLuaState = luaL_newstate();
    lua_State* L = m_pLuaState;
    *static_cast<CTreeGeometryDataPacking**>(lua_getextraspace(L)) = this;
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1000);
    luaL_requiref(L, "_G", luaopen_base, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    lua_pop(L, 4);
    lua_pushglobaltable(L);
    luaL_setfuncs(L, aLuaFunctions, 0);
    lua_pop(L, 1);

    if (luaL_loadbufferx(L, c_pszSandbox, std::char_traits<char>::length(c_pszSandbox), "=sandbox", "t") != LUA_OK ||
        !CallScript(0))
        return false;
    // "=[]" names the chunk "[]" in messages, so they read "[]:<line>:".
    if (luaL_loadbufferx(L, strChunk.data(), strChunk.size(), "=[]", "t") != LUA_OK)
    {
        PrintLine("<error> Lua error: \"" + PopError(L) + "\"\n");
        return false;
    }
    return CallScript(0);
}

bool CTreeGeometryDataPacking::PackBatch(STreeGeometryBatch* pBatch, SPackedData& sData)
{
    if (!m_pGeometry || !m_pLuaState || !pBatch)
        return false;
    sData = SPackedData();
    lua_State* L = m_pLuaState;
    lua_pushlightuserdata(L, &sData);
    lua_setfield(L, LUA_REGISTRYINDEX, c_pszDataKey);
    lua_pushlightuserdata(L, &sData);
    lua_setglobal(L, c_pszDataKey);

    const size_t nVertices = pBatch->m_vVertices.size();
    sData.m_vPositions.assign(nVertices, ZizVec4(0.0f, 0.0f, 0.0f, 0.0f));
    for (size_t i = 0; i < nVertices; ++i)
    {
        sData.m_uiCurrentVertex = static_cast<unsigned>(i);
        lua_getglobal(L, "process_vertex");
        PushVertexArguments(*pBatch, static_cast<unsigned>(i));
        if (!CallScript(25))
            return false;
    }
    return true;
}

void CTreeGeometryDataPacking::PushVertexArguments(const STreeGeometryBatch& sBatch, unsigned uiVertex)
{
    lua_State* L = m_pLuaState;
    const SExportVertex& v = sBatch.m_vVertices[uiVertex];
    const ZizMatrix3& m = m_pGeometry->m_matTransform;
    const float* w = v.m_afWindData;
    const auto Vec = [](const float* p) { return ZizVec3(p[0], p[1], p[2]); };

    PushVector(L, m * v.m_vecAnchor);
    PushVector(L, m * v.m_vecOffset);
    PushVector(L, m * v.m_vecLodOffset);
    PushNumbers(L, {v.m_vecTexCoords.x, v.m_vecTexCoords.y});
    PushNumbers(L, {v.m_vecTexCoords2.x, v.m_vecTexCoords2.y});
    PushVector(L, Normalised(m * v.m_vecNormal));
    PushVector(L, Normalised(m * v.m_vecBinormal));
    PushVector(L, Normalised(m * v.m_vecTangent));
    PushNumbers(L, {v.m_vecColor.x, v.m_vecColor.y, v.m_vecColor.z});
    lua_pushnumber(L, v.m_fBlend);
    lua_pushnumber(L, v.m_fAmbientOcclusion);
    PushVector(L, m * Vec(w));
    PushVector(L, Normalised(m * Vec(w + 3)));
    lua_pushnumber(L, w[6]);
    PushVector(L, m * Vec(v.m_aChunkData));
    PushVector(L, m * Vec(w + 7));
    PushVector(L, Normalised(m * Vec(w + 10)));
    lua_pushnumber(L, w[13]);
    PushVector(L, m * Vec(v.m_aChunkData + 3));
    lua_pushnumber(L, w[14]);
    lua_pushinteger(L, static_cast<lua_Integer>(v.m_uiBoneId));
    lua_pushboolean(L, (v.m_nMaterialFlag & 0xFF) != 0);
    lua_pushinteger(L, sBatch.m_nWindGeometryType);
    lua_pushinteger(L, v.m_eGeometryType);
    PushNumbers(L, {m_cExtents.m_vecMin.x, m_cExtents.m_vecMin.y, m_cExtents.m_vecMin.z, m_cExtents.m_vecMax.x,
                    m_cExtents.m_vecMax.y, m_cExtents.m_vecMax.z});
}
