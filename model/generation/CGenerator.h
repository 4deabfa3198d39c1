#pragma once

#include "model/CMessageReporter.h"
#include "model/CVerdeluneBaseObject.h"
#include "model/generation/SLocation.h"
#include "model/node/SCollisionBucket.h"
#include "model/node/SPropertyRec.h"
#include "model/node/SUvAwareMaterial.h"
#include "render/CTreeBuffer.h"
#include "render/ERenderStage.h"
#include "scene/SRayHitLocation.h"
#include "ziz/core/ZizTimer.h"
#include "ziz/curves/CNoise.h"
#include "ziz/display/ZizInput.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <atomic>
#include <cstdio>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CForceGroup;
class CForceObject;
class CGenerationAlgorithm;
class CNode;
class CRandom;
class CSkin;
class CSplineProperty;
class CTreeModel;
class CUvPatchProperty;
class ZizMatrix3;
class ZizMultiProperty;
class ZizProperty;
class ZizXMLInterface;
struct SAssetInfo;

// One random-seed property of a node kind on its generator; m_bChanged marks the seed group for
// the next per-node update.
struct SSeedEntry
{
    ZizProperty* m_pProperty = nullptr;
    bool m_bChanged = false;
};

// One item of the generation graph: it stands for one node kind, clones the model's template
// node of that kind once per placement spot on every parent node, owns the clones, gives them
// their values from its curve properties and seeds, computes them and reacts to edits of its
// properties by marking exactly the nodes the edit affects.
class CGenerator : public ZizInput, public CVerdeluneBaseObject
{
public:
    static constexpr int c_nNumAlgorithms = 10;

    CGenerator(CTreeModel* model, CNode* templateNode);
    CGenerator(const CGenerator&) = delete;
    CGenerator& operator=(const CGenerator&) = delete;
    ~CGenerator() override;

    // Overrides, in the order of the bases' slots.
    void OnDelete() override;
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override;
    void Calculate() override;
    bool UsesTransforms() const override { return false; }
    bool IsPropertyVisible(ZizProperty*) const override { return true; }

    // Own virtual operations, in slot order.
    virtual int GetLevel() const { return m_nLevel; }
    virtual void SetLevel(int level) { m_nLevel = level; }
    virtual ZizVec4 GetColor() const { return m_vecColor; }
    CMessageReporter* GetReporter() override { return &m_cReporter; }

    // The generated nodes.
    void AddNode(CNode* node);
    void RemoveNode(CNode* node);
    void CompactNodesArray();
    CNode* CreateNodeFromTemplate();
    std::vector<CNode*> CreateNodesFromTemplate(unsigned int count);
    void AppendGeneratedNodes(std::vector<CNode*>& out) const;
    void CollectNodes(unsigned int& index, std::vector<CNode*>& out) const;
    unsigned int NumGeneratedNodesWithEdits() const;
    void UpdateNodeCache();
    void GetNodeCache(std::vector<CNode*>& out) const;
    void DeleteGeneratedNodes();
    void DestroyGeneratedNodes();
    void DeleteGeneratedNodesFast();
    void RemoveReferences(CGenerator* unused);
    void RemoveReferencesFromGenerators();
    void Reset();
    void ResetOffsetsOfGeneratedNodes();
    CNode* GetParentTemplateNode() const;
    bool IsAncestorOf(CGenerator* generator) const;
    std::string GetSelectionString() const;
    void PreserveNodeEditsForUndo(const std::string&) {}
    void CopyMaterialsTo(CGenerator*, bool) {}
    CNode* GetTemplateNode() const { return m_pTemplateNode; }
    CTreeModel* GetTreeModel() const { return m_pTreeModel; }
    const std::vector<CNode*>& GetGeneratedNodes() const { return m_vGeneratedNodes; }
    const std::vector<CNode*>& GetNodes() const { return m_vGeneratedNodes; }
    const std::vector<CNode*>& GetVisibleNodes() const { return m_vVisibleNodes; }

    // Generation properties and algorithm selection.
    void CreateGenerationAlgorithms();
    void CreateGenerationProperties();
    CSplineProperty* CreateSplineProperty(const std::string& name);
    CUvPatchProperty* CreateUvPatchProperty(const std::string& name);
    void SetGenerationDefaults();
    void SetGenerationAlgorithmsDefaults();
    void ChangeGenerationAlgorithm();
    CGenerationAlgorithm* GetAlgorithm(int index) const { return m_apAlgorithms[index]; }
    CGenerationAlgorithm* GetCurrentAlgorithm() const { return m_apAlgorithms[m_nCurrentAlgorithm]; }
    int GetCurrentAlgorithmIndex() const { return m_nCurrentAlgorithm; }

