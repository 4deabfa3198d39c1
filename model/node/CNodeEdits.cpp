// Bookkeeping of a node's edits: which ones still change anything, and erasing them.
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"

namespace
{

// No curve, or the flat line at 0 that node edits start from.
bool IsFlatZeroCurve(const ZizBezierSpline* pCurve)
{
    return !pCurve || pCurve->IsMinCurve();
}

// Whether an edit of a property record changes nothing.
bool IsNeutralRecordEdit(const SEdit& sEdit, const SPropertyRec& sRec)
{
    if (sRec.m_bCurve)
        return sEdit.m_Value.AsInt() == 0 && IsFlatZeroCurve(sEdit.m_pSpline);
    if (sRec.m_eType == ZIZ_REAL)
        return sEdit.m_Value.AsFloat() == 0.0f;
    if (sRec.m_eType == ZIZ_BOOL || sRec.m_eType == ZIZ_INT)
        return sEdit.m_Value.AsInt() == 0;
    return false;
}

template <typename T> void LowerIndexAbove(T& nIndex, int nErased)
{
    if (nIndex > nErased)
        --nIndex;
}

} // namespace

void CNode::EraseNodeEdit(int nIndex)
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vNodeEdits.size())
        return;
    m_vNodeEdits.erase(m_vNodeEdits.begin() + nIndex);
    const size_t uiNumRecords = m_pOffsetProperties ? GetPropertyRecs().size() : 0;
    for (size_t i = 0; i < uiNumRecords; ++i)
        LowerIndexAbove(m_pOffsetProperties[i].m_nEditIndex, nIndex);
    for (SForceOffsetProperty& sForce : m_vForceProperties)
        LowerIndexAbove(sForce.m_nEditIndex, nIndex);
    for (int16_t& nSlot : m_anCommonEditIndex)
        LowerIndexAbove(nSlot, nIndex);
}

void CNode::ConsolidateNodeEdits()
{
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    const size_t uiNumRecords = m_pOffsetProperties ? vRecs.size() : 0;
    size_t i = 0;
    while (i < m_vNodeEdits.size())
    {
        const SEdit& sEdit = m_vNodeEdits[i];
        const int nIndex = static_cast<int>(i);
        // The owner of the edit: a record, else a force, else a common slot.
        int16_t* pOwner = nullptr;
        bool bNeutral = false;
        for (size_t r = 0; r < uiNumRecords && !pOwner; ++r)
            if (m_pOffsetProperties[r].m_nEditIndex == nIndex)
            {
                pOwner = &m_pOffsetProperties[r].m_nEditIndex;
                bNeutral = IsNeutralRecordEdit(sEdit, vRecs[r]);
            }
        int32_t* pForceOwner = nullptr;
        for (size_t f = 0; !pOwner && !pForceOwner && f < m_vForceProperties.size(); ++f)
            if (m_vForceProperties[f].m_nEditIndex == nIndex)
            {
                pForceOwner = &m_vForceProperties[f].m_nEditIndex;
                bNeutral = sEdit.m_Value.AsInt() == 0 && IsFlatZeroCurve(sEdit.m_pSpline) && sEdit.m_nForceState == 0;
            }
        for (int16_t& nSlot : m_anCommonEditIndex)
            if (!pOwner && !pForceOwner && nSlot == nIndex)
            {
                pOwner = &nSlot;
                bNeutral = sEdit.m_Value.AsInt() == 0;
            }
        if (!bNeutral)
        {
            ++i; // kept, or an orphan that only clearing all edits removes
            continue;
        }
        if (pOwner)
            *pOwner = -1;
        else
            *pForceOwner = -1;
        EraseNodeEdit(nIndex);
    }
}

bool CNode::HasNodeEdits() const
{
    return !m_vNodeEdits.empty() || m_pFreeHand != nullptr;
}
