#pragma once

// Small images and temporary folders for the texture tests.

#include <FreeImage.h>

#include <QTemporaryDir>

#include <string>

// A w x h 32-bit image filled with one colour (bytes), marked transparent or not.
FIBITMAP* MakeSolidImage(int nWidth, int nHeight, int r, int g, int b, int a, bool bTransparent = true);

// Writes a solid 24-bit image file; returns its path.
std::string WriteSolidImageFile(const QTemporaryDir& cDir, const std::string& strName, int nWidth, int nHeight, int r,
                                int g, int b);

// Runs fn with OpenMP limited to nThreads and restores the previous limit.
template <typename Fn> void WithThreads(int nThreads, Fn fn);

#include <omp.h>

template <typename Fn> void WithThreads(int nThreads, Fn fn)
{
    const int nPrevious = omp_get_max_threads();
    omp_set_num_threads(nThreads);
    fn();
    omp_set_num_threads(nPrevious);
}
