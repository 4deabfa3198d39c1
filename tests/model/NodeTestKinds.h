#pragma once

#include "data/NodeClassTables.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// A node kind that supplies only what every kind must: everything else answers the base defaults.
class CBareNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    CBareNode() = default;
    CBareNode(const CBareNode&) = default;

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Bare"; }
    std::string GetGeneratorName() const override { return "Bare"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    CNode* Clone() const override { return new CBareNode(*this); }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override;
    size_t SizeOf() const override { return sizeof(CBareNode); }
    bool ComputeAnchorPoint(float, float, int, ZizVec3&, ZizMatrix3&, ZizMatrix3&, float&, float&, SWeldHints*,
                            unsigned int, CGenerator*, bool) override
    {
        return false;
    }
};

// A node kind whose stages succeed and count themselves; switches let a test change answers.
class CTestNode : public CBareNode
{
public:
    CTestNode() = default;
    CTestNode(const CTestNode&) = default;

    std::string GetType() const override { return "Test"; }
    CNode* Clone() const override { return new CTestNode(*this); }
    void ComputeFrame() override
    {
        ++m_nFrames;
        m_uiFlags.m_bValidPosition = true;
    }
    void ComputeSkin() override
    {
        ++m_nSkins;
        m_uiFlags.m_bHasSkin = true;
    }
    float GetSize() const override { return m_fSize; }
    int GetVersion() const override { return m_nVersion; }
    bool IsSubDivNode() const override { return m_bSubDiv; }
    bool RecomputeSkinIfParentSkinChanged() const override { return m_bSkinFollowsParent; }
    bool CanBeKnockedOutByCollision() const override { return m_bKnockable; }
    bool ValidToRender() const override;
    void KillControlPoints() override { ++m_nControlPointKills; }

    int m_nFrames = 0;
    int m_nControlPointKills = 0;
    int m_nSkins = 0;
    float m_fSize = 10.0f;
    int m_nVersion = 9;
    bool m_bSubDiv = false;
    bool m_bSkinFollowsParent = false;
    bool m_bKnockable = false;
    // Set when ValidToRender was asked from inside an OpenMP parallel region; ancestors are asked
    // by many threads at once, hence atomic (and copied by value with the node).
    struct SAtomicFlag
    {
        SAtomicFlag() = default;
        SAtomicFlag(const SAtomicFlag& other) : m_bValue(other.m_bValue.load()) {}
        std::atomic<bool> m_bValue{false};
    };
    mutable SAtomicFlag m_bAskedInParallel;
};

// A generator whose placement hands out spots scripted per parent node (or one list for all).
class CFakeGenerator : public CGenerator
{
public:
    CFakeGenerator(const std::string& strName, CTreeModel* pModel, CNode* pTemplate);
    ~CFakeGenerator() override;

    bool FillLocationVector(unsigned int uiSeed, SLocations& vSpots, float fParentSize, CNode* pParent,
                            bool bFlag) override;
    void ComputeNodeValues(CNode* pNode, bool bFlag, bool bRecurse) override;

    // n spots at even percents, each of size 1.
    void SetSpotCount(int nCount);

    std::vector<SLocation> m_vSpots;
    std::map<CNode*, std::vector<SLocation>> m_mapSpotsForParent;
    std::vector<unsigned int> m_vSeeds;
    std::vector<float> m_vParentSizes;
    int m_nFillCalls = 0;
    int m_nNodeValueCalls = 0;
};

// A model of fake generators linked in a chain or tree, with a root node.
struct SFakePlant
{
    SFakePlant();
    ~SFakePlant();

    CFakeGenerator* AddGenerator(const std::string& strName, CFakeGenerator* pParent, int nSpots);
    // Runs Compute and then ComputeChildren on every node of every generator, generator by generator
    // from the root, for the given passes.
    void RunPasses(int nFirstPass, int nLastPass);
    size_t CountNodes() const;

    CTreeModel m_cModel;
    std::vector<std::unique_ptr<CFakeGenerator>> m_vGenerators;
    std::vector<std::unique_ptr<CLink>> m_vLinks;
    CTestNode* m_pRoot = nullptr;
};

SLocation MakeSpot(float fPercent, float fSize = 1.0f);

// Gives a node an edit of "Common:Number of children" (replacing an earlier one), stored as the
// node's own property calculation stores it: the whole number as an int32; 0 removes the edit.
void SetChildCountEdit(CNode& node, int count);
