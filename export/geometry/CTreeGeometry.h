#pragma once

#include "export/geometry/STreeGeometryChunk.h"

#include <vector>

// The snapshot one export takes of a computed model. So far it holds what the nodes hand over:
// the chunks, with the two export options nodes read (the selected-only switch and the level of
// detail being exported).
class CTreeGeometry
{
public:
    void AddChunk(const STreeGeometryChunk& sChunk) { m_vChunks.push_back(sChunk); }
    const std::vector<STreeGeometryChunk>& GetChunks() const { return m_vChunks; }

    bool m_bSelectedOnly = false;
    int m_nLod = 0;

private:
    std::vector<STreeGeometryChunk> m_vChunks;
};
