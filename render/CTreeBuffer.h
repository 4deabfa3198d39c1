#pragma once

#include "model/skin/CSkinVertex.h"
#include "ziz/math/ZizBox3.h"

#include <cstdint>
#include <vector>

class CSkin;
enum ERenderStage : int;

// The geometry of many skins in one vertex array and one index list, drawn through OpenGL
// vertex buffer objects, or from client memory while those are off. The vertex record is the
// skin vertex itself. A buffer either holds appended skins or, in single-skin mode, draws one
// skin's own arrays (m_pDirectSkin).
class CTreeBuffer
{
public:
    ERenderStage m_eRenderStage = ERenderStage(0);
    CSkin* m_pDirectSkin = nullptr;
    std::vector<uint32_t> m_vIndices;     // offset to the buffer's vertex numbering
    std::vector<CSkinVertex> m_vVertices; // the appended skins' records
    bool m_bLineIndicesValid = false;
    std::vector<uint32_t> m_vLineIndices; // wireframe, two per edge
    unsigned int m_uiIndexBuffer = 0;
    unsigned int m_uiVertexBuffer = 0;
    unsigned int m_uiLineIndexBuffer = 0;
    ZizBox3 m_boxExtents; // of the added skins
    unsigned int m_auiGeneratorCounts[2] = {};
    unsigned int m_uiNumPolygons = 0;
    int m_nNumSkins = 0;
    unsigned int m_uiExcludedPolygons = 0;
    unsigned int m_ePrimitive; // GL_TRIANGLES or GL_QUADS
    bool m_bLines = false;     // line geometry: drawn with GL_LINES, never as wireframe
    unsigned int m_uiUploadedIndexCount = 0;
    unsigned int m_uiUploadedVertexBytes = 0;
    // Requests to send the records again after per-vertex values changed.
    uint32_t m_uiRefreshCount = 0;

    CTreeBuffer(unsigned int uiIndexReserve = 0, unsigned int uiVertexReserve = 0);
    ~CTreeBuffer();
    // The buffer owns GL names, so it moves but does not copy.
    CTreeBuffer(CTreeBuffer&& cOther) noexcept;
    CTreeBuffer& operator=(CTreeBuffer&& cOther) noexcept;
    CTreeBuffer(const CTreeBuffer&) = delete;
    CTreeBuffer& operator=(const CTreeBuffer&) = delete;

    // Appends a skin's vertices (processed for rendering, with the pick index in every vertex)
    // and indices, and records in the skin where they went.
    void Add(CSkin* pSkin, unsigned int uiPickIndex, bool bLodData);
    // Single-skin mode: the skin's own arrays are converted in place and drawn.
    void AddAndUseDirectly(CSkin* pSkin, bool bLodData);
    // Counts a skin without storing geometry.
    void AddWithouBufferCreation(CSkin* pSkin);
    // Empties the lists and counters; the stage, primitive, skin, line flags and GL names stay.
    void Clear();

    void Finish();
    void FinishVBOs();
    void RefreshVB();
    void FinishBuffers() {}

    bool BindVertexBuffer();
    void UnBindVertexBuffer();
    bool BindIndexBuffer() const;
    void UnBindIndexBuffer() const;

    bool DrawIndexed();
    bool DrawIndexedInRange(unsigned int uiElementBuffer, unsigned int uiCount);
    bool DrawAsLines();
    bool DrawImmediate() const { return true; }
    bool DrawArrays() const { return true; }

    unsigned int NumIndices() const;
    unsigned int NumVertices() const;
    bool Empty() const { return m_vIndices.empty() || m_vVertices.empty(); }
    // The faces are quads (four indices each) rather than triangles.
    bool HasQuadFaces() const;
    unsigned int GetPolygonCount() const;
    void SetPercentsInRange(float fPercent, unsigned int uiStart, unsigned int uiEnd);
    void AddIndicesInRange(std::vector<unsigned int>& vOut, unsigned int uiStart, unsigned int uiEnd) const;

    // The records drawing reads, or null when there are none.
    const CSkinVertex* GetRenderVertices(uint32_t& uiCount) const;
    CSkinVertex* GetRenderVertices(uint32_t& uiCount);

    // Compares the error after an upload with the one pending before it and tells the host
    // about a new one; bytes is the size of the upload.
    static void ReportUploadError(unsigned int eBefore, unsigned int eAfter, double dBytes);

private:
    // The index list the wireframe and single-skin draws read.
    const uint32_t* SourceIndices(unsigned int& uiCount) const;
    void BuildLineIndices();
    void FreeGlBuffers();
};
