// Builds a leaf's skins from its mesh asset: the descriptor, the copy, lighting, winding, back skin,
// the landing of a fallen leaf and the user's vertex edits.
#include "generators/leaves/CLeafMeshNode.h"

#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkinVertex.h"
#include "model/skin/WindPacking.h"
#include "model/tree/CTreeModel.h"
#include "view/CVertexEditor.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/curves/ZizBezierSpline.h"

namespace
{
constexpr EMessage c_eVertexEditsLost = static_cast<EMessage>(104);
// The aspect ratio of a material's whole texture, without a UV area.
constexpr int c_nWholeTexture = -10;

// Record indices the skin build reads besides the node's shared ones.
enum ERecord
{
    R_USE_ACTUAL_SIZE = 1,
    R_FOLD = 14,
    R_CURL = 15,
    R_SCALE_X = 16,
    R_VERTEX_AMOUNT = 19,
    R_VERTEX_NOISE = 20,
    R_VERTEX_SEED = 21,
    R_SEASON_CURL = 39,
    R_SEASON_FOLD = 40,
    R_FALLEN_FLATTEN = 43,
    R_CROSS = 54,
    R_RED_STYLE = 59,
    R_MESH_CONTRIBUTION = 65,
    R_TWIST = 66,
    R_FIX_WINDING = 71,
    R_MESH_STYLE = 76,
    R_HEIGHT = 121
};

int WindMode()
{
    return ZizSysApp::m_pZizSysApp ? static_cast<int>(ZizSysApp::m_pZizSysApp->GetWindMode()) : 9;
}

// The weight and cross records of a wind mode.
void WindRecords(int nWindMode, int& nWeight, int& nCross)
{
    switch (nWindMode)
    {
    case 6:
        nWeight = CLeafMeshNode::WIND_GAMES_WEIGHT;
        break;
    case 7:
        nWeight = CLeafMeshNode::WIND_VFX_WEIGHT;
        break;
    case 8:
        nWeight = CLeafMeshNode::WIND_LUMBERYARD_WEIGHT;
        break;
    default:
        nWeight = CLeafMeshNode::WIND_LEGACY_WEIGHT;
        break;
    }
    nCross = nWeight + 1;
}

int LockRecord(int nWindMode)
{
    if (nWindMode == 6)
        return CLeafMeshNode::WIND_GAMES_LOCK_TO_PARENT;
    if (nWindMode >= 0 && nWindMode <= 5)
        return CLeafMeshNode::WIND_LEGACY_LOCK_TO_PARENT;
    return nWindMode == 7 ? CLeafMeshNode::WIND_VFX_LOCK_TO_PARENT : -1;
}

void MovePositions(CSkin& cSkin, const ZizVec3& vecShift)
{
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        cSkin.m_pVertices[i].m_vecPosition += vecShift;
        cSkin.m_pVertices[i].m_vecAnchor += vecShift;
    }
}
} // namespace

void CLeafMeshNode::CurvePair(int nRecord, ZizBezierSpline*& pGenerator, ZizBezierSpline*& pNode)
{
    CGenerator* pOwner = GetGenerator();
    pGenerator = pOwner ? pOwner->GetProfileCurveForDerivedProperty(static_cast<unsigned int>(nRecord)) : nullptr;
    const int nEdit = m_aOffsetProperties[nRecord].m_nEditIndex;
    pNode = nEdit < 0 ? nullptr : m_vNodeEdits[static_cast<size_t>(nEdit)].m_pSpline;
}

const SMeshInfo* CLeafMeshNode::FindLeafMesh(int nMeshId, bool& bSimpleLeaf)
{
    CTreeModel* pModel = GetTreeModel();
    bSimpleLeaf = nMeshId == CAssets::c_nSimpleLeaf;
    if (!pModel)
        return nullptr;
    if (bSimpleLeaf)
        return &pModel->m_sDefaultMesh;
    return nMeshId >= 0 ? pModel->GetAssets()->GetMesh(static_cast<unsigned int>(nMeshId)) : nullptr;
}