    // Forwards to the current algorithm.
    void More();
    void Fewer();
    CSplineProperty* GetSpreadProperty();
    CSplineProperty* GetJumbleProperty();
    bool ShouldStopParentFromChangingResolution();
    float GetKnockoutSpacing(CNode*) const { return 0.0f; }
    std::string GetFrequencyMessage();
    bool GetRayPlacedHit(int index, SRayHitLocation& out) const;
    // The material and second result (cut-out mesh, geometry or mesh setting) the season-aware pick
    // of a material group gives a node; -9 in both means no material, 0 none. A dropped-node flag
    // is not asked: the node kinds' season position carries none yet.
    virtual void GetSeasonMaterialForNode(CNode* node, int record, int& material, int& alternate, bool flag,
                                          int* extra);

    // Placement of children on one parent node.
    // Virtual so that tests can script placement.
    virtual bool FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale,
                                    CNode* parent, bool batched);
    bool ComputeMeshAlignAxis(ZizVec3& axis, const ZizVec3& normal, const ZizVec3& binormal, const ZizVec3& tangent,
                              const ZizMatrix3& parentOrientation);
    bool UsesMeshAlignment();

    // Derived per-node properties.
    void BuildDerivedProperties();
    void SetDerivedDefaults();
    ZizProperty* GetDerivedProperty(unsigned int index) const;
    ZizBezierSpline* GetProfileCurveForDerivedProperty(unsigned int index) const;
    void UpdateUvPatchMaterial(const SPropertyRec& record, const std::vector<ZizProperty*>& children) const;
    const std::vector<ZizProperty*>& GetDerivedProperties() const { return m_vDerivedProperties; }
    // The weighted pick of a material group from the node's random source: stores the chosen
    // group's material as the node's value and its geometry or UV area in the alternate slot.
    void ApplyMultiMaterial(CNode* node, unsigned int index, const SPropertyRec& record, ZizProperty* property,
                            CRandom* random);
    // The same weighted pick without storing anything on the node or keeping groups in step:
    // the chosen group's material, and its geometry for a geometry group; both untouched when
    // nothing is chosen.
    void GetMaterialFromBank(CNode* node, int index, CRandom& random, unsigned int& material, unsigned int& geometry);
    // Every material and UV area the group property can give the node among the groups whose UV
    // patch is applied first (first = true) or anywhere else; returns the sum of their weights.
    float GetAllMaterialsForProperty(int index, CNode* node, std::vector<SUvAwareMaterial>& out, bool first);
    // Adds a node's skin to the render buffer of a LOD and bucket keyed by stage and material.
    void ContributeSkinToBuffer(ERenderStage stage, int nodeIndex, int materialPropertyIndex, int lod, int bucket,
                                unsigned int materialId, CSkin* skin, unsigned int proxyCount = 0,
                                unsigned int boneCount = 0, unsigned int removedCount = 0);
    // Each group's weight for the node, summed in group order; negative weights count as 0.
    void UpdateMultiMaterialSumPerNode(CNode* node, const SPropertyRec& record, ZizMultiProperty* bank, float& total,
                                       std::vector<float>& cumulative);
    const std::vector<SPropertyRec>& GetDerivedPropertyRecs() const { return m_vDerivedPropertyRecs; }

    // Asset drops (CGeneratorAssetDrops.cpp). A mask goes into a new mask group. A material or
    // mesh replaces the matching entries of the material-group property at the derived index (a
    // new group with Alt held, when asked, or when there is none), then the generator recomputes.
    void DropMask(unsigned int uiMaskId);
    void ReplaceMaterialId(unsigned int uiOldId, unsigned int uiNewId, int nIndex, bool bReplaceAll, bool bAddGroup);
    void ReplaceMeshId(unsigned int uiMaterialId, unsigned int uiOldMeshId, unsigned int uiNewMeshId, int nIndex,
                       bool bReplaceAll, bool bAddGroup);

    // Node property values.
    // Virtual so that tests can count the calls.
    virtual void ComputeNodeValues(CNode* node, bool forces, bool all);
    void ComputeNewValuesForGeneratedNode(CNode* node, unsigned int index);
    void ComputeNewValuesForSeedlessProperty(unsigned int index);
    void ApplyPropertyValue(CNode* node, unsigned int index, const SPropertyRec& record, ZizProperty* property,
                            CSplineProperty* curve, CRandom* random);
    float EvaluateParentCurve(CNode* node, CSplineProperty* curve, CRandom* random, float noiseOffset);
    float EvaluateGenerationGreenCurve(CNode* node, CSplineProperty* curve, CRandom* random, float t, float y,
                                       float noiseOffset);
    float EvaluatePruneCurve(CNode* node, CSplineProperty* curve, float t) const;
    float EvaluateFirstLevelParentCurve(int index, float t) const;
    float EvaluateFirstLevelForceParentCurve(unsigned int index, float t) const;
    void DeriveFirstAndLast(CNode* node, float& first, float& last);

    // Hand-drawn nodes get no placement records; these give them the edited curves' values.
    void ComputeSizeScalarsForHandDrawnNodes();
    void ComputeSinkForHandDrawnNodes();

    // Node compute.
    void InitForCompute();
    bool HideForQuantizedCompute(bool force);
    void ComputeNodesQuantized(ZizBox3& extents, std::vector<CForceObject*>& forces, bool& changed,
                               ZizTimer& sliceTimer, bool& done, ZizTimer& computeTimer, bool timedSlices);
    void ComputeNodes(ZizBox3& extents, std::vector<CForceObject*>& forces, bool& changed);
    void FinishCompute();
    bool HasAtLeastStartedComputing() const;
    void ForceThisGeneratorToComputeMidCompute();
    bool MaOkayForPass(int pass);
    bool MaComputedForPass(int) const { return m_bComputed; }
    bool MaOkayToReport();
    float MaGetAngleOffset();
    void UpdateActiveStatus();
    void AddToExtents(ZizBox3& box) const;
    void MarkNodeGeometryAsUnreported();
    int GetPassIndex() const { return m_nPassIndex; }
    float GetComputeProgress() const { return m_fComputeProgress; }

    // Dirty propagation and shaping order.
    void MarkAsDirty();
    void MarkNodesAsDirty(bool propagate);
    void MarkParentGeneratorNodesAsDirty();
    void MarkNodeChildrenAsDirty();
    void MarkParentGeneratorNodeChildrenAsDirty();
    // Tells every visible node of each parent generator that this generator's masks changed.
    void NotifyParentGeneratorNodeChildrenThatMasksChanged();
    void ProcessShapingStates(bool shaping);
    bool IsShaping() const { return m_bShaping; }
    int ComputeLongestShapeChain(bool descendantTest, bool flag);
    void ComputeTopologicalLeaf();
    bool AffectsSubD() const;

    // Visibility. Hiding or showing the generator marks its nodes' geometry for rebuilding.
    void Hide(bool hidden) override;
    void ToggleHidden() override;
    // Rebuilds the visible-node list from the node list, leaving out hidden nodes.
    void UpdateVisibleNodes();
    // Every generated node hidden, or shown again (both hide bits cleared); the start generator's
    // root node is never touched.
    void HideAllNodes();
    void ShowAllNodes();
    // ---- Render data (CGeneratorRenderBuffers.cpp): the GPU geometry of all generated nodes,
    // per LOD, bucket, render stage and material.
    struct SRenderKey
    {
        ERenderStage m_eStage;
        unsigned int m_uiMaterialId;
        bool operator<(const SRenderKey& b) const
        {
            return int(m_eStage) != int(b.m_eStage) ? int(m_eStage) < int(b.m_eStage)
                                                    : m_uiMaterialId < b.m_uiMaterialId;
        }
    };
    // Indices of highlighted nodes within one buffer, with their own element buffer.
    struct SIndexSet
    {
        std::vector<unsigned int> m_vIndices;
        unsigned int m_uiBuffer = 0;
        unsigned int m_uiNumBones = 0;
        unsigned int m_uiNumProxies = 0;
    };
    struct SRenderData : public CTreeBuffer
    {
        SRenderData() : CTreeBuffer(1024, 1024) {}
        ~SRenderData();
        SIndexSet m_sSelectedIndices;
        SIndexSet m_sHoverIndices;
        SIndexSet m_sPrimaryIndices;
        int m_nPickId = 0;
        int m_nMaterialPropertyIndex = -1;
        // Empties the geometry and counters (removed primitives, proxies in generator count 0,
        // bones in count 1); index sets and GL buffers stay.
        void Reset() { Clear(); }
    };
    using RenderBucket = std::map<SRenderKey, std::unique_ptr<SRenderData>>;
    std::vector<std::vector<RenderBucket>> m_vRenderData;
    bool m_bHoveredWhole = false;
    // Set at every draw, cleared when a buffer was skipped by the draw mask or had no indices.
    bool m_bDrawComplete = true;

    void CreateVertexBuffers(int nLod, int nLodCount, bool bIncremental);
    // The render data a stage and material went to in a LOD's bucket, or null when none was made.
    SRenderData* FindRenderData(int nLod, int nBucket, ERenderStage eStage, unsigned int uiMaterialId);
    // Keeps the buffers (emptied, every node forced to refill) when the LOD count stays, else
    // destroys them.
    void ClearVertexBuffers(int numLods);
    void ClearTreeBuffers();
    void ClearNodeBuffers(int nLod);
    void ClearHoverBuffers(int nLod);
    void RebuildNodeBuffers(int nLod, CNode* pPrimaryNode);
    void RebuildHoverBuffers(int nLod, CNode* pHoveredNode, CGenerator* pHoveredGenerator);
    // Appends the generator's non-empty tree buffers for ambient occlusion, with their material
    // ids and whether the template node is a leaf. A generator whose nodes fill no tree buffers
    // hands out each of its nodes' rendered skins, drawn directly, with no material.
    void CollectRenderBuffersForAO(std::vector<CTreeBuffer*>& vBuffers, std::vector<int>& vMaterialIds,
                                   std::vector<bool>& vFlags);

    // ---- Drawing and picking (CGeneratorDraw.cpp, CGeneratorPick.cpp).
    // True when a stage of this generator waits for a later pass.
    bool Draw(EDrawType eType, int nLod, int nPass, unsigned int& uiNextPickId, bool bTranslucentOnly);
    void DrawTreeBufferForStage(EDrawType eType, ERenderStage eStage, SRenderData* pData, unsigned int& uiNextPickId);
    void DrawTreeBufferForStageInRange(EDrawType eType, ERenderStage eStage, SRenderData* pData,
                                       unsigned int uiIndexBuffer, unsigned int uiCount, bool = false);
    bool UsedBufferIndex(int nLod, unsigned int uiPickId, unsigned int& uiMaterialId, int& nPropertyIndex);
    CNode* PickNode(int nLod, unsigned int uiPickId, int nX, int nY);
    void AssembleNodesForPicking(std::vector<ZizDisplayObject*>& vObjects);

