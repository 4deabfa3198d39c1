#pragma once

#include "model/node/CNode.h"

#include <vector>

// The level-0 spine a node answers for one of its extension spots, with its skin when asked;
// null when there is no node to ask or it has no spine there.
inline std::vector<CSpineVertex>* SpotSpine(CNode* pOwner, int nSpot, bool bFollowExtension, CSkin** ppSkin = nullptr)
{
    std::vector<CSpineVertex>* pSpine = nullptr;
    CSkin* pSkin = nullptr;
    CSkin* pSecond = nullptr;
    bool bPrimary = false;
    bool bCut = false;
    if (pOwner)
        pOwner->GetSpineInfo(nSpot, 0, pSpine, pSkin, pSecond, bPrimary, bCut, bFollowExtension);
    if (ppSkin)
        *ppSkin = pSkin;
    return pSpine;
}
