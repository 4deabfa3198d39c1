// Where a leaf sits, how large it is and how it is turned, before its mesh is placed.
#include "generators/leaves/CLeafMeshNode.h"

#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "data/MessageCatalogue.h"
#include "generators/leaves/LeafAngle.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/math/ZizRay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr EMessage c_eAnchorOutOfBounds = static_cast<EMessage>(62);
constexpr float c_fMinAngle = 0.001f;

// Record indices the orientation reads.
enum ERecord
{
    R_SIZE = 0,
    R_SKY_INFLUENCE = 5,
    R_LOCAL_FOLD = 6,
    R_ALIGN = 7,
    R_FACE = 8,
    R_SENSITIVITY_PARENT = 9,
    R_SENSITIVITY_SKY = 10,
    R_FINAL_UP = 11,
    R_FINAL_RIGHT = 12,
    R_FINAL_OUT = 13,
    R_SEASON_DROOP = 38,
    R_FALLEN_SPREAD = 42,
    R_FALLEN_SLOPE_LIMIT = 44,
    R_FALLEN_JUMBLE = 45,
    R_SIZE_INCREASE = 55,
    R_UNIFICATION = 73,
    R_SENSITIVITY_ANCHOR = 74,
    R_PERCENT_OF_PARENT = 86,
    R_GEOMETRY_TOLERANCE = 93,
    R_ANCHOR_STYLE = 111,
    R_SEASON_SIZE = 124
};

float Random(unsigned int uiIndex)
{
    return g_afRandomTable[uiIndex % CRandom::c_uiTableSize];
}

ZizMatrix3 Turn(const ZizVec3& vecAxis, float fDegrees)
{
    ZizMatrix3 R(true);
    R.Rotate(vecAxis, fDegrees);
    return R;
}

ZizVec3 NormalizedOrSame(const ZizVec3& v)
{
    return v.LengthSquared() > 0.0f ? v.Normalized() : v;
}

bool IsUsableGeometry(const CForceObject* pForce)
{
    return pForce && pForce->IsEnabled() && pForce->m_eType == CForceObject::Geometry && pForce->m_pRayScene != nullptr;
}
} // namespace

float CLeafMeshNode::Property(int nRecord) const
{
    return m_aOffsetProperties[nRecord].GetAsFloat(m_vNodeEdits);
}

bool CLeafMeshNode::IsFlipped() const
{
    const COffsetProperty& cFlip = m_aOffsetProperties[LEAVES_FLIP];
    if (!cFlip.IsGenerated())
    {
        const int nEdit = m_vNodeEdits[static_cast<size_t>(cFlip.GetNodeEditIndex())].m_Value.AsInt();
        if (nEdit == 1 || nEdit == 2)
            return nEdit == 1;
    }
    else if (!cFlip.GetBaseValue().AsBool())
        return false;
    return Random((11u * m_uiSeedId) % 9999u + 1u) < 0.5f;
}

float CLeafMeshNode::ComputeLeafSize(CNode* pParent, float fSeasonPercent)
{
    float fSize = Property(R_SIZE) * GetEffectiveSizeScalar();
    CGenerator* pGenerator = GetGenerator();
    ZizBezierSpline* pIncrease =
        pGenerator ? pGenerator->GetProfileCurveForDerivedProperty(static_cast<unsigned int>(R_SIZE_INCREASE))
                   : nullptr;
    if (pIncrease)
    {
        const CTreeModel* pModel = pGenerator->GetTreeModel();
        fSize *= 1.0f + pIncrease->Evaluate(pModel ? pModel->m_fResolution : 1.0f);
    }
    fSize += Property(R_PERCENT_OF_PARENT) * pParent->GetSize();
    const float fSeasonSize = Property(R_SEASON_SIZE);
    if (fSeasonSize != 0.0f)
        fSize += fSeasonSize * EvaluatePropertyProfile(fSeasonPercent, R_SEASON_SIZE);
    return std::max(fSize, 0.0f);
}

