#pragma once

#include "assets/CAssets.h"
#include "model/CMessageReporter.h"

#include <atomic>
#include <vector>

class CGenerator;
class CLink;
class CNode;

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

private:
    CAssets m_cAssets;
    CMessageReporter m_cReporter;
};
