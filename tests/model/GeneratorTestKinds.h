#pragma once

#include "data/NodeClassTables.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/GeneratorSlices.h"
#include "ziz/curves/CRandom.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The plant-wide start node kind: one node at the root of every model.
class CGenStartNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    CGenStartNode() = default;
    CGenStartNode(const CGenStartNode&) = default;

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Tree"; }
    std::string GetGeneratorName() const override { return "Tree"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    bool IsStartNode() const override { return true; }
    CNode* Clone() const override { return new CGenStartNode(*this); }
    std::vector<CNode*> CloneMultiple(unsigned int count) override;
    size_t SizeOf() const override { return sizeof(CGenStartNode); }
    float GetSize() const override { return 40.0f; }
    bool ComputeAnchorPoint(float, float, int, ZizVec3& position, ZizMatrix3& frame, ZizMatrix3& anchor, float&, float&,
                            SWeldHints*, unsigned int, CGenerator*, bool) override
    {
        position = ZizVec3(0.0f, 0.0f, 0.0f);
        frame = ZizMatrix3(true);
        anchor = frame;
        return true;
    }
};

// A generated node kind with two random seeds and five per-node properties; its frame compute
// does a fixed amount of floating-point work on its values, so that computes are comparable
// bit for bit and heavy enough to time.
class CGenTestNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    // The records: 0 "Test:Length" and 1 "Test:Radius" on seed 0, 2 "Test:Twist" and 3
    // "Test:Count" (whole numbers) on seed 1, 4 "Test:Visible" a plain Boolean without a seed.
    static void BuildRecords();

    CGenTestNode() = default;
    CGenTestNode(const CGenTestNode&) = default;

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "GenTest"; }
    std::string GetGeneratorName() const override { return "GenTest"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    CNode* Clone() const override { return new CGenTestNode(*this); }
    std::vector<CNode*> CloneMultiple(unsigned int count) override;
    size_t SizeOf() const override { return sizeof(CGenTestNode); }
    CRandom* GetRandom() override { return m_acRandom; }
    float GetSize() const override { return m_fSize; }
    int GetVersion() const override { return 9; }
    bool ShouldForceSingleThreadedCompute() const override { return s_bForceSerial; }
    void GetSplitAdjustments(int& count, float& position) override
    {
        count = m_nSplits;
        position = m_fSplitPosition;
    }
    bool ComputeAnchorPoint(float percent, float angle, int, ZizVec3& position, ZizMatrix3& frame, ZizMatrix3& anchor,
                            float&, float&, SWeldHints*, unsigned int, CGenerator*, bool) override;
    void SetOffsetPropertyValue(unsigned int index, const ZizVariant& value) override;
    void SetOffsetPropertyValueAsFloat(unsigned int index, float value) override;
    void ComputeFrame() override;
    void ComputeSkin() override { m_uiFlags.m_bHasSkin = true; }
    void MaskAssetsChanged() override { ++m_nMaskNotices; }

    static constexpr unsigned int c_uiNumValues = 5;
    static bool s_bForceSerial;
    // Points of the spine each frame compute samples.
    static int s_nSpineSamples;

    CRandom m_acRandom[2];
    uint32_t m_auiValues[c_uiNumValues] = {};
    float m_fSize = 40.0f;
    int m_nSplits = 1;
    float m_fSplitPosition = 1.0f;
    // The orientation every anchor point reports (identity unless a test sets one).
    ZizMatrix3 m_cAnchorFrame;
    // The result of the frame compute.
    float m_fChecksum = 0.0f;
    int m_nFrames = 0;
    int m_nMaskNotices = 0;
};

// A small model: a start generator with its root node and a chain of generated generators,
// each linked from the one before.
class CGenTestModel
{
public:
    // The generated generators share generatedTemplate, or m_cTemplate when it is null.
    explicit CGenTestModel(int generatedLevels, CNode* generatedTemplate = nullptr);
    ~CGenTestModel();

    // Places the children of every node of generator `level - 1` (node by node, as the compute
    // pipeline does) and gives them their values.
    void PlaceLevel(int level);
    // Places and computes every level with the given compute call.
    void Build(const std::function<void(CGenerator*)>& compute);
    // Every value bit, checksum and extent of every generated node, in list order.
    std::vector<uint32_t> Snapshot() const;
    size_t NodeCount() const;

    CTreeModel m_cModel;
    CGenStartNode m_cStartTemplate;
    CGenTestNode m_cTemplate;
    std::vector<CGenerator*> m_vGenerators;
    std::vector<std::unique_ptr<CLink>> m_vLinks;
    CNode* m_pRoot = nullptr;
};

