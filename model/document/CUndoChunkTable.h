#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Raw blocks (paint maps) that one undo record keeps beside its XML, so that the record's XML
// carries a small reference in place of megabytes of Base64. A reference names a block of one
// table only: it is resolved against the table of the record being applied, and nowhere else,
// so a reference read from a model file or from another record never reaches memory.
class CUndoChunkTable
{
public:
    CUndoChunkTable();
    CUndoChunkTable(const CUndoChunkTable&) = delete;
    CUndoChunkTable& operator=(const CUndoChunkTable&) = delete;

    // Copies the bytes into a new block; the reference is never 0.
    uint64_t Add(const char* pData, size_t uiSize);
    // The block a reference names, or null when it names none of this table's blocks.
    const std::vector<char>* Find(uint64_t uiReference) const;
    size_t GetNumChunks() const { return m_vChunks.size(); }

    // The table of the undo record being built, or null when none is; set for the duration of
    // the record's preparation by the owner of the record.
    static CUndoChunkTable* GetBuilding() { return s_pBuilding; }
    // The table of the undo record being applied, or null outside an undo or redo.
    static const CUndoChunkTable* GetApplying() { return s_pApplying; }

    // Makes a table the building (or applying) one for the lifetime of the scope.
    class SBuildScope
    {
    public:
        explicit SBuildScope(CUndoChunkTable& cTable);
        ~SBuildScope();
        SBuildScope(const SBuildScope&) = delete;
        SBuildScope& operator=(const SBuildScope&) = delete;

    private:
        CUndoChunkTable* m_pPrevious;
    };
    class SApplyScope
    {
    public:
        explicit SApplyScope(const CUndoChunkTable& cTable);
        ~SApplyScope();
        SApplyScope(const SApplyScope&) = delete;
        SApplyScope& operator=(const SApplyScope&) = delete;

    private:
        const CUndoChunkTable* m_pPrevious;
    };

private:
    uint32_t m_uiSerial; // unique per table, so references of other tables never match
    std::vector<std::vector<char>> m_vChunks;

    static CUndoChunkTable* s_pBuilding;
    static const CUndoChunkTable* s_pApplying;
};
