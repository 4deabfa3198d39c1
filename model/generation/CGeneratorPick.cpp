// Picking generated nodes in the render data: a first pass finds the buffer under the cursor by
// its colour, a second pass draws that buffer in node-index colours.
#include "model/generation/CGenerator.h"

#include "assets/CAssets.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "render/CShaderConstants.h"
#include "ziz/gl/ZizOpenGL.h"

bool CGenerator::UsedBufferIndex(int nLod, unsigned int uiPickId, unsigned int& uiMaterialId, int& nPropertyIndex)
{
    if (IsHidden())
        return false;
    if (m_pBatchNode)
        return m_pBatchNode->UsedBufferIndex() != 0;
    if (nLod < 0 || size_t(nLod) >= m_vRenderData.size())
        return false;
    for (RenderBucket& mapBucket : m_vRenderData[size_t(nLod)])
        for (auto& [sKey, pData] : mapBucket)
            if (pData->m_nPickId >= 0 && unsigned(pData->m_nPickId) == uiPickId)
            {
                uiMaterialId = sKey.m_uiMaterialId;
                nPropertyIndex = pData->m_nMaterialPropertyIndex;
                return true;
            }
    return false;
}

CNode* CGenerator::PickNode(int nLod, unsigned int uiPickId, int nX, int nY)
{
    if (IsHidden() || m_pBatchNode || nLod < 0 || size_t(nLod) >= m_vRenderData.size())
        return nullptr;
    for (RenderBucket& mapBucket : m_vRenderData[size_t(nLod)])
        for (auto& [sKey, pData] : mapBucket)
        {
            if (pData->m_nPickId < 0 || unsigned(pData->m_nPickId) != uiPickId)
                continue;
            const CShader& cDepth = m_pTreeModel->m_asRenderStages[sKey.m_eStage].m_cDepthShader;
            if (cDepth.IsValid())
                cDepth.Bind();
            m_pTreeModel->GetAssets()->ApplyMaterial(sKey.m_uiMaterialId);
            pData->DrawIndexed();
            glFinish();
            unsigned char aucPixel[4] = {};
            glReadPixels(nX, nY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, aucPixel);
            const unsigned int uiNode =
                unsigned(aucPixel[0]) | (unsigned(aucPixel[1]) << 8) | (unsigned(aucPixel[2]) << 16);
            return uiNode < m_vGeneratedNodes.size() ? m_vGeneratedNodes[uiNode] : nullptr;
        }
    return nullptr;
}

void CGenerator::AssembleNodesForPicking(std::vector<ZizDisplayObject*>& vObjects)
{
    if (!m_pTemplateNode || !m_pTemplateNode->SupportsSpecialPicking())
        return;
    for (CNode* pNode : m_vGeneratedNodes)
        if (pNode)
            vObjects.push_back(pNode);
}
