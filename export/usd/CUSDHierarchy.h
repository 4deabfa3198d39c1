#pragma once

#include "platform/usd/Usd.h"

#include <cstdint>
#include <map>
#include <string>

class CNode;
class CTreeGeometry;
struct STreeGeometryChunk;

// One node (or scene object) that contributes geometry, as the extra attributes name it.
struct SUSDHierarchyInfo
{
    int m_nIndex = -1;                   // position in the hierarchy arrays
    int m_nLevel = -1;                   // 1 for a node whose parent is the tree's root node
    std::string m_strName;               // the parent's name, "/", the unique own name
    std::string m_strSpine;              // the node's spine points, "{x, y, z}" joined by ", "
    pxr::GfMatrix4d m_matTransform{1.0}; // the node's frame and position in export space
};

// The key of a chunk's hierarchy entry: its transform object or scene object when it has one,
// else its node advanced by its part number. Vertex records carry the same key.
uint64_t USDHierarchyKey(const STreeGeometryChunk& sChunk);

// The hierarchy entries of one export and the arrays the extra attributes are written from.
class CUSDHierarchy
{
public:
    // Makes the entry of a node (when given) or of a chunk, and of all their ancestors, with
    // names made unique across the export through the name counts.
    void Calculate(CNode* pNode, const STreeGeometryChunk* pChunk, std::map<std::string, int>& mapNameCounts,
                   const CNode* pStartNode);
    // Entries for every chunk of the export, their transforms and spine texts, and the arrays.
    void Build(CTreeGeometry& cGeometry);
    void Clear();
    // The entry of a key, made (index -1, level -1) when missing.
    SUSDHierarchyInfo& Entry(uint64_t uiKey) { return m_mapEntries[uiKey]; }

    std::map<uint64_t, SUSDHierarchyInfo> m_mapEntries;
    pxr::VtArray<std::string> m_vNames;
    pxr::VtArray<std::string> m_vGeometryTypeNames;
    pxr::VtArray<pxr::GfMatrix4d> m_vTransforms;
    pxr::VtArray<std::string> m_vSpines;
};
