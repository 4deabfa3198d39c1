#pragma once

#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "model/CMessageReporter.h"
#include "model/node/SCollisionBucket.h"
#include "model/skin/CRayCast.h"
#include "model/tree/CBone.h"
#include "model/tree/CCollisionThread.h"
#include "model/tree/SLightingData.h"
#include "render/CShader.h"
#include "render/ERenderStage.h"
#include "scene/wind/CWindStateMgr.h"
#include "ui/rules/CRuleScript.h"
#include "ui/timeline/STimelineData.h"
#include "ziz/core/ZizGuid.h"
#include "ziz/core/ZizTimer.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <QMutex>

#include <array>
#include <atomic>
#include <climits>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

class CAxis;
struct SAssetDragDrop;
class CCollisionObject;
class CControlPoint;
class CFan;
class CRandom;
class CSkin;
class CForceObject;
class CGenerator;
class CGeoCapture;
class CSceneCamera;
class CProjector;
class CLink;
class CNode;
class CTreeGeometry;
class CSplineProperty;
class ZizCameraDescription;
class ZizDisplayObject;
class ZizDisplaySystem;
class ZizLight;
class ZizMouseState;
class ZizProperty;
class ZizPropertyContainer;
class ZizCameraDescription;
class ZizRay;
class ZizXMLInterface;

// How far the model degrades an interactive compute. Nothing switches degradation on, so during a
// compute the record stays neutral: no level limit and not degraded. With m_bRecomputeEverything
// every node recomputes its frame and skin.
struct SDegradation
{
    bool m_bRecomputeEverything = false;
    bool m_bDegraded = false;
    bool m_bRecoverFullDetail = false;
    bool m_bDegradedDrawing = false;
    CNode* m_pFocusNode = nullptr;
    bool m_bEnabled = false;
    bool m_bOnlyWhileDragging = false;
    // Generators above this level are not drawn; INT_MAX means no limit.
    int m_nLevelLimit = INT_MAX;
};

// The per-document container of one plant: the generation graph, one template node per node kind,
// the forces and scene objects, the asset library and the model-wide settings.
class CTreeModel : public ZizDisplayObject
{
public:
    // One render stage: the draw-flag bit its geometry answers to, its three programs (render
    // mode; depth and pick; one flat colour) and the draw pass it is drawn in.
    struct SRenderStage
    {
        unsigned int m_uiVisibilityFlag = 0;
        CShader m_cRenderModeShader;
        CShader m_cDepthShader;
        CShader m_cSolidShader;
        int m_nDrawPass = 0;
    };
    // Where one atlas entry sits and how it is turned and scaled in the texture atlas.
    struct SAtlasTransform
    {
        float m_fX = 0.0f;
        float m_fY = 0.0f;
        float m_fScaleX = 1.0f;
        float m_fScaleY = 1.0f;
        float m_fRotation = 0.0f;
        bool m_bFlag = false;
    };

    static constexpr int c_nNumRenderStages = 22;
    static constexpr unsigned int c_uiDefaultDrawFlags = 0x1E1F;

    // Builds a complete empty tree: templates, start generator and start node, curves, light,
    // wind object and axis.
    CTreeModel();
    CTreeModel(const CTreeModel&) = delete;
    CTreeModel& operator=(const CTreeModel&) = delete;
    ~CTreeModel() override;

