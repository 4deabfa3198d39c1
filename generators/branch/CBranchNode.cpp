#include "generators/branch/CBranchNode.h"

#include "generators/NodeKindGuid.h"
#include "model/node/CNodeRecords.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"

#include <cstdint>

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
    KillControlPoints();
    delete m_pHandDrawnSpine;
    delete m_pWeldHints;
    delete m_pWeldData;
    delete m_pGrowthCache;
    delete m_pUvTiles;
    delete[] m_pLods;
}

ZIZ_GUID CBranchNode::GetClassID() const
{
    return MakeNodeKindGuid(0x4205cae7496fb9f8ull, 0x3217904beceab0baull);
}

ZIZ_GUID CBranchNode::GetGeneratorGuid() const
{
    return MakeNodeKindGuid(0x4472931d96fbd971ull, 0x93312e0bea556c94ull);
}

std::vector<CNode*> CBranchNode::CloneMultiple(unsigned int uiCount)
{
    return NewNodes<CBranchNode>(uiCount);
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
