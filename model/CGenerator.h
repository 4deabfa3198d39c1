#pragma once

#include "model/CMessageReporter.h"
#include "model/CVerdeluneBaseObject.h"
#include "model/SLocation.h"

#include <atomic>
#include <string>
#include <vector>

class CNode;
class CTreeModel;

// An item of the generation graph: it owns a template node and places clones of it on every node
// of the generator linked above it. Only the part the node base calls exists so far.
class CGenerator : public CVerdeluneBaseObject
{
public:
    CGenerator() = default;
    CGenerator(const CGenerator&) = delete;
    CGenerator& operator=(const CGenerator&) = delete;
    ~CGenerator() override = default;

    // Appends the node to the generator's node list.
    void AddNode(CNode* pNode);
    void RemoveNode(CNode* pNode);
    const std::vector<CNode*>& GetNodes() const { return m_vNodes; }
    // Computes the node's per-node property values for its place.
    virtual void ComputeNodeValues(CNode* pNode, bool bFlag, bool bRecurse);
    // A clone of the template node; null, with an error on the console, without a template.
    CNode* CreateNodeFromTemplate();
    // Runs the placement for one parent node and appends the spots, in order.
    virtual void FillLocationVector(unsigned int uiSeed, SLocations& vSpots, float fParentSize, CNode* pParent,
                                    bool bFlag);
    int GetLevel() const { return m_nLevel; }
    std::string GetName() const { return m_strName; }
    bool IsHidden() const { return m_bHidden; }
    bool IsAncestorOf(const CGenerator* pGenerator) const;
    // Clears the reporter and marks the children of every node of each generator linked above.
    void MarkParentGeneratorNodeChildrenAsDirty();
    void Select(bool bSelect) { m_bSelected = bSelect; }
    CTreeModel* GetTreeModel() const { return m_pTreeModel; }
    CMessageReporter* GetReporter() override { return &m_cReporter; }

    CNode* m_pTemplate = nullptr;
    std::string m_strName;
    int m_nLevel = 0;
    bool m_bHidden = false;
    bool m_bSelected = false;
    // Written by node computes running on several threads at once.
    std::atomic<bool> m_bChanged{false};
    std::atomic<bool> m_bDirty{false};
    std::atomic<bool> m_bBuffersDirty{false};
    std::atomic<bool> m_bComputedNodes{false};
    bool m_bContributesToForce = false;
    bool m_bHasDescendants = false;
    bool m_bHandDrawn = false;
    bool m_bExcludedFromHierarchy = false;
    int m_nPass = 0;
    int m_nRecordedPass = 0;
    bool m_bPassFixed = false;
    std::atomic<int> m_nSelectedNodes{0};
    std::vector<SCollectionGroup> m_vCollectionGroups;
    int m_nCurrentClickPlaceId = 0;
    CTreeModel* m_pTreeModel = nullptr;

protected:
    std::vector<CNode*> m_vNodes;
    CMessageReporter m_cReporter;
};
