#include "view/CNodeManipulator.h"

#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>

void CNodeManipulator::BeginPaint(EPaintTarget eTarget)
{
    m_ePaintTarget = eTarget;
    m_bPainting = true;
}

void CNodeManipulator::EndPaint()
{
    m_bPainting = false;
}

namespace
{

float Clamped01(float f)
{
    return std::clamp(f, 0.0f, 1.0f);
}

} // namespace

void CNodeManipulator::AdjustVertexFalloff(float fDelta, bool)
{
    m_fVertexFalloff = Clamped01(m_fVertexFalloff + fDelta / 2000.0f);
}

void CNodeManipulator::AdjustVertexBrushStrength(float fDelta)
{
    m_fVertexBrushStrength = Clamped01(m_fVertexBrushStrength + fDelta);
}

void CNodeManipulator::AdjustBrushRadius(float fDelta)
{
    m_fBrushRadius = Clamped01(m_fBrushRadius + fDelta);
}

void CNodeManipulator::AdjustBendBrushSize(float fDelta)
{
    m_fBendBrushSize = Clamped01(m_fBendBrushSize + fDelta / 100.0f);
}

void CNodeManipulator::GatherHandles(const std::vector<CNode*>& vNodes, const ZizCameraDescription* pCamera)
{
    m_vHandles.clear();
    m_vHandleNodes.clear();
    for (CNode* pNode : vNodes)
    {
        if (!pNode)
            continue;
        m_vHandleNodes.push_back(pNode);
        pNode->AppendManipulatorHandles(m_vHandles, pCamera);
    }
}

void CNodeManipulator::UpdateHandles(const ZizCameraDescription* pCamera)
{
    for (CNode* pNode : m_vHandleNodes)
        pNode->UpdateManipulatorHandles(m_vHandles, pCamera);
}

ZizProperty* CNodeManipulator::ResolveHandleProperty(const SNodeManipulatorHandle& sHandle) const
{
    if (m_eEditingMode == EDITING_NODES)
        return sHandle.m_pProperty;
    CGenerator* pGenerator = sHandle.m_pNode ? sHandle.m_pNode->GetGenerator() : nullptr;
    if (!pGenerator)
        return nullptr;
    if (sHandle.m_nPropertyIndex >= 0)
        return pGenerator->GetDerivedProperty(static_cast<unsigned int>(sHandle.m_nPropertyIndex));
    const auto uiForce = static_cast<size_t>(sHandle.m_nForceIndex);
    if (sHandle.m_nForceIndex >= 0 && uiForce < pGenerator->m_vForceGroups.size() &&
        pGenerator->m_vForceGroups[uiForce])
        return pGenerator->m_vForceGroups[uiForce]->m_pStrength;
    return nullptr;
}
