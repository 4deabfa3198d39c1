// A leaf mesh node's reaction to its own edits, its part of the model file and the recovery of
// old edit indices.
#include "generators/leaves/CLeafMeshNode.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

void CLeafMeshNode::Calculate()
{
    if (m_uiFlags.m_bAddingProperties)
        return;
    // The changed marks are taken before the base reacts, which may settle them.
    std::vector<int> vChanged;
    for (int i = 0; m_uiFlags.m_bHasProperties && i < c_nNumPropertyRecs; ++i)
        if (ZizProperty* pProperty = GetNodeEditProperty(i); pProperty && pProperty->HasChanged())
            vChanged.push_back(i);
    CNode::Calculate();
    bool bPaneWanted = false;
    bool bGuiWanted = false;
    for (int nRecord : vChanged)
    {
        const SPropertyRec& sRec = m_vPropertyRecs[static_cast<size_t>(nRecord)];
        if (sRec.m_bRefreshPaneAfter)
        {
            if (ZizSysApp::m_pZizSysApp)
                ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
        }
        else if (sRec.m_bDirtiesFrame)
            MarkFrameAsDirty();
        else if (sRec.m_bDirtiesSkin)
            MarkSkinAsDirty();
        bPaneWanted |= sRec.m_bRefreshPaneWhenSelected;
        bGuiWanted |= sRec.m_bSelectionRefresh;
    }
    if (bGuiWanted)
        UpdateGui();
    if (bPaneWanted && IsSelected() && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
}

bool CLeafMeshNode::Save(ZizXMLInterface* pXml)
{
    const bool bSaved = CNode::Save(pXml);
    if (m_nAltOffsetValue != 0)
        pXml->WriteInt("AltOffset", m_nAltOffsetValue);
    return bSaved;
}

bool CLeafMeshNode::Load(ZizXMLInterface* pXml)
{
    m_nAltOffsetValue = pXml ? pXml->ReadInt("AltOffset", 0) : 0;
    const bool bLoaded = pXml && CNode::Load(pXml);
    MarkFrameAsDirty();
    return bLoaded;
}

int CLeafMeshNode::RecoverCorruptedNodeEditIndex(int nIndex)
{
    // Older files numbered four more records: stored 9, 10, 24 and 25 no longer exist.
    if (nIndex < 9)
        return nIndex;
    if (nIndex <= 10)
        return -1;
    if (nIndex <= 23)
        return nIndex - 2;
    if (nIndex <= 25)
        return -1;
    return nIndex - 4;
}
