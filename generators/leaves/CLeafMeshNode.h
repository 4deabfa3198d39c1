#pragma once

#include "data/NodeClassTables.h"
#include "model/node/CNode.h"
#include "model/node/COffsetProperty.h"
#include "model/skin/CSkin.h"
#include "scene/SBranchWindData.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CGenerator;
class CTreeModel;
struct SLightingData;
struct SNodeManipulatorHandle;
struct STimelineData;
class ZizBezierSpline;
struct SMeshAssetVertex;
struct SMeshInfo;
class SLocations;

// One copy of a leaf mesh placed, oriented and deformed on its parent. Its 125 per-node settings
// are the property records built by the Build*PropertyRecs group builders.
class CLeafMeshNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    static constexpr int c_nNumPropertyRecs = 125;
    static constexpr int c_nNumSeeds = 3;
    static constexpr int c_nSimpleLeafLod = -2;

    enum ESeed
    {
        SEED_LEAVES = 0,
        SEED_LOD,
        SEED_VERTEX_COLORS
    };

    // Record indices the node's own code reads.
    enum EProperties
    {
        LEAVES_FLIP = 2,
        LEAVES_WELD = 3,
        LEAVES_TYPE = 4,
        LEAVES_RESOLUTION_MESH_LOD_OFFSET = 48,
        LEAVES_RESOLUTION_MESH_LOD = 49,
        DYNAMIC_LOD_MESH_INDEX = 56,
        LIGHTING_PARENT_PUFFINESS_AMOUNT = 22,
        LIGHTING_PUFFINESS = 23,
        WIND_SCALAR = 24,
        WIND_GROUP = 25,
        WIND_SEED = 47,
        GROWTH_ORIENTATION_STYLE = 27,
        LIGHTMAP_WEIGHT = 46,
        LIGHTING_ADJUSTMENTS_UP = 68,
        LIGHTING_ADJUSTMENTS_OUT = 69,
        LIGHTING_ADJUSTMENTS_RIGHT = 70,
        LIGHTING_UNIFY = 72,
        LIGHTING_PARENT_PUFFINESS_ANCHOR = 75,
        LIGHTING_SMOOTH = 83,
        WIND_LOCK_TO_PARENT = 87,
        WIND_CROSS = 88,
        FORCES_GEOMETRY_KILL_ACTION = 92,
        LIGHTING_WORLD_UP = 94,
        LIGHTING_ANCHOR_SHIFT_POSITION = 95,
        LIGHTING_ANCHOR_SHIFT_AMOUNT = 96,
        LEAVES_KEEP_FAILED_WELDS = 97,
        WIND_VFX_WEIGHT = 98,
        WIND_VFX_GROUP = 100,
        WIND_VFX_LOCK_TO_PARENT = 101,
        WIND_GAMES_WEIGHT = 102,
        WIND_GAMES_LOCK_TO_PARENT = 104,
        WIND_LEGACY_WEIGHT = 105,
        WIND_LEGACY_LOCK_TO_PARENT = 107,
        WIND_LUMBERYARD_WEIGHT = 108,
        WIND_LUMBERYARD_CROSS = 109,
        LEAVES_INITIAL_ORIENTATION = 110,
        LIGHTING_STYLE = 112,
        LIGHTING_GLOBAL_TINY = 113,
        LIGHTING_GLOBAL_EDIT_BUTTON = 120,
        GROWTH_SPEED_SCALE = 26,
        GROWTH_TRANSITION_ORIENTATION = 28,
        GROWTH_TRANSITION_CURL = 29,
        GROWTH_TRANSITION_FOLD = 30,
        GROWTH_TIMING_START = 31,
        GROWTH_TIMING_STYLE = 32,
        GROWTH_TIMING_OFFSET = 33,
        GROWTH_TRANSITION_SIZE = 34,
        GROWTH_WOBBLE_AMOUNT = 77,
        GROWTH_WOBBLE_FREQUENCY = 78,
        GROWTH_NOISE_SEED = 79,
        GROWTH_SPEED_NOISE_AMOUNT = 80,
        GROWTH_SPEED_NOISE_FREQUENCY = 81,
        GROWTH_SMOOTHING = 82
    };

    // Everything one leaf's skin is made from, gathered before the per-vertex loop so that it
    // reads no property. Curve pairs: the generator's curve (null: no curve), then the node's.
    struct SDNA
    {
        SBranchWindData m_sBranchWind;
        float m_fWindPropagation1 = 0.0f;
        float m_fWindPropagation2 = 0.0f;
        float m_fLeafSize = 1.0f;
        bool m_bUseActualSize = false;
        ZizVec3 m_vecAnchor;
        float m_fWindWeight = 0.0f;
        ZizBezierSpline* m_pWindWeightCurve = nullptr;
        ZizBezierSpline* m_pWindWeightCurveEdit = nullptr;
        ZizBezierSpline* m_pWindCrossCurve = nullptr;
        ZizBezierSpline* m_pWindCrossCurveEdit = nullptr;
        float m_fWindDirection = 0.0f;
        int m_nVertexSeed = 0;
        float m_fVertexAmount = 0.0f;
        ZizBezierSpline* m_pVertexAmountCurve = nullptr;
        ZizBezierSpline* m_pVertexAmountCurveEdit = nullptr;
        float m_fVertexNoise = 0.0f;
        float m_fCurl = 0.0f;
        float m_fFold = 0.0f;
        ZizBezierSpline* m_pFoldCurve = nullptr;
        ZizBezierSpline* m_pFoldCurveEdit = nullptr;
        bool m_bMirror = false;
        ZizVec3 m_vecOffset;
        float m_fTransition = 0.0f;
        bool m_bFallen = false;
        float m_afScale[3] = {1.0f, 1.0f, 1.0f};
        float m_fTwist = 0.0f;
        ZizBezierSpline* m_pTwistCurve = nullptr;
        ZizBezierSpline* m_pTwistCurveEdit = nullptr;
        float m_fWindRandom = 0.0f;
        float m_fExtraA = 0.0f;
        float m_fExtraB = 0.0f;
        CNode* m_pNode = nullptr;
        bool m_bCross = false;
        float m_afParentColor[3] = {};
        float m_fRed = 0.0f;
        float m_fGreen = 0.0f;
        float m_fBlue = 0.0f;
        float m_fMeshContribution = 0.0f;
        bool m_bAddMeshColor = false;
        float m_fSmooth = 0.0f;
        // Red, green, blue and the mesh contribution.
        ZizBezierSpline* m_apColorCurve[4] = {};
        ZizBezierSpline* m_apColorCurveEdit[4] = {};
        ZizVec3 m_vecPositionOffset;
        float m_fHeight = 0.0f;
        float m_fHeightReference = 0.0f;
        ZizBezierSpline* m_pHeightCurve = nullptr;
        ZizBezierSpline* m_pHeightCurveEdit = nullptr;
    };

    // One level of detail: the front skin is the leaf's main skin.
    struct SLod
    {
        CSkin m_cSkin;
        CSkin m_cBackSkin;
        int32_t m_nMeshLod = 0;
        bool m_bComputed = false;
    };

    // The growth record, present while the model animates growth. The basics fill the orientations,
    // the full size and the weld terms; the growth step fills the timing and its outputs.
    struct SGrowthData
    {
        float m_fStartPercent = 0.0f; // the leaf's place along its parent
        float m_fAnglePercent = 1.0f; // its turn around the parent, a fraction of a turn
        // The smoothing target (the final orientation), the noise frame (the start frame) and the
        // final turn from the start frame to the final orientation.
        ZizMatrix3 m_amatOrientation[3] = {ZizMatrix3(true), ZizMatrix3(true), ZizMatrix3(true)};
        float m_fStartFrame = 0.0f;
        ZizVec3 m_vecStartPosition;
        ZizVec3 m_vecNoiseOffset;
        float m_fCurl = 0.0f;
        float m_fFold = 0.0f;
        float m_fSizeRatio = 0.0f;
        float m_fPercent = 0.0f;
        float m_fSpare = 0.0f;
        ZizMatrix3 m_matWeldTurn = ZizMatrix3(true);
        float m_fSize = 0.0f;
        ZizVec3 m_vecWeldOffset;
        float m_fWeldScale = 0.0f;
        bool m_bValid = false;
        bool m_bFollowsParent = false;

        const ZizMatrix3& SmoothingTarget() const { return m_amatOrientation[0]; }
        const ZizMatrix3& NoiseFrame() const { return m_amatOrientation[1]; }
        const ZizMatrix3& FinalTurn() const { return m_amatOrientation[2]; }
        ZizVec3 GetStartPosition() const { return m_vecStartPosition; }
        void SetStartPosition(const ZizVec3& vecPosition) { m_vecStartPosition = vecPosition; }
    };

    CLeafMeshNode();
    CLeafMeshNode(const CLeafMeshNode&) = delete;
    CLeafMeshNode& operator=(const CLeafMeshNode&) = delete;
    ~CLeafMeshNode() override;

    // Identity.
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Leaf Mesh"; }
    bool SupportsGlobalLighting() const override { return true; }
    std::string GetGeneratorName() const override { return "Leaf mesh"; }
    ZIZ_GUID GetGeneratorGuid() const override;
    ZizVec4 GetDefaultBackgroundIconColor() const override
    {
        return ZizVec4(140.0f / 255.0f, 170.0f / 255.0f, 107.0f / 255.0f, 1.0f);
    }

    // Copies: the generator supplies every value of a new node, so a clone copies nothing.
    CNode* Clone() const override { return new CLeafMeshNode; }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override;
    size_t SizeOf() const override { return sizeof(CLeafMeshNode); }

    // Property records (CLeafMeshNodeRecords*.cpp).
    void BuildPropertyRecs() override;
    CRandom* GetRandom() override { return m_aRandom; }
    CRandom* GetRandom(int nSeed) { return &m_aRandom[nSeed]; }
    int GetWindWeightPropertyIndex() const { return WIND_SCALAR; }
    static void ClearStaticMembers();

    // The chosen mesh that goes with "Leaves:Type" (alternate slot 0).
    void SetAltGeneratorValue(int nAltIndex, const ZizVariant& cValue) override;
    void SetAltOffsetValue(int nAltIndex, const ZizVariant& cValue) override;
    bool IsAltValueGenerated(int nAltIndex) const override;
    ZizVariant GetAltGeneratorValue(int nAltIndex) const override;
    ZizVariant GetAltOffsetValue(int nAltIndex) const override;

    // What the property pane shows and the button it offers (CLeafMeshNodeVisibility.cpp).
    bool IsGeneratorPropertyVisible(ZizProperty* pProperty) const override;
    // The generator's question with its derived properties by record index and the model's
    // vertex-colour switch.
    bool IsGeneratorPropertyVisible(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties,
                                    bool bVertexColors) const;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    bool IsGeneratorPropertyButton(ZizProperty* pProperty) const override;
    void GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>* pProperties) override;

    // Edits and the model file (CLeafMeshNodeXML.cpp).
    void Calculate() override;
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    int RecoverCorruptedNodeEditIndex(int nIndex) override;

    // The compute stages (CLeafMeshNodeCompute.cpp).
    void ComputeFrame() override;
    void ComputeSkin() override;

    // Position, size and orientation (CLeafMeshNodeOrientation.cpp). False: the leaf is not built.
    bool ComputeLeafMeshBasics(ZizMatrix3& M, float fSeasonPercent, ZizVec3& vecUp);
    // The three orientation steps take every input as an argument, so other leaf kinds reuse them.
    static void AddLocalOrientation(ZizMatrix3& M, float fSky, float fFold, float fAlign, float fFace, bool bReversed,
                                    const ZizVec3& vecAround);
    static void AddSensitivityOrientation(ZizMatrix3& M, float fSky, float fParent, const ZizVec3& vecPosition,
                                          float fSize, const ZizVec3& vecAnchor, bool bNoCheck);
    static void AddFinalAdjustmentOrientation(ZizMatrix3& M, float fUp, float fRight, float fOut, float fDroop,
                                              bool bReversed, bool bNoCheck);
    void CorrectLeafOrientationBug(ZizMatrix3& M, int nAnchorIndex) override;
    bool IsFlipped() const;
    ZizVec3 GetVertexColorFromPosition(float, int nAnchorIndex, bool, const ZizVec3&) override
    {
        return GetAnchorColor(nAnchorIndex);
    }

    // The skin from the mesh asset (CLeafMeshNodeSkin*.cpp). ComputeSkinFromMesh writes the vertices
    // uiFirstVertex onwards of a skin already sized, so leaf kinds that share one skin can fill
    // disjoint ranges from their own descriptors.
    // The model and material only serve the height relief; callers without a model pass a zero height.
    static void ComputeSkinFromMesh(const SMeshInfo* pMesh, unsigned int uiFirstVertex, CSkin& cSkin,
                                    float fLodPosition, int nMeshLod, const ZizMatrix3& M, const SDNA& sDna,
                                    bool bVertexColors, bool bTopologicalLeaf, int nWindMode,
                                    CTreeModel* pModel = nullptr, unsigned int uiMaterialId = 0);
    void SetupSkinForMesh(CSkin& cSkin, const SMeshInfo* pMesh, int nMeshLod, bool bQuads) const;
    // Builds the front and back skins of one level of detail from the leaf's mesh; always 0.
    int ComputeLeafMesh(int nMeshId, SLod& sLod, float fLodPosition, ZizMatrix3& M, float fSeasonPercent,
                        const ZizVec3& vecUp, const ZizVec3& vecOffset);
    // Normal bending shared with the other leaf kinds (CLeafMeshNodeLighting.cpp).
    static void UnifyNormals(float fAmount, CSkin* pSkin, unsigned int uiFirst, unsigned int uiCount);
    static void ComputeParentPuffiness(float fAmount, const ZizVec3& vecPosition, const ZizVec3& vecCentre, float fSize,
                                       CSkin* pSkin, unsigned int uiFirst, unsigned int uiCount);
    static void ComputePuffiness(float fAmount, CSkin* pSkin, unsigned int uiFirst, unsigned int uiCount);
    bool HasReversedWinding() const override { return m_bReversedWinding; }

    // Levels of detail, extents and the skins others read (CLeafMeshNodeLods.cpp).
    void PrepareForLods(int nCount) override;
    void ComputeLodSkin(int nLod, float fLodPosition, bool bDead, const ZizVec3& vecCentre, float fPositionScale,
                        float fLodScale, bool) override;
    float GetLodWeight() const override;
    // The leaves' group of the model's level-of-detail pass.
    int GetLodGroup() const override { return 2; }
    bool IsLodDead(int nLod) const override;
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override { GetRenderedSkins(0, vSkins, false); }
    void GetRenderedSkins(int nLod, std::vector<CSkin*>& vSkins, bool bSolidOnly);
    int GetNumEditSkins() const override { return 2; }
    CSkin* GetEditSkin(int nRow, int nLod) override;
    ZizMatrix3 GetBaseTransformForVertex(int) const override { return m_matStart; }
    void SetActualExtents();

    // Export chunks and world-building instances (CLeafMeshNodeExport.cpp).
    void GatherExportData(CTreeGeometry* pGeometry) override;
    void GetInstanceInfo(std::map<std::string, std::vector<SWorldBuildingData>>& mapData) override;

    // The eight view handles (CLeafMeshNodeHandles.cpp).
    void AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera);
    void UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera);
    void FillOutManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription*);

    // Global lighting and the lighting overlays (CLeafMeshNodeGlobalLighting.cpp).
    void ComputeGlobalLighting(CSkin& cSkin);
    static void DrawGlobalLightingNormals(const CSkin& cSkin, const SLightingData& sData, bool bLightSelected);
    void DrawImmediateModeExtras(bool bBaseOverlay, int nLod, EHintFlags eHints,
                                 const ZizCameraDescription* pCamera) override;
    void ResetLightmapScalars() override;
    void ResetGeneratorLightmapScalars(std::vector<ZizProperty*>& vGeneratorProperties) override;

    // The wind protocol between nodes (CLeafMeshNodeWind.cpp).
    unsigned int GetWindGroup(int nWindMode) const;
    SBranchWindData GetBranchWindData(float fPercent, int nAnchor, unsigned int uiSeed, int& nLevel,
                                      bool bFlag) override;
    void ProcessMeshWind(int nAnchor, bool bInterpolate, ZizVec3& vecOrigin, float& fWeight, float& fTopValue,
                         float& fAnchorValue) override;
    void ComputeSecondaryWindAnchor(ZizVec3& vecSum, unsigned int& uiCount, ZizVec4& vecLevelLengths,
                                    float& fLargestExtent) override;
    void RecoverWindDataFromV8(CGenerator* pGenerator) override;
    void ResetWindWeightsForGenerator(const std::vector<ZizProperty*>& vProperties) override;
    void ResetWindWeightOffsetsForNode() override;
    void HandleWindWizardLeafWindGroup(const std::vector<ZizProperty*>& vProperties, int nGroup, bool) override;

    // Growth along the timeline and the season (CLeafMeshNodeGrowth.cpp, CLeafMeshNodeSeason.cpp).
    float ComputeGrowthPercent(const STimelineData& sTimeline, const SGrowthProgress& sParent, bool& bInPlace,
                               bool& bFromParent);
    void ComputeForGrowth() override;
    SGrowthProgress GetGrowthProgress() const override;
    void GrowthWizard(const std::vector<ZizProperty*>& vProperties, bool bReveal, int) override;
    float GetSeasonPercent(bool& bFallen, bool& bGone);
    float GetSeasonPercent() const override { return m_fSeasonPercent; }
    // A point on the ancestor nLevels generations up, where the leaf's lineage leaves it.
    ZizVec3 ComputeAnatomicalAnchor(int nLevels, float fOffset);

    // Children on the leaf (CLeafMeshNodePlacement.cpp).
    // The mesh level a leaf uses, or c_nSimpleLeafLod when the built-in simple leaf stands in.
    int GetMeshIndex(SMeshInfo* pMesh, bool bMaySimplify, float fLodPosition);
    // The level choice for a detail (mesh-LOD curve times LOD position) and a level offset.
    static int SelectMeshLod(const SMeshInfo* pMesh, float fDetail, int nOffset);
    void FillLocationVector(SLocations& vSpots, CGenerator* pChild, unsigned int uiParentIndex, float fFirst,
                            float fLast, int nGroup) override;
    bool ComputeAnchorPoint(float fPercent, float fAngle, int nAnchorIndex, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                            ZizMatrix3& matAnchor, float& fPathDistance, float& fRadiusLimit, SWeldHints* pHints,
                            unsigned int uiSeed, CGenerator* pChild, bool bFlag) override;
    // The colour of the leaf's skin at one of its surface anchors (red, green, blue in 0..1).
    ZizVec3 GetAnchorColor(int nAnchorIndex);
    float GetArea() const override;
    int GetMeshId() const override { return m_nMeshId; }
    int GetMeshPropertyIndex() const override { return LEAVES_TYPE; }
    ZizVec4 GetPositionAndSize(bool, bool) const override
    {
        return ZizVec4(m_vecPosition.x, m_vecPosition.y, m_vecPosition.z, m_fSize / 3.0f);
    }
    float GetSize() const override { return m_fSize; }
    void GetLodSkins(std::vector<CSkin*>& vSkins) override { vSkins.push_back(&m_sFirstLod.m_cSkin); }
    bool IsLeaf() const override { return true; }
    // The level of detail k: 0 the first, k > 0 entry k - 1 of the lower ones; null past them.
    SLod* GetLod(int nLevel);
    void ClearLeaf();

    // Collision (CLeafMeshNodeCollision.cpp): the leaf's record in its bucket, its removal by the
    // collision pass, and its death under geometry forces that kill accurately.
    void PrepareForCollisions(CCollisionBucketMap& mapBuckets, bool bRestore) override;
    // Fills the leaf's collision record but its box and skin arrays; false when the leaf takes no
    // part in collision or shade pruning.
    bool FillCollisionDrop(SDrop& sDrop) const;
    bool CanBeKnockedOutByCollision() const override;
    void CollisionKill() override;
    bool AccurateKill();
    // Selects the root generator, which holds the model-wide leaf collision settings.
    void EditLeafCollision();

    COffsetProperty m_aOffsetProperties[c_nNumPropertyRecs];
    CRandom m_aRandom[c_nNumSeeds];
    int32_t m_nAltGeneratorValue = 0;
    int32_t m_nAltOffsetValue = 0;
    SLod m_sFirstLod;
    SLod* m_pLowerLods = nullptr;
    int m_nNumLowerLods = 0;
    ZizMatrix3 m_matOrientation = ZizMatrix3(true);
    ZizMatrix3 m_matFinal = ZizMatrix3(true);
    ZizVec3 m_vecUp = ZizVec3(0.0f, 0.0f, 1.0f);
    ZizVec3 m_vecPosition;
    ZizVec3 m_vecParentColor;
    ZizVec3 m_vecBuild;
    float m_fSeasonPercent = 0.0f;
    float m_fSize = 1.0f;
    int32_t m_nMaterialId = -1;
    int32_t m_nMeshId = -1;
    int32_t m_nBackMaterialId = -1;
    SGrowthData* m_pGrowthData = nullptr;
    SWeldHints* m_pWeldHints = nullptr;
    bool m_bWeld : 1 = false;
    bool m_bHasBackSkin : 1 = false;
    bool m_bDropped : 1 = false;
    bool m_bBuildFlag : 1 = false;
    bool m_bFlipped : 1 = false;
    bool m_bReversedWinding : 1 = false;
    bool m_bReversedSide : 1 = false;
    bool m_bFallen : 1 = false;
    bool m_bGrowthPass : 1 = false;

