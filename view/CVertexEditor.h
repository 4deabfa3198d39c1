#pragma once

#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <map>
#include <vector>

class CNode;
class CSkin;
class ZizXMLInterface;

// The vertex edits of one edit skin of a node at one level of detail: an offset per edited
// vertex. A node keeps one editor per edit skin and level of detail and saves only the editors
// that hold changes.
class CVertexEditor
{
public:
    CVertexEditor(int nSkin, int nLod);

    int GetSkin() const { return m_nSkin; }
    int GetLod() const { return m_nLod; }

    // Sets the editor up on a skin: its vertex count becomes the range edits may address. Stored
    // edits of vertices the skin no longer has are dropped, and then the answer is true (edits were
    // lost). The last two arguments belong to the vertex-editing tool (a source editor and a vertex
    // to start from); the node base passes null and -1.
    bool InitFromSkin(CNode* pNode, CSkin* pSkin, int nSkin, int nLod, const CVertexEditor* pSource, int nVertex);
    void Reset();

    // Moves the vertices of the skin given to InitFromSkin by their stored offsets, LOD positions
    // with them.
    void ApplyEditsToSkin();
    // Rotation edits of the skin's vertex frames; this editor stores offsets only, so none apply.
    void ApplyRotateEditsToSkin() {}

    // Moves a vertex by an offset from the skin; false for a vertex outside the skin.
    bool SetVertexOffset(uint32_t uiVertex, const ZizVec3& vecOffset);
    const std::map<uint32_t, ZizVec3>& GetOffsets() const { return m_mapOffsets; }
    bool HasChanges() const { return m_bChanges; }

    // Vertices the user removed from a feature skin: a flag per point index of the skin's point
    // set. Added vertices are (u, v) on the unrolled skin (u round it, v along it); the removed
    // flag of added vertex k sits at the added-flag offset + k.
    bool IsRemoved(uint32_t uiIndex) const { return uiIndex < m_vRemoved.size() && m_vRemoved[uiIndex] == 1; }
    void SetRemoved(uint32_t uiIndex, bool bRemoved);
    void AddCustomVertex(float u, float v) { m_vAdded.emplace_back(u, v); }
    size_t GetNumAddedVertices() const { return m_vAdded.size(); }
    void SetAddedFlagOffset(uint32_t uiOffset) { m_uiAddedFlagOffset = uiOffset; }
    // Appends (u × fAspect, v) for each added vertex with v below fGrown, a copy of point 0 for
    // one that was removed (so its index stays reserved and no triangle uses it).
    void FilloutCustomVertices(std::vector<double>& vPoints, float fAspect, float fGrown) const;

    // The edits as children of the current element; Load replaces the edits and marks changes.
    bool Save(ZizXMLInterface* pXml) const;
    bool Load(ZizXMLInterface* pXml);

private:
    int m_nSkin;
    int m_nLod;
    CSkin* m_pSkin = nullptr;
    uint32_t m_uiNumVertices = 0; // 0 until a skin is known: offsets are then not range-checked
    std::map<uint32_t, ZizVec3> m_mapOffsets;
    std::vector<uint8_t> m_vRemoved;
    std::vector<std::pair<float, float>> m_vAdded;
    uint32_t m_uiAddedFlagOffset = 0;
    bool m_bChanges = false;
};
