#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CGenerator;
class CNode;

// One spot on a parent node where one child node is to be made. Producers start from the
// default record and overwrite what they know.
struct SLocation
{
    enum EFlags : uint8_t
    {
        Pruned = 0x01,
        Extension = 0x02,
        SeasonA = 0x04,
        SeasonB = 0x08,
        ParentGeneration = 0x10,
        ClickAnchored = 0x20,
        SiblingExtensions = 0x40,
        RayPlaced = 0x80,
    };

    explicit SLocation(CGenerator* generator = nullptr) : m_pGenerator(generator) {}

    bool Is(uint8_t flag) const { return (m_uiFlags & flag) != 0; }
    void Set(uint8_t flag) { m_uiFlags |= flag; }
    void Clear(uint8_t flag) { m_uiFlags &= static_cast<uint8_t>(~flag); }

    float m_fAbsoluteStartPercent = 0.0f;
    float m_fRelativeStartPercent = 0.0f;
    float m_fAngleStartPercent = 0.0f;
    float m_fLocalSizeScalar = 1.0f;
    CGenerator* m_pGenerator = nullptr;
    CNode* m_pParentNode = nullptr;
    float m_fSink = 0.0f;
    int32_t m_nBatchVariant = -1;
    int32_t m_nFacing = 2;
    float m_fSeasonPercent = 0.0f;
    int32_t m_nExtensionSpot = 0;
    float m_fKnockoutRank = 0.5f;
    int32_t m_nOrdinal = 0;
    int32_t m_nRandomSeed = 0;
    int32_t m_nAnchorIndex = -1;
    int32_t m_nClickAnchorIndex = 0;
    float m_fClickAbsolutePercent = 0.0f;
    float m_fClickRelativePercent = 0.0f;
    int32_t m_nRayHitIndex = -1;
    uint8_t m_uiFlags = 0;
};

// The records of one placement call. Records are only appended and keep their order; storage
// grows in blocks of 128 so that appending never moves a record.
class SLocations
{
public:
    static constexpr size_t c_nBlockSize = 128;

    size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }

    SLocation& operator[](size_t i) { return (*m_vBlocks[i / c_nBlockSize])[i % c_nBlockSize]; }
    const SLocation& operator[](size_t i) const { return (*m_vBlocks[i / c_nBlockSize])[i % c_nBlockSize]; }

    SLocation& push_back(const SLocation& location)
    {
        if (m_nSize == m_vBlocks.size() * c_nBlockSize)
        {
            m_vBlocks.push_back(std::make_unique<Block>());
        }
        SLocation& slot = (*this)[m_nSize++];
        slot = location;
        return slot;
    }

    SLocation& back() { return (*this)[m_nSize - 1]; }

    void clear() { m_nSize = 0; }

    // Walks the records in order, block by block.
    template <class TContainer, class TRecord> class Iterator
    {
    public:
        Iterator(TContainer* container, size_t index) : m_pContainer(container), m_nIndex(index) {}
        TRecord& operator*() const { return (*m_pContainer)[m_nIndex]; }
        TRecord* operator->() const { return &(*m_pContainer)[m_nIndex]; }
        Iterator& operator++()
        {
            ++m_nIndex;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_nIndex == other.m_nIndex; }
        bool operator!=(const Iterator& other) const { return m_nIndex != other.m_nIndex; }

    private:
        TContainer* m_pContainer;
        size_t m_nIndex;
    };
    using iterator = Iterator<SLocations, SLocation>;
    using const_iterator = Iterator<const SLocations, const SLocation>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, m_nSize}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_nSize}; }

private:
    using Block = std::array<SLocation, c_nBlockSize>;
    std::vector<std::unique_ptr<Block>> m_vBlocks;
    size_t m_nSize = 0;
};

// Orders placement records by position along the parent, then by angle.
struct CLocationSortFunctor
{
    bool operator()(const SLocation* a, const SLocation* b) const
    {
        if (a->m_fAbsoluteStartPercent < b->m_fAbsoluteStartPercent)
        {
            return true;
        }
        return !(a->m_fAbsoluteStartPercent > b->m_fAbsoluteStartPercent) &&
               a->m_fAngleStartPercent < b->m_fAngleStartPercent;
    }
};
