#pragma once

#include "data/NodeClassTables.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/tree/CTreeModel.h"

#include <memory>
#include <string>
#include <vector>

// The root of a test plant: one node at the origin whose anchors all point up.
class CBranchTestRoot : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Tree"; }
    std::string GetGeneratorName() const override { return "Tree"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    bool IsStartNode() const override { return true; }
    CNode* Clone() const override { return new CBranchTestRoot(*this); }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override;
    size_t SizeOf() const override { return sizeof(CBranchTestRoot); }
    // A root given a cage stands for the tree's start node with its subdivision cage.
    bool IsSubDivCage() const override { return m_pCage != nullptr; }
    CNode* GetReturnCageNode() const override { return m_pCage; }
    CNode* m_pCage = nullptr;
    float GetSize() const override { return 40.0f; }
    float GetRadialSize() const override { return 2.0f; }
    bool ComputeAnchorPoint(float, float, int, ZizVec3& vecPosition, ZizMatrix3& matFrame, ZizMatrix3& matAnchor,
                            float&, float&, SWeldHints*, unsigned int, CGenerator*, bool) override
    {
        vecPosition = ZizVec3(0.0f, 0.0f, 0.0f);
        matFrame = ZizMatrix3(true);
        matAnchor = matFrame;
        return true;
    }
    // The root stands still while the plant grows.
    bool FetchGrowthStartData(float, float, int, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                              ZizVec3& vecVelocity) override
    {
        vecPosition = ZizVec3(0.0f, 0.0f, 0.0f);
        matFrame = ZizMatrix3(true);
        vecVelocity = ZizVec3(0.0f, 0.0f, 0.0f);
        return true;
    }
};

// A plant of branch generators in a chain from the root: level 1 is the trunk generator.
class CBranchTestPlant
{
public:
    explicit CBranchTestPlant(int nLevels);
    // A chain of generators of the given node kinds (their types, such as "Zone") below the root.
    explicit CBranchTestPlant(const std::vector<std::string>& vKinds);
    ~CBranchTestPlant();

    CGenerator* Generator(int nLevel) const { return m_vGenerators[static_cast<size_t>(nLevel)]; }
    // Sets a generator's value of a record (its curve's value for curve records) with no variance.
    void Set(int nLevel, const std::string& strName, float fValue);
    // Makes the trunk a straight branch of the given length and accuracy with every shaping control off.
    void StraightTrunk(float fLength, int nAccuracy);
    // Places and computes every level through the generators' node compute.
    void Compute();
    // Places and computes one level (1 is the trunk) on its computed parents.
    void ComputeLevel(int nLevel);
    std::vector<CBranchNode*> Nodes(int nLevel) const;

    CTreeModel m_cModel;
    CBranchTestRoot m_cRootTemplate;
    std::vector<CGenerator*> m_vGenerators;
    std::vector<std::unique_ptr<CLink>> m_vLinks;
    CNode* m_pRoot = nullptr;
};
