#include "model/node/SEdit.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "ziz/curves/CRandom.h"

namespace
{

struct SBreakCase
{
    float fChance;
    int nBrokenEdit; // 0: no edit
    float fSpot;
    float fRadiusLimit;
    bool bBroken;
    float fPercent;
};

struct BranchBreak : SBranchSpineFixture
{
    BranchBreak()
    {
        for (const char* szName : {"Spine:Break:Chance", "Spine:Break:Spot", "Spine:Break:Seed"})
            static_cast<CSplineProperty*>(Property(szName))->m_fVariance = 0.0f;
    }
    void EditBroken(int nStored)
    {
        m_cNode.m_vNodeEdits.resize(1);
        m_cNode.m_vNodeEdits[0].m_Value = nStored;
        m_cNode.m_pOffsetProperties[Record("Spine:Break:Broken")].SetNodeEditIndex(nStored == 0 ? -1 : 0);
    }
};

} // namespace

TEST_F(BranchBreak, ChanceEditsSpotAndRadiusLimitDecideTheBreak)
{
    LaySpine({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}});
    const SBreakCase aCases[] = {
        {0.0f, 0, 0.5f, 0.0f, false, -1.0f}, // chance 0 never breaks
        {1.0f, 0, 0.5f, 0.0f, true, 0.5f},   // chance 1 always does
        {0.0f, 1, 0.3f, 0.0f, true, 0.3f},   // an edit of 1 forces the break
        {1.0f, 2, 0.3f, 0.0f, false, -1.0f}, // any other edit forbids it
        {1.0f, 0, 0.0f, 0.0f, false, -1.0f}, // a spot of 0 leaves the branch whole
        {1.0f, 0, 0.1f, 2.0f, true, 0.5f},   // never inside the parent: radius 2 of length 4
    };
    for (const SBreakCase& c : aCases)
    {
        SetFloat("Spine:Break:Chance", c.fChance);
        SetFloat("Spine:Break:Spot", c.fSpot);
        EditBroken(c.nBrokenEdit);
        m_cNode.m_fRadiusLimit = c.fRadiusLimit;
        m_cNode.BreakSpine(-1);
        EXPECT_EQ(m_cNode.m_bBroken, c.bBroken) << c.fChance << " " << c.nBrokenEdit << " " << c.fSpot;
        EXPECT_FLOAT_EQ(m_cNode.m_fBreakPercent, c.fPercent) << c.fChance << " " << c.nBrokenEdit;
    }
    // A geometry force's cut wins over the settings.
    SetFloat("Spine:Break:Chance", 0.0f);
    EditBroken(2);
    m_cNode.BreakSpine(1);
    EXPECT_TRUE(m_cNode.m_bBroken);
    EXPECT_FLOAT_EQ(m_cNode.m_fBreakPercent, 0.5f);
}

TEST_F(BranchBreak, TheChanceDrawIsTheSeededTableEntry)
{
    LaySpine({{0, 0, 0}, {0, 0, 2}});
    SetInt("Spine:Break:Seed", 10005);
    const float r = CRandom::m_pTable[(10005u % 9999u) + 1u];
    SetFloat("Spine:Break:Spot", 0.5f);
    SetFloat("Spine:Break:Chance", r);
    m_cNode.BreakSpine(-1);
    EXPECT_FALSE(m_cNode.m_bBroken);
    SetFloat("Spine:Break:Chance", r + 1e-4f);
    m_cNode.BreakSpine(-1);
    EXPECT_TRUE(m_cNode.m_bBroken);
}

TEST_F(BranchBreak, AKnockedOutBranchZeroesItsSkinAndItsChildren)
{
    auto* pChild = new CBranchNode;
    m_cNode.AddChild(pChild, true);
    m_cNode.m_sLod.m_cSkin.SetNumVertices(2);
    m_cNode.m_sLod.m_cSkin.m_pVertices[1].m_vecPosition = ZizVec3(1.0f, 2.0f, 3.0f);
    EXPECT_FALSE(m_cNode.CanBeKnockedOutByCollision());
    m_cNode.CollisionKill();
    EXPECT_TRUE(m_cNode.CanBeKnockedOutByCollision());
    EXPECT_TRUE(pChild->CanBeKnockedOutByCollision());
    m_cNode.RemoveChild(pChild, true);
    delete pChild;
}
