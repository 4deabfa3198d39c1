#pragma once

// One paint map of a node: a square grid of float texels addressed by texture coordinates
// (column follows u, row follows v, texel (x, y) at y * width + x), with an optional stroke buffer
// that holds the per-dab scratch of painting on unwrapped geometry and is never saved.
struct SNodePaintMap
{
    static constexpr int c_nSize = 1024;

    int m_nWidth = 0;
    int m_nHeight = 0;
    float* m_pData = nullptr;   // owned, m_nWidth * m_nHeight texels, or null
    float* m_pStroke = nullptr; // owned, same size, or null
    bool m_bWasClear = true;

    SNodePaintMap() = default;
    // Copies take the texels; the stroke buffer is per-dab scratch and is not copied.
    SNodePaintMap(const SNodePaintMap& other) { *this = other; }
    SNodePaintMap& operator=(const SNodePaintMap& other);
    ~SNodePaintMap() { Clear(); }

    bool IsEmpty() const { return m_pData == nullptr; }
    bool HasTexels() const { return m_pData != nullptr && m_nWidth > 0 && m_nHeight > 0; }
    int NumTexels() const { return m_nWidth * m_nHeight; }

    // Always makes c_nSize x c_nSize texels; an existing map of that size keeps its texels and
    // only gains a zeroed stroke buffer when one is asked for and missing.
    void Allocate(int nSize = c_nSize, bool bStroke = false);
    // Allocates (with a stroke buffer) and sets every texel.
    void Fill(float fValue);
    void Clear();
    // The texel under (u, v), coordinates limited to the map. The map must have texels.
    float Lookup(float u, float v) const;
    // Square maps with texels only: texel (x, y) takes texel (y, x). The stroke buffer stays.
    void Transpose();
    // Makes the map hold nWidth x nHeight texels (contents undefined when it had another size);
    // false, with the map unchanged, when the size is not positive or not a map size we make.
    bool EnsureSize(int nWidth, int nHeight);
};
