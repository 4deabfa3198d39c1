#include "model/document/SUndoRedoRecord.h"

#include "ziz/xml/ZizMasterXMLInterface.h"

#include <limits>

SUndoRedoRecord::SUndoRedoRecord() = default;
SUndoRedoRecord::SUndoRedoRecord(const std::string& strName) : m_strName(strName) {}
SUndoRedoRecord::SUndoRedoRecord(SUndoRedoRecord&&) noexcept = default;
SUndoRedoRecord& SUndoRedoRecord::operator=(SUndoRedoRecord&&) noexcept = default;
SUndoRedoRecord::~SUndoRedoRecord() = default;

void SUndoRedoRecord::Close()
{
    if (!m_pXML)
        return;
    unsigned int uiSize = 0;
    m_pCompressedData.reset(m_pXML->SaveDataToMemory(uiSize, true));
    m_uiDataSize = m_pCompressedData ? uiSize : 0;
    m_pXML.reset();
}

void SUndoRedoRecord::AddNewObject(int nType, const ZIZ_GUID& guid)
{
    for (const SNewObject& sObject : m_vNewObjects)
        if (sObject.m_nType == nType && sObject.m_guid == guid)
            return;
    m_vNewObjects.push_back({nType, guid});
}

int SUndoRedoRecord::AddRamChunk(const char* pData, unsigned int uiSize)
{
    if (m_vRamChunks.size() >= static_cast<size_t>(std::numeric_limits<int>::max()))
        return -1;
    m_vRamChunks.emplace_back(pData, pData + uiSize);
    return static_cast<int>(m_vRamChunks.size() - 1);
}

const char* SUndoRedoRecord::FindRamChunk(int nIndex, unsigned int uiSize) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vRamChunks.size())
        return nullptr;
    const std::vector<char>& vChunk = m_vRamChunks[static_cast<size_t>(nIndex)];
    return vChunk.size() == uiSize ? vChunk.data() : nullptr;
}
