#pragma once

#include "data/NodeClassTables.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"

#include <memory>
#include <vector>

// Fills a skin with an axis-aligned square in the z = 0 plane, two triangles facing +z, from
// (x0, y0) to (x1, y1).
void MakeSquareSkin(CSkin& cSkin, float fX0, float fY0, float fX1, float fY1);

// A node kind with one square skin that it contributes to its generator's render data in one
// render stage with one material, as the real node kinds do.
class CSquareNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    CSquareNode() = default;
    CSquareNode(const CSquareNode&) = default;

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Square"; }
    std::string GetGeneratorName() const override { return "Square"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    CNode* Clone() const override { return new CSquareNode(*this); }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override;
    size_t SizeOf() const override { return sizeof(CSquareNode); }
    bool ComputeAnchorPoint(float, float, int, ZizVec3&, ZizMatrix3&, ZizMatrix3&, float&, float&, SWeldHints*,
                            unsigned int, CGenerator*, bool) override
    {
        return false;
    }
    void FillTreeBuffers(int nNodeIndex, int nLod, int nBucket, int nBucketCount, bool bForce) override;
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override { vSkins.push_back(&m_cSkin); }
    bool IsBranchNode() const override { return m_bBranchKind; }

    CSkin m_cSkin;
    ERenderStage m_eStage = RENDER_STAGE_BRANCH;
    int m_nFills = 0;
    // Whether the node answers as a branch, as trimming looks for.
    bool m_bBranchKind = false;
};

// A model with one generator of square nodes, set up as a finished compute leaves it; the
// generator and its nodes are taken out of the model again before it goes.
class CSquareModel
{
public:
    CSquareModel();
    ~CSquareModel();
    // A node whose square spans (x0, y0) to (x1, y1).
    CSquareNode* AddSquare(float fX0, float fY0, float fX1, float fY1, ERenderStage eStage = RENDER_STAGE_BRANCH);

    CTreeModel m_cModel;
    CSquareNode m_cTemplate;
    std::unique_ptr<CGenerator> m_pGenerator;
    std::vector<std::unique_ptr<CSquareNode>> m_vNodes;
};
