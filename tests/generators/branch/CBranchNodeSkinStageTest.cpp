#include "model/node/CNodeRecords.h"
#include "tests/generators/branch/BranchSkinFixture.h"
#include "view/CVertexEditor.h"

#include <cfloat>
#include <cmath>

namespace
{

struct SStageFixture : SBranchSkinFixture
{
    SStageFixture() { Straight(); }
    ~SStageFixture() override
    {
        if (m_cNode.GetNodeParent())
            m_cParent.RemoveChild(&m_cNode, true);
    }

    // The titles of the node's messages since the last call.
    std::vector<std::string> Messages()
    {
        CMessageReporter* pReporter = m_cGenerator.GetReporter();
        pReporter->ConsolidateMessages();
        std::vector<std::string> vOut;
        for (const CMessageReporter::SNewMessage& m : pReporter->GetMessages())
            if (m.m_setObjects.count(&m_cNode))
                vOut.push_back(GetMessageInfo(m.m_eMessage)->m_strTitle);
        pReporter->Clear();
        return vOut;
    }

    static bool Has(const std::vector<std::string>& v, const std::string& s)
    {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    CBranchNode m_cParent;
};

} // namespace

TEST_F(SStageFixture, AVisibilityBelowOneHalfHidesLodZeroButStillSamplesAndMeasuresIt)
{
    for (const float fVisibility : {0.49f, 0.5f})
    {
        SetFloat("Skin:Visibility", fVisibility);
        Skin();
        const bool bHidden = fVisibility < 0.5f;
        EXPECT_EQ(m_cNode.m_sLod.m_bHidden, bHidden) << fVisibility;
        EXPECT_EQ(Mesh().m_uiNumVertices == 0, bHidden) << fVisibility;
        EXPECT_EQ(m_cNode.m_sLod.m_cBlendSkin.m_uiNumVertices, 0u);
        EXPECT_EQ(m_cNode.m_uiFlags.m_bHasSkin, !bHidden) << fVisibility;
        EXPECT_FALSE(Samples().empty());
        EXPECT_NEAR(m_cNode.m_fLength, 10.0f, 1e-4f);
    }
}

TEST_F(SStageFixture, ADecoratorSkipsTheWholeOrdinaryStageEvenTheTileRecord)
{
    SetInt("UV Mapping:Tiling:Style", 1);
    SetBool("Decorator:Enabled", true);
    Skin();
    EXPECT_EQ(m_cNode.m_pUvTiles, nullptr);
    EXPECT_TRUE(Samples().empty());
    EXPECT_FALSE(m_cNode.m_uiFlags.m_bHasSkin);
    // Nor does a decorator offer its skin for painting or vertex editing.
    EXPECT_FALSE(m_cNode.CanBePaintedDisplacement());
    EXPECT_FALSE(m_cNode.CanBeVertexEdited());
}

TEST_F(SStageFixture, TheTilingStyleDecidesTheTileRecordAndItHasACutPerModelLod)
{
    struct SCase
    {
        int m_nStyle;
        bool m_bExtension;
        int m_nOverride;
        bool m_bParentTiles;
        bool m_bRecord;
        bool m_bAllMaterials;
    };
    const SCase aCases[] = {{0, false, 0, false, false, false},
                            {1, false, 0, false, true, false},
                            {2, false, 0, false, true, true},
                            // An automatic extension carries on a tiled parent and never uses all materials itself.
                            {0, true, 0, true, true, false},
                            {0, true, 1, true, false, false},
                            {0, true, 0, false, false, false},
                            {2, true, 0, false, true, false},
                            {2, true, 3, false, true, true}};
    m_cParent.SetGenerator(&m_cGenerator);
    for (unsigned int i = 0; i < CBranchNode::c_nNumPropertyRecs; ++i)
        m_cGenerator.ComputeNewValuesForGeneratedNode(&m_cParent, i);
    m_cParent.AddChild(&m_cNode, true);
    m_cModel.m_nNumLods = 3;
    for (const SCase& c : aCases)
    {
        SetInt("UV Mapping:Tiling:Style", c.m_nStyle);
        SetInt("UV Mapping:V:Override V coords for extensions", c.m_nOverride);
        m_cNode.m_uiFlags.m_bExtension = c.m_bExtension;
        delete m_cParent.m_pUvTiles;
        m_cParent.m_pUvTiles = c.m_bParentTiles ? new SUvTiles : nullptr;
        Skin();
        ASSERT_EQ(m_cNode.m_pUvTiles != nullptr, c.m_bRecord) << c.m_nStyle << " " << c.m_bExtension;
        if (!c.m_bRecord)
            continue;
        EXPECT_EQ(m_cNode.m_pUvTiles->m_bUseAllMaterials, c.m_bAllMaterials) << c.m_nStyle << " " << c.m_bExtension;
        EXPECT_EQ(m_cNode.m_pUvTiles->m_vCuts.size(), 3u);
    }
    // Fewer LODs drop the surplus cuts with their pieces.
    m_cModel.m_nNumLods = 1;
    Skin();
    ASSERT_NE(m_cNode.m_pUvTiles, nullptr);
    EXPECT_EQ(m_cNode.m_pUvTiles->m_vCuts.size(), 1u);
    m_cNode.m_uiFlags.m_bExtension = false;
    delete m_cParent.m_pUvTiles;
    m_cParent.m_pUvTiles = nullptr;
}

TEST_F(SStageFixture, AMaterialAlreadySetIsKeptAndTheInheritedTileIsReset)
{
    m_cNode.m_nMaterialId = 7;
    m_cNode.m_nInheritedTile = 3;
    Skin();
    EXPECT_EQ(m_cNode.m_nMaterialId, 7);
    EXPECT_EQ(m_cNode.m_nInheritedTile, -10);
}

TEST_F(SStageFixture, QuadsAreKeptOnlyWhenTheModelAsksForThem)
{
    for (const bool bQuads : {false, true, false})
    {
        m_cModel.m_bUseQuadsOnBranchesAndCaps = bQuads;
        Skin();
        ASSERT_GT(Mesh().m_uiNumIndices, 0u);
        // 16 faces round each of the 16 spans between the 17 rings of 12 vertices, 4 indices each.
        EXPECT_EQ(Mesh().m_uiNumQuadIndices, bQuads ? 16u * 11u * 4u : 0u) << bQuads;
    }
}

TEST_F(SStageFixture, ASinkMovesSkinSpineAndLodZeroBoxAgainstTheSecondFramesAxis)
{
    m_cNode.SetExtents(ZizBox3());
    Skin();
    const std::vector<CSkinVertex> vBefore(Mesh().m_pVertices, Mesh().m_pVertices + Mesh().m_uiNumVertices);
    const std::vector<CSpineVertex> vSamples = Samples();
    const ZizBox3 cBox = m_cNode.GetExtents();
    Messages();

    m_cNode.SetSink(0.1f);
    m_cNode.m_bObstructed = true;
    m_cNode.SetExtents(ZizBox3());
    Skin();
    const ZizVec3 o = Samples()[1].m_matFrame.GetAxis(2) * 0.1f;
    ASSERT_NEAR(o.Length(), 0.1f, 1e-6f);
    ASSERT_EQ(Mesh().m_uiNumVertices, vBefore.size());
    for (uint32_t k = 0; k < Mesh().m_uiNumVertices; ++k)
    {
        EXPECT_NEAR((Mesh().m_pVertices[k].m_vecPosition - (vBefore[k].m_vecPosition - o)).Length(), 0.0f, 1e-5f) << k;
        EXPECT_NEAR((Mesh().m_pVertices[k].m_vecLodPosition - (vBefore[k].m_vecLodPosition - o)).Length(), 0.0f, 1e-5f);
    }
    for (size_t i = 0; i < Samples().size(); ++i)
        EXPECT_NEAR((Samples()[i].m_vecPosition - (vSamples[i].m_vecPosition - o)).Length(), 0.0f, 1e-5f) << i;
    EXPECT_NEAR((m_cNode.GetExtents().m_vecMin - (cBox.m_vecMin - o)).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR((m_cNode.GetExtents().m_vecMax - (cBox.m_vecMax - o)).Length(), 0.0f, 1e-5f);
    const std::vector<std::string> vMessages = Messages();
    EXPECT_TRUE(Has(vMessages, "Sink may have caused a collision"));
    EXPECT_FALSE(Has(vMessages, "Weld and Sink enabled together"));

    // A lower LOD sinks its own spine but leaves the node's box alone.
    m_cNode.PrepareForLods(2);
    const ZizBox3 cWide(ZizVec3(-10.0f, -10.0f, -10.0f), ZizVec3(10.0f, 10.0f, 20.0f));
    m_cNode.SetExtents(cWide);
    m_cNode.SampleSpine(*m_cNode.GetLod(1), 0.5f);
    m_cNode.ComputeBranch(*m_cNode.GetLod(1), 0.5f, 1);
    EXPECT_EQ(m_cNode.GetExtents().m_vecMin, cWide.m_vecMin);
    EXPECT_EQ(m_cNode.GetExtents().m_vecMax, cWide.m_vecMax);
    EXPECT_NEAR((m_cNode.GetLod(1)->m_vSpineSamples.front().m_vecPosition + o).Length(), 0.0f, 1e-5f);
}

TEST_F(SStageFixture, VertexEditsAreAppliedAndEditsTheSkinNoLongerHasAreReportedLost)
{
    Skin();
    const ZizVec3 vecFifth = Mesh().m_pVertices[5].m_vecPosition;
    const uint32_t uiCount = Mesh().m_uiNumVertices;
    m_cNode.PrepareToBeVertexEdited();
    CVertexEditor* pEditor = m_cNode.GetVertexEditor(0, 0, true);
    ASSERT_NE(pEditor, nullptr);
    ASSERT_TRUE(pEditor->SetVertexOffset(5, ZizVec3(0.0f, 0.0f, 1.0f)));
    Messages();
    Skin();
    EXPECT_FALSE(Has(Messages(), "Vertex edits lost"));
    EXPECT_EQ(Mesh().m_pVertices[5].m_vecPosition, vecFifth + ZizVec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Mesh().m_pVertices[5].m_vecLodPosition, Mesh().m_pVertices[5].m_vecPosition);

    // A coarser skin no longer has the vertex: the edit is lost and reported, the skin untouched.
    ASSERT_TRUE(pEditor->SetVertexOffset(uiCount - 1, ZizVec3(1.0f, 0.0f, 0.0f)));
    SetInt("Segments:Length:Absolute", 8);
    Skin();
    ASSERT_LT(Mesh().m_uiNumVertices, uiCount);
    EXPECT_TRUE(Has(Messages(), "Vertex edits lost"));
    EXPECT_EQ(pEditor->GetOffsets().size(), 1u);
    EXPECT_EQ(Mesh().m_pVertices[5].m_vecPosition, vecFifth + ZizVec3(0.0f, 0.0f, 1.0f));
}

TEST_F(SStageFixture, ABendResetRequestedByTheDrawnRecordClearsTheBendsOnceOnLodZero)
{
    m_cNode.SetHandDrawn(true, ZizVec3(), ZizMatrix3(true), 1.0f, true);
    ASSERT_NE(m_cNode.m_pHandDrawn, nullptr);
    m_cNode.m_pFreeHand = m_cNode.m_pFreeHand ? m_cNode.m_pFreeHand : new CNode::SFreeHandData;
    m_cNode.m_pFreeHand->m_vBends.resize(2);
    m_cNode.SetHandDrawnWrapAroundPoint(ZizVec3(), 0.5f, ZizVec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(m_cNode.m_pHandDrawn->m_bResetBendsPending);
    m_cNode.PrepareForLods(2);
    m_cNode.SampleSpine(*m_cNode.GetLod(1), 0.5f);
    m_cNode.ComputeBranch(*m_cNode.GetLod(1), 0.5f, 1);
    EXPECT_EQ(m_cNode.m_pFreeHand->m_vBends.size(), 2u) << "only LOD 0 answers the request";
    m_cNode.SampleSpine(m_cNode.m_sLod, 0.0f);
    m_cNode.ComputeBranch(m_cNode.m_sLod, 0.0f, 0);
    EXPECT_TRUE(m_cNode.m_pFreeHand->m_vBends.empty());
    EXPECT_FALSE(m_cNode.m_pHandDrawn->m_bResetBendsPending);
}

namespace
{

// The parent's last ring: n vertices of radius 0.7 round the origin, all normals along +X.
void LayParentEnd(CBranchNode& cParent, int n)
{
    cParent.m_sLod.m_vSpineSamples.assign(1, CSpineVertex());
    cParent.m_sLod.m_vSpineSamples[0].m_uiRingStart = 0;
    cParent.m_sLod.m_vSpineSamples[0].m_nRingVertices = n;
    std::vector<CSkinVertex> vRing(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j)
    {
        const float a = 6.2831855f * static_cast<float>(j) / static_cast<float>(n - 1);
        vRing[static_cast<size_t>(j)].m_vecPosition = ZizVec3(0.7f * std::cos(a), 0.7f * std::sin(a), 0.0f);
        vRing[static_cast<size_t>(j)].m_vecNormal = ZizVec3(1.0f, 0.0f, 0.0f);
    }
    std::vector<uint32_t> vIndices = {0, 1, 2};
    cParent.m_sLod.m_cSkin.Clear();
    cParent.m_sLod.m_cSkin.AddTriangles(vRing, vIndices);
}

} // namespace

TEST_F(SStageFixture, AnExtensionsFirstRingTakesItsParentsEndRingOnlyWhenTheCountsMatch)
{
    struct SCase
    {
        int m_nParentRing;
        bool m_bSiblings;
        bool m_bTaken;
    };
    // The own rings have 12 vertices.
    const SCase aCases[] = {{12, false, true}, {9, false, false}, {12, true, true}};
    m_cParent.AddChild(&m_cNode, true);
    for (const SCase& c : aCases)
    {
        Skin();
        m_cNode.m_uiFlags.m_bExtension = true;
        m_cNode.m_uiFlags.m_bSiblingExtensions = c.m_bSiblings;
        LayParentEnd(m_cParent, c.m_nParentRing);
        const std::vector<CSkinVertex> vOwn(Mesh().m_pVertices, Mesh().m_pVertices + 12);
        m_cNode.MatchExtensionSeamRing(m_cNode.m_sLod, 0);
        m_cNode.m_uiFlags.m_bExtension = false;
        const CSkin& cParentSkin = m_cParent.m_sLod.m_cSkin;
        for (uint32_t j = 0; j < 12; ++j)
        {
            const CSkinVertex& V = Mesh().m_pVertices[j];
            if (!c.m_bTaken)
            {
                EXPECT_EQ(V.m_vecPosition, vOwn[j].m_vecPosition);
                EXPECT_EQ(V.m_vecNormal, vOwn[j].m_vecNormal);
                continue;
            }
            const CSkinVertex& P = cParentSkin.m_pVertices[j];
            EXPECT_EQ(V.m_vecPosition, P.m_vecPosition) << j;
            EXPECT_EQ(V.m_vecNormal, P.m_vecNormal) << j;
            if (c.m_bSiblings)
            {
                EXPECT_EQ(P.m_vecNormal, ZizVec3(1.0f, 0.0f, 0.0f)) << "siblings leave the parent's frame";
            }
            else
            {
                ZizVec3 vecMean = vOwn[j].m_vecNormal + ZizVec3(1.0f, 0.0f, 0.0f);
                vecMean.Normalize();
                EXPECT_NEAR((P.m_vecNormal - vecMean).Length(), 0.0f, 1e-6f) << j;
            }
        }
    }
}

TEST_F(SStageFixture, AnEditedRecordMarksAtLeastWhatItsFlagsSayDirty)
{
    m_cNode.AddPropertiesFromRecs(CBranchNode::m_vPropertyRecs);
    struct SCase
    {
        const char* m_szName;
        bool m_bFrame;
        bool m_bSkin;
    };
    // A density rebuilds the skin only, a spine length the frame as well.
    const SCase aCases[] = {{"Physics:Density", false, true}, {"Spine:Length:Absolute", true, true}};
    for (const SCase& c : aCases)
    {
        const SPropertyRec& r = CBranchNode::m_vPropertyRecs[Record(c.m_szName)];
        ASSERT_EQ(r.m_bDirtiesFrame, c.m_bFrame) << c.m_szName;
        m_cNode.m_uiFlags.m_bFrameDirty = false;
        m_cNode.m_uiFlags.m_bSkinDirty = false;
        ZizProperty* p = m_cNode.GetNodeEditProperty(static_cast<int>(Record(c.m_szName)));
        ASSERT_NE(p, nullptr);
        p->SetAsDouble(0.25);
        m_cNode.Calculate();
        EXPECT_TRUE(m_cNode.m_uiFlags.m_bFrameDirty || !c.m_bFrame) << c.m_szName;
        EXPECT_TRUE(m_cNode.m_uiFlags.m_bSkinDirty || !c.m_bSkin) << c.m_szName;
    }
}

TEST_F(SStageFixture, ClearingEmptiesTheLodsButKeepsTheSpineAndDestroyingLeavesTheNodeInvalid)
{
    Skin();
    m_cNode.PrepareForLods(3);
    m_cNode.ClearBranchData();
    EXPECT_EQ(m_cNode.m_pLods, nullptr);
    EXPECT_TRUE(Samples().empty());
    EXPECT_EQ(Mesh().m_uiNumVertices, 0u);
    EXPECT_FALSE(m_cNode.m_vSpine.empty());
    EXPECT_TRUE(m_cNode.m_uiFlags.m_bValidPosition);

    Skin();
    m_cNode.PrepareForLods(3);
    m_cNode.m_bWelded = true;
    m_cNode.Destroy();
    EXPECT_TRUE(m_cNode.m_vSpine.empty());
    EXPECT_EQ(m_cNode.m_pLods, nullptr);
    EXPECT_EQ(m_cNode.m_fSpineLength, 0.0f);
    EXPECT_FALSE(m_cNode.m_bWelded);
    EXPECT_FALSE(m_cNode.m_uiFlags.m_bValidPosition);
    EXPECT_EQ(m_cNode.GetExtents().m_vecMin, ZizVec3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(m_cNode.GetExtents().m_vecMax, ZizVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    EXPECT_FALSE(Samples().empty()) << "LOD 0 itself is left for the next skin compute";
    // That compute, finding no frame spine, clears it.
    m_cNode.ComputeSkin();
    EXPECT_TRUE(Samples().empty());
}
