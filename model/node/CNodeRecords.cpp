#include "model/node/CNodeRecords.h"
#include "view/CVertexEditor.h"

#include <algorithm>

void CNode::SHandDrawnData::SetStartFrame(const ZizMatrix3& matStart)
{
    m_matStart = matStart;
    m_matStartInverse = matStart;
    if (!m_matStartInverse.Invert())
        m_matStartInverse = ZizMatrix3(true);
}

// A copy takes everything a node keeps, but no ray-cast scene and no painting scratch.
CNode::SFreeHandData::SFreeHandData(const SFreeHandData& other)
    : m_vBends(other.m_vBends), m_vBentSpine(other.m_vBentSpine), m_nCurrentBendIndex(other.m_nCurrentBendIndex),
      m_sPaintDisplacement(other.m_sPaintDisplacement), m_sPaintVertices(other.m_sPaintVertices),
      m_sPaintRed(other.m_sPaintRed), m_sPaintGreen(other.m_sPaintGreen), m_sPaintBlue(other.m_sPaintBlue),
      m_sPaintRedPaint(other.m_sPaintRedPaint), m_sPaintGreenPaint(other.m_sPaintGreenPaint),
      m_sPaintBluePaint(other.m_sPaintBluePaint), m_sPaintAlpha(other.m_sPaintAlpha), m_vClicks(other.m_vClicks),
      m_fDistanceAlongSampledSpine(other.m_fDistanceAlongSampledSpine), m_fLengthScale(other.m_fLengthScale),
      m_fPendingLengthScale(other.m_fPendingLengthScale), m_eTrimStyle(other.m_eTrimStyle)
{
}

CNode::SFreeHandData::~SFreeHandData()
{
    m_cPaintRayCast.End();
    // The record owns its vertex editors.
    for (std::vector<CVertexEditor*>& vRow : m_vVertexEditors)
        for (CVertexEditor* pEditor : vRow)
            delete pEditor;
}

void CNode::SFreeHandData::ResizeVertexEditorGrid(size_t uiSkins, size_t uiLods)
{
    for (size_t s = 0; s < m_vVertexEditors.size(); ++s)
        for (size_t l = 0; l < m_vVertexEditors[s].size(); ++l)
            if (s >= uiSkins || l >= uiLods)
                delete m_vVertexEditors[s][l];
    m_vVertexEditors.resize(uiSkins);
    for (std::vector<CVertexEditor*>& vRow : m_vVertexEditors)
        vRow.resize(uiLods, nullptr);
}
