// A branch's reaction to edits of its own per-node properties, record by record.
#include "generators/branch/CBranchNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

void CBranchNode::Calculate()
{
    CNode::Calculate();
    // While the node fills or copies its own properties, nothing has been edited.
    if (m_uiFlags.m_bAddingProperties || !m_uiFlags.m_bHasProperties || !m_pOffsetProperties)
        return;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    CTreeModel* pModel = GetTreeModel();
    bool bRefill = false;
    bool bGui = false;
    const size_t nRecords = std::min<size_t>(m_vPropertyRecs.size(), c_nNumPropertyRecs);
    for (size_t i = 0; i < nRecords; ++i)
    {
        const ZizProperty* p = GetNodeEditProperty(static_cast<int>(i));
        if (!p || !p->HasChanged())
            continue;
        const SPropertyRec& r = m_vPropertyRecs[i];
        bRefill |= r.m_bRefreshPaneAfter || r.m_bRefreshPaneWhenSelected;
        if (r.m_bDirtiesFrame)
            MarkFrameAsDirty();
        else if (r.m_bDirtiesSkin)
            MarkSkinAsDirty();
        if (r.m_bResamplesHandDrawn && !(pHost && pHost->IsLoading()))
        {
            if (pModel)
                pModel->KillControlPoints(this, true);
            ResampleHandDrawn();
        }
        bGui |= r.m_bSelectionRefresh;
        if (r.m_bStopsHighlighting && pModel)
            pModel->StopHighlighting();
    }
    if (bGui)
        UpdateGui();
    if (bRefill && IsSelected() && pHost)
        pHost->RedrawPropertyBars(true, false);
}
