#pragma once

#include "export/geometry/PackerLua.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec4.h"

#include <map>
#include <string>
#include <vector>

class CTreeGeometry;
struct STreeGeometryBatch;
struct lua_State;

// What a mesh packer made of one batch: one entry per vertex of the batch in every array that
// the script wrote; an array it never wrote stays empty (positions are always sized).
struct SPackedData
{
    struct SColor
    {
        std::vector<ZizVec4> m_vValues;
        // Every stored component lies in [0, 1].
        bool m_bNormalized = true;
        // Some stored alpha differs from 1.
        bool m_bHasAlpha = false;
    };

    std::vector<ZizVec4> m_vPositions;
    std::vector<ZizVec4> m_vNormals;
    std::vector<ZizVec4> m_vBinormals;
    std::vector<ZizVec4> m_vTangents;
    // Set names in the order of their first use in the batch.
    std::vector<std::string> m_vColorNames;
    std::map<std::string, SColor> m_mapColors;
    std::vector<std::string> m_vUVNames;
    std::map<std::string, std::vector<ZizVec2>> m_mapUVs;
    // The vertex of the batch being packed; every set function writes there.
    unsigned m_uiCurrentVertex = 0;
};

// A mesh packer: a Lua script from the mesh_packing folder, the body of a function called once
// per vertex with everything the snapshot knows of it, that hands back the vertex attributes a
// game engine receives. The script runs in the packers' sandbox (PackerLua.h).
class CTreeGeometryDataPacking
{
public:
    CTreeGeometryDataPacking() = default;
    ~CTreeGeometryDataPacking();
    CTreeGeometryDataPacking(const CTreeGeometryDataPacking&) = delete;
    CTreeGeometryDataPacking& operator=(const CTreeGeometryDataPacking&) = delete;

    // Computes the tree's extents and loads the packer the geometry's options name, replacing
    // the state of an earlier load. False, with a console error, when it is not ready.
    bool Load(CTreeGeometry* pGeometry);
    // Runs the packer over the batch's own vertices (not its children). False, with a console
    // error, when the script failed; sData keeps what was stored before the failing vertex.
    bool PackBatch(STreeGeometryBatch* pBatch, SPackedData& sData);
    // Grows m_cExtents by the batch's box and its children's.
    void ComputeExtents(STreeGeometryBatch* pBatch);

    CTreeGeometry* m_pGeometry = nullptr;
    ZizBox3 m_cExtents;
    lua_State* m_pLuaState = nullptr;

private:
    void CloseState();
    // Calls the function on the stack below its nArgs arguments under the budget; on failure
    // prints the Lua error and answers false.
    bool CallScript(int nArgs);

    SPackerBudget m_sBudget{0, "the mesh packer ran out of its instruction budget"};
};

// Whether a packer name names a file directly in the mesh_packing folder: not empty, no folder
// separators, no "..".
bool IsPlainMeshPackerName(const std::string& strName);
