// Where children sit on a leaf: the mesh level a leaf uses, the child spots at its mesh anchors and
// the position and frame of a child at one of them.
#include "generators/leaves/CLeafMeshNode.h"

#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "data/MessageCatalogue.h"
#include "generators/leaves/LeafTriangle.h"
#include "model/generation/CGenerator.h"
#include "model/generation/SLocation.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The message row of an anchor index past the end of a mesh level's anchor list.
constexpr EMessage c_eAnchorOutOfBounds = static_cast<EMessage>(62);

bool LodHasVertices(const SMeshInfo* pMesh, int nLod)
{
    return pMesh && nLod >= 0 && static_cast<size_t>(nLod) < pMesh->m_vLods.size() &&
           !pMesh->m_vLods[static_cast<size_t>(nLod)].m_vVertices.empty();
}

// The generator's curve value held by its constant, or evaluated along its parent curve.
float CurveAt(CGenerator* pGenerator, CNode* pNode, CSplineProperty* pCurve, CRandom* pCursor, float t, float fKind)
{
    if (!pCurve)
        return fKind == 22.0f ? 1.0f : 0.0f;
    return pGenerator->EvaluateGenerationGreenCurve(pNode, pCurve, pCursor, t, 0.0f, fKind);
}

// The frame of a child on a triangle anchor: its Y axis points from the anchor toward the
// anchor's direction point, then the frame turns so that the child grows out of the surface.
ZizMatrix3 TriangleAnchorFrame(const SLeafTriangle& sTriangle, ZizVec3 t, bool bFlipped, float fAngle)
{
    const ZizVec3 n = sTriangle.Normal(bFlipped);
    t.Normalize();
    const ZizVec3 x = t.Cross(n).Normalized();
    const ZizVec3 z = t.Cross(x).Normalized();
    ZizMatrix3 matFrame(x, t, z, true);
    matFrame.OrthoNormalize();
    matFrame.RotateY(-90.0f);
    matFrame.RotateZ(90.0f * fAngle);
    return matFrame;
}

// Turns cFrame about the unit axis so that vecFrom, seen across the axis, lines up with vecTo.
void TurnAboutAxis(const ZizVec3& vecAxis, const ZizVec3& vecFrom, const ZizVec3& vecTo, ZizMatrix3& cFrame)
{
    ZizVec3 a = vecFrom - vecAxis * vecFrom.Dot(vecAxis);
    ZizVec3 b = vecTo - vecAxis * vecTo.Dot(vecAxis);
    if (a.LengthSquared() < 1e-12f || b.LengthSquared() < 1e-12f)
        return;
    a.Normalize();
    b.Normalize();
    const float fDegrees = std::atan2(a.Cross(b).Dot(vecAxis), a.Dot(b)) * 180.0f / std::numbers::pi_v<float>;
    ZizMatrix3 cTurn;
    cTurn.Rotate(vecAxis, fDegrees);
    cFrame.MultiplyLeft(cTurn);
}

// The frame of a child on an anchor that brings its own frame: the anchor's axis, carried by the
// leaf's final orientation, is turned onto the triangle's normal.
ZizMatrix3 FramedAnchorFrame(const SLeafTriangle& sTriangle, const SMeshInfo::S3dAnchor& sAnchor,
                             const ZizMatrix3& matFinal, bool bFlipped)
{
    const ZizVec3 n = sTriangle.Normal(bFlipped);
    const ZizVec3 w = matFinal * (sAnchor.m_vecTriangleNormal * -1.0f);
    const ZizVec3 e = (sTriangle.P(1) - sTriangle.P(0)).Normalized();
    const ZizVec3 c = n.Cross(e).Normalized();
    ZizMatrix3 R;
    OrientMatrixToVector(n, w, R);
    ZizVec3 g = (R * matFinal) * sAnchor.m_vecTriangleTangent;
    if (!bFlipped)
        g = g * -1.0f;
    TurnAboutAxis(c, g, n, R);
    ZizMatrix3 matFrame = (R * matFinal) * sAnchor.m_matOrientation;
    matFrame.RotateY(-90.0f);
    matFrame.OrthoNormalize();
    return matFrame;
}
} // namespace

int CLeafMeshNode::SelectMeshLod(const SMeshInfo* pMesh, float fDetail, int nOffset)
{
    const int nLods = pMesh ? static_cast<int>(pMesh->m_vLods.size()) : 3;
    if (pMesh && nLods != 3)
    {
        const float x = static_cast<float>(nLods - 1) * (1.0f - fDetail) + 0.5f;
        const int i = std::min(nOffset + static_cast<int>(x), nLods - 1);
        for (int k = i; k >= 1; --k)
            if (LodHasVertices(pMesh, k))
                return k;
        return 0;
    }
    // Three levels round later (0.75), so the middle level covers half of the detail range.
    const float x = 2.0f - 2.0f * fDetail + 0.75f;
    int i = nOffset + static_cast<int>(x);
    if (i <= 0)
        return 0;
    i = std::min(i, 2);
    if (pMesh && !LodHasVertices(pMesh, i))
        i = i == 2 && LodHasVertices(pMesh, 1) ? 1 : 0;
    return i;
}

