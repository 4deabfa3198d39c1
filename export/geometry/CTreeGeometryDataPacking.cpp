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

bool CTreeGeometryDataPacking::CallScript(int nArgs)
{
    if (CallPacker(m_pLuaState, &m_sBudget, nArgs) == LUA_OK)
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
    const std::string strChunk = c_pszPackerFunctionHeader +
                                 std::string(std::istreambuf_iterator<char>(cFile), std::istreambuf_iterator<char>()) +
                                 "\n\nend";

    CloseState();
    std::string strError;
    m_pLuaState = NewPackerState(&m_sBudget, aLuaFunctions, strError);
    if (!m_pLuaState)
    {
        PrintLine("<error> Lua error: \"" + strError + "\"\n");
        return false;
    }
    lua_State* L = m_pLuaState;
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
        PushPackerVertexArguments(L, *pBatch, static_cast<unsigned>(i), m_pGeometry->m_matTransform, m_cExtents);
        if (!CallScript(25))
            return false;
    }
    return true;
}
