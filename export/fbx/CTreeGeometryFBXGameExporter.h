#pragma once

#include "export/fbx/CFbxSkeleton.h"
#include "export/geometry/CTreeGeometryDataPacking.h"
#include "export/geometry/CTreeGeometryExporter.h"
#include "platform/fbx/fbxsdk.h"

#include <cstdint>
#include <map>
#include <string>

struct STreeGeometryBatch;
struct STreeGeometryBone;

// The game exporter to FBX: one static scene whose vertex attributes come from the Lua mesh
// packer, with packed game textures and a game material file, levels of detail chosen by
// "Grouping:LOD", and the skeleton and rigid skin of the mesh exporter.
class CTreeGeometryFBXGameExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryFBXGameExporter();
    ~CTreeGeometryFBXGameExporter() override;

    bool IsGameExporter() override { return true; }
    std::string GetExtension() override { return "fbx"; }
    std::string GetName() override { return "  Autodesk FBX"; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;

    bool Export();
    bool MakeMaterials();
    void ExportBatchRecursive(STreeGeometryBatch* pBatch, FbxNode* pParent);
    void MakeBonesRecursive(STreeGeometryBone* pBone, STreeGeometryBone* pParent, FbxNode* pParentStart,
                            FbxNode* pParentEnd);
    // Always rigid: the control point joins its bone's start node with weight 1.
    void AssociateVertexToSkin(const ZizVec3& vecPosition, unsigned uiBoneId, unsigned uiControlPoint,
                               std::map<FbxNode*, FbxCluster*>& mapClusters);

    CTreeGeometry* m_pGeometry = nullptr;
    FbxManager* m_pManager = nullptr;
    FbxScene* m_pScene = nullptr;
    std::map<uint32_t, FbxSurfacePhong*> m_mapMaterials;
    uint32_t m_uiBatchCounter = 0;
    CFbxSkeleton m_cSkeleton;
    CTreeGeometryDataPacking m_cPacker;
    bool m_bPackedColorsOutOfRange = false;

private:
    bool WriteScene();
    // The batch's node with its packed mesh; the parent node when the batch has no polygons.
    FbxNode* ExportMesh(STreeGeometryBatch* pBatch, FbxNode* pParent);
    FbxNode* ExportGroup(STreeGeometryBatch* pBatch, FbxNode* pParent);
};

// The one instance, registered at start.
extern CTreeGeometryFBXGameExporter STATIC_CTreeGeometryFBXGameExporter;
