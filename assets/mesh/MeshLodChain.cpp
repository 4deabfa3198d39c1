#include "assets/mesh/MeshLodChain.h"

#include <algorithm>
#include <set>

void MeshLodChain::BuildCombinedLods(const std::vector<SMeshChainLink>& vLinks, size_t uiStart, SMeshInfo& cCombined)
{
    const SMeshInfo& cStart = *vLinks[uiStart].m_pMesh;
    cCombined = cStart;
    cCombined.m_vLods.clear();
    const float fStartScale = cStart.m_vLods[0].m_fOrigScale;
    std::set<size_t> setVisited;
    for (size_t uiCurrent = uiStart; uiCurrent < vLinks.size() && setVisited.insert(uiCurrent).second;)
    {
        const SMeshInfo& cMesh = *vLinks[uiCurrent].m_pMesh;
        const bool bFollows = !cCombined.m_vLods.empty();
        const float fScale = fStartScale != 0.0f ? cMesh.m_vLods[0].m_fOrigScale / fStartScale : 0.0f;
        for (const SMeshInfo::SLod& cLod : cMesh.m_vLods)
        {
            if (cLod.m_vIndices.empty())
                continue;
            cCombined.m_vLods.push_back(cLod);
            if (bFollows)
                for (SMeshAssetVertex& v : cCombined.m_vLods.back().m_vVertices)
                    v.m_vecPosition *= fScale;
        }
        const int nNext = vLinks[uiCurrent].m_nMoreLodsMeshId;
        uiCurrent = size_t(std::find_if(vLinks.begin(), vLinks.end(),
                                        [nNext](const SMeshChainLink& l) { return nNext != -1 && l.m_nId == nNext; }) -
                           vLinks.begin());
    }
    while (cCombined.m_vLods.size() < 3)
        cCombined.m_vLods.emplace_back();
}
