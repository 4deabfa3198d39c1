#pragma once

#include "export/geometry/STreeGeometryChunk.h"

#include <utility>
#include <vector>

class CBone;
class CNode;

// The snapshot one export takes of a computed model. So far it holds what the nodes hand over:
// the chunks and bones, with the two export options nodes read (the selected-only switch and the level of
// detail being exported).
class CTreeGeometry
{
public:
    void AddChunk(const STreeGeometryChunk& sChunk) { m_vChunks.push_back(sChunk); }
    const std::vector<STreeGeometryChunk>& GetChunks() const { return m_vChunks; }
    // Records a bone of a node; the bone stays the node's.
    void AddBone(CBone* pBone, CNode* pNode) { m_vBones.emplace_back(pBone, pNode); }
    const std::vector<std::pair<CBone*, CNode*>>& GetBones() const { return m_vBones; }

    bool m_bSelectedOnly = false;
    int m_nLod = 0;

private:
    std::vector<STreeGeometryChunk> m_vChunks;
    std::vector<std::pair<CBone*, CNode*>> m_vBones;
};
