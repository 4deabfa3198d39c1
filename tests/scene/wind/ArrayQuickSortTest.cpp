#include "scene/wind/ArrayQuickSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using namespace Verdelune;

namespace
{
std::vector<float> Keys(const char* szKind, int n)
{
    std::vector<float> v(n);
    std::mt19937 cRandom(7);
    std::uniform_real_distribution<float> cDist(-1000.0f, 1000.0f);
    for (int i = 0; i < n; ++i)
        v[i] = cDist(cRandom);
    if (std::string(szKind) == "sorted")
        std::sort(v.begin(), v.end());
    else if (std::string(szKind) == "reversed")
        std::sort(v.begin(), v.end(), std::greater<float>());
    else if (std::string(szKind) == "few")
        for (float& f : v)
            f = std::floor(f / 300.0f);
    return v;
}

template <typename TSwap, typename TCopy> void ExpectSortedLikeStd(const char* szKind)
{
    const std::vector<float> vKeys = Keys(szKind, 100000);
    std::vector<STempUV> v(vKeys.size());
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = {vKeys[i], 0.5f, static_cast<int>(i)};
    std::vector<float> vExpected = vKeys;
    std::sort(vExpected.begin(), vExpected.end());
    STempUV sTemp;
    ArrayQuickSort(v.data(), v.data() + v.size() - 1, CDefaultArraySort(), TSwap(), TCopy(), &sTemp);
    for (size_t i = 0; i < v.size(); ++i)
    {
        ASSERT_EQ(v[i].u, vExpected[i]) << szKind << " at " << i;
        ASSERT_EQ(v[i].u, vKeys[v[i].index]) << "records move whole";
    }
}
} // namespace

TEST(ArrayQuickSort, AgreesWithStdSortOnLargeArrays)
{
    for (const char* szKind : {"random", "sorted", "reversed", "few"})
    {
        ExpectSortedLikeStd<CArrayPointerSwap, CArrayPointerCopy>(szKind);
        ExpectSortedLikeStd<CArrayPointerMemorySwap, CArrayPointerMemoryCopy>(szKind);
    }
}

namespace
{
// An adversary after McIlroy: keys are fixed lazily, each comparison freezing one undecided key as
// the next largest, so every pivot lands near the top of its range and the left part is the big one.
struct SAdversary
{
    std::vector<int> m_vKey;
    int m_nNextSolid;
    int m_nCandidate = -1;
    static constexpr int c_nGas = -1;

    explicit SAdversary(int n) : m_vKey(n, c_nGas), m_nNextSolid(n) {}
    void Freeze(int i) { m_vKey[i] = m_nNextSolid--; }
    bool operator()(int a, int b)
    {
        if (m_vKey[a] == c_nGas && m_vKey[b] == c_nGas)
            Freeze(a == m_nCandidate ? a : b);
        if (m_vKey[a] == c_nGas)
            m_nCandidate = a;
        else if (m_vKey[b] == c_nGas)
            m_nCandidate = b;
        return m_vKey[a] < m_vKey[b];
    }
};

// Compares keys and notes the deepest stack address any comparison ran at.
struct CStackProbe
{
    mutable uintptr_t m_uiDeepest = UINTPTR_MAX;
    bool operator()(int a, int b) const
    {
        const char cLocal = 0;
        m_uiDeepest = std::min(m_uiDeepest, reinterpret_cast<uintptr_t>(&cLocal));
        return a < b;
    }
};
} // namespace

TEST(ArrayQuickSort, StackStaysShallowOnAnAdversarialInput)
{
    const int n = 10000;
    std::vector<int> vOrder(n);
    for (int i = 0; i < n; ++i)
        vOrder[i] = i;
    SAdversary cAdversary(n);
    int nTemp = 0;
    auto fnAdversary = [&cAdversary](int a, int b) { return cAdversary(a, b); };
    ArrayQuickSort(vOrder.data(), vOrder.data() + n - 1, fnAdversary, CArrayPointerSwap(), CArrayPointerCopy(), &nTemp);
    std::vector<int> vKeys = cAdversary.m_vKey;

    CStackProbe cProbe;
    const char cTop = 0;
    const uintptr_t uiTop = reinterpret_cast<uintptr_t>(&cTop);
    ArrayQuickSort(vKeys.data(), vKeys.data() + n - 1, cProbe, CArrayPointerSwap(), CArrayPointerCopy(), &nTemp);
    EXPECT_TRUE(std::is_sorted(vKeys.begin(), vKeys.end()));
    ASSERT_LT(cProbe.m_uiDeepest, uiTop);
    EXPECT_LT(uiTop - cProbe.m_uiDeepest, 64u * 1024u) << "recursion depth follows the input";
}

TEST(ArrayQuickSort, SmallRangesSortByInsertionAndKeepEqualKeysInOrder)
{
    STempUV sTemp;
    STempUV sOne{3.0f, 0.0f, 9};
    ArrayQuickSort(&sOne, &sOne, CDefaultArraySort(), CArrayPointerSwap(), CArrayPointerCopy(), &sTemp);
    EXPECT_EQ(sOne.index, 9);

    std::vector<STempUV> v;
    for (int i = 0; i < 16; ++i)
        v.push_back({static_cast<float>((i * 7) % 4), 0.0f, i});
    ArrayQuickSort(v.data(), v.data() + 15, CDefaultArraySort(), CArrayPointerSwap(), CArrayPointerCopy(), &sTemp);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end(),
                               [](const STempUV& a, const STempUV& b)
                               { return a.u < b.u || (a.u == b.u && a.index < b.index); }));
}

TEST(CArray, GrowsAndItsRecordsSortInPlace)
{
    CArray<STempUV, true> cArray;
    for (int i = 0; i < 100; ++i)
        cArray.PushBack({static_cast<float>(100 - i), 0.0f, i});
    ASSERT_EQ(cArray.Size(), 100u);
    STempUV sTemp;
    ArrayQuickSort(cArray.Data(), cArray.Data() + 99, CDefaultArraySort(), CArrayPointerSwap(), CArrayPointerCopy(),
                   &sTemp);
    EXPECT_EQ(cArray[0].index, 99);
    EXPECT_EQ(cArray[99].index, 0);
}
