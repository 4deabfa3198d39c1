#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// The binary container of the runtime files: a token text, then one table. A table is its item
// count, one u32 offset per item (counted from the table's first byte) and the items' bytes, each
// item starting on a 4-byte boundary. A dialect is a set of writers whose Write() adds the items
// of one table in a fixed order; readers find items by position.
namespace VerdeluneDataBuffer
{

class CTableWriter
{
public:
    CTableWriter();
    virtual ~CTableWriter() = default;
    CTableWriter(const CTableWriter&) = default;
    CTableWriter& operator=(const CTableWriter&) = default;
    CTableWriter(CTableWriter&&) = default;
    CTableWriter& operator=(CTableWriter&&) = default;

    // Adds this table's items; the base adds none.
    virtual void Write() {}

    // A value stored as its bytes: u32, f32, bool (one byte) and plain records.
    template <class T> void AddValue(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "values are stored as their bytes");
        AppendItem(&value, sizeof(T), nullptr, 0);
    }
    // Its length including the terminating zero, then its characters and the zero.
    void AddValue(const std::string& strValue);
    // The element count, then the elements back to back.
    template <class T> void AddArray(const std::vector<T>& vElements)
    {
        static_assert(std::is_trivially_copyable_v<T>, "array elements are stored as their bytes");
        const uint64_t uiBytes = static_cast<uint64_t>(vElements.size()) * sizeof(T);
        AppendCounted(static_cast<uint64_t>(vElements.size()), vElements.data(), uiBytes);
    }
    // The child's table, written now; the child is left reset.
    void AddTable(CTableWriter& cChild);
    // One table whose items are the tables of the writers, in order.
    template <class TWriter> void AddTableArray(std::vector<TWriter>& vWriters)
    {
        CTableWriter cArray;
        for (TWriter& cWriter : vWriters)
            cArray.AddTable(cWriter);
        cArray.FinalizeTable();
        AppendTable(cArray);
    }
    // A placeholder item of four zero bytes.
    void Pad();
    // The element count, the element size, then as many whole elements as the bytes hold.
    void AddSizedBlock(const std::vector<uint8_t>& vBytes, uint32_t uiElementSize);

    // Some table grew beyond what 32-bit offsets and counts can address.
    bool Overflowed() const { return m_bOverflow; }

    std::vector<uint32_t> m_vOffsets;
    std::vector<uint8_t> m_vData;

protected:
    // Empties the data and leaves only the count slot.
    void ResetTable();
    // Turns the offset list into the stored form: the count, then offsets from the table's start.
    void FinalizeTable();
    // Writes the table from a reset state; the caller resets it after taking the bytes.
    void BuildTable();

private:
    // Appends one item of a header and a body, padded to a multiple of four.
    void AppendItem(const void* pHead, uint64_t uiHeadBytes, const void* pBody, uint64_t uiBodyBytes);
    void AppendCounted(uint64_t uiCount, const void* pElements, uint64_t uiBytes);
    // Appends a finalised table as one item.
    void AppendTable(const CTableWriter& cTable);

    bool m_bOverflow = false;
};

class CWriter : public CTableWriter
{
public:
    // The token that opens the file (written without its terminating zero).
    virtual const char* FileToken() const = 0;
    // Writes the token and the table to the path; false when the file cannot be written or the
    // table is too large for its 32-bit offsets (with a console error). Saving again gives the
    // same bytes.
    bool SaveFile(const char* pszPath);
    // Writes through a new file beside the target that then replaces it, so a failed save keeps
    // the previous file whole.
    bool SaveFileReplacing(const std::string& strPath);
};

// The reading side of the container; this program only writes runtime files.
class CTable;
class CReader;

} // namespace VerdeluneDataBuffer
