#pragma once

#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"

#include <QList>

#include <vector>

// An edge of the tessellation: the smaller index first, with its squared length. Sets of
// edges are ordered by the index pair.
struct STessEdge
{
    int m_nA = 0;
    int m_nB = 0;
    float m_fLengthSquared = 0.0f;

    bool operator<(const STessEdge& cOther) const
    {
        return m_nA != cOther.m_nA ? m_nA < cOther.m_nA : m_nB < cOther.m_nB;
    }
};

// A triangle mesh over 2D points in texture space: a Delaunay triangulation of the points,
// pruned by bit masks laid over the texture and refined by tessellation. Points are stored in
// a scaled space that follows the texture's proportions (longer side 1).
class CDelaunayTriangulation
{
public:
    struct STriangle
    {
        int m_aIndices[3] = {0, 0, 0};
        // The sum of the squared edge lengths minus 1, or -1 for a triangle with a negative index.
        float m_fSizeKey = 0.0f;
        float m_fCentroidX = 0.0f;
        float m_fCentroidY = 0.0f;
    };

    enum ETessMethod
    {
        TESS_TRIANGULAR = 0,
        TESS_SPLIT = 1,
        TESS_GRID = 2,
    };

    CDelaunayTriangulation();
    ~CDelaunayTriangulation();

    void SetMappingSize(ZizVec2 vecSize);
    void AddVertices(const std::vector<ZizVec3>& vPoints);
    void DoTriangulate();
    void Reset();

    // Masks hold w × h cells row after row over texture space 0 to 1; a zero side means no mask.
    void Remove(std::vector<bool>& vMask, int nWidth, int nHeight, bool bSolidOnly);
    bool IsVisible(STriangle& cTriangle, std::vector<bool>& vMask, int nWidth, int nHeight, bool bSolidOnly);
    void RemoveSolidVerts(std::vector<bool>& vMask, int nWidth, int nHeight, bool bKeepSet, bool bKeepInput);

    void GetVertices(std::vector<ZizVec3>& vOut);
    void GetIndices(std::vector<int>& vOut);
    void GetBorder(std::vector<ZizVec3>& vOut);

    void Tessellate(int nAmount, int nEdgeRefinements, ETessMethod eMethod, std::vector<bool>& vMask1, int nWidth1,
                    int nHeight1, bool bSolidOnly1, std::vector<bool>& vMask2, int nWidth2, int nHeight2,
                    bool bSolidOnly2);

    std::vector<ZizVec2> m_vVertices;
    QList<STriangle> m_aTriangles;
    ZizVec2 m_vMappingScale;
    int m_nInputVertexCount;

private:
    struct SMasks;

    void RemoveWithMasks(SMasks& cMasks);
    void SplitLongestOutlineEdges(std::vector<STessEdge>& vOutline, int nCount);
    void InsertCentroids(int& nAmount, SMasks& cMasks, const std::vector<ZizVec2>& vEntryPoints,
                         const QList<STriangle>& aEntryTriangles);
    void SplitEdges(int& nAmount, SMasks& cMasks);
    void RebuildOnGrid(SMasks& cMasks);
    int AddMidpoint(int nA, int nB);
    STessEdge MakeEdge(int nA, int nB) const;
};
