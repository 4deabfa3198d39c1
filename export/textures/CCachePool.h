#pragma once

#include <memory>
#include <vector>

// Hands out objects from blocks of N that live until Free: a restart reuses them without
// freeing. Object n lives in block n / N at slot n % N.
template <typename T, int N> class CCachePool
{
public:
    // The next object, newly reset by the reset function when its block is new.
    template <typename Reset> T* Next(Reset fnReset)
    {
        const int nBlock = m_nCount / N;
        if (nBlock >= static_cast<int>(m_vBlocks.size()))
        {
            m_vBlocks.push_back(std::make_unique<T[]>(N));
            for (int i = 0; i < N; ++i)
                fnReset(m_vBlocks.back()[i]);
        }
        T* p = &m_vBlocks[nBlock][m_nCount % N];
        ++m_nCount;
        return p;
    }
    T& operator[](int n) { return m_vBlocks[n / N][n % N]; }
    int Count() const { return m_nCount; }
    int Blocks() const { return static_cast<int>(m_vBlocks.size()); }
    void SetCount(int nCount) { m_nCount = nCount; }
    void Free()
    {
        m_nCount = 0;
        m_vBlocks.clear();
    }

private:
    int m_nCount = 0;
    std::vector<std::unique_ptr<T[]>> m_vBlocks;
};