private:
    float CollisionValue(int nRecord) const;
    int CollisionStyle() const;
    void BuildPropertyOrder();
    void BuildForcePropertyRecs();
    void BuildLeafPropertyRecs();
    void BuildLocalPropertyRecs();
    void BuildGlobalPropertyRecs();
    void BuildAdjustPropertyRecs();
    void BuildDeformationPropertyRecs();
    void BuildLightingPropertyRecs();
    void BuildWindPropertyRecs();
    void BuildGrowthPropertyRecs();
    void BuildSeasonPropertyRecs();
    void BuildLightmapPropertyRecs();
    void BuildCollisionPropertyRecs();
    void BuildLodPropertyRecs();
    void BuildVertexColorPropertyRecs();
    void DeleteLowerLods();
    float SeasonLightPush();
    float GrowthSpeedNoise(float p, float m);
    void BlendGrowthOrientation(ZizMatrix3& M, float p, const SGrowthProgress& sParent);
    void WobbleGrowthOrientation(ZizMatrix3& M);
    void DrawLightingAnchors();
    float Property(int nRecord) const;
    float ComputeLeafSize(CNode* pParent, float fSeasonPercent);
    bool LandFallenLeaf(const ZizMatrix3& M, ZizVec3& vecUp);
    void ApplyForcesToOrientation(ZizMatrix3& M);
    bool WeldToParent(CNode* pParent, const ZizMatrix3& M);
    bool IsRemovedByGeometry(const ZizMatrix3& M) const;
    void FillGrowthOrientation(const ZizMatrix3& M);
    void CurvePair(int nRecord, ZizBezierSpline*& pGenerator, ZizBezierSpline*& pNode);
    const SMeshInfo* FindLeafMesh(int nMeshId, bool& bSimpleLeaf);
    void FillWindInputs(SDNA& sDna, const ZizMatrix3& M, const SMeshInfo* pMesh, int nWindMode);
    void FillShapeInputs(SDNA& sDna, float fSeasonPercent);
    void FillColorInputs(SDNA& sDna, int nWindMode);
    void ApplyLocalLighting(CSkin& cSkin, const SDNA& sDna, const SMeshInfo* pMesh, int nMeshLod);
    void FinishLeafSkins(SLod& sLod, const SDNA& sDna, float fLodPosition, const ZizVec3& vecUp);
    void ApplyVertexEdits(SLod& sLod);
    void ChooseMaterialAndMesh();
    static uint32_t VertexColor(const SDNA& sDna, const SMeshAssetVertex& sIn, float s, bool bVertexColors,
                                int nWindMode);
    // The mesh asset of a placed leaf that has a skin, or null.
    SMeshInfo* GetPlacedMesh() const;
};
