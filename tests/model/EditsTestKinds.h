#pragma once

#include "tests/model/NodeTestKinds.h"

#include "model/node/CNodeRecords.h"
#include "model/skin/CSkin.h"
#include "tests/support/TestDisplaySystem.h"
#include "view/CNodeManipulator.h"

#include <memory>

// A node kind with four property records (a real, an integer, a Boolean and a real curve), two
// force records, one edit skin and an optional paint skin, for edits, painting and saving.
class CEditsNode : public CBareNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    enum ERecord
    {
        REC_LENGTH = 0,
        REC_COUNT = 1,
        REC_FLAG = 2,
        REC_PROFILE = 3,
        NUM_RECORDS = 4
    };

    CEditsNode();
    std::string GetType() const override { return "Edits"; }
    CNode* Clone() const override { return new CEditsNode(); }

    int GetNumEditSkins() const override { return 1; }
    CSkin* GetEditSkin(int nRow, int) override { return nRow == 0 ? &m_cSkin : nullptr; }
    CSkin* GetPaintSkin(int) override { return m_bPaintable ? &m_cSkin : nullptr; }
    bool HasTiledMapping() const override { return m_bTiled; }
    bool IsBranchNode() const override { return m_bBranch; }
    bool IsSubDivNode() const override { return m_bSubDiv; }
    float GetAccurateSize() const override { return m_fSize; }
    void AllowPaintWrapping(bool& bU, bool& bV) override
    {
        bU = true;
        bV = false;
    }
    // The hit's texture coordinate on the skin, with an aspect of 1.
    bool ConvertRayHitToNormalizedUV(unsigned int uiIndex, float u, float v, ZizVec2& vecUV, float& fAspect,
                                     ZizVec3& vecPosition) override;

    COffsetProperty* m_aOffsets; // the node owns the array, as every kind does
    CSkin m_cSkin;
    bool m_bPaintable = true;
    bool m_bTiled = true;
    bool m_bBranch = false;
    bool m_bSubDiv = false;
    float m_fSize = 1.0f;
};

// A view whose node manipulator the tests drive.
class CPaintTestView : public TestDisplaySystem
{
public:
    CPaintTestView() { m_pNodeManipulator = &m_cManipulator; }
    CNodeManipulator m_cManipulator;
};

// A node of the kind above under a generator named "Twig" in its own model.
struct SEditsFixture
{
    SEditsFixture();
    ~SEditsFixture();

    CTreeModel m_cModel;
    std::unique_ptr<CFakeGenerator> m_pGenerator;
    CEditsNode* m_pNode = nullptr; // owned
};

// The node's section saved into a document whose root is "Extra", as text.
std::string SaveSection(CNode& cNode);
// Loads the section from such a text into the node; false when the text is not XML.
bool LoadSection(CNode& cNode, const std::string& strText);