int CLeafMeshNode::GetMeshIndex(SMeshInfo* pMesh, bool bMaySimplify, float fLodPosition)
{
    CGenerator* pGenerator = GetGenerator();
    float c = 1.0f;
    if (pGenerator)
    {
        CTreeModel* pModel = pGenerator->GetTreeModel();
        ZizProperty* pDetail = pGenerator->GetDerivedProperty(LEAVES_RESOLUTION_MESH_LOD);
        if (pDetail && pDetail->IsSplineProperty())
            c = static_cast<CSplineProperty*>(pDetail)->EvaluateProfile(pModel ? pModel->m_fResolution : 1.0f, nullptr,
                                                                        nullptr);
        if (c <= 0.0f && bMaySimplify && pGenerator->m_bTopologicalLeaf)
            return c_nSimpleLeafLod;
    }
    const int nOffset = m_aOffsetProperties[LEAVES_RESOLUTION_MESH_LOD_OFFSET].GetAsInt(m_vNodeEdits);
    return SelectMeshLod(pMesh, c * fLodPosition, nOffset);
}

SMeshInfo* CLeafMeshNode::GetPlacedMesh() const
{
    if (m_nMeshId == -3 || !ValidToRender() || m_sFirstLod.m_cSkin.m_uiNumVertices == 0 || !m_pGenerator)
        return nullptr;
    CTreeModel* pModel = m_pGenerator->GetTreeModel();
    return pModel && m_nMeshId >= 0 ? pModel->GetAssets()->GetMesh(static_cast<unsigned int>(m_nMeshId)) : nullptr;
}

void CLeafMeshNode::FillLocationVector(SLocations& vSpots, CGenerator* pChild, unsigned int uiParentIndex, float fFirst,
                                       float fLast, int nGroup)
{
    SMeshInfo* pMesh = GetPlacedMesh();
    if (!pMesh || !pChild)
        return;
    const int nLod = GetMeshIndex(pMesh, pMesh->m_bAllowNoLod, EvaluatePropertyProfile(0.0f, DYNAMIC_LOD_MESH_INDEX));
    // The simple leaf stands in for the mesh: it has no anchors to offer.
    if (nLod < 0 || static_cast<size_t>(nLod) >= pMesh->m_vLods.size())
        return;
    const SMeshInfo::SLod& sLod = pMesh->m_vLods[static_cast<size_t>(nLod)];
    const unsigned int s =
        static_cast<unsigned int>(pChild->m_pGenerationSeed ? pChild->m_pGenerationSeed->PeekAsInt() : 0);
    CRandom cSize(s + uiParentIndex), cSink(s - uiParentIndex), cPrune(s + 2u * uiParentIndex);
    const bool bFramed = !sLod.m_v3dAnchors.empty();
    const size_t uiCount = bFramed ? sLod.m_v3dAnchors.size() : sLod.m_vAnchors.size();
    for (size_t k = 0; k < uiCount; ++k)
    {
        const int nAnchorGroup = bFramed ? sLod.m_v3dAnchors[k].m_nGroup : sLod.m_vAnchors[k].m_nId;
        const float q = bFramed ? sLod.m_v3dAnchors[k].m_fDistance : sLod.m_vAnchors[k].m_fDistance;
        if ((nGroup != 0 && nGroup != nAnchorGroup) || q < fFirst || q > fLast)
            continue;
        SLocation sSpot(pChild);
        sSpot.m_pParentNode = this;
        sSpot.m_fAbsoluteStartPercent = q;
        sSpot.m_fRelativeStartPercent = fLast == fFirst ? q : std::clamp((q - fFirst) / (fLast - fFirst), 0.0f, 1.0f);
        sSpot.m_fAngleStartPercent = 0.0f;
        const float r = sSpot.m_fRelativeStartPercent;
        sSpot.m_fLocalSizeScalar = CurveAt(pChild, this, pChild->m_pSizeScalar, &cSize, r, 22.0f);
        sSpot.m_fSink = CurveAt(pChild, this, pChild->m_pSink, &cSink, r, 25.0f);
        sSpot.m_nFacing = bFramed ? 2 : sLod.m_vAnchors[k].m_bSide;
        sSpot.m_nAnchorIndex = static_cast<int32_t>(k);
        CSplineProperty* pPrune = pChild->m_pPruning;
        const float fKeep = !pPrune                  ? 1.0f
                            : pPrune->m_bParentCurve ? pChild->EvaluatePruneCurve(this, pPrune, r)
                                                     : pPrune->m_fValue;
        if (cPrune.GetUniform() > fKeep)
            sSpot.Set(SLocation::Pruned);
        vSpots.push_back(sSpot);
    }
}