private:
    // One entry of a draw, by type, with the stage's state around the render path.
    void DrawEntry(EDrawType eType, ERenderStage eStage, unsigned int uiMaterialId, SRenderData* pData,
                   unsigned int& uiNextPickId, bool bTranslucentOnly);

public:
    // New values for the seed properties from the random source (the standard generator when
    // null), recorded for undo as "randomize"; a stitch generator keeps its seeds.
    void Randomize(CRandom* random, bool flag);

    // Workers of the compute and the edit reaction only peek at properties: this brings the
    // container and its enumerations up to date on the calling thread first.
    void PrepareForParallelWork();

    // Gives the node one force record per force group it does not have yet, with the group's
    // switch, value and profile (CGeneratorForces.cpp).
    void AddForceProperties(CNode* pNode);
    // Resolves each force group's behaviour ID into an index of its force's behaviour list.
    void ComputeForceBehaviorIndices();
    // Not hidden, batched, and reached by a link of the model.
    bool IsActiveForBatching() const;
    // Creates the batch node on first use and computes the batch, timed.
    void ComputeBatch();
    // Hands the collision pass the drops of this generator's nodes (or of its batch node).
    void PrepareForCollisions(CCollisionBucketMap& mapBuckets, bool bRestorePositions);
    // Marks the nodes dirty when the changed force acts on this generator.
    void ForceChanged(const CForceObject* pForce);
    // Marks the nodes dirty when the force is one of the generator's containers.
    void MarkDirtyForContainerForce(CForceObject* pForce);
    // The asset lists changed: the asset choices of the derived properties and the mask groups
    // learn the new lists; a choice of an asset that is gone falls back to the first item
    // (CGeneratorAssetLists.cpp).
    virtual void MaterialAssetsChanged(const std::vector<SAssetInfo>& vAssets);
    virtual void MeshAssetsChanged(const std::vector<SAssetInfo>& vAssets);
    virtual void RoughnessAssetsChanged(const std::vector<SAssetInfo>& vAssets);
    virtual void MaskAssetsChanged(const std::vector<SAssetInfo>& vAssets);
    // The mask groups learn the library's current masks.
    void MaskAssetsChangedFromLibrary();
    // Appends the mask id of every group of the placement masks, -1 (none) included.
    void GetMasks(std::vector<unsigned int>& vIds) const;
    // The per-group Mesh choices of a bank are rebuilt from the library's meshes.
    void UpdateManyMeshAssetProperty(ZizProperty* pProperty, bool bKeepMaterials);
    void UpdateForcesGui() {}

    // Core fields.
    CTreeModel* m_pTreeModel;
    CNode* m_pTemplateNode;
    int m_nLevel = 0;
    bool m_bStartGenerator = false;
    std::vector<CNode*> m_vGeneratedNodes;
    unsigned int m_uiNumGeneratedNodes = 0;
    std::vector<CNode*> m_vVisibleNodes;
    unsigned int m_uiNumVisibleNodes = 0;
    bool m_bNeedsCompaction = false;
    std::vector<unsigned int> m_vSelectedNodeIndices;
    // Raised by the model's descendant query, which is otherwise read-only.
    mutable bool m_bHasDescendants = false;
    bool m_bEverBeenLinked = false;
    // The compressed snapshot that "revert" loads back: the generator as last saved or loaded.
    std::unique_ptr<char[]> m_pHeldProperties;
    unsigned int m_uiHeldPropertiesSize = 0;
    CGenerationAlgorithm** m_apAlgorithms = nullptr;
    int m_nCurrentAlgorithm = 0;
    CMessageReporter m_cReporter;
    CNoise m_cNoise;
    bool m_bReleaseReferencesOnDelete = true;
    ZizVec4 m_vecColor;

    // Generation properties.
    ZizProperty* m_pMode = nullptr;
    ZizProperty* m_pAnchors = nullptr;
    CSplineProperty* m_pFirst = nullptr;
    CSplineProperty* m_pLast = nullptr;
    CSplineProperty* m_pClip = nullptr;
    CSplineProperty* m_pActive = nullptr;
    ZizProperty* m_pPass = nullptr;
    CSplineProperty* m_pRotation = nullptr;
    CSplineProperty* m_pPosition = nullptr;
    CSplineProperty* m_pSink = nullptr;
    CSplineProperty* m_pPruning = nullptr;
    ZizProperty* m_pExtendParent = nullptr;
    CSplineProperty* m_pExtendParentCount = nullptr;
    CSplineProperty* m_pKnockout = nullptr;
    CSplineProperty* m_pResolution = nullptr;
    CSplineProperty* m_pProximityRange = nullptr;
    CSplineProperty* m_pProximityWeight = nullptr;
    ZizProperty* m_pForceContainersInclude = nullptr;
    ZizProperty* m_pForceContainersExclude = nullptr;
    ZizProperty* m_pClickPlace = nullptr;
    ZizProperty* m_pMeshAlignment = nullptr;
    CSplineProperty* m_pSizeScalar = nullptr;
    ZizMultiProperty* m_pMasks = nullptr;
    ZizProperty* m_pAllowForces = nullptr;

    // Placement.
    std::vector<SRayHitLocation> m_vRayHits;
    // Written by every placement, also by the batched kinds' worker threads; read by the pane.
    std::atomic<bool> m_bPlacedByAnchors = false;

    // Derived per-node properties and seeds.
    std::vector<SPropertyRec> m_vDerivedPropertyRecs;
    unsigned int m_uiNumDerivedProperties = 0;
    std::vector<ZizProperty*> m_vDerivedProperties;
    std::vector<SSeedEntry> m_vSeeds;
    unsigned int m_uiNumSeeds = 0;
    ZizProperty* m_pGenerationSeed = nullptr;
    ZizProperty* m_pForcesSeed = nullptr;
    ZizProperty* m_pRandomizeAll = nullptr;
    ZizProperty* m_pSeedStyle = nullptr;
    // The first material group record leads the others; -1 while the kind has none.
    int m_nMaterialSyncIndex = -1;
    bool m_bEditNeedsNoRecompute = false;
    // A per-node update of the edit reaction that a paused compute held back: it runs with the
    // next reaction or before the next compute, with the seeds' marks kept until then.
    bool m_bNodeUpdateOwed = false;
    bool m_bOwedForceValues = false;
    bool m_bOwedAllValues = false;

    // Node compute.
    int m_nMaPass = 0;
    int m_nPassIndex = 0;
    int m_nAcceptedPass = 0;
    bool m_bComputed = false;
    bool m_bReported = false;
    bool m_bComputeStarted = false;
    bool m_bComputeFinished = false;
    int m_nNextNode = 0;
    float m_fComputeProgress = 0.0f;
    bool m_bSerialCompute = false;
    bool m_bSmallNodeSet = false;
    int m_nComputeThreads = 1;
    std::vector<char> m_vThreadChanged;
    std::vector<ZizBox3> m_vThreadExtents;
    bool m_bAnyNodeChanged = false;
    bool m_bHiddenForCompute = false;
    bool m_bBranchHidden = false;
    bool m_bActive = true;
    float m_fAngleOffset = 0.0f;
    ZizTimer m_cComputeTimer;
    float m_fComputeTime = 0.0f;
    std::vector<CForceObject*> m_vIncludeContainers;
    bool m_bHasIncludeContainers = false;
    std::vector<CForceObject*> m_vExcludeContainers;
    bool m_bHasExcludeContainers = false;
    // Raised by the model for generators whose geometry feeds a force: hidden nodes compute too.
    bool m_bComputeHiddenNodes = false;
    // Whether any collection switch is on, read on the calling thread before the node loops:
    // reading a switch may run a calculation, which worker threads must not.
    bool m_bContributesToCollections = false;

    // Dirty state. Nodes raise these from compute threads, so they are atomics.
    std::atomic<bool> m_bNeedsCompute{true};
    std::atomic<bool> m_bRefillAllNodeBuffers{true};
    std::atomic<bool> m_bBuffersChanged{true};
    // The direct-skin buffers the last ambient-occlusion collection handed out.
    std::vector<CTreeBuffer> m_vAoSkinBuffers;
    std::atomic<bool> m_bBatchDirty{false};
    bool m_bRefillRequested = false;
    bool m_bInvalidatedThisPass = false;
    bool m_bShaping = false;
    bool m_bStartsShaping = false;
    bool m_bTopologicalLeaf = false;
    // Set by the model before each compute: the length of the shaping chain below, and whether
    // a child's algorithm keeps this generator's resolution from changing.
    int m_nShapingChainLength = 0;
    bool m_bResolutionPinned = false;

    // Read and written by the node base: nodes excluded from hierarchy walks, collection groups
    // and the count of selected nodes.
    bool m_bExcludedFromHierarchy = false;
    std::vector<SCollectionGroup> m_vCollectionGroups;
    std::atomic<int> m_nSelectedNodes{0};
    // What the model's selection collection left: whether a node of the generator was selected,
    // and the generator's own selection flag as it was when the view began a pick draw.
    bool m_bHasSelectedNodes = false;
    bool m_bRememberedSelection = false;
    // Polygons the generator drew at the current level of detail, counted by the statistics pass.
    int m_nNumPolygons = 0;

    // Fields of concerns built later that the Parts above read or write.
    std::vector<CForceGroup*> m_vForceGroups;
    std::string m_strForcePrefix = "Forces:";
    CNode* m_pBatchNode = nullptr;
    bool m_bHandDrawn = false;
    bool m_bHandDrawnTarget = false;
    bool m_bHandDrawnSource = true;
    int m_nLastClickPlaceId = 1;
    char* m_pSavedForm = nullptr;
    unsigned int m_uiSavedFormLength = 0;

    // Persistence: the generator's own state inside its "Extra" element, and text dumps.
    bool Save(ZizXMLInterface* xml) override;
    bool Load(ZizXMLInterface* xml) override;
    // One line "name: N nodes, [d] dirty" after 2 x indent spaces.
    void Snapshot(FILE* file, int& indent);
    // One line of the model's generator report: name and node counts.
    void PrintReport(std::ostream& stream);
    void Debug(const char* format, ...);
    void DebugPrint();
    // Keeps one force group per force of the model, in model order: groups follow renames, go
    // with their forces and are made for new ones (CGeneratorForces.cpp).
    virtual void UpdateForces(const std::vector<CForceObject*>& vForces);
    // Presentation in the generation editor, saved with the generator.
    bool m_bCollapsed = false;
    bool m_bHiddenByCollapse = false;
    int m_eFadePolicy = 0;
    int m_nOrderValue = 0;
    bool m_bSetForegroundIconColor = false;
    ZizVec4 m_vecForegroundIconColor;
    bool m_bSetBackgroundIconColor = false;
    ZizVec4 m_vecBackgroundIconColor;