bool CLeafMeshNode::LandFallenLeaf(const ZizMatrix3& M, ZizVec3& vecUp)
{
    const unsigned int r = (GetCumulativeSeedId() * 44u) % 9999u;
    ZizVec3 d(0.0f, 0.0f, -1.0f);
    const ZizMatrix3 I(true);
    for (const SForceOffsetProperty& sForce : m_vForceProperties)
        if (sForce.m_pForce && sForce.m_pForce->m_eType == CForceObject::SeasonWind && sForce.IsEnabled(this, false))
        {
            ZizVec3 vecPush;
            sForce.m_pForce->Compute(false, 1, sForce.ComputeStrength(1.0f, this, 1.0f), m_vecStartPos, I,
                                     m_vecStartPos, M, ZizVec3(), ZizVec3(), vecPush, 0);
            d += vecPush;
        }
    const float b = (2.0f * Random(r + 1u) - 1.0f) * std::numbers::pi_v<float>;
    const float u = Random(r + 2u);
    const float fSpread = Property(R_FALLEN_SPREAD);
    d.x += fSpread * u * std::cos(b);
    d.y += fSpread * u * std::sin(b);
    d.Normalize();

    for (const SForceOffsetProperty& sForce : m_vForceProperties)
        if (IsUsableGeometry(sForce.m_pForce) && sForce.IsEnabled(this, false))
            // Obstruction meshes cannot be hit by rays yet, so a leaf over one finds no place.
            return false;
    (void)vecUp;
    if (d.z > -0.5f || m_vecPosition.z < 0.0f)
        return false;
    m_vecPosition += d * (-m_vecPosition.z / d.z);
    return true;
}

void CLeafMeshNode::ApplyForcesToOrientation(ZizMatrix3& M)
{
    if (m_vForceProperties.empty())
        return;
    const ZizVec3 y = M * ZizVec3(0.0f, 1.0f, 0.0f);
    ZizVec3 g = y;
    for (const SForceOffsetProperty& sForce : m_vForceProperties)
    {
        CForceObject* pForce = sForce.m_pForce;
        if (!pForce || pForce->m_eType == CForceObject::SeasonLight || pForce->m_eType == CForceObject::SeasonWind ||
            !sForce.IsEnabled(this, false))
            continue;
        ZizVec3 vecPush;
        pForce->Compute(false, 1, sForce.ComputeStrength(1.0f, this, 1.0f), m_vecStartPos, M, m_vecStartPos, M,
                        ZizVec3(), ZizVec3(), vecPush, 0);
        g += vecPush;
    }
    g = NormalizedOrSame(g);
    float f = 0.0f;
    if (LeafAngleBetween(y, g, f) && f > 1e-7f)
    {
        M = Turn(NormalizedOrSame(y.Cross(g)), f) * M;
        M.OrthoNormalize();
    }
}

bool CLeafMeshNode::WeldToParent(CNode* pParent, const ZizMatrix3& M)
{
    CNode* pWeldParent = pParent->GetWeldParent();
    if (pWeldParent)
    {
        ZizRay cRay(m_vecPosition, (M * ZizVec3(0.0f, m_fSize, 0.0f)).Normalized());
        float fDistance = 0.0f;
        ZizVec3 vecHit;
        if (pWeldParent->RayIntersectsReverse(cRay, fDistance, vecHit))
        {
            m_bWeld = true;
            m_vecPosition = vecHit;
            return true;
        }
    }
    m_bWeld = false;
    return false;
}

bool CLeafMeshNode::IsRemovedByGeometry(const ZizMatrix3& M) const
{
    // Obstruction meshes take no nips yet, so only their presence is checked here; the kill needs
    // the ray test against the mesh to remove anything.
    (void)M;
    return false;
}