void CLeafMeshNode::FillWindInputs(SDNA& sDna, const ZizMatrix3& M, const SMeshInfo* pMesh, int nWindMode)
{
    CNode* pParent = GetNodeParent();
    SBranchWindData sBranchWind;
    if (pParent)
    {
        float p = GetAbsoluteStartPercent() + GetCommonEditValue(COMMON_POSITION);
        if (m_bGrowthPass)
            p *= pParent->GetGrowthProgress().m_fGrownFraction;
        CNode* pWindParent = pParent->GetBranchWindParent();
        int nLevel = 0;
        if (pWindParent)
            sBranchWind = pWindParent->GetBranchWindData(p, m_nAnchorIndex, m_uiSeedId, nLevel, m_uiFlags.m_bExtension);
    }
    const unsigned int s = static_cast<unsigned int>(Property(WIND_SEED)) % 9999u;
    sDna.m_fWindRandom = g_afRandomTable[(s + 3u) % CRandom::c_uiTableSize];

    const int nLock = LockRecord(nWindMode);
    const bool bLocked = pParent && nLock >= 0 && m_aOffsetProperties[nLock].GetAsBool(m_vNodeEdits);
    ZizVec3 vecOrigin = m_vecPosition;
    float fWeight = -1.0f, fTop = 0.0f, fAnchorValue = sDna.m_fWindRandom;
    if (bLocked)
    {
        pParent->ProcessMeshWind(m_nAnchorIndex, true, vecOrigin, fWeight, fTop, fAnchorValue);
        sDna.m_fWindRandom = fAnchorValue;
    }
    sDna.m_sBranchWind = sBranchWind;
    if (nWindMode == 6 && pParent)
    {
        sDna.m_fWindPropagation1 = pParent->GetWindPropagationData(1).m_afValues[0];
        sDna.m_fWindPropagation2 = pParent->GetWindPropagationData(2).m_afValues[0];
    }
    sDna.m_vecAnchor = vecOrigin;
    if (bLocked && fWeight >= 0.0f)
    {
        sDna.m_fWindWeight = fWeight;
        sDna.m_fWindDirection = fTop;
        return;
    }
    int nWeight = 0, nCross = 0;
    WindRecords(nWindMode, nWeight, nCross);
    sDna.m_fWindWeight = Property(nWeight);
    CurvePair(nWeight, sDna.m_pWindWeightCurve, sDna.m_pWindWeightCurveEdit);
    CurvePair(nCross, sDna.m_pWindCrossCurve, sDna.m_pWindCrossCurveEdit);
    sDna.m_fWindDirection = PackNormalizedFloat(M * pMesh->m_vecWind);
}

void CLeafMeshNode::FillShapeInputs(SDNA& sDna, float fSeasonPercent)
{
    sDna.m_vecPositionOffset = m_vecPosition - sDna.m_vecAnchor;
    sDna.m_nVertexSeed = m_aOffsetProperties[R_VERTEX_SEED].GetAsInt(m_vNodeEdits);
    sDna.m_fVertexAmount = Property(R_VERTEX_AMOUNT) * m_fSize;
    CurvePair(R_VERTEX_AMOUNT, sDna.m_pVertexAmountCurve, sDna.m_pVertexAmountCurveEdit);
    sDna.m_fVertexNoise = Property(R_VERTEX_NOISE);
    sDna.m_fHeight = Property(R_HEIGHT);
    CurvePair(R_HEIGHT, sDna.m_pHeightCurve, sDna.m_pHeightCurveEdit);

    float fCurl = Property(R_CURL), fFold = Property(R_FOLD), fTwist = Property(R_TWIST);
    const float fSeasonCurl = Property(R_SEASON_CURL), fSeasonFold = Property(R_SEASON_FOLD);
    if (fCurl != 0.0f || fFold != 0.0f || fSeasonCurl != 0.0f || fSeasonFold != 0.0f)
    {
        fCurl += fSeasonCurl * EvaluatePropertyProfile(fSeasonPercent, R_SEASON_CURL);
        fFold += fSeasonFold * EvaluatePropertyProfile(fSeasonPercent, R_SEASON_FOLD);
        if (m_bFallen)
        {
            const float fKeep = 1.0f - Property(R_FALLEN_FLATTEN);
            fCurl *= fKeep;
            fFold *= fKeep;
            fTwist *= fKeep;
        }
    }
    sDna.m_fCurl = fCurl;
    sDna.m_fFold = fFold;
    sDna.m_fTwist = fTwist;
    sDna.m_bMirror = m_bFlipped || (m_bReversedSide && m_nAnchorIndex == -1 &&
                                    m_aOffsetProperties[LEAVES_INITIAL_ORIENTATION].GetAsInt(m_vNodeEdits) == 1);
    sDna.m_bCross = m_aOffsetProperties[R_CROSS].GetAsBool(m_vNodeEdits);
    CurvePair(R_FOLD, sDna.m_pFoldCurve, sDna.m_pFoldCurveEdit);
    CurvePair(R_TWIST, sDna.m_pTwistCurve, sDna.m_pTwistCurveEdit);
    for (int i = 0; i < 3; ++i)
        sDna.m_afScale[i] = Property(R_SCALE_X + i);
    sDna.m_fExtraA = 0.5f;
    // Nothing else in a leaf mesh gives the second extra value a meaning, so it is kept at zero.
    sDna.m_fExtraB = 0.0f;
    sDna.m_pNode = this;
    sDna.m_bFallen = m_bFallen;
    sDna.m_fSmooth = Property(LIGHTING_SMOOTH);
}