private:
    // The material-group property a drop names, or null (reported when it is no group).
    ZizMultiProperty* GetDropGroups(int nIndex);
    void FinishAssetDrop();
    const SPropertyRec* RecordOf(int nIndex) const;
    void ApplyWeightedGroup(CNode* node, unsigned int index, const SPropertyRec& record, ZizMultiProperty* bank,
                            CRandom* random);
    // The group the weighted pick takes for the node, or -1 when none reaches the draw.
    int PickWeightedGroup(CNode* node, const SPropertyRec& record, ZizMultiProperty* bank, CRandom* random);
    void LoadBatchNode(ZizXMLInterface* xml);
    void ComputeHandDrawnValues(CSplineProperty* curve, void (CNode::*store)(float));
    void TrimNodeList(std::vector<CNode*>& list) const;
    void CollectParentGenerators(std::vector<CGenerator*>& out) const;
    void CreateSeedProperties(bool withDisplayNames, bool withStyle);
    // A seed property's default: the whole part of 2^31 times a table entry.
    static int SeedFromTable(unsigned int entry);

    // Placement steps.
    void PlaceOnReferences(unsigned int seed, unsigned int parentSeedIndex, SLocations& locations, CNode* parent);
    void ThinPlacementRecords(SLocations& locations, size_t start, CNode* parent, CRandom& cursor);
    void AppendExtensionRecords(SLocations& locations, CNode* parent, CRandom& cursor);
    void FillPlacementRecords(unsigned int seed, unsigned int parentSeedIndex, SLocations& locations, size_t start,
                              CNode* parent, bool batched, float first, float last, CRandom& cursor);

    // Fills the list with the container forces the property names; false when it names none.
    bool GatherContainers(ZizProperty* names, std::vector<CForceObject*>& containers) const;
    // Compute modes; each slice form returns true when it stopped for the time budget.
    void PrepareForChildPlacement();
    bool ComputeSmallSet(ZizBox3& extents, std::vector<CForceObject*>& forces, bool& changed, ZizTimer& sliceTimer,
                         ZizTimer& computeTimer, bool timedSlices);
    bool ComputeSerial(ZizBox3& extents, std::vector<CForceObject*>& forces, bool& changed, ZizTimer& sliceTimer,
                       ZizTimer& computeTimer, bool timedSlices);
    bool ComputeParallel(ZizBox3& extents, bool& changed, ZizTimer& sliceTimer, ZizTimer& computeTimer,
                         bool timedSlices);
    void ComputeSerialAll(ZizBox3& extents, std::vector<CForceObject*>& forces);
    std::vector<CNode*> NodesInSeedOrder() const;
    bool ComputeSerialNode(CNode* node, ZizBox3& extents, std::vector<CForceObject*>& forces);
    bool DecideSerialCompute(const std::vector<CForceObject*>& forces) const;
    bool BudgetUsed(const ZizTimer& sliceTimer, const ZizTimer& computeTimer, bool timedSlices) const;
    void FinishNodes(bool& changed, bool& done);

    // Whether index names one of the generator's seeds.
    bool HasSeed(int index) const { return index >= 0 && static_cast<unsigned int>(index) < m_uiNumSeeds; }
    // The console message for a property record whose seed index names no seed.
    static void PrintSeedError(const std::string& recordName);

    // Edit reaction steps; SReaction holds the working values of one reaction.
    struct SReaction;
    void ReactToGenerationEdits(SReaction& r);
    void ReactToDerivedEdits(SReaction& r);
    void ReactToMaterialGroupChild(const SPropertyRec& record, ZizProperty* property);
    void UpdateVisibleNodeValues(bool forces, bool all);
    void RunOwedNodeUpdate();
    bool AnyMaskChildChanged() const;
};
