#pragma once

#include "model/document/SUndoRedoRecord.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class ZizMasterXMLInterface;
class ZizSandboxIcon;

// The undo and redo records of one document and the record open during the current idle tick.
// The document writes and reads the snapshots; this keeps the lists, their limit, the merging of
// edits into one record, and the raw blocks that the record being prepared or applied holds.
class CUndoRedoLists
{
public:
    static constexpr unsigned int c_uiMaxRecords = 100;

    // The open record, opened under strName with the given empty snapshot when none is open: the
    // oldest records beyond the limit are discarded and the redo list is emptied. Extending the
    // open record under another name renames it "multiple actions".
    SUndoRedoRecord& Open(const std::string& strName, std::unique_ptr<ZizMasterXMLInterface> pXML);
    bool IsOpen() const { return !m_setUndoObjects.empty(); }
    // Whether the object is already held by the open record; marks it held.
    bool Hold(ZizSandboxIcon* pObject) { return !m_setUndoObjects.insert(pObject).second; }
    bool IsHeld(ZizSandboxIcon* pObject) const { return m_setUndoObjects.count(pObject) != 0; }
    // Closes the open record; true when one was closed (the document is then modified).
    bool CloseOpenRecord();
    void Clear(bool bUndo, bool bRedo);

    // Raw blocks of the record being prepared and of the record being applied.
    void SetPreparing(SUndoRedoRecord* pRecord) { m_pPreparing = pRecord; }
    void SetApplying(const SUndoRedoRecord* pRecord) { m_pApplying = pRecord; }
    int SaveRamChunk(const char* pData, unsigned int uiSize);
    const char* FindRamChunk(int nIndex, unsigned int uiSize) const;

    std::vector<SUndoRedoRecord> m_vUndoRecords; // oldest first
    std::vector<SUndoRedoRecord> m_vRedoRecords; // oldest first

private:
    std::set<ZizSandboxIcon*> m_setUndoObjects;
    SUndoRedoRecord* m_pPreparing = nullptr;
    const SUndoRedoRecord* m_pApplying = nullptr;
};
