#include "export/textures/AtlasStreakMap.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int c_nNoSeed = 2147483647;
constexpr int c_nPasses = 16;
constexpr int c_nPaintedGreen = 64;
constexpr int c_aNeighbours[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
// The sweeps run over tiles of this many rows and columns.
constexpr int c_nTileRows = 16;
constexpr int c_nTileColumns = 32;

// One sweep in the walking order of a pass: rows last to first when F mod 4 is 0 or 1, columns
// last to first when F is even.
struct SSweep
{
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bRowsDown = false;
    bool m_bColumnsDown = false;

    // The image index of the k-th row or column in walking order.
    int Row(int k) const { return m_bRowsDown ? m_nHeight - 1 - k : k; }
    int Column(int k) const { return m_bColumnsDown ? m_nWidth - 1 - k : k; }
};

void RelaxTexel(int x, int y, int nWidth, int nHeight, int* pStreak)
{
    int* e = pStreak + 3 * (static_cast<int64_t>(y) * nWidth + x);
    if (e[2] <= 1)
        return;
    for (const auto& d : c_aNeighbours)
    {
        const int nx = x + d[0], ny = y + d[1];
        if (nx < 0 || ny < 0 || nx >= nWidth || ny >= nHeight)
            continue;
        const int* n = pStreak + 3 * (static_cast<int64_t>(ny) * nWidth + nx);
        if (n[2] == c_nNoSeed)
            continue;
        const int64_t dy = n[1] - y, dx = n[0] - x;
        const int64_t nDistance = dy * dy + dx * dx;
        if (nDistance < e[2])
        {
            e[0] = n[0];
            e[1] = n[1];
            e[2] = static_cast<int>(nDistance);
        }
    }
}

void RelaxTile(const SSweep& s, int nTileRow, int nTileColumn, int* pStreak)
{
    const int nRowEnd = std::min(s.m_nHeight, (nTileRow + 1) * c_nTileRows);
    const int nColumnEnd = std::min(s.m_nWidth, (nTileColumn + 1) * c_nTileColumns);
    for (int r = nTileRow * c_nTileRows; r < nRowEnd; ++r)
        for (int c = nTileColumn * c_nTileColumns; c < nColumnEnd; ++c)
            RelaxTexel(s.Column(c), s.Row(r), s.m_nWidth, s.m_nHeight, pStreak);
}

// Tiles are visited in waves: tile (row i, column j), counted in walking order, runs in wave
// 2i + j. Every tile it reads that comes earlier in walking order has finished in an earlier wave,
// and every later one has not started, while the tiles of one wave touch no common entry. So a
// seed still travels the whole image within one pass, no entry is read while another thread
// writes it, and the result is the same for any number of threads.
void Sweep(const SSweep& s, int* pStreak)
{
    const int nTileRows = (s.m_nHeight + c_nTileRows - 1) / c_nTileRows;
    const int nTileColumns = (s.m_nWidth + c_nTileColumns - 1) / c_nTileColumns;
    const int nWaves = 2 * (nTileRows - 1) + nTileColumns;
#pragma omp parallel if (nTileRows > 1 && nTileColumns > 2)
    for (int nWave = 0; nWave < nWaves; ++nWave)
    {
        const int nFirst = std::max(0, (nWave - nTileColumns + 2) / 2);
        const int nLast = std::min(nTileRows - 1, nWave / 2);
#pragma omp for schedule(static)
        for (int i = nFirst; i <= nLast; ++i)
            RelaxTile(s, i, nWave - 2 * i, pStreak);
    }
}
} // namespace

void MakeAtlasStreakMap(QImage& cOpacity, std::vector<int>& vStreak)
{
    const int nWidth = cOpacity.width(), nHeight = cOpacity.height();
    vStreak.resize(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 3);
    int* pStreak = vStreak.data();
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
    {
        const QRgb* pLine = reinterpret_cast<const QRgb*>(cOpacity.constScanLine(y));
        int* e = pStreak + 3 * static_cast<int64_t>(y) * nWidth;
        for (int x = 0; x < nWidth; ++x, e += 3)
        {
            e[0] = x;
            e[1] = y;
            e[2] = qGreen(pLine[x]) > c_nPaintedGreen ? 0 : c_nNoSeed;
        }
    }
    for (int f = 0; f < c_nPasses; ++f)
        Sweep({nWidth, nHeight, f % 4 < 2, f % 2 == 0}, pStreak);
}

void ApplyAtlasStreakMap(QImage& cImage, std::vector<int>& vStreak)
{
    const int nWidth = cImage.width(), nHeight = cImage.height();
    const int* pStreak = vStreak.data();
    // Detach once here: the rows are then written through plain pointers from every thread.
    uchar* pBits = cImage.bits();
    const qsizetype nStride = cImage.bytesPerLine();
    auto Line = [pBits, nStride](int y) { return reinterpret_cast<QRgb*>(pBits + nStride * y); };
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
    {
        QRgb* pLine = Line(y);
        const int* e = pStreak + 3 * static_cast<int64_t>(y) * nWidth;
        for (int x = 0; x < nWidth; ++x, e += 3)
            if (e[0] != x || e[1] != y)
                pLine[x] = Line(e[1])[e[0]];
    }
}