    // Identity and object (CTreeModel.cpp).
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "TreeModel"; }
    // Deletes the generation graph with the forces and collision objects (bGenerators) and the
    // node templates (bTemplates); the start node is forgotten in every case.
    void Clear(bool bGenerators, bool bTemplates);
    static void ClearStaticMembers();
    std::string GetUserData() const;
    bool EmbedGeometry() const;
    bool UseSmartSave() const { return !EmbedGeometry(); }
    bool FixWinding() const { return false; }
    bool CompressSaveFile() const { return true; }
    void HandleGhosting(const std::vector<ZizPropertyContainer*>&) {}
    void TreeLibraryCheck() {}

    // Node templates and the start generator (CTreeModelTemplates.cpp).
    void BuildNodeTemplateVector();
    unsigned int GetNumNodeTemplates() const { return static_cast<unsigned int>(m_vNodeTemplates.size()); }
    CNode* GetNodeTemplate(unsigned int uiIndex) const;
    // The node template whose type name is strType exactly, or null.
    CNode* GetNodeTemplate(const std::string& strType) const;
    void AddStartNodeAndGenerator();
    CGenerator* GetStartGenerator() const;
    CGenerator* AddInternalTemplate(const std::string& strName, bool bLinkToStart);
    // Of the generators a template file added, the last one of the shallowest level (a level of 0
    // counts as unset), or null when there are none.
    static CGenerator* FindTopGenerator(const std::vector<CGenerator*>& vAdded);
    void ProcessForTreeTemplates();

    // Built-in leaf meshes (CTreeModelDefaultGeometry.cpp).
    void BuildDefaultGeometry();
    void AdjustDefaultGeometry(bool bQuads);

    // The model's section of the model file (CTreeModelXML.cpp).
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void TransposePaint();

    const std::vector<CLink*>& GetLinks() const { return m_vLinks; }

    // ---- Generation-graph queries (CTreeModelGraph.cpp). Every answer follows the order of
    // m_vLinks; output vectors are appended to, never cleared. The walks keep a visited set, so a
    // cycle ends them instead of recursing without end.
    CGenerator* GetParentOf(const CGenerator* pGenerator) const;
    bool IsLinkedToByAnyGenerator(const CGenerator* pGenerator) const;
    void GetAllLinksFrom(const CGenerator* pGenerator, std::vector<CLink*>& vLinks) const;
    void GetAllLinksTo(const CGenerator* pGenerator, std::vector<CLink*>& vLinks) const;
    void GetAllGeneratorsLinkedFrom(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;
    void GetAllGeneratorsLinkedTo(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;
    // The children as one block, then each child's descendants in turn; raises the generator's
    // m_bHasDescendants when it has an outgoing link.
    void GetAllDescendantsOf(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;
    // The parent, the grandparent and so on, nearest first.
    void GetAllAncestorsOf(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;
    bool IsGeneratorAttachedToStitch(const CGenerator* pGenerator) const;
    // Whether a link from pSource to pTarget would close a loop in the graph.
    bool WouldLinkCloseCycle(const CGenerator* pSource, const CGenerator* pTarget) const;

    // ---- Helper node, hot property and edit focus (CTreeModelHelper.cpp).
    void SetHelperNode(CNode* pNode);
    // Forgets the node when it is the current helper, releasing the helper's ray-cast scene.
    void ClearHelperIfNecessary(CNode* pNode);
    // Every node calls this from its destructor: no member of the model keeps pointing at it.
    void ForgetDestroyedNode(CNode* pNode);
    bool CastAtHelper(const ZizRay& cRay, CRayCast::SHit& sHit);
    CNode* GetHelperNode() const { return m_pHelperNode; }
    // The model takes no part in mouse-wheel editing.
    bool ScrollHotProperty(const ZizMouseState&, ZizVec2, bool&) { return false; }
    void AdjustHotProperty(int) {}
    // Both act only while interactive degradation is on, which nothing switches on yet.
    void PrepareForEdit() {}
    void EndEdit() {}

    // ---- Compute snapshot report and node retrieval (CTreeModelSnapshot.cpp).
    void Snapshot(const std::string& strPath, const std::string& strLabel, bool bHeaderOnly);
    CNode* RetrieveNode(ZIZ_GUID cGeneratorGuid, ZIZ_GUID cNodeGuid);

    // ---- Selection (CTreeModelSelection.cpp). The action and style enumerations below, like those
    // of visibility and focus, come from menus and scripts as plain numbers, so they are int-based
    // and any number is a valid value that the handlers treat as unknown.
    enum ESelectAction : int
    {
        SELECT_PARENT = 0,
        SELECT_NEXT_SIBLING,
        SELECT_PREVIOUS_SIBLING,
        SELECT_ALL_SIBLINGS,
        SELECT_CHILD,
        SELECT_ALL_CHILDREN,
        SELECT_DESCENDANTS
    };
    enum ESelectStyle : int
    {
        SELECT_STYLE_OUTLINE = 0,
        SELECT_STYLE_WIREFRAME
    };
    void SelectAll(bool bSelect, bool bModelFirst);
    void SelectAction(ESelectAction eAction);
    void CollectSelectedComponents(std::vector<ZizPropertyContainer*>& vOut, bool bGeneratorsAndNodesOnly, bool);
    void GetSelectedDescendants(ZizDisplayObject* pRoot, std::vector<ZizPropertyContainer*>& vOut);
    void HandleChangeOfSelection(const std::vector<ZizPropertyContainer*>&);
    void GetSelectedGenerators(std::vector<CGenerator*>& vOut) const;
    bool AtLeastOneGeneratorSelected() const;
    CGenerator* GetBestGeneratorForModeSwitch() const;
    CNode* GetBestNodeForModeSwitch() const;
    void RememberSelectedGenerators();
    int GetNumObjectsSelected() const;
    ZizBox3 GetExtentsOfSelectedGenerators() const;
    void SetSelectionStyle(ESelectStyle eStyle);

    // ---- Picking and hover (CTreeModelPicking.cpp).
    void Pick(CGenerator*& pOutGenerator, CNode*& pOutNode, float& fOutDepth, ZizCameraDescription* pCamera, int nX,
              int nY, bool bPickNode, bool bMeshGeneratorsOnly);
    void AssembleNodesForPicking(std::vector<ZizDisplayObject*>& vOut);
    void AddReferenceDescendantsToNodeVector(std::vector<ZizDisplayObject*>& vNodes);
    void AddSelectedScreenSpaceCandidates(std::vector<ZizDisplayObject*>& vOut, ZizDisplayObject* pExclude);
    void SetHoverObject(ZizDisplayObject* pObject);
    CAssets* GetAssets() { return &m_cAssets; }
    CMessageReporter* GetReporter() { return &m_cReporter; }

    // What generators ask of the model; stand-ins until the model's own compute is built.

    // What the object manager and generator persistence ask of the model; stand-ins until the
    // model's own deletion, templates and asset fan-out are built.
    // ---- Asset-change fan-out (CTreeModelAssetFanOut.cpp): the library's current list of one
    // kind goes to the generators (when asked), the start node (when asked) and, for materials
    // and meshes, every force; the display lists are cleared at the next draw.
    void MaterialAssetsChanged(bool bToGenerators, bool bToStartNode, bool);
    void RoughnessAssetsChanged(bool bToGenerators, bool bToStartNode, bool);
    void MeshAssetsChanged(bool bToGenerators, bool bToStartNode, bool);
    // The start node is always told of masks.
    void MaskAssetsChanged(bool bToGenerators, bool = true, bool = false);
    // A name no other object of the list uses: a trailing number is counted up, or " 2" added.
    std::string UniqueGeneratorName(const std::string& strName, const CGenerator* pExclude) const;
    std::string UniqueForceName(const std::string& strName, const CForceObject* pExclude) const;
    std::string UniqueProjectorName(const std::string& strName, const CProjector* pExclude) const;
    std::string UniqueGeoCaptureName(const std::string& strName, const CGeoCapture* pExclude) const;
    std::string UniqueCameraName(const std::string& strName) const;
    // The base followed by the smallest number from 1 up that no collision object bears.
    std::string GetUniqueCollisionObjectName(const std::string& strBase) const;
    // Register a new scene object under a unique name made from strName (a capture keeps its
    // name), hand a force to every generator and, outside file loading, make the object the
    // only selected one.
    void AddForce(CForceObject* pForce, const std::string& strName);
    void AddProjector(CProjector* pProjector, const std::string& strName);
    void AddGeoCapture(CGeoCapture* pCapture);
    void ProjectorChanged(CProjector*, bool);
    void GeoCaptureChanged(const CGeoCapture*, bool);
    // Re-links the pairs of mesh helpers from their saved identities.
    void RestoreGeoCaptureBuddies();
    // The number of forces that project normals for global lighting.
    int NumProjectors() const;
    bool FindClosestPointOnProjectors(const ZizVec3& vecPoint, ZizVec3& vecClosest) const;
    CSceneCamera* GetSceneCamera(int nIndex) const;
    int GetSceneCameraIndex(const CSceneCamera* pCamera) const;
    CForceObject* GetRecentlyAddedForceObject() const { return m_vForces.empty() ? nullptr : m_vForces.back(); }

    // The model object: graph, templates, scene objects and model-wide settings, in the order the
    // constructor builds them.
    static std::vector<std::string> m_vBlendMaskNames;
    static std::vector<std::string> m_vBlendMaskFilenames;
    std::set<const CForceObject*> m_setChangedForces;
    bool m_bVertexBuffersDirty = false;
    std::atomic<bool> m_bNeedsCompleteInvalidation{false}; // also set from compute threads
    bool m_bNeedsRedraw = false;
    // Asks the next shader load to rebuild the shaders, for example when the wind options changed.
    bool m_bReloadShaders = false;
    SRenderStage m_asRenderStages[c_nNumRenderStages];
    unsigned int m_uiDrawFlags = c_uiDefaultDrawFlags;
    // The format version written at the root of model files and snapshots; the last template read
    // sets it.
    float m_fVersion = 8.0f;
    bool m_bUseQuadsOnBranchesAndCaps = false;
    bool m_bUseQuadsOnFrondsAndMeshes = false;
    bool m_bUseQuadsOnSubdivision = false;
    int m_nLastAppliedMaterial = -1;
    int m_nPickedMaterialId = -1;
    int m_nPickedMaterialPropertyIndex = -1;
    CNode* m_pStartNode = nullptr;
    bool m_bClearDisplayListsPending = false;
    float m_fLeafCollisionTolerance = 0.0f;
    float m_fLeafCollisionSpreadFactor = 1.0f;
    int m_eLeafCollisionAutomaticStyle = 0;
    bool m_bLeafCollisionEnabled = false;
    int m_eLeafCollisionStyle = 2;
    ZizLight* m_pLight = nullptr;
    // The light's global lighting strengths; the light does not fill it yet, so it keeps its defaults.
    SLightingData m_sLightingData;
    CFan* m_pFan = nullptr;
    // The wind that advances each frame; the wind object fills it from its settings.
    Verdelune::CWindStateMgr m_cWindStateMgr{Verdelune::LUMBERYARD};
    CAxis* m_pAxis = nullptr;
    bool m_bAutoCullProxies = false;
    float m_fProxyCollisionScale = 1.0f;
    SMeshInfo m_sDefaultLegacyLeafMesh;
    SMeshInfo m_sDefaultMesh;
    STimelineData m_sTimelineData;
    CRuleScript m_cRuleScript{this};
    CSplineProperty* m_pGrowthCurve = nullptr;
    CSplineProperty* m_pWindStrengthCurve = nullptr;
    float m_fResolution = 0.0f;
    int m_eCollisionQuality = 0;
    bool m_bShadePruning = false;
    bool m_bSphericalTests = false;
    float m_fClusterPlaneScale = 0.0f;
    bool m_bComputeVertexColors = true;
    std::map<std::string, SAtlasTransform> m_mapAtlasAdjustments;
    int m_eComputeStyle = 0;
    std::vector<CSceneCamera*> m_vSceneCameras;
    std::vector<CCollisionObject*> m_vCollisionObjects;
    std::vector<CGeoCapture*> m_vGeoCaptures;
    std::vector<CNode*> m_vNodeTemplates;
    std::vector<CGenerator*> m_vGenerators;
    std::vector<CGenerator*> m_vActiveGenerators;
    std::vector<CProjector*> m_vProjectors;
    std::vector<CForceObject*> m_vForces;
    bool m_bPostCompute = false;
    bool m_bLightEdit = false;
    int m_nNumLods = 1;
    int m_nDisplayLevelLimit = 1000;
    std::vector<CNode*> m_vDeselectedHandDrawnNodes;
    std::vector<CLink*> m_vLinks;

    // The count of full computes; the compute driver keeps it, the snapshot reads it.
    int m_nComputeCount = 0;
    // Selection state: the counts and flags of the last collection, the drawing style shared by
    // all models, and the node cycle that a selection change resets.
    int m_nNumSelectedGenerators = 0;
    int m_nNumSelectedLinks = 0;
    int m_nNumSelectedNodes = 0;
    int m_nNumSelectedForces = 0;
    int m_nNumSelectedCollisionObjects = 0;
    int m_nNumSelectedControlPoints = 0;
    int m_nNumSelectedCenterControlPoints = 0;
    int m_nNumSelectedGeometryForces = 0;
    int m_nNumSelectedOtherForces = 0;
    int m_nNumForces = 0;
    int m_nNumGeometryForces = 0;
    bool m_bSubDSelected = false;
    bool m_bSubDCageSelected = false;
    bool m_bStitchNodesSelected = false;
    bool m_bHighlighting = false;
    bool m_bSelectionBuffersDirty = true;
    int m_nNodeCycle = 1;
    static ESelectStyle m_eSelectStyle;
    // Picking and hover: what the last pick hit and the object under the pointer.
    ZizDisplayObject* m_pHoverObject = nullptr;
    // The node under the pointer while the hover object is its generator (generator editing).
    CNode* m_pHoverNode = nullptr;
    bool m_bHoverChanged = false;
    // The helper node and the ray-query scene on its first edit skin; force debugging marks the
    // helper's spine point under the pick point.
    CNode* m_pHelperNode = nullptr;
    CRayCast m_cHelperRayCast;
    bool m_bNodePercentBuffersDirty = false;
    bool m_bForceDebug = false;
    int m_nForceDebugIndex = 0;
    // How many jittered frames a spine's force step averages; below 2 it samples once.
    int m_nForceSampleCount = 0;
    // Visibility levels and actions, compute focus, property-group paste, text property edits and
    // the generator reset, randomise and target commands.
    enum EVisibilityAction : int
    {
        VISIBILITY_TOGGLE_SELECTED = 0,
        VISIBILITY_ISOLATE_SELECTED = 1,
        VISIBILITY_SHOW_ALL = 2
    };
    enum EFocusStyle : int
    {
        FOCUS_DESCENDANTS = 0,
        FOCUS_SIBLINGS = 1,
        FOCUS_ANCESTORS = 2
    };
    void HideDown();
    void HideUp();
    void VisibilityAction(EVisibilityAction eAction);
    void ToggleSelectedVisibility();
    void IsolateSelectedVisibility();
    void ShowAll();
    void ToggleMeshForcesVisiblity();
    void ToggleNonMeshForcesVisiblity();
    void ToggleCollsionObjectVisiblity();
    bool AnyMeshForcesVisible() const;
    bool AnyNonMeshForcesVisible() const;
    bool AnyCollisionObjectsVisible() const;
    void HideOrShowControlPoints();
    void FocusOnNodes(std::vector<CNode*>& vNodes, EFocusStyle eStyle);
    void ShowEntireModel();
    bool PasteGroupBuffer(std::string strGroupName, ZizProperty* pChosen, bool bTestOnly);
    // Sets one generator property from text; false, after printing the error line, when the
    // generator, the property or the text does not fit.
    bool EditProperty(const std::string& strGeneratorName, const std::string& strPropertyName,
                      const std::string& strValueText);
    int CountPotentialNodeEditLosses(const std::vector<CGenerator*>& vGenerators, bool bDescend) const;
    int CountNodeEdits() const;
    void ResetSelectedGenerators();
    void ClearFreehandSelectedGenerators();
    void ResetSelectedLinks();
    void RandomizeGenerators(bool bSelectedOnly, CRandom* pRandom);
    virtual void RandomizeWithSeed(int nSeed);
    void ToggleTargetsOnSelectedGenerators();
    void ForceTargetOnThisGenerator(CGenerator* pGenerator);
    std::string GetGeneratorReportTest();
    void PrintGeneratorReport(std::ostream& stream);
    std::vector<CControlPoint*> m_vControlPoints;

private:
    // Frees the GPU buffers the focus changes, once an OpenGL context has loaded its entry points.
    void ResetGpuBuffersForFocus();
    // No generator linked from the parent stays the target of new hand-drawn nodes.
    void ClearChildTargets(const CGenerator* pParent);

public:
    // Compute pipeline: the compute driver with its time slicing, the active generators, the
    // forces handed to generators and the finishing of a compute with bones and statistics.

    // Statistics of the drawn model, per render stage.
    struct SStats
    {
        static constexpr int c_nNumStages = 22;
        SStats() { Clear(); }
        void Clear();

        unsigned int m_auiPolygons[c_nNumStages];
        int m_aePrimitives[c_nNumStages];
        unsigned int m_uiProxies;
        unsigned int m_uiGeometryForcePolygons;
        int m_eGeometryForcePrimitive;
        unsigned int m_uiBones;
        unsigned int m_uiCageQuads;
        ZizBox3 m_cExtents;
    };
    // A mark the force debugging draws at a spine point.
    struct SDebugMark
    {
        ZizVec3 m_vecPosition;
        ZizVec3 m_vecDirection;
        std::string m_strLabel;
        // Marks with the flag follow the spine: the compute moves them to the debug step's vertex.
        bool m_bFlag = false;
        ZizVec4 m_vecColor;
        // The label's colour (RGBA), then the point size and the line width.
        float m_afValues[4] = {};
        float m_afSizes[2] = {};
    };
    enum EComputeStyle : int
    {
        COMPUTE_STANDARD = 0,
        COMPUTE_QUANTIZED = 1
    };
    // The longest a compute may run in Standard style, and the slice lengths of Quantized style.
    static constexpr float c_fStandardLimit = 300.0f;
    static constexpr float c_fQuantumButtonDown = 30.0f;
    static constexpr float c_fQuantumOverText = 1000.0f;
    static constexpr float c_fQuantumDefault = 300.0f;

    // The driver.
    void PrepareToDraw(const ZizCameraDescription* pCamera);
    bool Compute();
    bool ComputeNormal(bool& bChanged);
    bool ComputeGeneralNewQuantized(bool& bChanged);
    void SetupQuantizedCompute();
    void FinishQuantum();
    void FinishQuantizedCompute(bool& bChanged);
    void ProcessQuantumDelayedGenerators();
    float GetQuantumTime() const;
    void BreakQuantizedCompute();
    void NeedsCompute() { m_bNeedsCompute = true; }
    void Invalidate() { m_bNeedsCompleteInvalidation = true; }
    void GenerationOrderValuesChanged();
    void CompleteInvalidation();
    void ResetGeneratorsForQuantumCompute();
    void ToggleCompute();
    void ToggleComputeStyle();
    bool Advance() override { return m_bNeedsRedraw; }
    void BumpNodeCycle() { ++m_nNodeCycle; }
    void Preprocess();
    virtual void AutoCompute(bool bCullProxies);
    bool ExportCompute(int eTransparencyStyle);
    // The "Computing <name> [..........]" text of a generator's progress.
    static std::string ComputeProgressText(const std::string& strName, float fProgress);

    // Active generators and their status.
    void UpdateActiveGenerators();
    void ComputeActiveGeneratorsStatus();
    void InvalidateBaseGeneratorsAfterCurrentPass(bool bAll);
    void GeneratorsChanged();

    // Forces handed to the generators.
    void ForceChanged(const CForceObject* pForce, bool bUnused);
    void UpdateChangedForces();
    void NeedsForceUpdate() { m_bNeedsForceUpdate = true; }
    void UpdateForcesOnGenerators();
    void MarkGeneratorsAsDirtyForContainerForce(CForceObject* pForce);
    void AddForceDebugMark(SDebugMark sMark);
    // Moves every mark that follows the spine to the position, under the appends' lock.
    void MoveFollowingDebugMarks(const ZizVec3& vecPosition);

    // Finishing a compute.
    bool FinishCompute(bool bChanged);
    bool ComputeBatches();
    void ComputeExtra();
    void UpdateStats();
    bool GenerateUnwrappedUVs(bool bUnused);
    void StopHighlighting();
    void ResetCages(CGenerator* pGenerator);

    // The background collision pass.
    void StopCollisionThread();
    // The start test shared by the idle tick and the vertex-buffer rebuild: pending work, a
    // quality or shade pruning, an interactive program and an idle thread.
    void StartCollisionThreadIfWanted();
    void ThreadedCollision();
    void NewCollision();
    void FinishNewCollision();
    // Runs FinishNewCollision for the last threaded pass, once, unless it already ran.
    void CompleteThreadedCollision();
    // Raises m_bCollisionPending as a new request, so a late completion of an older pass keeps it.
    void RequestCollision();
    // A checkpoint of the pass: true once a stop has been asked for (never in host integration).
    bool CollisionStopRequested();
    // Openness at a point, from the shade-pruning lookup; 1 without one.
    float ComputeCollisionValue(ZizVec3 vecPos) const;
    int GetNumBatchedLeafPolysRemovedByCollision() const;
    int GetNumFrondPolysRemovedByCollision() const;
    // The steps of one pass; each returns true when a checkpoint saw a stop request.
    void ShadePruneDrops(std::vector<SDrop>& vDrops) const;
    bool CollideBuckets(const std::vector<SBucket*>& vBuckets);
    void PrepareBuckets(const std::vector<SBucket*>& vBuckets, bool bBranches);
    bool CollideInsideBuckets(const std::vector<SBucket*>& vBuckets, bool bBranches);
    bool CollideAcrossBuckets(const std::vector<SBucket*>& vBuckets);
    bool CullClusterPlanes(const std::vector<SBucket*>& vBuckets);
    static SDrop& ClusterLoser(SDrop& a, SDrop& b);
    void ApplyCollision(const std::vector<SBucket*>& vBuckets);
    void RemoveDrop(const SDrop& d);

    // ---- Interactive degradation (CTreeModelDegradation.cpp).
    void SetupDegradation();
    void UpdateDegradation(SDegradation sUnused, bool bInvalidate);

    // ---- Subdivision pass and quad switches (CTreeModelSubD.cpp).
    bool ComputeSubD();
    void SetUseQuadsOnSubdivision(bool bOn);
    bool UseQuadsOnSubdivision() const { return m_bUseQuadsOnSubdivision; }
    virtual void SetUseQuadsOnFrondsAndMeshes(bool bOn);
    // Redraws the active views and the mesh preview, when there is a host to ask.
    void RedrawViewsAndMeshPreview();
    bool UseQuadsOnFrondsAndMeshes() const { return m_bUseQuadsOnFrondsAndMeshes; }
    void SetUseQuadsOnBranchesAndCaps(bool bOn);
    bool UseQuadsOnBranchesAndCaps() const { return m_bUseQuadsOnBranchesAndCaps; }

    // ---- Timeline state and frame recording (CTreeModelTimeline.cpp).
    void SetTimelineData(const STimelineData& sData);
    void SetTimelineCurrentFrame(unsigned int uiFrame);
    void RecordBegin();
    void RecordEnd();
    void RecordBumpTime(float fDelta) { m_fRecordTime += fDelta; }
    bool m_bRecording = false;
    bool m_bRecordingWind = false;
    float m_fRecordTime = 0.0f;

    // ---- Growth (CTreeModelGrowth.cpp).
    void SetupGrowth();
    // The growth pass, level by level from the root; false when the user cancelled it.
    bool ComputeGrowth();
    void DoGrowthWizard(bool bFlag);
    // The longest sum of measured sizes on a path from the node down, fronds not counted.
    static float ComputeChainLength(CNode* pNode, float fBase);

    // ---- Wind weights and wind anchor (CTreeModelWind.cpp).
    void ComputeWindAnchor();
    // Fills the export geometry with every level of detail the export wants, then the collision objects.
    void GatherExportData(CTreeGeometry& cGeometry);
    void SetAutomaticWindWeights(int nStyle, ZizVec4* pLengths);
    void ComputeWindLengths(ZizVec4* pLengths);
    void ResetWindWeights();
    float GetWindStrength(bool& bAnimated) const;
    bool IsWindEnabled() const;
    void Embarquerate();
    // The mean start of the level-1 branches, the longest wind length per wind level (x to w,
    // 1.0 where none was found) and the largest ripple size.
    ZizVec3 m_vecWindAnchor;
    ZizVec4 m_vecWindLevelLengths;
    float m_fWindRipple = 0.0f;
    // Raised while a visibility lookup renders, so that the model draws without wind.
    bool m_bWindSuppressed = false;

    // ---- Shader variant set and render-stage programs (CTreeModelShaders.cpp,
    // CTreeModelStageShaders.cpp). m_bReloadShaders asks for the set to be built again.
    bool LoadShaders();
    std::string MakeBaseShaderDefines(bool bFirst);
    void StartShader(ERenderStage eStage, bool bDepth, bool bSolidA, bool bSolidB);
    void StopShader(ERenderStage, bool);
    void StartMeshShader(int nMaterial, const ZizCameraDescription* pCamera, const ZizMatrix4& matModel, bool bFlag,
                         bool bUseColor, const ZizVec4& vColor);
    void StopMeshShader();
    void StartMaterialAssetShader(int nMaterial, bool, bool, const ZizVec3& vZiz);
    // The material's width-to-height aspect in the first two components of the material size, the
    // longer side's share above 1; left as the material binding set it when no map size is known.
    void SetMaterialAspect(unsigned int uiMaterial);
    void StopMaterialAssetShader();
    void StartTexturePreviewShader();
    void StopTexturePreviewShader();
    void ApplyMaterialAsset(unsigned int nMaterial, bool, bool, bool, bool);
    bool MaterialAssetHasDetailTextures(unsigned int) { return false; }
    static void InitBlendMasks();
    void BindBlendMask(int nIndex, bool bTop);
    void InitOpenGL() override;
    void DisableVertexBufferFormats();
    std::string m_strRenderMode;
    CShader m_cMeshShader;
    CShader m_cMeshSolidShader;
    CShader m_cGroundShader;
    CShader m_cTexturePreviewShader;
    CShader m_cEnvironmentShader;
    CShader m_cMaterialAssetShader;

    // ---- Per-frame shader variables (CTreeModelShaderVariables.cpp).
    enum ELodStyle : int
    {
        LOD_STYLE_MANUAL = 0,
        LOD_STYLE_AUTO_A = 1,
        LOD_STYLE_AUTO_B = 2,
        LOD_STYLE_HIGHEST = 3
    };
    void SetupGlobalShaderVariables(const ZizCameraDescription* pCamera);
    void SetupFacingData(const ZizCameraDescription* pCamera);
    void SetLodValues(const ZizCameraDescription* pCamera);
    void SetLodStyle(ELodStyle eStyle) { m_eLodStyle = eStyle; }
    void SetupAnimationShaderVariables(bool bStill);
    void SetupTimelineWind();
    float TimelineWindStrength(float fFraction) const;
    void AdvanceAnimation() { SetupAnimationShaderVariables(InLightmapRenderMode()); }
    void SetLightAmbient(const ZizVec4& vSky, const ZizVec4& vHorizon, const ZizVec4& vGround, float fIntensity);
    void SetArtDirectorConstants(EDrawType);
    void SetSolidColor(const ZizVec4& vColor);
    ZizMatrix4 m_matFacing;
    float m_fLodManualValue = 0.0f;
    float m_fLodTransition = 1.0f;
    bool m_bRenderingShadowMap = false;
    ZizMatrix4 m_matShadowViewProj;
    // Forces the coarsest level while impostors are rendered.
    bool m_bForceCoarsestLod = false;
    bool m_bLodChanged = false;
    bool m_bLodChangedForStats = false;
    // The window's screenshot-assist vectors (x of the first: on) and user shader constant.
    ZizVec4 m_avecScreenshotAssist[3];
    ZizVec4 m_vecUserShaderConstant;
    // The resolution the lightmap UVs were made for; 0 before any.
    int m_nLightmapResolution = 0;

    // ---- Vertex-buffer lifecycle (CTreeModelVertexBuffers.cpp).
    void CreateVertexBuffers(int nLod, bool bAllLods);
    void RebuildNodePercentBuffers() { m_bNodePercentBuffersDirty = false; }
    void ClearDisplayListsNow();
    void ClearTreeBuffers();
    void SetDrawFlags(unsigned int uiFlags);
    int m_nMaxLevel = 1000;
    bool m_bLodsEnabled = false;
    bool m_bGrowthEnabled = false;
    bool m_bVisibilityCulling = false;
    // Vertices carry their extra display data (passed to the buffers' skin processing).
    bool m_bVertexExtraDisplay = false;
    // Texture baking draws without the zone overlays; so does a window that hides its overlays.
    bool m_bBaking = false;
    bool m_bHideOverlays = false;

    // ---- Draw passes (CTreeModelDraw.cpp, CTreeModelOutlines.cpp).
    enum ETransparencyStyle : int
    {
        TRANSPARENCY_BEST_AVAILABLE = 0,
        TRANSPARENCY_ALPHA_TEST = 1,
        TRANSPARENCY_BLENDING = 2,
        TRANSPARENCY_ALPHA_TEST_AND_BLENDING = 3,
        TRANSPARENCY_NONE = 4
    };
    void Draw3D(unsigned int uiFlags, bool bUnused, const ZizCameraDescription* pCamera, bool bSecondPass) override;
    void DrawTreeBuffers(const ZizCameraDescription* pCamera);
    void DrawTreeBuffersTranslucent(const ZizCameraDescription* pCamera);
    void DrawSelectedTreeBuffers(const ZizCameraDescription* pCamera);
    void DrawHoverGeometry(const ZizCameraDescription* pCamera);
    void DrawTrimLevels(const ZizCameraDescription* pCamera);
    void SetAlphaStates();
    void DrawPlainGeometry(EDrawType eType, bool bSkipZones);
    void DrawPlainGeometryBounded(EDrawType eType, int nMinLevel, int nMaxLevel);
    bool TraversalOverride(unsigned int, std::vector<ZizDisplayObject*>&) { return false; }
    // Whether a generator takes part in the draw passes.
    bool IsEligibleForDrawing(CGenerator* pGenerator, bool bApplyLevel) const;
    // Every eligible generator with one draw type, pass after pass while one asks for more.
    void DrawEligiblePasses(EDrawType eType, int nLod);
    // The normal, tangent and binormal lines of the selected geometry forces' meshes.
    void DrawForceMeshExtras(int nLod);
    // The draw-flag bit that shows the extras of geometry force meshes.
    static constexpr unsigned int c_uiForceExtrasDrawFlag = 0x100;
    float m_fFrameTime = 0.0f;
    bool m_bScribed = false;
    bool m_bDrawHighestLod = false;
    bool m_bHoverBuffersDirty = true;
    bool m_bHighlightOnNextDraw = false;
    bool m_bNavigating = false;
    bool m_bDegradeWhileNavigating = false;
    // The hint flags node extras draw with while the user causes computes.
    int m_eHintFlags = 0;
    // The drawn-in-full answer of every generator after a pass.
    bool m_bDrawComplete = true;
    // ---- Visibility lookups (CTreeModelVisibilityLookup.cpp): openness grids over the model box
    // for levels of detail (0), ambient occlusion at qualities 1 to 4 and shade pruning (5).
    enum EVisibilityType : int
    {
        VISIBILITY_LOD = 0,
        VISIBILITY_AO_LOW = 1,
        VISIBILITY_AO_MEDIUM = 2,
        VISIBILITY_AO_HIGH = 3,
        VISIBILITY_AO_ULTRA = 4,
        VISIBILITY_SHADE_PRUNING = 5
    };
    struct SVisibilityInfo
    {
        float m_fMinOpenness = 0.0f;
        float m_fMaxOpenness = 0.0f;
        float m_fAverageOpenness = 0.0f;
        ZizVec3 m_vecExposedCentre;
        ZizVec3 m_vecArrivalDirection;
        ZizVec3 m_vecTowardExposed;
        ZizVec3 m_vecTowardOccluded;
    };
    void RenderVisibilityLookup(EVisibilityType eType);
    SVisibilityInfo ComputeVisibilityInfo(std::vector<CSkin*>& vSkins, bool bUnused);
    int m_nLodVisibilityResolution = 0;
    std::vector<ZizVec4> m_vLodVisibility;
    int m_nAoVisibilityResolution = 0;
    std::vector<ZizVec4> m_vAoVisibility;
    int m_nPruningVisibilityResolution = 0;
    std::vector<ZizVec4> m_vPruningVisibility;
    bool m_bRenderingLodLookup = false;
    bool m_bLodVisibilityValid = false;
    // Carries the wind of a file of the earlier generation over: each template node converts its
    // own data, then the wind object's mode follows its algorithm.
    void RecoverWindFromV8();
    // ---- Proxy culling and leaf restore (CTreeModelProxies.cpp). The root's settings and buttons
    // reach these, so they stay virtual for the root's tests.
    enum ELeafCollisionStyle : int
    {
        LEAF_COLLISION_CLASSIC = 0,
        LEAF_COLLISION_ACCELERATED = 1,
        LEAF_COLLISION_BEST_GUESS = 2
    };
    enum ELeafCollisionAutomaticStyles : int
    {
        LEAF_COLLISION_AUTO_NONE = 0,
        LEAF_COLLISION_AUTO_CULL = 1,
        LEAF_COLLISION_AUTO_SPREAD = 2,
        LEAF_COLLISION_AUTO_SPREAD_THEN_CULL = 3,
        LEAF_COLLISION_AUTO_CULL_THEN_SPREAD = 4
    };
    void SetAutoCullProxies(bool b);
    void SetProxyCollisionScale(float f, bool bCullNow);
    // Culls every proxy, then shows again, heaviest first, each one that overlaps no proxy shown
    // before it; a cancel leaves them all culled.
    virtual void CullProxies();
    virtual void RestoreProxies();
    virtual void UnCullLeaves();
    virtual void UnSpreadOutLeaves();
    void SpreadOutLeaves() {}
    void SetLeafCollisionStyle(ELeafCollisionStyle e);
    void SetLeafCollisionAutomaticStyle(ELeafCollisionAutomaticStyles e);
    void EnableLeafCollision(bool b);
    void SetLeafCollisionTolerance(float f, bool) { m_fLeafCollisionTolerance = f; }
    void SetLeafCollisionSpreadFactor(float f, bool) { m_fLeafCollisionSpreadFactor = f; }

    // ---- Collision primitives for exported models (CTreeModelCollisionPrimitives.cpp).
    // The settings of the "Generate Collision Objects" dialog; not saved with the model.
    struct SCollisionParams
    {
        SCollisionParams();
        bool m_bClearExisting;
        bool m_bCapsules;
        int m_nNumCapsules;
        float m_fCapsulePercentage;
        bool m_bSpheres;
        bool m_bLeaves;
        bool m_bMeshForces;
        bool m_bZones;
        int m_nNumSpheres;
        float m_fSpherePercentage;
    };
    // Capsules around the largest branches of each level and spheres around the foliage, as the
    // model's collision objects.
    void GenerateCollisionPrimitives();
    // The steps: capsules level by level from the root; sphere candidates from leaves, zones and
    // mesh forces, thinned to the largest and merged pairwise down to the number asked for.
    void GenerateCollisionCapsules(ZizDisplaySystem* pDisplay);
    void GatherCollisionSphereCandidates(std::vector<ZizVec4>& vSpheres) const;
    void GenerateCollisionSpheres(ZizDisplaySystem* pDisplay);
    SCollisionParams m_sCollisionParams;
    // Set while the visibility lookup is being rendered; materials tell the shaders.
    bool m_bRenderingVisibilityLookup = false;
    // ---- Levels of detail and compute resolution (CTreeModelLods.cpp).
    // One node taking part in a LOD rebuild; its weight is kept in m_fAverageOpenness.
    struct SLodEntry
    {
        CNode* m_pNode = nullptr;
        SVisibilityInfo m_sInfo;
    };
    virtual void UpdateLodData();
    void MakeLodsIfNecessary(bool bForce);
    void ComputeLods(bool bSkip);
    void IncreaseResolution();
    void DecreaseResolution();
    void SetResolutionFromGUI(float fValue);
    ZizBezierSpline m_cLodBranchesCurve{ZizBezierSpline::Curve(1.0f, 0.3f, 1.0f, 0.3f)};
    ZizBezierSpline m_cLodDecorationsCurve{ZizBezierSpline::Curve(1.0f, 0.3f, 1.0f, 0.3f)};
    ZizBezierSpline m_cLodLeavesCurve{ZizBezierSpline::Curve(1.0f, 0.3f, 1.0f, 0.3f)};
    ZizBezierSpline m_cLodFrondsCurve{ZizBezierSpline::Curve(1.0f, 0.3f, 1.0f, 0.3f)};
    ZizBezierSpline m_cLodGrowCurve{ZizBezierSpline::Curve(1.0f, 0.3f, 1.0f, 0.3f)};
    float m_fLodGrowScale = 2.0f;
    int m_nLodSeed = 15000;
    float m_fLodJumble = 0.1f;

private:
    // The steps of a LOD rebuild: weighing the reduced groups, the leaf pass and the finish.
    void WeighLodEntries(std::array<std::vector<SLodEntry>, 9>& aGroups, float& fLeast, float& fMost);
    void ComputeLodLeaves(const std::vector<SLodEntry>& vLeaves, float fLeast, float fMost);
    void FinishLods();
    void StepResolutionFromKeyboard(int nDirection);

public:
    // ---- Ambient occlusion (CTreeModelAmbientOcclusion.cpp).
    void ComputeAmbientOcclusion();
    void ClearAmbientOcclusion();
    // Defers the first occlusion of a new window, and the one after an export, to a repaint with
    // no collision pending; the LOD rebuild after that applies the grid once more.
    bool m_bAoRequested = false;
    bool m_bReapplyAoAfterLods = false;
    // The tree window's render mode; no lightmap mode is drawn yet.
    bool InLightmapRenderMode() const { return false; }

    // Set from compute threads, hence atomic.
    std::atomic<bool> m_bNeedsCompute{false};
    bool m_bProxyCullPending = false;
    bool m_bNeedsForceUpdate = false;
    bool m_bLightmapUVsDirty = false;
    bool m_bComputePaused = false;
    bool m_bRenderingLookup = false;
    bool m_bStatsDirty = false;
    SStats m_sStats;
    SStats m_sSelectedStats;
    int m_nCurrentLod = 0;
    float m_fCurrentLodValue = 0.0f;
    int m_eLodStyle = 0;
    bool m_bWindAnchorDirty = false;
    SDegradation m_sDegradation;
    bool m_bFullComputeAfterInteractive = false;
    bool m_bComputedOnce = false;
    bool m_bRestoreHighlight = false;
    std::vector<CBone> m_vBones;
    // Collision pass: the stop request, the request counters and the pass's working state.
    QMutex m_cCollisionMutex;
    // Read by the pass's parallel loops while the GUI thread may set it, hence atomic.
    std::atomic<bool> m_bStopCollision{false};
    CCollisionThread m_cCollisionThread{this};
    bool m_bCollisionPending = false;
    // Bumped by each new request; a pass remembers the one it serves.
    std::atomic<unsigned> m_uiCollisionRequest{0};
    unsigned m_uiCollisionPassRequest = 0;
    // A threaded pass was started and its completion has not run yet.
    bool m_bCollisionCompletionOwed = false;
    CCollisionBucketMap m_mapCollisionBuckets;
    std::vector<SSkinChunk> m_vCollisionChunks;
    int m_nCollisionLeafPolys = 0;
    int m_nCollisionFrondPolys = 0;
    int m_nBatchedLeafPolysRemovedByCollision = 0;
    int m_nFrondPolysRemovedByCollision = 0;
    bool m_bLodsDirty = true;
    bool m_bComputeStarted = false;
    bool m_bLodsComputed = false;
    int m_eTransparencyStyle = 0;
    // The time-slicing state of the running compute.
    bool m_bInCompute = false;
    bool m_bForcesPreventGrowth = false;
    bool m_bQuantizedComputeActive = false;
    bool m_bSingleQuantum = false;
    int m_nQuantumPass = 0;
    int m_nQuantumGeneratorCount = 0;
    int m_nDelayedGeneratorsPending = 0;
    int m_nQuantumIndex = 0;
    int m_nQuantumWaveSize = 0;
    std::vector<CGenerator*> m_vQuantumWave;
    std::vector<CGenerator*> m_vQuantumPreviousWave;
    std::set<CGenerator*> m_setDelayedGenerators;
    std::vector<CForceObject*> m_vQuantumForces;
    bool m_bQuantumGeometryChanged = false;
    ZizTimer m_cQuantumTimer;
    ZizTimer m_cComputeTimer;
    std::string m_strComputeProgress;
    bool m_bMouseOverOverlayText = false;
    float m_fLastComputeTime = 0.0f;
    float m_fLastDrawTime = 0.0f;
    // The box the generators grow during a compute.
    ZizBox3 m_cExtents;
    std::vector<SDebugMark> m_vDebugMarks;

    // ---- Deletion (CTreeModelDeletion.cpp). Every change is recorded for undo under "object
    // deletion" first (DeleteObjects only when asked).
    // Removes what is selected: control points, nodes (generated ones are only marked deleted),
    // scene objects, forces and generators with their links; the start generator stays.
    void DeleteSelectedWindowObjects();
    // Deletes the listed links, generators (with their collapsed subtrees and the links that
    // touch them) and nodes; false, deleting nothing, when node edits would be lost and the host
    // declines.
    bool DeleteObjects(const std::vector<ZizPropertyContainer*>& vObjects, bool bRecordUndo);

    // ---- Control points of hand-drawn nodes (CTreeModelControlPoints.cpp). The registry lists
    // the points on display; the queues hold work for the next compute or draw preparation.
    void AddControlPoint(CControlPoint* pPoint);
    // Removes the points of the node, or of every node when it is null; without bForce a node
    // with a selected point keeps its points.
    void KillControlPoints(CNode* pNode, bool bForce);
    void GrowControlPointSelection();
    void ShrinkControlPointSelection();
    int GetNumCenterControlPointsSelected();
    bool AnyControlPointsSelected() const;
    void AddControlPointToNode(CNode* pNode, int nIndex) { m_mapControlPointInsertions[pNode] = nIndex; }
    void SetControlPointKillCandidate(CNode* pNode) { m_vControlPointKillCandidates.push_back(pNode); }
    // ---- Asset checks and unused-asset removal (CTreeModelAssetChecks.cpp). The used assets are
    // those that generators, Geometry forces and nodes name, and all that used materials name in turn.
    void RemoveUnusedAssets();
    // Appends a line per unused asset and per asset file that is missing, disabled, outside the
    // model's folder or named with the wrong letter case.
    void CheckAssetsForErrors(std::string& strReport);
    void CollectUsedAssets(std::set<unsigned int>& setMaterials, std::set<unsigned int>& setMeshes,
                           std::set<unsigned int>& setDisplacements, std::set<unsigned int>& setMasks);

    // ---- Roughness, noise and global lighting (CTreeModelLighting.cpp). The lookups answer as
    // the asset library's own do, 0.5 where there is no data, and may be called from compute threads.
    float GetRoughness(unsigned int uiId, float fU, float fV);
    float GetMaterialRoughness(unsigned int uiId, float fU, float fV);
    float GetCompositeRoughness(int nSource, int nMaterialId, float fU, float fV);
    static float GetNoise(float fU, float fV);
    // Keeps the light's record and has the generators whose nodes use it compute again.
    void ComputeGlobalLighting(SLightingData& sData);
    void SetGeneratorsToGlobalLighting(bool bLeaves, bool bFronds);
    void ResetLightmapScalars();
    void SetComputeVertexColors(bool bOn);

    // ---- Global scale (CTreeModelScale.cpp): the scene grows by the factor, every changed object
    // recorded for undo under the text, and the model is invalidated. GlobalScale goes through
    // the root's size scalar; GlobalScaleSafe scales the generators' length properties instead.
    void GlobalScale(float fFactor, const std::string& strUndoText);
    void GlobalScaleSafe(float fFactor, const std::string& strUndoText);

private:
    void ScaleSceneObjects(float fFactor, const std::string& strUndoText);

public:
    // ---- Asset drops (CTreeModelAssetDrops.cpp): an asset dragged from a pane onto the object
    // under the pointer (null over empty space) goes to the objects a drop there reaches, each
    // recorded for undo, and asks for a compute.
    void DroppedOnObject(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget);
    void DropMaterial(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget);
    void DropMesh(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget);
    void DropDisplacement(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget);
    void DropMask(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget);
    // A selected target reaches every selected object of its sort, an unselected one itself.
    void GatherDropNodes(CNode* pTarget, std::vector<CNode*>& vOut);
    void GatherDropGenerators(CGenerator* pTarget, std::vector<CGenerator*>& vOut);
    void GatherDropForces(CForceObject* pTarget, std::vector<CForceObject*>& vOut);

private:
    void DropRefresh();
    // Records and hands the drop to each generator it reaches that is of the target's kind.
    void DropOnSameKindGenerators(CGenerator* pTarget, const char* szUndo,
                                  const std::function<void(CGenerator*)>& fnDrop);
    void DropMeshOnGenerator(CGenerator* pTarget, unsigned int uiNew);
    void DropMaterialOnGenerator(CGenerator* pTarget, unsigned int uiNew);
    // Asks whether to add a geometry force with the dropped mesh (Alt skips the question).
    void OfferGeometryForce(int nListIndex);

public:
    // ---- Hand-drawn nodes and click-place takers (CTreeModelHandDrawn.cpp). A stroke starts on a
    // node of a hand-drawn source and adds a stub node to the child generator that takes strokes
    // of that parent (made from an internal template when there is none).
    bool StubNewHandDrawnNode(CNode* pParent, float fPercent, float fAnglePercent, const ZizVec3& vecPoint,
                              const ZizVec3& vecDirection);
    void StubItOut(CNode* pNode, CNode* pParent, float fPercent, float fAnglePercent, unsigned int uiSeed,
                   const ZizVec3& vecPoint, const ZizVec3& vecDirection, ZizVec3& vecOutDirection);
    void StopHandDrawing();
    void HandDrawing(const std::vector<ZizVec3>&) {}
    // Toggles (bSet false), ends (bSet, !bOn) or starts (bSet, bOn) hand drawing on the node; the
    // answer of CeaseBeingHandDrawn when it ends, else false.
    bool ConvertNodeToHandDrawn(CNode* pNode, bool bSet, bool bOn, bool bKeep);
    void ConvertGeneratorToHandDrawn(CGenerator* pGenerator);
    void ConvertSelectedGeneratorsToHandDrawn();
    void ConvertSelectedNodesToHandDrawn();
    void ToggleHandDrawnSourceOnSelectedGenerators();
    bool AtLeastOneHandDrawnGeneratorSelected() const;
    void EnsureTakerForClickPlaceID(CGenerator* pParent, int nId);
    // The node the current stroke started on, and the node it made.
    CNode* m_pHandDrawnParentNode = nullptr;
    CNode* m_pHandDrawnNode = nullptr;

private:
    // Loads a template of the program's own folder through the active document; the new generator
    // of the shallowest level, or null.
    CGenerator* LoadInternalTemplate(const char* szPath);
    CGenerator* FindHandDrawnTaker(CGenerator* pParent, bool& bSubDivCageChild);
    CGenerator* CreateHandDrawnTaker(CGenerator* pParent, CNode* pParentNode, int nLevel);
    CLink* SetUpNewHandDrawnTaker(CGenerator* pTaker, CGenerator* pParent, int nLevel, bool bNamed);

public:
    std::map<CNode*, int> m_mapControlPointInsertions;
    std::vector<CNode*> m_vControlPointKillCandidates;
    bool m_bGrowControlPointSelection = false;
    bool m_bShrinkControlPointSelection = false;

private:
    // The steps of one compute slice.
    enum EQuantumStep
    {
        STEP_LOOP_START,
        STEP_WAVE,
        STEP_NEXT_WAVE,
        STEP_AFTER_WAVE,
        STEP_END_OF_LOOP,
        STEP_END_OF_SLICE,
        STEP_FINISH
    };
    bool TimeIsUp(const ZizTimer& cSlice) const;
    // Creates the generator's nodes on its parent generator's nodes and gathers its forces.
    void StartGenerator(CGenerator* pGenerator);
    EQuantumStep ComputeWave(bool& bChanged, ZizTimer& cSlice, bool& bContinue);
    void NextWave(bool& bContinue, bool& bAllDone);
    void ReportCompletedGenerators();

    CAssets m_cAssets{this};
    CMessageReporter m_cReporter;
};