void CLeafMeshNode::FillColorInputs(SDNA& sDna, int nWindMode)
{
    CTreeModel* pModel = GetTreeModel();
    if (pModel && pModel->m_bComputeVertexColors)
    {
        for (int c = 0; c < 3; ++c)
        {
            const int nStyle = R_RED_STYLE + 2 * c;
            const bool bOffset = m_aOffsetProperties[nStyle].GetAsInt(m_vNodeEdits) == 1;
            sDna.m_afParentColor[c] = bOffset ? m_vecParentColor[c] : 0.0f;
            CurvePair(nStyle + 1, sDna.m_apColorCurve[c], sDna.m_apColorCurveEdit[c]);
        }
        sDna.m_fRed = Property(R_RED_STYLE + 1);
        sDna.m_fGreen = Property(R_RED_STYLE + 3);
        sDna.m_fBlue = Property(R_RED_STYLE + 5);
        sDna.m_fMeshContribution = Property(R_MESH_CONTRIBUTION);
        sDna.m_bAddMeshColor = m_aOffsetProperties[R_MESH_STYLE].GetAsInt(m_vNodeEdits) == 1;
        CurvePair(R_MESH_CONTRIBUTION, sDna.m_apColorCurve[3], sDna.m_apColorCurveEdit[3]);
    }
    else if (nWindMode == 8)
        for (int c = 0; c < 3; ++c)
            sDna.m_afParentColor[c] = m_vecParentColor[c];
}

int CLeafMeshNode::ComputeLeafMesh(int nMeshId, SLod& sLod, float fLodPosition, ZizMatrix3& M, float fSeasonPercent,
                                   const ZizVec3& vecUp, const ZizVec3& vecOffset)
{
    sLod.m_cSkin.Clear();
    sLod.m_cBackSkin.Clear();
    bool bSimpleLeaf = false;
    const SMeshInfo* pMesh = FindLeafMesh(nMeshId, bSimpleLeaf);
    CTreeModel* pModel = GetTreeModel();
    if (!pMesh)
        return 0;
    const int nWindMode = WindMode();

    SDNA sDna;
    FillWindInputs(sDna, M, pMesh, nWindMode);
    const bool bFixWinding = m_aOffsetProperties[R_FIX_WINDING].GetAsBool(m_vNodeEdits);
    sDna.m_fLeafSize = m_fSize * (bFixWinding ? pMesh->m_fScale : 1.0f);
    sDna.m_bUseActualSize = m_aOffsetProperties[R_USE_ACTUAL_SIZE].GetAsBool(m_vNodeEdits);
    FillShapeInputs(sDna, fSeasonPercent);
    sDna.m_vecOffset = vecOffset;
    FillColorInputs(sDna, nWindMode);

    ZizBezierSpline *pLodCurve = nullptr, *pLodEdit = nullptr;
    CurvePair(DYNAMIC_LOD_MESH_INDEX, pLodCurve, pLodEdit);
    const float L = !pLodCurve ? fLodPosition
                    : pLodEdit ? pLodEdit->Evaluate(fLodPosition, pLodCurve)
                               : pLodCurve->Evaluate(fLodPosition, nullptr);
    int u = GetMeshIndex(const_cast<SMeshInfo*>(pMesh), pMesh->m_bAllowNoLod, L);
    if (u == c_nSimpleLeafLod)
    {
        // The simple leaf stands in at its only level; its reference vertex serves the relief too.
        pMesh = pModel ? &pModel->m_sDefaultMesh : nullptr;
        bSimpleLeaf = true;
        u = 0;
    }
    sLod.m_nMeshLod = u;
    if (!pMesh || u < 0 || static_cast<size_t>(u) >= pMesh->m_vLods.size())
        return 0;
    CAssets* pAssets = pModel ? pModel->GetAssets() : nullptr;
    const unsigned int uiMaterial = static_cast<unsigned int>(m_nMaterialId);
    if (bSimpleLeaf && pAssets)
        sDna.m_afScale[0] *= pAssets->GetMaterialAspectRatio(uiMaterial, c_nWholeTexture);
    const SMeshInfo::SLod& sMeshLod = pMesh->m_vLods[static_cast<size_t>(u)];
    if (sDna.m_fHeight != 0.0f && pAssets && sMeshLod.m_nNearestVertex >= 0 &&
        static_cast<size_t>(sMeshLod.m_nNearestVertex) < sMeshLod.m_vVertices.size())
    {
        const ZizVec2& uv = sMeshLod.m_vVertices[static_cast<size_t>(sMeshLod.m_nNearestVertex)].m_vecTexCoords;
        sDna.m_fHeightReference = pAssets->GetMaterialRoughness(uiMaterial, uv.x, uv.y);
    }

    CSkin& cSkin = sLod.m_cSkin;
    SetupSkinForMesh(cSkin, pMesh, u, pModel && pModel->m_bUseQuadsOnFrondsAndMeshes);
    cSkin.m_bUsePositionOffset = 0;
    cSkin.m_bPerVertexAnchors = 1;
    cSkin.m_vecPositionOffset = ZizVec3();
    const CGenerator* pGenerator = GetGenerator();
    ComputeSkinFromMesh(pMesh, 0, cSkin, fLodPosition, u, M, sDna, pModel && pModel->m_bComputeVertexColors,
                        pGenerator && pGenerator->m_bTopologicalLeaf, nWindMode, pModel, uiMaterial);
    if (m_aOffsetProperties[LIGHTING_STYLE].GetAsInt(m_vNodeEdits) == 0)
        ComputeGlobalLighting(cSkin);
    else
        ApplyLocalLighting(cSkin, sDna, pMesh, u);
    FinishLeafSkins(sLod, sDna, fLodPosition, vecUp);
    return 0;
}

