#pragma once

#include "ziz/math/ZizIVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <map>

class CTreeGeometry;
class CTreeGeometryExporter;
struct SExportVertex;
struct STreeGeometryBatch;
struct STreeGeometryChunk;

// The writer of the raw XML mesh format, shared by the mesh and game raw exporters: objects with
// their points, vertices, polygons, leaf references and spines, the leaf-reference meshes and
// the bones. Every write goes through the XML writer and is skipped while it has no open file.
class CRawExporterInner
{
public:
    // Mesh asset id first, then material id.
    struct MeshMatComparator
    {
        bool operator()(const ZizIVec2& a, const ZizIVec2& b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
    };

    // Writes the batch's "Object" and then, one after another, the objects of its descendants.
    // bExtended adds the game export's per-vertex data, bBones the bone ids.
    void ExportBatchRecursive(STreeGeometryBatch* pBatch, STreeGeometryBatch* pParent, CTreeGeometryExporter* pExporter,
                              CTreeGeometry* pGeometry, bool bExtended, bool bBones);
    // Writes "Meshes": every leaf-reference mesh and material pair once; bFrames adds binormals and tangents.
    void ExportLeafRefMeshes(CTreeGeometry* pGeometry, bool bFrames);
    void ExportBones(CTreeGeometry* pGeometry);
    // Starts the root element with its version, the model's user data and, when given, the source.
    void StartRoot(CTreeGeometry* pGeometry, const std::string* pSource);

    ZizFastXMLWriter m_cWriter;
    std::map<ZizIVec2, int, MeshMatComparator> m_mapMeshMaterials;
    bool m_bProgress = false;
    int m_nBatchCounter = 0;

private:
    void WritePoints(const STreeGeometryBatch& sBatch, CTreeGeometry* pGeometry, bool bExtended);
    void WriteVertices(const STreeGeometryBatch& sBatch, CTreeGeometry* pGeometry, bool bExtended, bool bBones);
    // False when a cancel ended the polygons.
    bool WritePolygons(const STreeGeometryBatch& sBatch);
    void WriteLeafReferences(const STreeGeometryBatch& sBatch, CTreeGeometry* pGeometry, bool bBones);
    void WriteSpine(const STreeGeometryBatch& sBatch, CTreeGeometry* pGeometry);
    void WriteMesh(CTreeGeometry* pGeometry, STreeGeometryChunk& sChunk, int nId, bool bFrames);
};

// Writes three float attributes with the given name prefix and suffixes X, Y and Z.
void WriteRawVec3Attributes(ZizFastXMLWriter& w, const char* szPrefix, const char* szSuffix, const ZizVec3& v);
