#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "ziz/core/ZizSysApp.h"

void CTreeModel::ForceChanged(const CForceObject* pForce, bool)
{
    m_setChangedForces.insert(pForce);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::UpdateChangedForces()
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        for (const CForceObject* pForce : m_setChangedForces)
            pGenerator->ForceChanged(pForce);
    }
    m_setChangedForces.clear();
}

void CTreeModel::UpdateForcesOnGenerators()
{
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->UpdateForces(m_vForces);
    m_bNeedsForceUpdate = false;
}

void CTreeModel::MarkGeneratorsAsDirtyForContainerForce(CForceObject* pForce)
{
    for (CGenerator* pGenerator : m_vActiveGenerators)
        pGenerator->MarkDirtyForContainerForce(pForce);
}

void CTreeModel::AddForceDebugMark(SDebugMark sMark)
{
    // The branch spine compute adds marks from its worker threads.
#pragma omp critical(adddebugmark)
    m_vDebugMarks.push_back(std::move(sMark));
}

void CTreeModel::MoveFollowingDebugMarks(const ZizVec3& vecPosition)
{
    // Other nodes' workers may still be appending, and an append can move the list.
#pragma omp critical(adddebugmark)
    for (SDebugMark& sMark : m_vDebugMarks)
    {
        if (sMark.m_bFlag)
            sMark.m_vecPosition = vecPosition;
    }
}
