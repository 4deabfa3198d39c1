#pragma once

class FbxManager;
class FbxScene;
class FbxNodeAttribute;
class FbxMesh;

// Geometry conversions over a scene.
class FbxGeometryConverter
{
public:
    explicit FbxGeometryConverter(FbxManager* pManager) : m_pManager(pManager) {}

    // Splits every polygon of more than three corners of every mesh into a fan of triangles, carrying
    // the per-corner and per-polygon elements along. The meshes are changed in place, which serves
    // both the replacing and the keeping form.
    bool Triangulate(FbxScene* pScene, bool bReplace, bool bLegacy = false);
    FbxNodeAttribute* Triangulate(FbxNodeAttribute* pAttribute, bool bReplace, bool bLegacy = false);

private:
    static void TriangulateMesh(FbxMesh& rMesh);
    FbxManager* m_pManager;
};
