#pragma once

#include "assets/CAssets.h"
#include "model/CMessageReporter.h"
#include "model/tree/CBone.h"
#include "model/tree/CCollisionThread.h"
#include "ziz/core/ZizTimer.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <QMutex>

#include <atomic>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

class CCollisionObject;
class CForceObject;
class CGenerator;
class CGeoCapture;
class CSceneCamera;
class CProjector;
class CLink;
class CNode;
class ZizPropertyContainer;
class ZizCameraDescription;

// How far the model degrades an interactive compute; with m_bRecomputeEverything every node
// recomputes its frame and skin. A degraded compute is limited to m_nLevelLimit levels and
// builds no bones.
struct SDegradation
{
    bool m_bRecomputeEverything = false;
    bool m_bDegraded = false;
    bool m_bDegradedDrawing = false;
    bool m_bOnlyWhileDragging = false;
    int m_nLevelLimit = INT_MAX;
};

// The per-document container of generators, links, nodes and assets. Only the part the node
// base reads and sets exists so far.
class CTreeModel
{
public:
    CTreeModel() = default;
    CTreeModel(const CTreeModel&) = delete;
    CTreeModel& operator=(const CTreeModel&) = delete;

    // Forgets the node when it is the current helper, releasing the helper's ray-cast scene.
    void ClearHelperIfNecessary(CNode* pNode);
    // Appends, in model order, every link whose source is the generator.
    void GetAllLinksFrom(const CGenerator* pGenerator, std::vector<CLink*>& vLinks) const;
    const std::vector<CLink*>& GetLinks() const { return m_vLinks; }
    // Removes the control-point handles shown for the node.
    void KillControlPoints(CNode* pNode, bool bAll);
    CAssets* GetAssets() { return &m_cAssets; }
    CMessageReporter* GetReporter() { return &m_cReporter; }