bool CLeafMeshNode::ComputeLeafMeshBasics(ZizMatrix3& M, float fSeasonPercent, ZizVec3& vecUp)
{
    CNode* pParent = GetNodeParent();
    if (!pParent)
        return false;
    m_vecPosition = m_vecStartPos;
    m_fSize = ComputeLeafSize(pParent, fSeasonPercent);
    m_bFlipped = IsFlipped();
    vecUp = ZizVec3(0.0f, 0.0f, 1.0f);

    if (m_bFallen && !LandFallenLeaf(M, vecUp))
        return false;
    bool bKeep = true;
    bool bWelded = false;
    const bool bSpotFlag = m_uiFlags.m_bExtension;
    const int nAnchor = m_nAnchorIndex;

    {
        M = m_matStart;
        if (m_aOffsetProperties[R_ANCHOR_STYLE].GetAsInt(m_vNodeEdits) == 0 && nAnchor != -1)
            pParent->CorrectLeafOrientationBug(M, nAnchor);
        ZizMatrix3 cAround = m_matStart;
        cAround.Rotate(ZizVec3(0.0f, 0.0f, 1.0f),
                       -(GetAngleStartPercent() + GetCommonEditValue(COMMON_ROTATION)) * 360.0f);
        const ZizVec3 vecAround = cAround * ZizVec3(1.0f, 0.0f, 0.0f);
        M.RotateY(90.0f);
        bool bReversed =
            m_nSpotValue == 1 || (m_nSpotValue == 2 && (M * ZizVec3(0.0f, 1.0f, 0.0f)).Dot(vecAround) < 0.0f);
        if (bReversed && nAnchor == -1)
            M.RotateY(180.0f);
        m_bReversedSide = bReversed;

        const float p = Property(R_SENSITIVITY_PARENT);
        ZizVec3 q;
        const int nSensitivityAnchor = m_aOffsetProperties[R_SENSITIVITY_ANCHOR].GetAsInt(m_vNodeEdits);
        if (p != 0.0f && nSensitivityAnchor != ANCHOR_NONE)
            ComputeAnchor(static_cast<EAnchorType>(nSensitivityAnchor), q, 0.0f, 0.0f, false, false);
        const float fAlign = bSpotFlag ? 1.0f : Property(R_ALIGN);
        float fDroop = 0.0f;
        if (Property(R_SEASON_DROOP) != 0.0f)
            fDroop = Property(R_SEASON_DROOP) * EvaluatePropertyProfile(fSeasonPercent, R_SEASON_DROOP);

        const int nUnification = m_aOffsetProperties[R_UNIFICATION].GetAsInt(m_vNodeEdits);
        ZizVec3 U;
        float fAngle = 0.0f;
        if (nUnification != ANCHOR_NONE &&
            ComputeAnchor(static_cast<EAnchorType>(nUnification), U, 0.0f, 0.0f, false, false) &&
            (m_vecStartPos - U).LengthSquared() > 0.0f &&
            LeafAngleBetween((m_vecStartPos - U).Normalized(), M * ZizVec3(0.0f, 0.0f, 1.0f), fAngle) && fAngle > 90.0f)
        {
            M.RotateY(180.0f);
            bReversed = !bReversed;
        }

        AddLocalOrientation(M, Property(R_SKY_INFLUENCE), Property(R_LOCAL_FOLD), fAlign, Property(R_FACE), bReversed,
                            vecAround);
        float fUp = Property(R_FINAL_UP), fRight = Property(R_FINAL_RIGHT), fOut = Property(R_FINAL_OUT);
        if (!m_bFallen)
            AddSensitivityOrientation(M, Property(R_SENSITIVITY_SKY), p, m_vecStartPos, m_fSize, q, false);
        else
        {
            const float J = Property(R_FALLEN_JUMBLE);
            const unsigned int i = (GetCumulativeSeedId() * 444u) % 9999u;
            fUp = (2.0f * Random(i + 1u) - 1.0f) * J;
            fOut = (2.0f * Random(i + 2u) - 1.0f) * J;
            fRight = (2.0f * Random(i + 3u) - 1.0f) * J;
            fDroop = 0.0f;
            M.RotateY(-90.0f);
            const ZizVec3 z = M * ZizVec3(0.0f, 0.0f, 1.0f);
            float f = 0.0f;
            if (LeafAngleBetween(z, vecUp, f) && f > c_fMinAngle)
                M = Turn(z.Cross(vecUp).Normalized(), f) * M;
        }
        AddFinalAdjustmentOrientation(M, fUp, fRight, fOut, fDroop, bReversed, false);
        ApplyForcesToOrientation(M);

        const bool bWeld = m_bWeld && !m_bFallen && !bSpotFlag;
        bWelded = bWeld && WeldToParent(pParent, M);
        if (bWeld && !bWelded && !m_aOffsetProperties[LEAVES_KEEP_FAILED_WELDS].GetAsBool(m_vNodeEdits))
            bKeep = false;
        else if (IsRemovedByGeometry(M))
            bKeep = false;
    }

    CTreeModel* pModel = GetTreeModel();
    const bool bLumberyard = ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->GetWindMode() == 8;
    if (!bWelded && ((pModel && pModel->m_bComputeVertexColors) || bLumberyard))
        m_vecParentColor = pParent->GetVertexColorFromPosition(
            GetAbsoluteStartPercent() + GetCommonEditValue(COMMON_POSITION), nAnchor, bSpotFlag, m_vecStartPos);
    m_vecPosition -= M * ZizVec3(0.0f, GetEffectiveSink(), 0.0f);
    if (m_pGrowthData)
        FillGrowthOrientation(M);
    m_matFinal = M;
    return bKeep;
}

