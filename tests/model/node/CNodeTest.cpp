#include "tests/model/NodeTestHost.h"
#include "tests/model/NodeTestKinds.h"

#include "data/NodeRandom.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNodeRecords.h"
#include "scene/CControlPoint.h"
#include "tests/support/TestDisplaySystem.h"
#include "ziz/math/CSubDivVertex.h"
#include "ziz/math/ZizIVec2.h"
#include "ziz/math/ZizLine.h"
#include "ziz/math/ZizRay.h"

#include <cfloat>

namespace
{
class CNodeTest : public NodeHostTest
{
protected:
    // Hangs a new test node of the plant's root generator under the parent.
    CTestNode* AddChild(CNode* pParent, unsigned int uiSeedId)
    {
        auto* pChild = new CTestNode;
        pChild->SetGenerator(m_cPlant.m_vGenerators[0].get());
        pChild->m_uiSeedId = uiSeedId;
        pChild->SetParent(pParent, true);
        return pChild;
    }
    // Gives the node an edit of one common property.
    static void EditCommon(CNode* pNode, CNode::ECommonOffsets eSlot, float fValue)
    {
        pNode->m_anCommonEditIndex[eSlot] = static_cast<int16_t>(pNode->m_vNodeEdits.size());
        pNode->m_vNodeEdits.emplace_back();
        pNode->m_vNodeEdits.back().m_Value = fValue;
    }
    SFakePlant m_cPlant;
};

// A kind that overrides only the pure operations answers the base defaults.
TEST_F(CNodeTest, BareKindAnswersTheDefaults)
{
    CBareNode cNode;
    EXPECT_EQ(cNode.GetDefaultForegroundIconColor().w, 1.0f);
    EXPECT_EQ(cNode.GetDefaultBackgroundIconColor().x, 0.0f);
    const bool abFalse[] = {cNode.IsBaseNode(),
                            cNode.IsStartNode(),
                            cNode.IsStitchNode(),
                            cNode.IsBranchNode(),
                            cNode.CanBeStitched(),
                            cNode.HasBlendSkin(),
                            cNode.IsBatched(),
                            cNode.IsSubDivNode(),
                            cNode.IsSubDivCage(),
                            cNode.CanBeVertexEdited(),
                            cNode.IsLeaf(),
                            cNode.CanHaveChildren(),
                            cNode.RecomputeSkinIfParentSkinChanged(),
                            cNode.CanBeKnockedOutByCollision(),
                            cNode.ValidToDraw(),
                            cNode.ValidToRender(),
                            cNode.IsUnderShapeInfluence(),
                            cNode.ForceNodeSaves(),
                            cNode.SupportsCollision(),
                            cNode.IsProxy()};
    for (bool b : abFalse)
        EXPECT_FALSE(b);
    const bool abTrue[] = {cNode.DoesGeneratorMakeGeometry(),
                           cNode.IsAltValueGenerated(0),
                           cNode.SnapRenderChildBlends(),
                           cNode.CanContributeToCollections(),
                           cNode.AffectsSeason(),
                           cNode.IsGeneratorPropertyVisible(nullptr),
                           cNode.ShouldMatchAlignToBranchParent(),
                           cNode.ImplementsBranchWind(),
                           cNode.CanBeClickPlaced(),
                           cNode.AccurateCollide(),
                           cNode.IsTreeNode()};
    for (bool b : abTrue)
        EXPECT_TRUE(b);
    EXPECT_FALSE(cNode.UsesTransforms());
    EXPECT_EQ(cNode.GetNumBones(), 0);
    EXPECT_EQ(cNode.GetNumEditSkins(), 0);
    EXPECT_EQ(cNode.GetEditSkin(0, 0), nullptr);
    EXPECT_EQ(cNode.GetSize(), 0.0f);
    EXPECT_EQ(cNode.GetRadialSize(), 0.0f);
    EXPECT_EQ(cNode.GetAverageSize(nullptr, {}), 1.0f);
    EXPECT_EQ(cNode.GetLodWeight(), 1.0f);
    EXPECT_EQ(cNode.GetNumExtensionSpots(), 1);
    EXPECT_EQ(cNode.GetAlignStyle(), 1);
    EXPECT_EQ(cNode.GetMeshId(), -1);
    EXPECT_EQ(cNode.GetBranchWindLevel(), -1);
    EXPECT_EQ(cNode.GetFrameForLength(0.5f), -1.0f);
    EXPECT_EQ(cNode.ConvertLineToPosition(ZizLine()), -1.0f);
    EXPECT_EQ(cNode.GetWeldParent(), &cNode);
    EXPECT_EQ(cNode.GetExtensionParent(), &cNode);
    EXPECT_EQ(cNode.ConfirmParent(), &cNode);
    EXPECT_EQ(cNode.GetVersion(), 7);
    EXPECT_EQ(cNode.GetLodGroup(), 4);
    EXPECT_EQ(cNode.ArtDirectorSupport(), 3);
    EXPECT_EQ(static_cast<int>(cNode.GetBatchRenderStage()), 8);
    std::vector<CSubDivVertex> vVertices;
    std::vector<int> vQuads;
    ZizVec3 vecStart;
    float fAngle = 0.0f;
    float fUTiles = 0.0f;
    EXPECT_EQ(
        cNode.TakeQuads(vecStart, fAngle, fUTiles, ZizMatrix3(true), 1.0f, 1.0f, 1.0f, 1.0f, vVertices, vQuads, true),
        2);
    EXPECT_EQ(cNode.RecoverCorruptedNodeEditIndex(13), 13);
    EXPECT_EQ(cNode.GetHandDrawnStartPlane().z, 1.0f);
    EXPECT_EQ(cNode.ComputeHandDrawnStartOrientation().m_fData[4], 1.0f);
    const CNode::SUvAwareMaterial sTile = cNode.GetUvTileMaterial(ZizIVec2());
    EXPECT_EQ(sTile.m_uiMaterialId, 0u);
    EXPECT_EQ(sTile.m_fWeight, 1.0f);
    EXPECT_EQ(sTile.m_nUvArea, -10);
    const CNode::SGrowthProgress sGrowth = cNode.GetGrowthProgress();
    EXPECT_FALSE(sGrowth.m_bValid);
    EXPECT_EQ(sGrowth.m_fGrownFraction, 1.0f);
    EXPECT_EQ(sGrowth.m_fSpeedScale, 1.0f);
    EXPECT_EQ(sGrowth.m_fRadiusScale, 1.0f);
    EXPECT_EQ(sGrowth.m_fVelocity, 0.0f);
    EXPECT_EQ(cNode.GetSeedDisplayName(0), "");
    EXPECT_EQ(cNode.GetSelectionString({}), "Bare");

    int nCount = 0;
    float fScale = 0.0f;
    cNode.GetSplitAdjustments(nCount, fScale);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(fScale, 1.0f);
    float fLimit = 0.0f;
    EXPECT_EQ(cNode.GetRadiusLimitFromPosition(0.5f, 0, fLimit), -1.0f);
    EXPECT_EQ(fLimit, -1.0f);
    float fFirst = 0.0f, fSecond = 0.0f;
    int nSeed = 5;
    EXPECT_FALSE(cNode.GetNearestHandDrawnOriginationPercents(ZizVec3(), fFirst, fSecond, nSeed));
    EXPECT_EQ(fFirst, -1.0f);
    EXPECT_EQ(nSeed, 0);
    ZizVec3 vecA, vecB;
    int nStyle = 0;
    cNode.GetAlignVectors(vecA, vecB, nStyle);
    EXPECT_EQ(vecA.z, 1.0f);
    EXPECT_EQ(vecB.y, 1.0f);
    EXPECT_EQ(nStyle, 2);
    bool bFirst = true, bSecond = false, bThird = true;
    cNode.AnalyzeShapeControls(bFirst, bSecond, bThird, {}, false);
    EXPECT_TRUE(bFirst);
    EXPECT_TRUE(bSecond);
    EXPECT_FALSE(bThird);
    int nLevel = 9;
    cNode.GetBranchWindData(0.5f, 0, 0, nLevel, false);
    EXPECT_EQ(nLevel, 0);
    EXPECT_EQ(cNode.GetBoneIDForPercent(0.5f, 3), 0);
    EXPECT_EQ(cNode.GetCage(), nullptr);
    unsigned int uiCount = 0;
    cNode.Count(uiCount);
    EXPECT_EQ(uiCount, 1u);
}

TEST_F(CNodeTest, AdjustedPositionIsClampedAndAngleIsNot)
{
    CTestNode& cNode = *m_cPlant.m_pRoot;
    cNode.SetAbsoluteStartPercent(0.9f);
    EditCommon(&cNode, CNode::COMMON_POSITION, 0.3f);
    EXPECT_EQ(cNode.GetAdjustedPosition(), 1.0f);
    cNode.SetAbsoluteStartPercent(-0.2f);
    cNode.m_vNodeEdits[0].m_Value = 0.0f;
    EXPECT_EQ(cNode.GetAdjustedPosition(), 0.0f);
    cNode.SetAngleStartPercent(0.8f);
    EditCommon(&cNode, CNode::COMMON_ROTATION, 0.5f);
    EXPECT_FLOAT_EQ(cNode.GetAdjustedAngle(), 1.3f);
}

TEST_F(CNodeTest, NameComesFromTheGeneratorAndStartPosition)
{
    CTestNode& cNode = *m_cPlant.m_pRoot;
    EXPECT_EQ(cNode.GetName(), "Tree_node_(X:0, Y:0, Z:0)");
    cNode.m_vecStartPos = ZizVec3(1.0f, 0.5f, -2.25f);
    EXPECT_EQ(cNode.GetName(), "Tree_node_(X:1, Y:0.5, Z:-2.25)");
    EXPECT_TRUE(cNode.SetName("anything"));
    EXPECT_EQ(cNode.GetName(), "Tree_node_(X:1, Y:0.5, Z:-2.25)");
    CBareNode cOrphan;
    EXPECT_EQ(cOrphan.GetName(), "Bare");
}

TEST_F(CNodeTest, CumulativeSeedWeightsEachLevel)
{
    CTestNode* pRoot = m_cPlant.m_pRoot;
    EXPECT_EQ(pRoot->GetCumulativeSeedId(), 100000u);
    CTestNode* pChild = AddChild(pRoot, 2);
    EXPECT_EQ(pChild->GetCumulativeSeedId(), 3u * 100000u + 33333u);
    // Twelve levels deep: the weights run out to 1 and stay there.
    CNode* pNode = pRoot;
    for (int i = 0; i < 12; ++i)
        pNode = AddChild(pNode, 0);
    const unsigned int aWeights[] = {100000, 33333, 11111, 3703, 1234, 411, 137, 45, 15, 5, 1, 1, 1};
    unsigned int uiSum = 0;
    for (unsigned int w : aWeights)
        uiSum += w;
    EXPECT_EQ(pNode->GetCumulativeSeedId(), uiSum);
}

TEST_F(CNodeTest, VisibilityFollowsFlagsGeneratorAndAncestors)
{
    CTestNode* pRoot = m_cPlant.m_pRoot;
    CTestNode* pChild = AddChild(pRoot, 0);
    pRoot->m_uiFlags.m_bValidPosition = true;
    pChild->m_uiFlags.m_bValidPosition = true;
    EXPECT_TRUE(pChild->IsVisible(false));

    m_cPlant.m_vGenerators[0]->Hide(true);
    EXPECT_FALSE(pChild->IsVisible(false));
    EXPECT_TRUE(pChild->IsVisible(true));
    m_cPlant.m_vGenerators[0]->Hide(false);

    // A growth-hidden ancestor hides its descendants unless it is an extension.
    pRoot->m_uiFlags.m_bHiddenByGrowth = true;
    EXPECT_FALSE(pChild->IsVisible(false));
    pRoot->m_uiFlags.m_bExtension = true;
    EXPECT_TRUE(pChild->IsVisible(false));
    pRoot->m_uiFlags.m_bHiddenByGrowth = false;

    pRoot->m_uiFlags.m_bPruned = true;
    EXPECT_FALSE(pChild->IsVisible(false));
    pRoot->m_uiFlags.m_bPruned = false;
    pChild->m_uiFlags.m_bCulled = true;
    EXPECT_FALSE(pChild->IsVisible(false));
    EXPECT_TRUE(pChild->AreChildrenHiddenWithParent());
}

TEST_F(CNodeTest, HidingMarksDirtyAndRecomputesValuesWhenShown)
{
    CFakeGenerator* pGenerator = m_cPlant.m_vGenerators[0].get();
    CTestNode* pRoot = m_cPlant.m_pRoot;
    pRoot->m_uiFlags.m_bFrameDirty = false;
    pRoot->Hide(true);
    EXPECT_TRUE(pRoot->IsHidden());
    EXPECT_TRUE(pRoot->m_uiFlags.m_bFrameDirty);
    EXPECT_TRUE(pGenerator->m_bBuffersChanged);
    EXPECT_TRUE(m_cPlant.m_cModel.m_bNeedsCompute);
    EXPECT_EQ(pGenerator->m_nNodeValueCalls, 0);
    pRoot->Hide(false);
    EXPECT_EQ(pGenerator->m_nNodeValueCalls, 1);
    pRoot->ToggleHidden();
    pRoot->ToggleHidden();
    EXPECT_EQ(pGenerator->m_nNodeValueCalls, 2);
    Host().m_bLoading = true;
    pRoot->Hide(false);
    EXPECT_EQ(pGenerator->m_nNodeValueCalls, 2);
}

TEST_F(CNodeTest, SizeScalarsRunDownOnlyAsFarAsValuesChange)
{
    CTestNode* pRoot = m_cPlant.m_pRoot;
    CTestNode* pChild = AddChild(pRoot, 0);
    CTestNode* pGrandChild = AddChild(pChild, 0);
    pChild->SetLocalSizeScalar(0.5f);
    EXPECT_EQ(pGrandChild->m_fInheritedSizeScalar, 0.5f);
    for (CNode* pNode : {static_cast<CNode*>(pRoot), static_cast<CNode*>(pChild), static_cast<CNode*>(pGrandChild)})
        pNode->m_uiFlags.m_bFrameDirty = false;

    pChild->SetInheritedSizeScalar(1.0f); // the stored value: nothing moves
    EXPECT_FALSE(pChild->m_uiFlags.m_bFrameDirty);
    pChild->SetLocalSizeScalar(0.5f); // the same local value still marks and reaches the children
    EXPECT_TRUE(pChild->m_uiFlags.m_bFrameDirty);
    EXPECT_FALSE(pGrandChild->m_uiFlags.m_bFrameDirty);

    EditCommon(pRoot, CNode::COMMON_SIZE_SCALAR, 1.0f);
    pRoot->SetLocalSizeScalar(1.0f);
    EXPECT_EQ(pRoot->GetEffectiveSizeScalar(), 2.0f);
    EXPECT_EQ(pChild->GetEffectiveSizeScalar(), 1.0f);
    EXPECT_EQ(pGrandChild->m_fInheritedSizeScalar, 1.0f);
    EXPECT_TRUE(pGrandChild->m_uiFlags.m_bFrameDirty);

    pChild->SetSink(0.25f);
    EditCommon(pChild, CNode::COMMON_SINK, 0.25f);
    EXPECT_FLOAT_EQ(pChild->GetEffectiveSink(), 0.5f);
}

TEST_F(CNodeTest, ExactExtentsSkipUnsetBoxesButVisitChildren)
{
    CTestNode* pRoot = m_cPlant.m_pRoot;
    CTestNode* pChild = AddChild(pRoot, 0);
    pChild->SetExtents(ZizBox3(ZizVec3(-1.0f, 0.0f, 0.0f), ZizVec3(1.0f, 2.0f, 3.0f)));
    ZizBox3 cBox;
    pRoot->AddExactExtents(cBox);
    EXPECT_EQ(cBox.m_vecMin.x, -1.0f);
    EXPECT_EQ(cBox.m_vecMax.z, 3.0f);
}

TEST_F(CNodeTest, GlobalScaleScalesPositionEditsWithOneUndoRecordEach)
{
    CTestNode* pRoot = m_cPlant.m_pRoot;
    CTestNode* pChild = AddChild(pRoot, 0);
    EditCommon(pRoot, CNode::COMMON_X, 2.0f);
    EditCommon(pRoot, CNode::COMMON_Z, -1.0f);
    EditCommon(pChild, CNode::COMMON_ANCHOR_Y, 0.5f);
    pRoot->GlobalScale(3.0f, "scale");
    EXPECT_EQ(pRoot->GetCommonEditValue(CNode::COMMON_X), 6.0f);
    EXPECT_EQ(pRoot->GetCommonEditValue(CNode::COMMON_Z), -3.0f);
    EXPECT_EQ(pChild->GetCommonEditValue(CNode::COMMON_ANCHOR_Y), 1.5f);
    ASSERT_EQ(Host().m_vUndoCalls.size(), 2u);
    EXPECT_EQ(Host().m_vUndoCalls[0].m_strDescription, "scale");
}

TEST_F(CNodeTest, GuidSearchGivesChildrenIdentities)
{
    CTestNode* pRoot = m_cPlant.m_pRoot;
    CTestNode* pChild = AddChild(pRoot, 0);
    CTestNode* pGrandChild = AddChild(pChild, 0);
    const ZIZ_GUID cGuid = pGrandChild->GetGuid();
    EXPECT_EQ(pRoot->FindNodeByGuid(cGuid), pGrandChild);
    EXPECT_EQ(pRoot->FindNodeByGuid(ZizCreateRandomGuid()), nullptr);
    EXPECT_FALSE(pChild->GetGuid().IsZero());
}

TEST_F(CNodeTest, NewNodesDrawTheNodeRandomSequence)
{
    CRandom cExpected = g_cRandom;
    CBareNode cFirst;
    CBareNode cSecond;
    EXPECT_EQ(cFirst.m_nBufferRandom, static_cast<int32_t>(1024.0f * cExpected.GetUniform()));
    EXPECT_EQ(cSecond.m_nBufferRandom, static_cast<int32_t>(1024.0f * cExpected.GetUniform()));
    // The sequence wraps from entry 9999 to entry 0.
    g_cRandom.m_uiIndex = 9999;
    CBareNode cWrapped;
    EXPECT_EQ(cWrapped.m_nBufferRandom, static_cast<int32_t>(1024.0f * g_afRandomTable[0]));
}

TEST_F(CNodeTest, ConstructionSetsTheDocumentedFlagsAndDefaults)
{
    CBareNode cNode;
    EXPECT_EQ(cNode.m_uiFlags.GetWord(), (1u << 2) | (1u << 3) | (1u << 14) | (1u << 15));
    EXPECT_EQ(cNode.m_nFrameStamp, 5000000);
    EXPECT_EQ(cNode.m_nSpotValue, 2);
    EXPECT_EQ(cNode.m_fRelativeStartPercent, -1.0f);
    EXPECT_EQ(cNode.m_nAnchorIndex, -1);
    EXPECT_EQ(cNode.m_anCommonEditIndex[CNode::COMMON_ANCHOR_ANGLE], -1);
    cNode.m_uiFlags.SetWord(1u << 25);
    EXPECT_TRUE(cNode.m_uiFlags.m_bTreeBuffersFilled);
    EXPECT_FALSE(cNode.m_uiFlags.m_bFrameDirty);
}

// A clone keeps edits, curves and records as copies of its own, and no place in the graph.
TEST_F(CNodeTest, ClonesCopyEditsAndRecordsDeeply)
{
    CTestNode* pRoot = m_cPlant.m_pRoot;
    CTestNode* pChild = AddChild(pRoot, 4);
    EditCommon(pChild, CNode::COMMON_POSITION, 0.25f);
    pChild->m_vNodeEdits[0].m_pSpline = new ZizBezierSpline;
    pChild->m_vNodeEdits[0].m_pSpline->SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    pChild->SetHandDrawnWithPoints({ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f)});
    pChild->EnsureFreehand();
    pChild->m_pFreeHand->m_sPaintRed.Allocate(1024, false);
    pChild->m_pFreeHand->m_sPaintRed.m_pData[5] = 0.75f;
    pChild->m_pFreeHand->m_vClicks.push_back({});

