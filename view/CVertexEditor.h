#pragma once

#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <map>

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

    // Takes the skin's vertex count as the range edits may address; the editor holds no edits
    // afterwards. The last two arguments belong to the vertex-editing tool (a source editor and a
    // vertex to start from); the node base passes null and -1.
    void InitFromSkin(CNode* pNode, CSkin* pSkin, int nSkin, int nLod, const CVertexEditor* pSource, int nVertex);
    void Reset();

    // Moves a vertex by an offset from the skin; false for a vertex outside the skin.
    bool SetVertexOffset(uint32_t uiVertex, const ZizVec3& vecOffset);
    const std::map<uint32_t, ZizVec3>& GetOffsets() const { return m_mapOffsets; }
    bool HasChanges() const { return m_bChanges; }

    // The edits as children of the current element; Load replaces the edits and marks changes.
    bool Save(ZizXMLInterface* pXml) const;
    bool Load(ZizXMLInterface* pXml);

private:
    int m_nSkin;
    int m_nLod;
    uint32_t m_uiNumVertices = 0; // 0 until a skin is known: offsets are then not range-checked
    std::map<uint32_t, ZizVec3> m_mapOffsets;
    bool m_bChanges = false;
};