void CLeafMeshNode::FillGrowthOrientation(const ZizMatrix3& M)
{
    SGrowthData& sGrowth = *m_pGrowthData;
    sGrowth.m_amatOrientation[0] = M;
    sGrowth.m_amatOrientation[1] = m_matStart;
    ZizMatrix3 cInverseStart = m_matStart;
    cInverseStart.Invert();
    sGrowth.m_amatOrientation[2] = cInverseStart * M;
    sGrowth.m_fSize = m_fSize;
    const ZizVec3 vecTravel = m_vecPosition - m_vecStartPos;
    sGrowth.m_vecWeldOffset = NormalizedOrSame(vecTravel);
    sGrowth.m_fWeldScale = vecTravel.Length();
    sGrowth.m_matWeldTurn = M;
    sGrowth.m_matWeldTurn.Invert();
}

void CLeafMeshNode::AddLocalOrientation(ZizMatrix3& M, float fSky, float fFold, float fAlign, float fFace,
                                        bool bReversed, const ZizVec3& vecAround)
{
    float b = 0.0f;
    if (fSky != 0.0f)
    {
        const ZizVec3 z = M * ZizVec3(0.0f, 0.0f, 1.0f);
        if (LeafAngleBetween(z, ZizVec3(0.0f, 0.0f, 1.0f), b) && b > c_fMinAngle)
            M = Turn(NormalizedOrSame(z.Cross(ZizVec3(0.0f, 0.0f, 1.0f))), fSky * b) * M;
    }
    if (fFold != 0.0f && LeafAngleBetween(M * ZizVec3(0.0f, 1.0f, 0.0f), vecAround, b) && b > c_fMinAngle)
        M.RotateX(fFold * b);
    M.RotateZ(fAlign * (bReversed ? -90.0f : 90.0f));
    M.RotateY(fFace * (bReversed ? 180.0f : -180.0f));
}