    std::unique_ptr<CNode> pClone(pChild->Clone());
    EXPECT_EQ(pClone->GetParent(), nullptr);
    EXPECT_TRUE(pClone->GetChildren().empty());
    EXPECT_EQ(pClone->m_uiSeedId, 4u);
    EXPECT_EQ(pClone->GetCommonEditValue(CNode::COMMON_POSITION), 0.25f);
    ASSERT_NE(pClone->m_vNodeEdits[0].m_pSpline, nullptr);
    EXPECT_NE(pClone->m_vNodeEdits[0].m_pSpline, pChild->m_vNodeEdits[0].m_pSpline);
    ASSERT_NE(pClone->m_pHandDrawn, nullptr);
    EXPECT_NE(pClone->m_pHandDrawn, pChild->m_pHandDrawn);
    EXPECT_EQ(pClone->m_pHandDrawn->m_vHandDrawnPoints.size(), 2u);
    ASSERT_NE(pClone->m_pFreeHand, nullptr);
    EXPECT_NE(pClone->m_pFreeHand->m_sPaintRed.m_pData, pChild->m_pFreeHand->m_sPaintRed.m_pData);
    EXPECT_EQ(pClone->m_pFreeHand->m_sPaintRed.m_pData[5], 0.75f);
    EXPECT_EQ(pClone->m_pFreeHand->m_vClicks.size(), 1u);
    EXPECT_FALSE(pClone->m_pFreeHand->m_cPaintRayCast.IsStarted());
}

