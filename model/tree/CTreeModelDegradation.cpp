#include "model/tree/CTreeModel.h"

#include "ziz/core/ZizSysApp.h"

void CTreeModel::SetupDegradation()
{
    m_sDegradation.m_bDegradedDrawing = false;
}

void CTreeModel::UpdateDegradation(SDegradation /*sUnused*/, bool bInvalidate)
{
    // Degradation is never switched on; an update only ever turns it off.
    m_sDegradation.m_bEnabled = false;
    m_sDegradation.m_bOnlyWhileDragging = false;
    if (bInvalidate)
        m_bNeedsCompleteInvalidation = true;
    m_bClearDisplayListsPending = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}
