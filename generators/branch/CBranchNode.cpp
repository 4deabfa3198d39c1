#include "generators/branch/CBranchNode.h"

#include "model/node/CNodeRecords.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"

#include <cstdint>

namespace
{

// An identity from its low and high 64 bits, laid out as the 128-bit little-endian number.
ZIZ_GUID MakeGuid(uint64_t uiLow, uint64_t uiHigh)
{
    ZIZ_GUID sGuid;
    sGuid.m_auiWords[0] = static_cast<uint32_t>(uiLow);
    sGuid.m_auiWords[1] = static_cast<uint32_t>(uiLow >> 32);
    sGuid.m_auiWords[2] = static_cast<uint32_t>(uiHigh);
    sGuid.m_auiWords[3] = static_cast<uint32_t>(uiHigh >> 32);
    return sGuid;
}

} // namespace

CBranchNode::CBranchNode()
{
    // The base owns the per-node values and releases them with the node.
    m_pOffsetProperties = new COffsetProperty[c_nNumPropertyRecs];
}

CBranchNode::~CBranchNode()
{
    if (m_pHandDrawn)
    {
        if (CTreeModel* pModel = GetTreeModel())
            pModel->KillControlPoints(this, true);
        delete m_pHandDrawn;
        m_pHandDrawn = nullptr;
    }
    delete m_pSubDData;
    delete m_pHandDrawnSpine;
    delete m_pWeldHints;
    delete m_pWeldData;
    delete m_pGrowthCache;
    delete m_pUvTiles;
    delete[] m_pLods;
}

ZIZ_GUID CBranchNode::GetClassID() const
{
    return MakeGuid(0x4205cae7496fb9f8ull, 0x3217904beceab0baull);
}

ZIZ_GUID CBranchNode::GetGeneratorGuid() const
{
    return MakeGuid(0x4472931d96fbd971ull, 0x93312e0bea556c94ull);
}

std::vector<CNode*> CBranchNode::CloneMultiple(unsigned int uiCount)
{
    std::vector<CNode*> vNodes;
    vNodes.reserve(uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
        vNodes.push_back(new CBranchNode);
    return vNodes;
}

SUvTiles& CBranchNode::UvTiles()
{
    if (!m_pUvTiles)
        m_pUvTiles = new SUvTiles;
    return *m_pUvTiles;
}

void SBranchSubDData::Reset()
{
    m_vFaces.clear();
    m_vQuads.clear();
    m_vTakenVertices.clear();
    m_vTakenQuads.clear();
    m_vVertices.clear();
    m_vDisplacements.clear();
    m_vTakenDisplacements.clear();
    m_vTakenV.clear();
    m_vQuadCorners.clear();
    m_vCubicSpine.clear();
    m_sWindData = SBranchWindData();
    m_vecStart = ZizVec3();
    m_fUTiles = 0.0f;
    m_bLoser = false;
}
