// One level of detail of a branch built stage by stage: texture values, rings, extension shaping,
// texture coordinates, the split, normals, faces, vertex edits, the seam onto an extension
// parent, the blend skin, the sink into the parent and the cut at UV tiles.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"
#include "view/CVertexEditor.h"

using namespace BranchRec;

namespace
{

constexpr EMessage c_eSinkCollision = static_cast<EMessage>(22);
constexpr EMessage c_eWeldAndSink = static_cast<EMessage>(52);
constexpr EMessage c_eVertexEditsLost = static_cast<EMessage>(104);

ZizVec3 Normalized(ZizVec3 v)
{
    v.Normalize();
    return v;
}

// Puts the node's own weld record back however the assembly ends.
struct SWeldSwap
{
    SWeldSwap(CBranchNode::SWeldData*& pSlot, CBranchNode::SWeldData* pStandIn) : m_pSlot(pSlot), m_pKept(pSlot)
    {
        if (pStandIn)
            m_pSlot = pStandIn;
    }
    ~SWeldSwap() { m_pSlot = m_pKept; }
    SWeldSwap(const SWeldSwap&) = delete;
    SWeldSwap& operator=(const SWeldSwap&) = delete;

    CBranchNode::SWeldData*& m_pSlot;
    CBranchNode::SWeldData* m_pKept;
};

bool ExtensionParentShapes(const CBranchNode& cNode)
{
    CNode* pParent = cNode.GetNodeParent();
    return pParent && pParent->GetExtensionParent()->ExtensionsRequireShapingAndHandling();
}

} // namespace

void CBranchNode::ComputeBranch(SLod& sLod, float fLodValue, int nLod, SWeldData* pWeld)
{
    const SWeldSwap sSwap(m_pWeldData, pWeld);
    STexCoordValues sValues;
    FillBaseTexCoordValues(sValues);
    ComputeNumExtensionSpots(sValues);
    if (m_pUvTiles)
        UvAdjustLengthSamples(sValues, sLod, nLod);
    CheckForFeatures(sLod, nLod);
    ComputeBranchRings(sLod, fLodValue, nLod, sValues);
    if (ExtensionParentShapes(*this))
        ShapeExtension(sLod);
    // Bends drawn for the spine the node had before it was converted or re-anchored go.
    if (nLod == 0 && m_pHandDrawn && (m_pHandDrawn->m_bResetBendsPending || m_pHandDrawn->m_bWrapAroundPending))
        CompleteConversionToHandDrawn();
    ComputeBranchTexCoords(sLod, sValues, false, false);
    if (m_pUvTiles && !m_pUvTiles->m_bUseAllMaterials)
        UvApplyVTolerance(sLod);
    delete[] sLod.m_pExtensionSpines;
    sLod.m_pExtensionSpines = nullptr;
    if (m_nNumExtensionSpots == 2)
        ComputeTwoExtensionSpots(sLod, sValues);
    if (m_bSubDiv && m_pSubDData && !m_pSubDData->m_vTakenVertices.empty())
        ComputeBottomV();
    ComputeBranchNormals(sLod);

    const CTreeModel* pModel = GetTreeModel();
    const bool bQuads = m_bSubDiv || (pModel && pModel->UseQuadsOnBranchesAndCaps());
    if (!bQuads)
        sLod.m_cSkin.ClearQuadIndices(true);
    if (sLod.m_bHasFeatures)
        ComputeFeatureTriangles(sLod, nLod, fLodValue);
    else
        ComputeBranchTriangles(sLod);
    if (sLod.m_bHasFeatures)
    {
        if (bQuads)
            sLod.m_cSkin.Quadify();
    }
    else
        ApplyVertexEdits(sLod, nLod, bQuads);
    if (m_uiFlags.m_bChainedExtension && !sLod.m_bHasFeatures)
        sLod.m_cSkin.ReverseWinding();
    if (m_uiFlags.m_bExtension && !ExtensionParentShapes(*this))
        MatchExtensionSeamRing(sLod, nLod);
    if (&sLod == &m_sLod)
        m_uiFlags.m_bHasSkin = true;
    ComputeLodBlendSkin(sLod, nLod);
    SinkIntoParent(sLod, fLodValue);
    if (m_pUvTiles)
        CutUvTiles(sLod, nLod);
    ComputeBottomSpine(sLod);
}

void CBranchNode::ApplyVertexEdits(SLod& sLod, int nLod, bool bQuads)
{
    if (CVertexEditor* pEditor = GetVertexEditor(0, nLod, false))
    {
        if (pEditor->InitFromSkin(this, &sLod.m_cSkin, 0, nLod, nullptr, -1))
            ReportNewMessage(c_eVertexEditsLost);
        pEditor->ApplyEditsToSkin();
        ComputeBranchNormals(sLod);
        pEditor->ApplyRotateEditsToSkin();
    }
    if (bQuads)
        ComputeBranchQuads(sLod);
}

