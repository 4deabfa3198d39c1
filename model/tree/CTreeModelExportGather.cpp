#include "export/geometry/CTreeGeometry.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/CCollisionObject.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"

#include <deque>

void CTreeModel::GatherExportData(CTreeGeometry& cGeometry)
{
    // The collision pass writes node state that the walk below reads.
    if (!(ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsBrenvo()))
        m_cCollisionThread.wait();
    if (m_bWindAnchorDirty)
        ComputeWindAnchor();

    int nLevels = 1;
    SExportOptions& sOptions = cGeometry.m_sOptions;
    if (sOptions.m_bGameExport && sOptions.m_nGroupingLod != SExportOptions::LOD_HIGHEST_ONLY)
    {
        nLevels = m_nNumLods;
        RenderVisibilityLookup(VISIBILITY_LOD);
        ComputeAmbientOcclusion();
        if (nLevels > 1)
            MakeLodsIfNecessary(true);
    }
    for (int n = 0; n < nLevels; ++n)
    {
        sOptions.m_nCurrentLod = n;
        std::deque<CNode*> vQueue;
        if (m_pStartNode)
            vQueue.push_back(m_pStartNode);
        while (!vQueue.empty())
        {
            CNode* pNode = vQueue.front();
            vQueue.pop_front();
            pNode->GatherExportData(&cGeometry);
            for (CNode* pChild : pNode->GetNodeChildren())
                if (pChild)
                    vQueue.push_back(pChild);
        }
        for (CGenerator* pGenerator : m_vGenerators)
            if (pGenerator && pGenerator->GetTemplateNode() && pGenerator->GetTemplateNode()->IsBatched() &&
                pGenerator->m_pBatchNode && !pGenerator->IsHidden())
                pGenerator->m_pBatchNode->GatherExportData(&cGeometry);
        for (CForceObject* pForce : m_vForces)
            if (pForce)
                pForce->GatherExportData(cGeometry);
    }
    for (CCollisionObject* pObject : m_vCollisionObjects)
    {
        if (!pObject)
            continue;
        STreeGeometryCollision sCollision;
        bool bCapsule = false;
        pObject->GetInfo(sCollision.m_vecPosition, sCollision.m_fRadius, bCapsule, sCollision.m_vecPosition2,
                         sCollision.m_strName);
        if (!bCapsule)
            sCollision.m_vecPosition2 = sCollision.m_vecPosition;
        cGeometry.AddCollisionObject(sCollision);
    }
}