void CLeafMeshNode::FinishLeafSkins(SLod& sLod, const SDNA& sDna, float fLodPosition, const ZizVec3& vecUp)
{
    CSkin& cSkin = sLod.m_cSkin;
    if (m_aOffsetProperties[R_FIX_WINDING].GetAsBool(m_vNodeEdits))
    {
        bool bFlipped = false;
        cSkin.FixWindingForNormals(true, &bFlipped, 0, 0);
        if (fLodPosition == 0.0f)
            m_bReversedWinding = bFlipped;
    }
    CTreeModel* pModel = GetTreeModel();
    float fSpacing = 0.0f;
    m_nBackMaterialId =
        pModel ? pModel->GetAssets()->GetMaterialBackMaterial(static_cast<unsigned int>(m_nMaterialId), fSpacing) : -1;
    m_bHasBackSkin = m_nBackMaterialId > 0;
    if (m_bHasBackSkin)
        sLod.m_cBackSkin.CreateBackSkin(cSkin, fSpacing);

    if (m_bFallen && cSkin.m_uiNumVertices > 0)
    {
        uint32_t uiLowest = 0;
        for (uint32_t i = 1; i < cSkin.m_uiNumVertices; ++i)
            if (cSkin.m_pVertices[i].m_vecPosition.Dot(-vecUp) > cSkin.m_pVertices[uiLowest].m_vecPosition.Dot(-vecUp))
                uiLowest = i;
        const ZizVec3 vecShift = sDna.m_vecAnchor - cSkin.m_pVertices[uiLowest].m_vecPosition;
        MovePositions(cSkin, vecShift);
        // The back skin was made from the front one before the landing, so it moves along.
        MovePositions(sLod.m_cBackSkin, vecShift);
    }
    ApplyVertexEdits(sLod);
}

void CLeafMeshNode::ApplyVertexEdits(SLod& sLod)
{
    CSkin* apSkins[2] = {&sLod.m_cSkin, &sLod.m_cBackSkin};
    for (int nRow = 0; nRow < 2; ++nRow)
    {
        CVertexEditor* pEditor = GetVertexEditor(nRow, sLod.m_nMeshLod, true);
        if (!pEditor)
            continue;
        bool bLost = false;
        CSkin& cSkin = *apSkins[nRow];
        for (const auto& [uiVertex, vecOffset] : pEditor->GetOffsets())
        {
            if (uiVertex < cSkin.m_uiNumVertices)
                cSkin.m_pVertices[uiVertex].m_vecPosition += vecOffset;
            else
                bLost = true;
        }
        if (bLost)
            ReportNewMessage(c_eVertexEditsLost);
    }
}
