#pragma once

#include "export/fbx/CFbxSkeleton.h"
#include "export/geometry/CTreeGeometryExporter.h"
#include "platform/fbx/fbxsdk.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SCacheTarget;
struct STreeGeometryBatch;
struct STreeGeometryBone;

// The mesh exporter to FBX: one scene with a node and mesh per batch, Phong materials with file
// textures, leaf-reference instances, spine curves, the skeleton with its skin, and point caches of
// wind animation in a folder beside the file, with a material description file beside it.
class CTreeGeometryFBXExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryFBXExporter();
    ~CTreeGeometryFBXExporter() override;

    std::string GetExtension() override { return "fbx"; }
    std::string GetName() override { return "    Autodesk FBX"; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;

    bool Export();
    void MakeMaterials();
    void ExportBatchRecursive(STreeGeometryBatch* pBatch, FbxNode* pParent);
    void MakeBonesRecursive(STreeGeometryBone* pBone, STreeGeometryBone* pParent, FbxNode* pParentStart,
                            FbxNode* pParentEnd);
    void AssociateVertexToSkin(const ZizVec3& vecPosition, unsigned uiBoneId, unsigned uiControlPoint,
                               std::map<FbxNode*, FbxCluster*>& mapClusters);

    CTreeGeometry* m_pGeometry = nullptr;
    FbxManager* m_pManager = nullptr;
    FbxScene* m_pScene = nullptr;
    std::map<uint32_t, FbxSurfacePhong*> m_mapMaterials;
    bool m_bAnimation = false;
    uint32_t m_uiProgressCount = 0;
    uint32_t m_uiProgressTotal = 0;
    CFbxSkeleton m_cSkeleton;

private:
    bool WriteScene();
    FbxNode* ExportMesh(STreeGeometryBatch* pBatch, FbxNode* pNode);
    void ExportLeafReferences(STreeGeometryBatch* pBatch, FbxNode* pNode);
    FbxNurbsCurve* ExportSpine(STreeGeometryBatch* pBatch, FbxNode* pParent);
    void ExportPointCaches(STreeGeometryBatch* pBatch, FbxMesh* pMesh, FbxNurbsCurve* pSpine);
    void WriteCacheFrames(STreeGeometryBatch* pBatch, SCacheTarget& rBatch, SCacheTarget& rSpine);
    // The export transform with the placement rule: relative to the batch unless bones are written.
    ZizVec3 Place(const ZizVec3& vecPosition, const STreeGeometryBatch* pBatch) const;
    void ReportProgress();
};

// The one instance, registered at start.
extern CTreeGeometryFBXExporter STATIC_CTreeGeometryFBXExporter;
