#pragma once

#include "data/NodeClassTables.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"

#include <string>
#include <vector>

// The distance from a point to the nearest triangle of a skin, measured by CGAL.
float DistanceToSkin(const CSkin& cSkin, const ZizVec3& vecPoint);

// Fills the skin with a closed UV sphere: nRings bands of nSegments quads, normals outward.
void MakeSphereSkin(CSkin& cSkin, const ZizVec3& vecCentre, float fRadius, int nRings, int nSegments);

// A mesh parent: a node kind that answers the weld queries from a skin of its own, from both
// sides, and has no spine.
class CWeldTestMesh : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Mesh"; }
    std::string GetGeneratorName() const override { return "Mesh"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    bool IsMeshNode() const override { return true; }
    CNode* Clone() const override { return new CWeldTestMesh; }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override;
    size_t SizeOf() const override { return sizeof(CWeldTestMesh); }
    float GetSize() const override { return 4.0f; }
    bool ComputeAnchorPoint(float, float, int, ZizVec3& vecPosition, ZizMatrix3& matFrame, ZizMatrix3& matAnchor,
                            float&, float&, SWeldHints*, unsigned int, CGenerator*, bool) override
    {
        vecPosition = ZizVec3::kZero;
        matFrame = ZizMatrix3(true);
        matAnchor = matFrame;
        return true;
    }
    using CNode::RayIntersects;
    using CNode::RayIntersectsReverse;
    bool RayIntersects(const ZizRay& cRay, float, CSkinVertex& sHit, CSkinVertexExtra& sExtra, unsigned int, float,
                       SWeldHints*, int&) override;
    bool RayIntersectsReverse(const ZizRay& cRay, CSkinVertex& sHit, CSkinVertexExtra& sExtra) override;

    CSkin m_cSkin;
};