TEST_F(CNodeTest, RecordsStartWithTheirDefaults)
{
    CNode::SHandDrawnData sHand;
    EXPECT_EQ(sHand.m_fStartSizeScalar, 1.0f);
    EXPECT_EQ(sHand.m_vecWrapAroundDirection.x, 1.0f);
    EXPECT_FALSE(sHand.m_bAllowFirstControlPointToMove);
    CNode::SFreeHandData sFree;
    EXPECT_EQ(sFree.m_fDistanceAlongSampledSpine, -1.0f);
    EXPECT_EQ(sFree.m_fLengthScale, 1.0f);
    EXPECT_EQ(sFree.m_fPendingLengthScale, -1.0f);
    EXPECT_EQ(sFree.m_eTrimStyle, TRIM_UNTRIM);
    EXPECT_EQ(sFree.m_sPaintAlpha.m_nWidth, 0);
    EXPECT_TRUE(sFree.m_sPaintAlpha.m_bWasClear);
    sFree.m_sPaintAlpha.Allocate(1024, true);
    EXPECT_EQ(sFree.m_sPaintAlpha.m_nWidth, 1024);
    EXPECT_EQ(sFree.m_sPaintAlpha.m_pData[1024 * 1024 - 1], 0.0f);
    CNode::SForceOffsetProperty sForce;
    EXPECT_EQ(sForce.m_nEditIndex, -1);
    EXPECT_FALSE(sForce.m_bEnabledOnGenerator);
    COffsetProperty cOffset;
    EXPECT_EQ(cOffset.m_nEditIndex, -1);
    EXPECT_EQ(cOffset.GetBaseValueAsInt(), 0);
}

