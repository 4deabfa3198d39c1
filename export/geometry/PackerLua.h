#pragma once

#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix3.h"

#include <string>

struct STreeGeometryBatch;
struct lua_State;
struct luaL_Reg;

// What the Lua packers of game exports share. A packer script is the body of process_vertex,
// run once per exported vertex with everything the snapshot knows of it; it runs in a state
// with only the base library (without dofile, loadfile and binary chunks), string, table, math
// and utf8, and an instruction budget per call, so a packer cannot reach the machine or hang
// the export.

// The text that opens every packer chunk; the script file follows it and "\n\nend" closes it,
// so line numbers in Lua messages are the script file's own.
extern const char* const c_pszPackerFunctionHeader;

// The instructions one call may spend; the count hook raises an error when they run out.
struct SPackerBudget
{
    static constexpr long long c_nInstructions = 50'000'000;
    long long m_nLeft = 0;
    // The text of the error raised when the budget is spent.
    const char* m_pszExhausted = "the packer ran out of its instruction budget";
};

// A new sandboxed state with the functions registered as globals (replacing any of the same
// name), counting against the budget. Null, with the Lua error text, when the sandbox fails.
lua_State* NewPackerState(SPackerBudget* pBudget, const luaL_Reg* pFunctions, std::string& strError);
// lua_pcall under a fresh budget.
int CallPacker(lua_State* L, SPackerBudget* pBudget, int nArgs);
// Pushes the 25 arguments of process_vertex for vertex uiVertex of the batch: positions and
// directions carried through M, the tree's extents as six numbers.
void PushPackerVertexArguments(lua_State* L, const STreeGeometryBatch& sBatch, unsigned uiVertex, const ZizMatrix3& M,
                               const ZizBox3& cExtents);
