#pragma once

#include "ziz/core/ZizGuid.h"

#include <memory>
#include <string>
#include <vector>

class ZizMasterXMLInterface;

// One undo or redo step: an XML snapshot of the objects an edit touched, taken before the edit,
// the identities of the objects the edit created, and the raw blocks (paint maps) the snapshot
// names by index. The snapshot is an XML document while the record is open and its compressed
// bytes once it is closed.
struct SUndoRedoRecord
{
    // An object the recorded edit created, found again by its kind and identity.
    struct SNewObject
    {
        int m_nType = 6; // 0 generator, 1 link, 2 force, 3 node, 4 collision object, 5 scene camera, 6 other
        ZIZ_GUID m_guid;
    };

    SUndoRedoRecord();
    explicit SUndoRedoRecord(const std::string& strName);
    SUndoRedoRecord(SUndoRedoRecord&&) noexcept;
    SUndoRedoRecord& operator=(SUndoRedoRecord&&) noexcept;
    ~SUndoRedoRecord();

    bool IsOpen() const { return m_pXML != nullptr; }
    // Compresses the open snapshot and drops its XML tree; a closed record stays as it is.
    void Close();
    // Lists a created object once: the same object recorded twice is deleted once on undo.
    void AddNewObject(int nType, const ZIZ_GUID& guid);

    // Keeps a copy of the bytes and answers its index in this record.
    int AddRamChunk(const char* pData, unsigned int uiSize);
    // The block at nIndex when it holds exactly uiSize bytes, null otherwise.
    const char* FindRamChunk(int nIndex, unsigned int uiSize) const;

    std::unique_ptr<ZizMasterXMLInterface> m_pXML;
    std::unique_ptr<char[]> m_pCompressedData;
    unsigned int m_uiDataSize = 0;
    std::string m_strName;
    std::vector<SNewObject> m_vNewObjects;
    std::vector<std::vector<char>> m_vRamChunks;
};