bool CLeafMeshNode::ComputeAnchorPoint(float fPercent, float fAngle, int nAnchorIndex, ZizVec3& vecPosition,
                                       ZizMatrix3& matFrame, ZizMatrix3& matAnchor, float& fPathDistance,
                                       float& fRadiusLimit, SWeldHints* pHints, unsigned int uiSeed, CGenerator* pChild,
                                       bool bFlag)
{
    if (!IsValid(false))
        return false;
    if (nAnchorIndex == -1)
    {
        CNode* pParent = GetNodeParent();
        return pParent && pParent != this &&
               pParent->ComputeAnchorPoint(fPercent, fAngle, nAnchorIndex, vecPosition, matFrame, matAnchor,
                                           fPathDistance, fRadiusLimit, pHints, uiSeed, pChild, bFlag);
    }
    SMeshInfo* pMesh = GetPlacedMesh();
    const int nLod = m_sFirstLod.m_nMeshLod;
    if (!pMesh || nLod < 0 || static_cast<size_t>(nLod) >= pMesh->m_vLods.size())
        return false;
    const SMeshInfo::SLod& sLod = pMesh->m_vLods[static_cast<size_t>(nLod)];
    const CSkin& cSkin = m_sFirstLod.m_cSkin;
    const bool bFramed = !sLod.m_v3dAnchors.empty();
    const size_t uiCount = bFramed ? sLod.m_v3dAnchors.size() : sLod.m_vAnchors.size();
    if (nAnchorIndex < 0 || static_cast<size_t>(nAnchorIndex) >= uiCount)
    {
        ReportNewMessage(c_eAnchorOutOfBounds);
        return false;
    }
    SLeafTriangle sTriangle;
    if (bFramed)
    {
        const SMeshInfo::S3dAnchor& sAnchor = sLod.m_v3dAnchors[static_cast<size_t>(nAnchorIndex)];
        if (!sTriangle.Read(cSkin, sAnchor.m_nIndexPos, m_bFlipped))
            return false;
        vecPosition = sTriangle.Blend(&sAnchor.m_vecPoint.x);
        matFrame = FramedAnchorFrame(sTriangle, sAnchor, m_matFinal, m_bFlipped);
        matAnchor = matFrame;
        return true;
    }
    const SMeshAnchor& sAnchor = sLod.m_vAnchors[static_cast<size_t>(nAnchorIndex)];
    if (!sTriangle.Read(cSkin, sAnchor.m_nIndexPos, m_bFlipped != m_bReversedWinding))
        return false;
    vecPosition = sTriangle.Blend(sAnchor.m_afWeights);
    matFrame =
        TriangleAnchorFrame(sTriangle, sTriangle.Blend(sAnchor.m_afDirWeights) - vecPosition, m_bFlipped, fAngle);
    matAnchor = matFrame;
    fPathDistance = (vecPosition - m_vecStartPos).Length() + m_fStartDistance;
    fRadiusLimit = 1.0f;
    return true;
}

ZizVec3 CLeafMeshNode::GetAnchorColor(int nAnchorIndex)
{
    SMeshInfo* pMesh = GetPlacedMesh();
    if (!pMesh)
        return ZizVec3();
    const int nLod = GetMeshIndex(pMesh, pMesh->m_bAllowNoLod, EvaluatePropertyProfile(0.0f, DYNAMIC_LOD_MESH_INDEX));
    // The simple leaf carries no anchors, so its colour is black.
    if (nLod < 0 || static_cast<size_t>(nLod) >= pMesh->m_vLods.size())
        return ZizVec3();
    const std::vector<SMeshAnchor>& vAnchors = pMesh->m_vLods[static_cast<size_t>(nLod)].m_vAnchors;
    if (nAnchorIndex < 0 || static_cast<size_t>(nAnchorIndex) >= vAnchors.size())
    {
        ReportNewMessage(c_eAnchorOutOfBounds);
        return ZizVec3();
    }
    const SMeshAnchor& sAnchor = vAnchors[static_cast<size_t>(nAnchorIndex)];
    SLeafTriangle sTriangle;
    if (!sTriangle.Read(m_sFirstLod.m_cSkin, sAnchor.m_nIndexPos, m_bFlipped))
        return ZizVec3();
    return sTriangle.BlendColor(sAnchor.m_afWeights);
}

float CLeafMeshNode::GetArea() const
{
    const float r = 0.5f * m_fSize;
    return std::numbers::pi_v<float> * r * r;
}
