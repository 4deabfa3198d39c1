#pragma once

#include <cstddef>
#include <cstring>

// The wind runtime's small container kit: a growable array and an in-place quicksort with
// pluggable comparison, exchange and copy policies.
namespace Verdelune
{
template <typename T, bool bPlainData> class CArray
{
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    virtual ~CArray()
    {
        if (!m_bExternalBuffer && m_pData)
            delete[] m_pData;
        m_uiCount = 0;
        m_uiCapacity = 0;
    }

    void Reserve(size_t uiCapacity)
    {
        if (uiCapacity <= m_uiCapacity)
            return;
        T* pNew = new T[uiCapacity];
        for (size_t i = 0; i < m_uiCount; ++i)
            pNew[i] = m_pData[i];
        if (!m_bExternalBuffer)
            delete[] m_pData;
        m_pData = pNew;
        m_uiCapacity = uiCapacity;
        m_bExternalBuffer = false;
    }
    void PushBack(const T& tValue)
    {
        if (m_uiCount == m_uiCapacity)
            Reserve(m_uiCapacity == 0 ? 16 : 2 * m_uiCapacity);
        m_pData[m_uiCount++] = tValue;
    }
    size_t Size() const { return m_uiCount; }
    bool IsEmpty() const { return m_uiCount == 0; }
    T* Data() { return m_pData; }
    T& operator[](size_t i) { return m_pData[i]; }
    const T& operator[](size_t i) const { return m_pData[i]; }

private:
    T* m_pData = nullptr;
    size_t m_uiCount = 0;
    size_t m_uiCapacity = 0;
    bool m_bExternalBuffer = false;
};

// One vertex's texture coordinate with its index; records order by u alone.
struct STempUV
{
    float u = 0.0f;
    float v = 0.0f;
    int index = 0;
    bool operator<(const STempUV& other) const { return u < other.u; }
};

struct CDefaultArraySort
{
    template <typename T> bool operator()(const T& a, const T& b) const { return a < b; }
};

struct CArrayPointerSwap
{
    template <typename T> void operator()(T* a, T* b, T* temp) const
    {
        *temp = *a;
        *a = *b;
        *b = *temp;
    }
};

struct CArrayPointerCopy
{
    template <typename T> void operator()(T* dst, const T* src) const { *dst = *src; }
};

struct CArrayPointerMemorySwap
{
    template <typename T> void operator()(T* a, T* b, T* temp) const
    {
        std::memcpy(static_cast<void*>(temp), a, sizeof(T));
        std::memcpy(static_cast<void*>(a), b, sizeof(T));
        std::memcpy(static_cast<void*>(b), temp, sizeof(T));
    }
};

struct CArrayPointerMemoryCopy
{
    template <typename T> void operator()(T* dst, const T* src) const
    {
        std::memcpy(static_cast<void*>(dst), src, sizeof(T));
    }
};

namespace ArraySortDetail
{
// Ranges of at most this many elements are finished by insertion.
constexpr std::ptrdiff_t c_nInsertionLimit = 16;

template <typename T, typename TSort, typename TSwap, typename TCopy>
void InsertionSort(T* first, T* last, const TSort& sorter, const TSwap&, const TCopy& copier, T* temp)
{
    for (T* p = first + 1; p <= last; ++p)
    {
        copier(temp, p);
        T* q = p;
        for (; q > first && sorter(*temp, *(q - 1)); --q)
            copier(q, q - 1);
        copier(q, temp);
    }
}

// Median-of-three partition; returns where the pivot lands.
template <typename T, typename TSort, typename TSwap>
T* Partition(T* first, T* last, const TSort& sorter, const TSwap& swapper, T* temp)
{
    T* mid = first + (last - first + 1) / 2;
    if (sorter(*mid, *first))
        swapper(first, mid, temp);
    if (sorter(*last, *first))
        swapper(first, last, temp);
    if (sorter(*last, *mid))
        swapper(last, mid, temp);
    T* pivot = last - 1;
    swapper(mid, pivot, temp);
    T* j = pivot;
    T* e = first + 1;
    for (;; ++e)
    {
        if (sorter(*e, *pivot))
            continue;
        do
            --j;
        while (sorter(*pivot, *j));
        if (e >= j)
            break;
        swapper(e, j, temp);
    }
    swapper(e, pivot, temp);
    return e;
}
} // namespace ArraySortDetail

// Sorts first..last (last inclusive) ascending in place; temp is one element of scratch space.
// Not stable. The smaller side of each partition is sorted by recursion and the larger by the
// loop, so the stack stays logarithmic whatever the input.
template <typename T, typename TSort, typename TSwap, typename TCopy>
void ArrayQuickSort(T* first, T* last, const TSort& sorter, const TSwap& swapper, const TCopy& copier, T* temp)
{
    using namespace ArraySortDetail;
    while (last - first >= c_nInsertionLimit)
    {
        T* e = Partition(first, last, sorter, swapper, temp);
        if (e - first < last - e)
        {
            ArrayQuickSort(first, e - 1, sorter, swapper, copier, temp);
            first = e + 1;
        }
        else
        {
            ArrayQuickSort(e + 1, last, sorter, swapper, copier, temp);
            last = e - 1;
        }
    }
    if (first < last)
        InsertionSort(first, last, sorter, swapper, copier, temp);
}
} // namespace Verdelune