void CLeafMeshNode::AddSensitivityOrientation(ZizMatrix3& M, float fSky, float fParent, const ZizVec3& vecPosition,
                                              float /*fSize*/, const ZizVec3& vecAnchor, bool bNoCheck)
{
    const ZizVec3 c_vecUp(0.0f, 0.0f, 1.0f);
    if (fParent != 0.0f)
    {
        const ZizVec3 d = NormalizedOrSame(vecPosition - vecAnchor);
        const ZizVec3 z = M * c_vecUp;
        float b = 0.0f;
        if (!LeafAngleBetween(z, d, b))
            b = 0.0f;
        M = Turn(NormalizedOrSame(z.Cross(d)), fParent * b) * M;
    }
    if (fSky == 0.0f)
        return;
    const ZizVec3 z = M * c_vecUp;
    float fToUp = 0.0f;
    if (z.LengthSquared() == 0.0f || (LeafAngleBetween(z, c_vecUp, fToUp) ? fToUp : 0.0f) <= c_fMinAngle)
        return;
    const ZizVec3 w = M * ZizVec3(0.0f, -1.0f, 0.0f);
    const ZizVec3 t = NormalizedOrSame(NormalizedOrSame(w.Cross(c_vecUp)).Cross(w));
    float c = 0.0f;
    LeafAngleBetween(z, t, c);
    const ZizMatrix3 K = M;
    M = M * Turn(ZizVec3(0.0f, -1.0f, 0.0f), fSky * c);
    if (bNoCheck)
        return;
    const ZizMatrix3 K2 = K * Turn(ZizVec3(0.0f, -1.0f, 0.0f), -fSky * c);
    if ((K2 * c_vecUp).AngleTo(c_vecUp) < (M * c_vecUp).AngleTo(c_vecUp))
        M = K2;
}

void CLeafMeshNode::AddFinalAdjustmentOrientation(ZizMatrix3& M, float fUp, float fRight, float fOut, float fDroop,
                                                  bool bReversed, bool bNoCheck)
{
    M.RotateX(fUp * 180.0f);
    M.RotateZ(fOut * (bReversed ? -180.0f : 180.0f));
    M.RotateY(fRight * (bReversed ? 180.0f : -180.0f));
    if (fDroop == 0.0f)
        return;
    static const ZizVec3 c_vecDown(0.0f, 0.0f, 1.0f);
    const ZizVec3 v = M * ZizVec3(0.0f, -1.0f, 0.0f);
    float b = 0.0f;
    if (!LeafAngleBetween(v, c_vecDown, b) || b <= c_fMinAngle)
        return;
    const ZizVec3 vecAxis = NormalizedOrSame(v.Cross(c_vecDown));
    const ZizMatrix3 K = M;
    M = Turn(vecAxis, fDroop * b) * M;
    if (bNoCheck)
        return;
    const ZizMatrix3 K2 = Turn(vecAxis, -fDroop * b) * K;
    const ZizVec3 vecDown(0.0f, -1.0f, 0.0f);
    if ((K2 * vecDown).AngleTo(c_vecDown) < (M * vecDown).AngleTo(c_vecDown))
        M = K2;
}

void CLeafMeshNode::CorrectLeafOrientationBug(ZizMatrix3& M, int nAnchorIndex)
{
    if (!IsValid(false))
        return;
    SMeshInfo* pMesh = GetPlacedMesh();
    const int nLod = m_sFirstLod.m_nMeshLod;
    if (!pMesh || nLod < 0 || static_cast<size_t>(nLod) >= pMesh->m_vLods.size())
        return;
    const std::vector<SMeshInfo::S3dAnchor>& vAnchors = pMesh->m_vLods[static_cast<size_t>(nLod)].m_v3dAnchors;
    if (vAnchors.empty())
        return;
    if (nAnchorIndex < 0 || static_cast<size_t>(nAnchorIndex) >= vAnchors.size())
    {
        ReportNewMessage(c_eAnchorOutOfBounds);
        return;
    }
    M = m_matStart * vAnchors[static_cast<size_t>(nAnchorIndex)].m_matOrientation;
    M.RotateY(-90.0f);
    M.OrthoNormalize();
}
