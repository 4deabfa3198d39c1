#pragma once

#include "platform/fbx/FbxGeometry.h"

// A polygon mesh: polygons list control-point indices, corner by corner.
class FbxMesh : public FbxGeometry
{
    FBXSDK_OBJECT_DECLARE(FbxMesh, FbxGeometry)
public:
    EType GetAttributeType() const override { return eMesh; }

    // Starts a polygon; a material index other than -1 is stored in layer 0's per-polygon material
    // element.
    void BeginPolygon(int nMaterial = -1, int nTexture = -1, int nGroup = -1, bool bLegacy = true);
    // Adds a corner; a UV index other than -1 is appended to the index array of layer 0's diffuse UV set.
    void AddPolygon(int nIndex, int nTextureUVIndex = -1);
    void EndPolygon();

    int GetPolygonCount() const { return static_cast<int>(m_vPolygonStart.size()); }
    int GetPolygonSize(int nPolygon) const;
    int GetPolygonVertex(int nPolygon, int nPosition) const;
    int GetPolygonVertexIndex(int nPolygon) const;
    int GetPolygonVertexCount() const { return static_cast<int>(m_vPolygonVertices.size()); }
    int* GetPolygonVertices() { return m_vPolygonVertices.data(); }
    bool GetPolygonVertexNormal(int nPolygon, int nPosition, FbxVector4& rNormal) const;
    bool GetPolygonVertexUV(int nPolygon, int nPosition, const char* pUVSetName, FbxVector2& rUV,
                            bool& bUnmapped) const;
    bool IsTriangleMesh() const;

    // Replaces all polygons: corners in order, the last corner of each polygon stored as ~index.
    void SetPolygonVertexIndices(const std::vector<int>& vEncoded);
    std::vector<int> GetPolygonVertexIndicesEncoded() const;

private:
    std::vector<int> m_vPolygonVertices;
    std::vector<int> m_vPolygonStart;
    bool m_bOpen = false;
};