TEST_F(CNodeTest, DeletionAndDestructionForgetMessages)
{
    CFakeGenerator* pGenerator = m_cPlant.m_vGenerators[0].get();
    CTestNode* pChild = AddChild(m_cPlant.m_pRoot, 0);
    TestDisplaySystem cView;
    Host().m_pActiveDisplaySystem = &cView;
    CControlPoint cPoint;
    cPoint.m_pNode = pChild;
    m_cPlant.m_cModel.AddControlPoint(&cPoint);
    pChild->Delete();
    Host().m_pActiveDisplaySystem = nullptr;
    EXPECT_TRUE(pChild->IsDeleted());
    EXPECT_TRUE(m_cPlant.m_cModel.m_vControlPoints.empty());
    EXPECT_EQ(pChild->m_nControlPointKills, 1);
    pChild->Undelete();
    EXPECT_FALSE(pChild->IsDeleted());

    pChild->ReportNewMessage(static_cast<EMessage>(17));
    m_cPlant.m_pRoot->ReportNewMessage(static_cast<EMessage>(17));
    pGenerator->GetReporter()->ConsolidateMessages();
    int nCount = 0;
    EXPECT_EQ(pGenerator->GetReporter()->GetFirstNewMessage(nCount), 17);
    EXPECT_EQ(nCount, 2);

    m_cPlant.m_pRoot->RemoveChild(pChild, false);
    CObjectManager::DeleteNode(pChild, true, true);
    pGenerator->GetReporter()->ConsolidateMessages();
    EXPECT_EQ(pGenerator->GetReporter()->GetFirstNewMessage(nCount), 17);
    EXPECT_EQ(nCount, 1);
    EXPECT_TRUE(m_cPlant.m_pRoot->GetChildren().empty());
}

