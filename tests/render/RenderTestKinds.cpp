#include "tests/render/RenderTestKinds.h"

#include <algorithm>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CSquareNode)

void MakeSquareSkin(CSkin& cSkin, float fX0, float fY0, float fX1, float fY1)
{
    const ZizVec3 avecCorners[4] = {{fX0, fY0, 0.0f}, {fX1, fY0, 0.0f}, {fX1, fY1, 0.0f}, {fX0, fY1, 0.0f}};
    cSkin.SetNumVertices(4);
    for (uint32_t i = 0; i < 4; ++i)
    {
        CSkinVertex v;
        v.m_vecPosition = avecCorners[i];
        v.m_fAmbientOcclusion = 1.0f;
        v.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
        v.m_vecTexCoord = ZizVec2(i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f);
        v.m_uiColor = 0xFFFFFFFFu;
        cSkin.m_pVertices[i] = v;
        cSkin.m_pVertexExtras[i] = CSkinVertexExtra();
    }
    cSkin.CopyIndices(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    cSkin.m_boxExtents = ZizBox3(ZizVec3(std::min(fX0, fX1), std::min(fY0, fY1), 0.0f),
                                 ZizVec3(std::max(fX0, fX1), std::max(fY0, fY1), 0.0f));
}

std::vector<CNode*> CSquareNode::CloneMultiple(unsigned int uiCount)
{
    std::vector<CNode*> vNodes;
    for (unsigned int i = 0; i < uiCount; ++i)
        vNodes.push_back(Clone());
    return vNodes;
}

void CSquareNode::FillTreeBuffers(int nNodeIndex, int nLod, int nBucket, int nBucketCount, bool bForce)
{
    if (nNodeIndex % nBucketCount != nBucket || (!bForce && m_uiFlags.m_bTreeBuffersFilled))
        return;
    ++m_nFills;
    GetGenerator()->ContributeSkinToBuffer(m_eStage, nNodeIndex, -1, nLod, nBucket, 0, &m_cSkin);
    m_uiFlags.m_bTreeBuffersFilled = true;
}

CSquareModel::CSquareModel()
{
    m_pGenerator = std::make_unique<CGenerator>(&m_cModel, &m_cTemplate);
    m_pGenerator->SetLevel(1);
    m_pGenerator->m_bComputed = true;
    m_cModel.m_vGenerators.push_back(m_pGenerator.get());
    m_cModel.m_vActiveGenerators.push_back(m_pGenerator.get());
}

CSquareModel::~CSquareModel()
{
    std::erase(m_cModel.m_vGenerators, m_pGenerator.get());
    std::erase(m_cModel.m_vActiveGenerators, m_pGenerator.get());
    m_pGenerator->m_vGeneratedNodes.clear();
}

CSquareNode* CSquareModel::AddSquare(float fX0, float fY0, float fX1, float fY1, ERenderStage eStage)
{
    m_vNodes.push_back(std::make_unique<CSquareNode>());
    CSquareNode* pNode = m_vNodes.back().get();
    MakeSquareSkin(pNode->m_cSkin, fX0, fY0, fX1, fY1);
    pNode->m_eStage = eStage;
    pNode->SetGenerator(m_pGenerator.get());
    m_pGenerator->m_vGeneratedNodes.push_back(pNode);
    m_pGenerator->m_bBuffersChanged = true;
    return pNode;
}
