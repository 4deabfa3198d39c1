#pragma once

#include "assets/CAssets.h"
#include "data/NodeClassTables.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "view/SNodeManipulatorHandle.h"
#include "ziz/curves/CRandom.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizPlane.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CTreeGeometry;

// A zone scatters its children over an area that sits on each node of its parent: a flat disk
// by default, or the surface of a mesh asset (the zone mesh), where children can be steered by
// forces, masks and area. The 34 per-node settings are the property records built by the
// Build*PropertyRecs group builders.
class CZoneNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    static constexpr int c_nNumPropertyRecs = 34;
    static constexpr int c_nNumSeeds = 3;

    // The records, by index.
    enum ERecord
    {
        REC_MESH_SIZE = 0,
        REC_USE_ACTUAL_SIZE = 1,
        REC_ALIGNMENT = 2,
        REC_HANG = 3,
        REC_UP_ROTATION = 4,
        REC_OUT_ROTATION = 5,
        REC_RIGHT_ROTATION = 6,
        REC_MAX_DISTANCE = 7,
        REC_MIN_DISTANCE = 8,
        REC_EXPONENT = 9,
        REC_DISTANCE = 10,
        REC_ANGLE = 11,
        REC_MESH_ENABLE = 12,
        REC_INCLUDE_IN_MODEL = 13,
        REC_MESHES = 14,
        REC_AO_OFFSET = 15,
        REC_AO_CONTRAST = 16,
        REC_AO_MIN = 17,
        REC_AO_MAX = 18,
        REC_RADIUS = 19,
        REC_INFLUENCE_OF_FORCES = 20,
        REC_ITERATION_SCALE = 21,
        REC_ADAPT_TO_MASKS = 22,
        REC_SURFACE_ADHESION = 23,
        REC_CONSTANT_SINK = 24,
        REC_SLOPE_SINK = 25,
        REC_LEVEL_OF_DETAIL = 26,
        REC_APPLY_WIND = 27,
        REC_AREA_INFLUENCE = 28,
        REC_PLACE_AT_ORIGIN = 29,
        REC_LIGHTMAP_WEIGHT = 30,
        REC_FAN_OUT = 31,
        REC_ALIGN_AMOUNT = 32,
        REC_ALIGN_STYLE = 33
    };

    // The class of a triangle corner against a mask's band.
    enum EResult
    {
        RESULT_ABOVE = 0,
        RESULT_BELOW = 1,
        RESULT_INSIDE = 2
    };

    // One triangle of the zone mesh skin.
    struct STriangle
    {
        uint32_t m_uiFirstIndex = 0;
        float m_fWeight = 0.0f;
        float m_fArea = 0.0f;
    };

    // The weighted triangles that pass one list of masks.
    struct SMaskedTriangleList
    {
        std::vector<const CAssets::SMask*> m_vMasks;
        std::vector<STriangle> m_vTriangles;
    };

    // The zone's size range for one generator, for levels of detail.
    struct SLodBasis
    {
        float m_fLargest = 0.0f;
        float m_fSmallest = 0.0f;
    };

    using CNode::CollectWorldBuildingData;
    using CNode::FillTreeBuffers;
    using CNode::GetRelativeSizeFactor;
    using CNode::RayIntersects;
    using CNode::ReactToMaterialDrop;
    using CNode::ReactToMeshDrop;

    CZoneNode();
    CZoneNode(const CZoneNode&) = delete;
    CZoneNode& operator=(const CZoneNode&) = delete;
    ~CZoneNode() override;

    // Identity and fixed answers (CZoneNode.cpp).
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Zone"; }
    std::string GetGeneratorName() const override { return "Zone"; }
    ZIZ_GUID GetGeneratorGuid() const override;
    // The generator supplies every value of a new node, so a clone copies nothing.
    CNode* Clone() const override { return new CZoneNode; }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override;
    size_t SizeOf() const override { return sizeof(CZoneNode); }
    CRandom* GetRandom() override { return m_vRandom.data(); }
    CRandom* GetRandom(int nSeed) { return &m_vRandom[static_cast<size_t>(nSeed)]; }
    int GetLodGroup() const override { return 9; }
    bool IsZoneNode() const override { return true; }
    bool AllowDropsOnHiddenProperties() const override { return true; }
    bool CanHaveChildren() const override { return true; }
    int ArtDirectorSupport() const override { return 0; }
    bool CanOriginateHandDrawnObjects() const override { return false; }
    bool IsGeneratorPropertyButton(ZizProperty*) const override { return false; }
    void GeneratorButtonPressed(ZizProperty*) override {}
    bool IsDropped(float) const { return false; }
    // Drops the mesh geometry while keeping the node.
    void Destroy();

    // The alternate slot: the mesh chosen from "Meshes:Meshes".
    void SetAltGeneratorValue(int nSlot, const ZizVariant& cValue) override;
    void SetAltOffsetValue(int nSlot, const ZizVariant& cValue) override;
    bool IsAltValueGenerated(int nSlot) const override;
    ZizVariant GetAltGeneratorValue(int nSlot) const override;
    ZizVariant GetAltOffsetValue(int nSlot) const override;

    // Records (CZoneNodeRecords.cpp).
    void BuildPropertyRecs() override;
    static void ClearStaticMembers();

    // Placement, disk and mesh (CZoneNodePlacement.cpp, CZoneNodeMesh.cpp).
    void ComputeFrame() override;
    void ComputeSkin() override;
    void ComputePosition();
    void ComputeDisk();
    void ComputeMesh();
    void SetActualExtents();
    float GetSize() const override;
    float GetAverageSize(CGenerator* pGenerator, const std::vector<ZizProperty*>& vProperties) const override;
    float GetRelativeSizeFactor(const std::vector<ZizProperty*>& vProperties) const override;
    int GetMeshId() const override;
    int GetMeshPropertyIndex() const override { return REC_MESHES; }
    static void SetGeneratorToUseMesh(unsigned int uiMeshId, const std::vector<ZizProperty*>& vProperties);
    // The mesh level the "Meshes:Level of detail" value t selects (-1: the skin is cleared).
    static int SelectMeshLod(const SMeshInfo& sMesh, float t);

    // Drawing, buffers and queries (CZoneNodeQueries.cpp).
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override { GetRenderedSkins(0, vSkins, false); }
    void GetRenderedSkins(int nLod, std::vector<CSkin*>& vSkins, bool bSolidOnly);
    // Whether the zone goes into the tree buffers now; then hands its skins to its generator.
    bool ContributeToTreeBuffers(int a, int b, int nColumn, int nColumns, bool bForce);
    void FillTreeBuffers(int a, int b, int nColumn, int nColumns, bool bForce) override
    {
        ContributeToTreeBuffers(a, b, nColumn, nColumns, bForce);
    }
    bool RayIntersects(const ZizRay& cRay, CSkinVertex& sVertex, CSkinVertexExtra& sExtra, float fMaxDistance,
                       int& nOut);
    SBranchWindData GetBranchWindData(float, int, unsigned int, int& nLevel, bool bFlag) override;
    ZizVec3 GetVertexColorFromPosition(float fPercent, int nAnchor, bool bFlag, const ZizVec3& vecPosition) override;
    float GetForceAlignValue() const override;
    int GetAlignStyle() const override;

    // Masks (CZoneNodeMasks.cpp).
    bool SpotPassesMask(const CSkinVertex* pSpot, const ZizVec3& vecUp, const CAssets::SMask* pMask, EResult* pClass,
                        CRandom* pRandom, bool bRelative) const;
    bool SpotPassesTerrainMask(const CSkinVertex* pSpot, const ZizVec3& vecUp, const CAssets::SMask* pMask,
                               EResult* pClass, CRandom* pRandom, bool bRelative) const;
    static bool SpotPassesUVMask(const CSkinVertex* pSpot, const CAssets::SMask* pMask, EResult* pClass,
                                 CRandom* pRandom);
    static bool SpotPassesImageMask(const CSkinVertex* pSpot, const CAssets::SMask* pMask, EResult* pClass,
                                    CRandom* pRandom);
    bool TrianglePassesMask(const STriangle& sTriangle, const ZizVec3& vecUp, const CAssets::SMask* pMask) const;
    void BuildTrianglesFromMasks(const std::vector<unsigned int>& vMaskIds, SMaskedTriangleList& sList) const;

    // Weighted triangles and anchors (CZoneNodeAnchors.cpp).
    void ComputeWeightedTriangles();
    bool ComputeWeightedTriangleAnchorPoint(float fPercent, float fAnglePercent, ZizVec3& vecPosition,
                                            ZizMatrix3& matFrame, SWeldHints* pHints, unsigned int uiSeedId,
                                            CGenerator* pGenerator);
    bool ComputeAnchorPoint(float fPercent, float fAnglePercent, int nAnchor, ZizVec3& vecPosition,
                            ZizMatrix3& matFrame, ZizMatrix3& matFrame2, float& fAnchorValue, float& fRadiusLimit,
                            SWeldHints* pHints, unsigned int uiSeedId, CGenerator* pGenerator, bool bUseMesh) override;
    bool FetchGrowthStartData(float fPercent, float fAnglePercent, int nAnchor, ZizVec3& vecPosition,
                              ZizMatrix3& matFrame, ZizVec3&) override;

    // Editing (CZoneNodeEditing.cpp).
    bool IsGeneratorPropertyVisible(ZizProperty* pProperty) const override;
    bool IsGeneratorPropertyVisible(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties, bool,
                                    bool) const;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    void GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>* pProperties) override;
    void Calculate() override;
    void ReactToMeshDrop(int, int, const std::vector<ZizProperty*>& vProperties) override;
    void ReactToMaterialDrop(int, int, const std::vector<ZizProperty*>& vProperties) override;
    static void ReactToMeshDrop(const std::vector<ZizProperty*>& vProperties);
    static void ReactToMaterialDrop(const std::vector<ZizProperty*>& vProperties);
    static void CopyGeneratorMaterials(CGenerator* pSource, CGenerator* pTarget, bool);
    void ResetLightmapScalars() override;
    void ResetGeneratorLightmapScalars(std::vector<ZizProperty*>& vProperties) override;
    void ReportCollectionsContributedTo(std::set<int>& setIds) override;
    bool IsValid(bool bCheckAncestors) const override;
    void MaskAssetsChanged() override;
    void BindGeneratorIconTexture(const std::vector<ZizProperty*>& vProperties) override;
    ZizVec4 GetDefaultBackgroundIconColor() const override;
    bool SupportsSceneAnchorsNoMatterWhat() const override { return !m_bUseMesh; }
    static void RestoreChildProxies(CNode* pNode);

    // Persistence (CZoneNodeXML.cpp).
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;

    // Handles and drawing (CZoneNodeHandles.cpp, CZoneNodeDraw.cpp).
    void AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera);
    void UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera);
    void FillOutManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription*);
    void DrawImmediateModeExtras(bool bSelected, int nLod, EHintFlags eHints,
                                 const ZizCameraDescription* pCamera) override;

    // Levels of detail, export and world building (CZoneNodeExport.cpp).
    void ComputeLodValues(const CGenerator* pGenerator, const std::vector<ZizProperty*>& vProperties) override;
    const SLodBasis* GetLodValues(const CGenerator* pGenerator) const;
    void GatherExportData(CTreeGeometry* pGeometry) override;
    void CollectWorldBuildingData(std::map<std::string, std::vector<SWorldBuildingData>>& mapData, int eSource,
                                  ZizBox3& cBox, std::string& strName);

    // The node's value of a record.
    float RecordFloat(int nRecord) const { return m_aOffsetProperties[nRecord].GetAsFloat(m_vNodeEdits); }
    bool RecordBool(int nRecord) const { return m_aOffsetProperties[nRecord].GetAsBool(m_vNodeEdits); }
    // A record's profile curve at t: the node's edited curve, else its generator's (1 without either).
    float RecordProfile(int nRecord, float t);

    COffsetProperty m_aOffsetProperties[c_nNumPropertyRecs];
    uint32_t m_nAltGeneratorValue = 0;
    uint32_t m_nAltOffsetValue = 0;
    std::vector<CRandom> m_vRandom;
    ZizVec3 m_vecCenter;
    float m_fRadius = 0.0f;
    float m_fArea = 0.0f;
    std::vector<CSkin> m_vMeshSkins;
    float m_fMinHeight = 0.0f;
    float m_fMaxHeight = 0.0f;
    std::vector<STriangle> m_vWeightedTriangles;
    std::map<std::vector<unsigned int>, SMaskedTriangleList> m_mapMaskedTriangles;
    std::map<const CGenerator*, SLodBasis> m_mapLodBasis;
    ZizPlane m_cPlane;
    CSkin m_cOutlineSkin;
    CSkin m_cAreaSkin;
    bool m_bUseMesh : 1 = false;
    bool m_bCollectionMesh : 1 = false;

private:
    void BuildGeometryPropertyRecs();
    void BuildPlacementPropertyRecs();
    void BuildAmbientOcclusionPropertyRecs();
    void BuildGrowthPropertyRecs();
    void BuildLightmapPropertyRecs();
    void BuildPropertyOrder();
    CAssets* Assets() const;
    // The packed colour of a helper vertex for the model's wind mode.
    uint32_t HelperVertexColor() const;
};
