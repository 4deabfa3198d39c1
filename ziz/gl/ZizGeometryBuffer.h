#pragma once

#include <cstdint>

class ZizGeometryBufferDef;

// The vertices and indices of one drawable piece of geometry. Filled, finished once and drawn
// many times, from OpenGL buffer objects while the host has them on, else from client memory
// or in immediate mode. Every drawing operation needs the buffer's OpenGL context current.
class ZizGeometryBuffer
{
public:
    enum EPrimitiveType : int
    {
        PRIMITIVE_POINTS = 0,
        PRIMITIVE_LINE_STRIP = 1,
        PRIMITIVE_LINE_LOOP = 2,
        PRIMITIVE_LINES = 3,
        PRIMITIVE_TRIANGLE_STRIP = 4,
        PRIMITIVE_TRIANGLE_FAN = 5,
        PRIMITIVE_TRIANGLES = 6,
        PRIMITIVE_QUAD_STRIP = 7,
        PRIMITIVE_QUADS = 8
    };

    // The OpenGL type of a width is GL_UNSIGNED_BYTE + 2 * value.
    enum EIndexSize : int
    {
        INDEX_SIZE_8 = 0,
        INDEX_SIZE_16 = 1,
        INDEX_SIZE_32 = 2
    };

    ZizGeometryBuffer();
    virtual ~ZizGeometryBuffer();
    ZizGeometryBuffer(const ZizGeometryBuffer&) = delete;
    ZizGeometryBuffer& operator=(const ZizGeometryBuffer&) = delete;

    virtual void FinishVertices() = 0;
    virtual int NumVertices() const = 0;
    virtual bool DrawImmediateIndexed(EPrimitiveType eType) const;

    void AddIndex(unsigned int uiIndex);
    void AddIndex(long lIndex);
    void AddIndices(const unsigned int* pIndices, unsigned int uiCount);
    void AddIndices(const int* pIndices, int nCount);
    void AddIndices(const long* pIndices, long lCount);
    // Converts the pending indices to the given width and uploads them; a width too narrow
    // for the largest index is widened.
    void FinishIndices(EIndexSize eSize);
    int NumIndices() const;
    // The width the uploaded indices have.
    EIndexSize IndexSize() const;

    bool Empty() const;
    int VertexSize() const;

    bool BindVertexBuffer() const;
    void UnBindVertexBuffer() const;
    bool BindIndexBuffer() const;
    void UnBindIndexBuffer() const;
    bool DrawArrays(EPrimitiveType eType, int nFirst, int nCount, bool bBind = true, bool bUnbind = true) const;
    // Returns whether anything was drawn.
    bool DrawIndexed(EPrimitiveType eType, int nFirst = 0, int nCount = -1, bool bBind = true,
                     bool bUnbind = true) const;

    virtual void Clear();

    // The buffer objects (0 = none), for callers that read them back.
    unsigned int VertexBufferObject() const;
    unsigned int IndexBufferObject() const;

protected:
    ZizGeometryBufferDef* m_pGeometryDef;

private:
    bool DrawClientIndexed(EPrimitiveType eType, int nFirst, int nCount, bool bBind, bool bUnbind) const;
    bool CanDrawPrimitive(EPrimitiveType eType, EIndexSize eSize) const;
    bool VerticesCover(uint32_t uiLargestIndex) const;
};
