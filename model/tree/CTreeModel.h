#pragma once

#include "assets/CAssets.h"
#include "model/CMessageReporter.h"
#include "model/skin/CRayCast.h"
#include "ziz/core/ZizGuid.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <atomic>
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
class ZizCameraDescription;
class ZizDisplayObject;
class ZizMouseState;
class ZizPropertyContainer;
class ZizRay;

// How far the model degrades an interactive compute; with m_bRecomputeEverything every node
// recomputes its frame and skin.
struct SDegradation
{
    bool m_bRecomputeEverything = false;
};

// The per-document container of generators, links, nodes and assets. Only the part the node
// base reads and sets exists so far.
class CTreeModel
{
public:
    CTreeModel() = default;
    CTreeModel(const CTreeModel&) = delete;
    CTreeModel& operator=(const CTreeModel&) = delete;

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

    // ---- Selection (CTreeModelSelection.cpp).
    enum ESelectAction
    {
        SELECT_PARENT = 0,
        SELECT_NEXT_SIBLING,
        SELECT_PREVIOUS_SIBLING,
        SELECT_ALL_SIBLINGS,
        SELECT_CHILD,
        SELECT_ALL_CHILDREN,
        SELECT_DESCENDANTS
    };
    enum ESelectStyle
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
    // Stand-in until the statistics are built: nothing is counted per selection yet.
    void UpdateStats() {}

    // ---- Picking and hover (CTreeModelPicking.cpp).
    void Pick(CGenerator*& pOutGenerator, CNode*& pOutNode, float& fOutDepth, ZizCameraDescription* pCamera, int nX,
              int nY, bool bPickNode, bool bMeshGeneratorsOnly);
    void AssembleNodesForPicking(std::vector<ZizDisplayObject*>& vOut);
    void AddReferenceDescendantsToNodeVector(std::vector<ZizDisplayObject*>& vNodes);
    void AddSelectedScreenSpaceCandidates(std::vector<ZizDisplayObject*>& vOut, ZizDisplayObject* pExclude);
    void SetHoverObject(ZizDisplayObject* pObject);
    // Removes the control-point handles shown for the node.
    void KillControlPoints(CNode* pNode, bool bAll);
    // Stops the unfinished time-sliced compute so the next one starts over.
    void BreakQuantizedCompute() { m_bComputeBroken = true; }
    CAssets* GetAssets() { return &m_cAssets; }
    CMessageReporter* GetReporter() { return &m_cReporter; }

    // What generators ask of the model; stand-ins until the model's own compute is built.
    // The budget of one compute slice in milliseconds.
    float GetQuantumTime() const { return m_fQuantumTime; }
    void InvalidateBaseGeneratorsAfterCurrentPass(bool) {}
    void ResetCages(CGenerator*) {}
    void StopHighlighting() {}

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
    float m_fQuantumTime = 300.0f;
    bool m_bPostCompute = false;
    bool m_bLightEdit = false;
    bool m_bClearDisplayLists = false;

    // Set from compute threads, hence atomic.
    std::atomic<bool> m_bNeedsCompute{false};
    bool m_bComputePaused = false;
    std::atomic<bool> m_bCompleteInvalidationRequested{false};
    bool m_bComputeBroken = false;
    SDegradation m_sDegradation;
    int m_nNumLods = 1;
    int m_nDisplayLevelLimit = 1000;
    std::vector<CNode*> m_vDeselectedHandDrawnNodes;
    std::vector<CLink*> m_vLinks;
    bool m_bTimelineGrowth = false;
    int m_nKilledControlPoints = 0;

    // The root node of the plant and the count of full computes; the start generator and the
    // compute driver own them, the queries above only read them.
    CNode* m_pStartNode = nullptr;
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
    int m_nPickedMaterialId = -1;
    int m_nPickedMaterialPropertyIndex = -1;
    ZizDisplayObject* m_pHoverObject = nullptr;
    bool m_bHoverChanged = false;
    // The helper node and the ray-query scene on its first edit skin; force debugging marks the
    // helper's spine point under the pick point.
    struct SDebugMark
    {
        ZizVec3 m_vecPosition;
        ZizVec4 m_vecColor;
    };
    CNode* m_pHelperNode = nullptr;
    CRayCast m_cHelperRayCast;
    bool m_bNodePercentBuffersDirty = false;
    bool m_bForceDebug = false;
    int m_nForceDebugIndex = 0;
    std::vector<SDebugMark> m_vDebugMarks;

private:
    CAssets m_cAssets;
    CMessageReporter m_cReporter;
};
