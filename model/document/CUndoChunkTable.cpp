#include "model/document/CUndoChunkTable.h"

#include <atomic>

CUndoChunkTable* CUndoChunkTable::s_pBuilding = nullptr;
const CUndoChunkTable* CUndoChunkTable::s_pApplying = nullptr;

namespace
{

std::atomic<uint32_t> g_uiNextTableSerial{1};

} // namespace

CUndoChunkTable::CUndoChunkTable() : m_uiSerial(g_uiNextTableSerial++) {}

uint64_t CUndoChunkTable::Add(const char* pData, size_t uiSize)
{
    m_vChunks.emplace_back(pData, pData + uiSize);
    return (static_cast<uint64_t>(m_uiSerial) << 32) | static_cast<uint64_t>(m_vChunks.size());
}

const std::vector<char>* CUndoChunkTable::Find(uint64_t uiReference) const
{
    if (static_cast<uint32_t>(uiReference >> 32) != m_uiSerial)
        return nullptr;
    const uint64_t uiIndex = uiReference & 0xFFFFFFFFu;
    if (uiIndex == 0 || uiIndex > m_vChunks.size())
        return nullptr;
    return &m_vChunks[uiIndex - 1];
}

CUndoChunkTable::SBuildScope::SBuildScope(CUndoChunkTable& cTable) : m_pPrevious(s_pBuilding)
{
    s_pBuilding = &cTable;
}

CUndoChunkTable::SBuildScope::~SBuildScope()
{
    s_pBuilding = m_pPrevious;
}

CUndoChunkTable::SApplyScope::SApplyScope(const CUndoChunkTable& cTable) : m_pPrevious(s_pApplying)
{
    s_pApplying = &cTable;
}

CUndoChunkTable::SApplyScope::~SApplyScope()
{
    s_pApplying = m_pPrevious;
}
