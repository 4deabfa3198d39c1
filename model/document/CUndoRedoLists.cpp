#include "model/document/CUndoRedoLists.h"

#include "ziz/xml/ZizMasterXMLInterface.h"

SUndoRedoRecord& CUndoRedoLists::Open(const std::string& strName, std::unique_ptr<ZizMasterXMLInterface> pXML)
{
    if (!IsOpen() || m_vUndoRecords.empty())
    {
        m_setUndoObjects.clear();
        SUndoRedoRecord sRecord(strName);
        sRecord.m_pXML = std::move(pXML);
        m_vUndoRecords.push_back(std::move(sRecord));
        if (m_vUndoRecords.size() > c_uiMaxRecords)
            m_vUndoRecords.erase(m_vUndoRecords.begin(),
                                 m_vUndoRecords.begin() + static_cast<long>(m_vUndoRecords.size() - c_uiMaxRecords));
        Clear(false, true);
    }
    SUndoRedoRecord& sRecord = m_vUndoRecords.back();
    if (sRecord.m_strName != strName)
        sRecord.m_strName = "multiple actions";
    return sRecord;
}

bool CUndoRedoLists::CloseOpenRecord()
{
    const bool bClosed = IsOpen() && !m_vUndoRecords.empty();
    if (bClosed)
        m_vUndoRecords.back().Close();
    m_setUndoObjects.clear();
    return bClosed;
}

void CUndoRedoLists::Clear(bool bUndo, bool bRedo)
{
    if (bUndo)
    {
        m_vUndoRecords.clear();
        m_setUndoObjects.clear();
        // A record being prepared is always the last undo record.
        m_pPreparing = nullptr;
    }
    if (bRedo)
        m_vRedoRecords.clear();
}

int CUndoRedoLists::SaveRamChunk(const char* pData, unsigned int uiSize)
{
    return m_pPreparing ? m_pPreparing->AddRamChunk(pData, uiSize) : -1;
}

const char* CUndoRedoLists::FindRamChunk(int nIndex, unsigned int uiSize) const
{
    return m_pApplying ? m_pApplying->FindRamChunk(nIndex, uiSize) : nullptr;
}
