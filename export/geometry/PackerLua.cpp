#include "export/geometry/PackerLua.h"

#include "export/geometry/STreeGeometryBatch.h"

#include <lua.hpp>

#include <cmath>

#include <string>

const char* const c_pszPackerFunctionHeader =
    "function process_vertex(in_anchor, in_offset, in_lod_offset, in_texcoord, in_lightmap_texcoord, in_normal, "
    "in_binormal, in_tangent, in_vertex_color, in_vertex_alpha, in_ambient_occlusion, in_wind_branch1_position, "
    "in_wind_branch1_direction, in_wind_branch1_weight, in_wind_branch1_origin, in_wind_branch2_position, "
    "in_wind_branch2_direction, in_wind_branch2_weight, in_wind_branch2_origin, in_wind_ripple, in_bone_id, "
    "in_two_sided, in_geometry_type, in_original_geometry_type, in_tree_extents) ";

namespace
{
// Run before the packer: file loading goes, and load accepts only source text.
const char* const c_pszSandbox =
    "dofile = nil\n"
    "loadfile = nil\n"
    "local base_load = load\n"
    "load = function(chunk, name, mode, ...) return base_load(chunk, name, 't', ...) end\n";

void CountInstructions(lua_State* L, lua_Debug*)
{
    auto* pBudget = *static_cast<SPackerBudget**>(lua_getextraspace(L));
    pBudget->m_nLeft -= 1000;
    if (pBudget->m_nLeft < 0)
        luaL_error(L, "%s", pBudget->m_pszExhausted);
}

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
} // namespace

lua_State* NewPackerState(SPackerBudget* pBudget, const luaL_Reg* pFunctions, std::string& strError)
{
    lua_State* L = luaL_newstate();
    *static_cast<SPackerBudget**>(lua_getextraspace(L)) = pBudget;
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1000);
    luaL_requiref(L, "_G", luaopen_base, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(L, LUA_UTF8LIBNAME, luaopen_utf8, 1);
    lua_pop(L, 5);
    lua_pushglobaltable(L);
    luaL_setfuncs(L, pFunctions, 0);
    lua_pop(L, 1);
    if (luaL_loadbufferx(L, c_pszSandbox, std::char_traits<char>::length(c_pszSandbox), "=sandbox", "t") != LUA_OK ||
        CallPacker(L, pBudget, 0) != LUA_OK)
    {
        const char* pszError = lua_tostring(L, -1);
        strError = pszError ? pszError : "the packer's sandbox could not be set up";
        lua_close(L);
        return nullptr;
    }
    return L;
}

int CallPacker(lua_State* L, SPackerBudget* pBudget, int nArgs)
{
    pBudget->m_nLeft = SPackerBudget::c_nInstructions;
    return lua_pcall(L, nArgs, 0, 0);
}

void PushPackerVertexArguments(lua_State* L, const STreeGeometryBatch& sBatch, unsigned uiVertex, const ZizMatrix3& M,
                               const ZizBox3& cExtents)
{
    const SExportVertex& v = sBatch.m_vVertices[uiVertex];
    const float* w = v.m_afWindData;
    const auto Vec = [](const float* p) { return ZizVec3(p[0], p[1], p[2]); };

    PushVector(L, M * v.m_vecAnchor);
    PushVector(L, M * v.m_vecOffset);
    PushVector(L, M * v.m_vecLodOffset);
    PushNumbers(L, {v.m_vecTexCoords.x, v.m_vecTexCoords.y});
    PushNumbers(L, {v.m_vecTexCoords2.x, v.m_vecTexCoords2.y});
    PushVector(L, Normalised(M * v.m_vecNormal));
    PushVector(L, Normalised(M * v.m_vecBinormal));
    PushVector(L, Normalised(M * v.m_vecTangent));
    PushNumbers(L, {v.m_vecColor.x, v.m_vecColor.y, v.m_vecColor.z});
    lua_pushnumber(L, v.m_fBlend);
    lua_pushnumber(L, v.m_fAmbientOcclusion);
    PushVector(L, M * Vec(w));
    PushVector(L, Normalised(M * Vec(w + 3)));
    lua_pushnumber(L, w[6]);
    PushVector(L, M * Vec(v.m_aChunkData));
    PushVector(L, M * Vec(w + 7));
    PushVector(L, Normalised(M * Vec(w + 10)));
    lua_pushnumber(L, w[13]);
    PushVector(L, M * Vec(v.m_aChunkData + 3));
    lua_pushnumber(L, w[14]);
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<uint32_t>(v.m_uiBoneId)));
    lua_pushboolean(L, (v.m_nMaterialFlag & 0xFF) != 0);
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<uint32_t>(sBatch.m_nWindGeometryType)));
    lua_pushinteger(L, v.m_eGeometryType);
    PushNumbers(L, {cExtents.m_vecMin.x, cExtents.m_vecMin.y, cExtents.m_vecMin.z, cExtents.m_vecMax.x,
                    cExtents.m_vecMax.y, cExtents.m_vecMax.z});
}