    // What generators ask of the model; stand-ins until the model's own compute is built.
    // The target generators of the links leaving the generator, in link order.
    void GetAllGeneratorsLinkedFrom(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;
    // Every generator below the generator in the generation graph.
    void GetAllDescendantsOf(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;
    // The source generators of the links ending at the generator, in link order.
    void GetAllGeneratorsLinkedTo(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;
    // Every generator above the generator, nearest first.
    void GetAllAncestorsOf(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;

    // What the object manager and generator persistence ask of the model; stand-ins until the
    // model's own deletion, templates and asset fan-out are built.
    // Deletes the listed links, generators (with the links that touch them) and nodes, each
    // recorded for undo under "object deletion" when asked; false, deleting nothing, when node
    // edits would be lost and the host declines.
    bool DeleteObjects(const std::vector<ZizPropertyContainer*>& vObjects, bool bRecordUndo);
    // The node template whose type name is strType, or null.
    CNode* GetNodeTemplate(const std::string& strType) const;
    // The asset-list fan-out to generators; the generators' asset lists are not built yet, so
    // these only stand where the object manager calls them.
    void MaterialAssetsChanged(bool, bool, bool) {}
    void RoughnessAssetsChanged(bool, bool, bool) {}
    void MeshAssetsChanged(bool, bool, bool) {}
    // Deletes every link and generator (with their nodes).
    void Clear();
    // A name no other object of the list uses: a trailing number is counted up, or " 2" added.
    std::string UniqueGeneratorName(const std::string& strName, const CGenerator* pExclude) const;
    std::string UniqueForceName(const std::string& strName, const CForceObject* pExclude) const;
    std::string UniqueProjectorName(const std::string& strName, const CProjector* pExclude) const;
    // Register a new scene object under a unique name made from strName (a capture keeps its
    // name), hand a force to every generator and, outside file loading, make the object the
    // only selected one.
    void AddForce(CForceObject* pForce, const std::string& strName);
    void AddProjector(CProjector* pProjector, const std::string& strName);
    void AddGeoCapture(CGeoCapture* pCapture);
    std::vector<CSceneCamera*> m_vSceneCameras;
    std::vector<CCollisionObject*> m_vCollisionObjects;
    std::vector<CGeoCapture*> m_vGeoCaptures;
    std::vector<CNode*> m_vNodeTemplates; // not owned here yet
    std::vector<CGenerator*> m_vGenerators;
    std::vector<CGenerator*> m_vActiveGenerators;
    std::vector<CProjector*> m_vProjectors;
    std::vector<CForceObject*> m_vForces;
    float m_fComputeResolution = 0.0f;
    bool m_bPostCompute = false;
    bool m_bLightEdit = false;
    int m_nNumLods = 1;
    int m_nDisplayLevelLimit = 1000;
    std::vector<CNode*> m_vDeselectedHandDrawnNodes;
    std::vector<CLink*> m_vLinks;
    bool m_bTimelineGrowth = false;
    CNode* m_pHelperNode = nullptr;
    int m_nKilledControlPoints = 0;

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
        bool m_bFlag = false;
        ZizVec4 m_vecColor;
        float m_afValues[4] = {};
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
    bool Advance() const { return m_bNeedsRedraw; }
    void BumpNodeCycle() { ++m_nNodeCycle; }
    void Preprocess();
    void AutoCompute(bool bCullProxies);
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
    void ThreadedCollision();
    void NewCollision();
    void FinishNewCollision();

    // Work of neighbouring concerns the driver calls in its fixed order; each does the least
    // the driver's flags need until its own concern is built.
    void SetupDegradation() {}
    void SetupGrowth() {}
    bool ComputeGrowth() { return true; }
    void ComputeSubD() {}
    void SetLodValues(const ZizCameraDescription*) {}
    void MakeLodsIfNecessary(bool) {}
    void CreateVertexBuffers(int nLod, bool bFlag);
    void RebuildNodePercentBuffers() { m_bNodePercentBuffersDirty = false; }
    void ClearDisplayListsNow() {}
    void ComputeWindAnchor() { m_bWindAnchorDirty = false; }
    void CullProxies() {}
    void RenderVisibilityLookup(int) {}
    void ComputeAmbientOcclusion() {}
    void GrowControlPointSelection() { m_bGrowControlPointSelection = false; }
    void ShrinkControlPointSelection() { m_bShrinkControlPointSelection = false; }
    // The tree window's render mode; no lightmap mode is drawn yet.
    bool InLightmapRenderMode() const { return false; }

    CNode* m_pStartNode = nullptr; // not owned: the start generator's only node
    std::set<const CForceObject*> m_setChangedForces;
    bool m_bVertexBuffersDirty = false;
    // Set from compute threads, hence atomic.
    std::atomic<bool> m_bNeedsCompute{false};
    std::atomic<bool> m_bNeedsCompleteInvalidation{false};
    bool m_bProxyCullPending = false;
    bool m_bNeedsForceUpdate = false;
    bool m_bLightmapUVsDirty = false;
    bool m_bNeedsRedraw = false;
    bool m_bComputePaused = false;
    bool m_bRenderingLookup = false;
    bool m_bClearDisplayListsPending = false;
    bool m_bStatsDirty = false;
    int m_nComputeCount = 0;
    SStats m_sStats;
    SStats m_sSelectedStats;
    bool m_bHighlighting = false;
    int m_nCurrentLod = 0;
    float m_fCurrentLodValue = 0.0f;
    int m_eLodStyle = 0;
    bool m_bWindAnchorDirty = false;
    int m_nNodeCycle = 1;
    SDegradation m_sDegradation;
    bool m_bFullComputeAfterInteractive = false;
    std::map<CNode*, int> m_mapControlPointInsertions;
    std::vector<CNode*> m_vControlPointKillCandidates;
    bool m_bGrowControlPointSelection = false;
    bool m_bShrinkControlPointSelection = false;
    bool m_bAutoCullProxies = false;
    bool m_bComputedOnce = false;
    bool m_bRestoreHighlight = false;
    bool m_bNodePercentBuffersDirty = false;
    std::vector<CBone> m_vBones;
    int m_eCollisionQuality = 0;
    bool m_bShadePruning = false;
    QMutex m_cCollisionMutex;
    bool m_bStopCollision = false;
    CCollisionThread m_cCollisionThread{this};
    bool m_bCollisionPending = false;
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
    bool m_bForceDebug = false;
    int m_nForceDebugIndex = 0;
    int m_eComputeStyle = COMPUTE_STANDARD;
    // Owned by the selection; the compute asks the selected-geometry drawing to rebuild.
    bool m_bSelectionBuffersDirty = true;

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

    CAssets m_cAssets;
    CMessageReporter m_cReporter;
};
