#pragma once

#include "assets/SMeshInfo.h"

#include <vector>

// One mesh asset as a link of a level-of-detail chain: its id, the id of the asset whose levels
// follow its own (-1 for none), and its record.
struct SMeshChainLink
{
    int m_nId = -1;
    int m_nMoreLodsMeshId = -1;
    const SMeshInfo* m_pMesh = nullptr;
};

namespace MeshLodChain
{
// Fills cCombined with the settings of link uiStart and the levels with faces of every asset along
// its chain, in order, each later asset's positions brought to the first asset's scale; the chain
// stops at an id no link has or at an asset met before. At least three levels result.
void BuildCombinedLods(const std::vector<SMeshChainLink>& vLinks, size_t uiStart, SMeshInfo& cCombined);
} // namespace MeshLodChain