void CBranchNode::MatchExtensionSeamRing(SLod& sLod, int nLod)
{
    CNode* pParent = GetNodeParent();
    if (!pParent || sLod.m_vSpineSamples.empty())
        return;
    std::vector<CSpineVertex>* pSpine = nullptr;
    CSkin* pSkin = nullptr;
    CSkin* pSecond = nullptr;
    bool bPrimary = false, bCut = false;
    pParent->GetExtensionParent()->GetSpineInfo(m_nExtensionKey, nLod, pSpine, pSkin, pSecond, bPrimary, bCut, false);
    const int n = pParent->GetNumExtensionSpots();
    if (!pSpine || pSpine->empty() || !pSkin)
        return;
    const CSpineVertex& sParentEnd = pSpine->back();
    const CSpineVertex& sOwnStart = sLod.m_vSpineSamples.front();
    const int R = sParentEnd.m_nRingVertices;
    if (R <= 0 || R != sOwnStart.m_nRingVertices ||
        uint64_t(sParentEnd.m_uiRingStart) + uint64_t(R) > pSkin->m_uiNumVertices ||
        uint64_t(sOwnStart.m_uiRingStart) + uint64_t(R) > sLod.m_cSkin.m_uiNumVertices)
        return;
    for (int i = 0; i < R; ++i)
    {
        CSkinVertex& P = pSkin->m_pVertices[sParentEnd.m_uiRingStart + static_cast<uint32_t>(i)];
        CSkinVertex& V = sLod.m_cSkin.m_pVertices[sOwnStart.m_uiRingStart + static_cast<uint32_t>(i)];
        V.m_vecPosition = P.m_vecPosition;
        V.m_vecLodPosition = P.m_vecLodPosition;
        // Siblings share the parent's ring, and at a split the ring's ends lie on the cut, so
        // there the parent's frame stays as it is.
        if (!m_uiFlags.m_bSiblingExtensions && (n < 2 || (i != 0 && i != R - 1)))
        {
            const ZizVec3 N = Normalized(P.m_vecNormal + V.m_vecNormal);
            const ZizVec3 B = Normalized(P.m_vecBinormal + V.m_vecBinormal);
            const ZizVec3 T = Normalized(P.m_vecTangent + V.m_vecTangent);
            P.m_vecNormal = V.m_vecNormal = N;
            P.m_vecBinormal = V.m_vecBinormal = B;
            P.m_vecTangent = V.m_vecTangent = T;
        }
        else
        {
            V.m_vecNormal = P.m_vecNormal;
            V.m_vecBinormal = P.m_vecBinormal;
            V.m_vecTangent = P.m_vecTangent;
        }
    }
}

void CBranchNode::ComputeLodBlendSkin(SLod& sLod, int nLod)
{
    if (!m_bWelded)
    {
        sLod.m_cBlendSkin.Clear();
        return;
    }
    if (sLod.m_bHasFeatures)
        ComputeFeaturesBlendSkin(sLod);
    else
        ComputeBlendSkin(sLod);
    if (CVertexEditor* pEditor = GetVertexEditor(1, nLod, false))
    {
        if (pEditor->InitFromSkin(this, &sLod.m_cBlendSkin, 1, nLod, nullptr, -1))
            ReportNewMessage(c_eVertexEditsLost);
        pEditor->ApplyEditsToSkin();
        pEditor->ApplyRotateEditsToSkin();
    }
}

void CBranchNode::SinkIntoParent(SLod& sLod, float fLodValue)
{
    const float s = GetEffectiveSink();
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    if (m_uiFlags.m_bExtension || s == 0.0f || vSamples.size() < 2)
        return;
    if (m_bObstructed)
        ReportNewMessage(c_eSinkCollision);
    if (m_bWelded && m_pWeldData)
        ReportNewMessage(c_eWeldAndSink);
    // The frame's rows are its axes: this is s along the second sample's Z axis.
    const ZizVec3 o = vSamples[1].m_matFrame * ZizVec3(0.0f, 0.0f, s);
    sLod.m_cSkin.Sink(o);
    sLod.m_cBlendSkin.Sink(o);
    for (CSpineVertex& v : vSamples)
        v.m_vecPosition -= o;
    if (sLod.m_pExtensionSpines)
        for (int k = 0; k < 2; ++k)
            for (CSpineVertex& v : sLod.m_pExtensionSpines[k])
                v.m_vecPosition -= o;
    if (!m_bGrowing && fLodValue == 0.0f)
    {
        ZizBox3 cBox = GetExtents();
        cBox.m_vecMin -= o;
        cBox.m_vecMax -= o;
        SetExtents(cBox);
    }
}
