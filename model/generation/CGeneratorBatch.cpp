#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>

bool CGenerator::IsActiveForBatching() const
{
    if (IsHidden() || !m_pTemplateNode || !m_pTemplateNode->IsBatched() || !m_pTreeModel)
        return false;
    // The root generator, which no link reaches, is never batched.
    const std::vector<CLink*>& vLinks = m_pTreeModel->GetLinks();
    return std::any_of(vLinks.begin(), vLinks.end(),
                       [this](const CLink* pLink) { return pLink && pLink->GetTargetGenerator() == this; });
}

void CGenerator::ComputeBatch()
{
    if (!m_pTemplateNode || !m_pTemplateNode->IsBatched() || IsHidden())
        return;
    ZizTimer cTimer;
    cTimer.Start();
    if (!m_pBatchNode)
    {
        m_pBatchNode = m_pTemplateNode->Clone();
        m_pBatchNode->SetGenerator(this);
    }
    m_bBuffersChanged = true;
    m_pBatchNode->ComputeBatch();
    m_fComputeTime = cTimer.ReportMilliSec();
}

void CGenerator::ForceChanged(const CForceObject* pForce)
{
    const bool bActs = std::any_of(m_vForceGroups.begin(), m_vForceGroups.end(),
                                   [pForce](const CForceGroup* g)
                                   { return g->m_pForce == pForce && g->m_pStrength && g->m_pStrength->m_bEnabled; });
    if (bActs)
        MarkNodesAsDirty(false);
}

void CGenerator::MarkDirtyForContainerForce(CForceObject* pForce)
{
    const auto contains = [pForce](const std::vector<CForceObject*>& v)
    { return std::find(v.begin(), v.end(), pForce) != v.end(); };
    if (contains(m_vIncludeContainers) || contains(m_vExcludeContainers))
        MarkNodesAsDirty(false);
}

void CGenerator::PrepareForCollisions(CCollisionBucketMap& mapBuckets, bool bRestorePositions)
{
    if (IsHidden())
        return;
    if (IsActiveForBatching())
    {
        if (m_pBatchNode)
            m_pBatchNode->PrepareForCollisions(mapBuckets, bRestorePositions);
        return;
    }
    if (!m_pTemplateNode || !m_pTemplateNode->SupportsCollision())
        return;
    for (CNode* pNode : m_vGeneratedNodes)
    {
        if (pNode)
            pNode->PrepareForCollisions(mapBuckets, bRestorePositions);
    }
}
