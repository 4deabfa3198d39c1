#pragma once

#include "data/NodeClassTables.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"

#include <memory>
#include <string>
#include <vector>

// A node kind for projector tests: a base template or a plain one, whose rendered skins are
// the ones the test gives it.
class CProjectorTestNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "ProjectorTest"; }
    std::string GetGeneratorName() const override { return "ProjectorTest"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    bool IsBaseNode() const override { return m_bBase; }
    bool IsStartNode() const override { return m_bStart; }
    CNode* Clone() const override { return new CProjectorTestNode(*this); }
    std::vector<CNode*> CloneMultiple(unsigned int count) override;
    size_t SizeOf() const override { return sizeof(CProjectorTestNode); }
    bool ComputeAnchorPoint(float, float, int, ZizVec3& position, ZizMatrix3& frame, ZizMatrix3& anchor, float&, float&,
                            SWeldHints*, unsigned int, CGenerator*, bool) override;
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override { vSkins = m_vSkins; }

    bool m_bBase = false;
    bool m_bStart = false;
    std::vector<CSkin*> m_vSkins;
};

// A model of named generators, each with one node that its generator owns.
class CProjectorTestScene
{
public:
    CProjectorTestScene();
    ~CProjectorTestScene();

    // A generator of the kind, listed in the model (and active, in compute order), computed in pass 0.
    CGenerator* AddGenerator(const std::string& strName, bool bBase, bool bStart = false, int nSeed = 0);
    // A square of the given half size in the plane z = height, facing +z (or -z when flipped),
    // as the one skin of the generator's node.
    void GivePlane(CGenerator* pGenerator, float fHeight, float fHalfSize, bool bFlipped = false);

    CTreeModel m_cModel;
    std::vector<std::unique_ptr<CProjectorTestNode>> m_vTemplates;
    std::vector<std::unique_ptr<CGenerator>> m_vGenerators;
    std::vector<std::unique_ptr<CSkin>> m_vSkins;
};
