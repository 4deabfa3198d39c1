#pragma once

#include "assets/CAssets.h"
#include "model/CMessageReporter.h"

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

class CCollisionObject;
class CControlPoint;
class CRandom;
class CForceObject;
class CGenerator;
class CGeoCapture;
class CSceneCamera;
class CProjector;
class CLink;
class CNode;
class ZizDisplayObject;
class ZizProperty;
class ZizPropertyContainer;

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

    // Forgets the node when it is the current helper, releasing the helper's ray-cast scene.
    void ClearHelperIfNecessary(CNode* pNode);
    // Appends, in model order, every link whose source is the generator.
    void GetAllLinksFrom(const CGenerator* pGenerator, std::vector<CLink*>& vLinks) const;
    const std::vector<CLink*>& GetLinks() const { return m_vLinks; }
    // Removes the control-point handles shown for the node.
    void KillControlPoints(CNode* pNode, bool bAll);
    // Stops the unfinished time-sliced compute so the next one starts over.
    void BreakQuantizedCompute() { m_bComputeBroken = true; }
    CAssets* GetAssets() { return &m_cAssets; }
    CMessageReporter* GetReporter() { return &m_cReporter; }

    // What generators ask of the model; stand-ins until the model's own compute is built.
    // The target generators of the links leaving the generator, in link order.
    void GetAllGeneratorsLinkedFrom(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;
    // Every generator below the generator in the generation graph.
    void GetAllDescendantsOf(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const;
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
    CNode* m_pHelperNode = nullptr;
    int m_nKilledControlPoints = 0;

    // Visibility levels and actions, compute focus, property-group paste, text property edits and
    // the generator reset, randomise and target commands.
    enum EVisibilityAction
    {
        VISIBILITY_TOGGLE_SELECTED = 0,
        VISIBILITY_ISOLATE_SELECTED = 1,
        VISIBILITY_SHOW_ALL = 2
    };
    enum EFocusStyle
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
    void RandomizeWithSeed(int nSeed);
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

    // Members and queries of other concerns that the commands above use; stand-ins until their
    // owners build them.
    CNode* m_pStartNode = nullptr;
    bool m_bHighlighting = false;
    bool m_bProxyCullPending = false;
    bool m_bVertexBuffersDirty = false;
    bool m_bSelectionBuffersDirty = true;
    // Appends the selected generators, then the selected nodes under the start node.
    void CollectSelectedComponents(std::vector<ZizPropertyContainer*>& vOut, bool bGeneratorsAndNodesOnly, bool);
    // Appends the selected nodes at and below the root, pre-order.
    void GetSelectedDescendants(ZizDisplayObject* pRoot, std::vector<ZizPropertyContainer*>& vOut) const;
    // Appends the base nodes that sit on reference nodes of the list, with their subtrees.
    void AddReferenceDescendantsToNodeVector(std::vector<ZizDisplayObject*>&) const {}
    void SetHelperNode(CNode* pNode) { m_pHelperNode = pNode; }

private:
    CAssets m_cAssets;
    CMessageReporter m_cReporter;
};