TEST_F(CNodeTest, DirectDrawingIsAnInternalError)
{
    m_cPlant.m_pRoot->Draw3D(0, false, nullptr, false);
    EXPECT_EQ(Host().TakeConsole(), "<error> INTERNAL ERROR: Node 'Tree_node_(X:0, Y:0, Z:0)' rendered directly\n");
}
} // namespace

namespace
{
// The class tables start empty and are rebuilt into a name map from the records.
TEST(NodeClassTablesTest, StartEmptyAndMapNamesToRecords)
{
    EXPECT_TRUE(CBareNode::m_vPropertyRecs.empty());
    EXPECT_EQ(CBareNode::m_uiNumPropertyRecs, 0u);
    CBareNode cNode;
    EXPECT_EQ(&cNode.GetPropertyRecs(), &CBareNode::m_vPropertyRecs);
    std::vector<SPropertyRec> vRecs(2);
    vRecs[0].m_strName = "Common:Size scalar";
    vRecs[1].m_strName = "Spine:Length";
    std::map<std::string, int> mapIndices = {{"stale", 7}};
    RebuildPropertyRecIndices(vRecs, mapIndices);
    EXPECT_EQ(mapIndices, (std::map<std::string, int>{{"Common:Size scalar", 0}, {"Spine:Length", 1}}));
}
} // namespace
