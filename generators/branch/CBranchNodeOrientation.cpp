// The measured length, radius and start angle of a branch, and its initial orientation.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpotSpine.h"
#include "generators/branch/BranchStartAngle.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

// Degrees per radian, as the float the angle measures have always used.
constexpr float c_fDegreesPerRadian = 57.2957763671875f;

// One full turn, as the float the tile length has always used.
constexpr float c_fFullTurn = 6.2831854820251465f;
// The texture's own aspect, not one of its UV areas.
constexpr int c_nNoUvArea = -10;

bool ParentGivesSurfaceFrame(const CNode* pParent, const CNode& cNode)
{
    if (!pParent)
        return false;
    return pParent->IsTargetNode() || pParent->IsZoneNode() || pParent->IsStitchNode() ||
           (pParent->IsMeshNode() && cNode.m_nAnchorIndex < 0);
}

// Rolls F about its own Z axis by the alignment fraction c, choosing the sense that brings its X
// axis nearer the world's up; returns the roll applied.
float Align(ZizMatrix3& F, float c, float fSign)
{
    const ZizVec3 w = F.GetAxis(0);
    const ZizVec3 z = F.GetAxis(2);
    if (c == 0.0f || w.AngleTo(ZizVec3::kUnitZ) <= 0.001f)
        return 0.0f;
    const ZizVec3 u = z.Cross(ZizVec3::kUnitZ).Normalized().Cross(z).Normalized();
    const float fBeta = w.AngleTo(u);
    ZizMatrix3 F1 = F;
    F1.Rotate(ZizVec3::kUnitZ, fBeta * c * fSign);
    ZizMatrix3 F2 = F;
    F2.Rotate(ZizVec3::kUnitZ, -fBeta * c * fSign);
    if (F1.GetAxis(0).AngleTo(ZizVec3::kUnitZ) > F2.GetAxis(0).AngleTo(ZizVec3::kUnitZ))
    {
        F = F2;
        return -fBeta * c * fSign;
    }
    F = F1;
    return fBeta * c * fSign;
}

} // namespace

float HandDrawnStartAngle(const std::vector<ZizVec3>& vPoints, const ZizMatrix3& matDrawnStart,
                          const ZizMatrix3& matNodeStart)
{
    if (vPoints.size() < 4)
        return 90.0f;
    ZizVec3 d = vPoints[0] + vPoints[1] * 2.0f + vPoints[2] * 2.0f + vPoints[3];
    d = matDrawnStart * d;
    const ZizVec3 z = matNodeStart * ZizVec3::kUnitZ;
    const float fLengths = d.Length() * z.Length();
    if (!(fLengths > 0.0f))
        return 0.0f;
    const float c = d.Dot(z) / fLengths;
    if (c >= 1.0f)
        return 0.0f;
    if (c <= -1.0f)
        return 180.0f;
    return std::acos(c) * c_fDegreesPerRadian;
}

float CBranchNode::GetRealLength() const
{
    const CNode* pParent = GetNodeParent();
    float a = 0.0f;
    if (pParent)
    {
        const float fScalar = pParent->GetEffectiveSizeScalar();
        if (fScalar != 0.0f)
            a = std::max(0.0f, std::fabs(Value(c_nRecSpineLengthPlusPctOfParent)) * pParent->GetSize()) / fScalar;
    }
    return a + m_fRadius * Value(c_nRecSpineLengthPlusPctOfRadius) + std::fabs(Value(c_nRecSpineLengthAbsolute));
}

float CBranchNode::GetRealRadius()
{
    if (m_bGrowing)
        return m_fRadius;
    if (m_uiFlags.m_bExtension)
    {
        CNode* pParent = GetNodeParent();
        CNode* pExtensionParent = pParent ? pParent->GetExtensionParent() : nullptr;
        const std::vector<CSpineVertex>* pSpine = SpotSpine(pExtensionParent, m_nExtensionKey, false);
        return pSpine && !pSpine->empty() ? pSpine->back().GetRadius() : 0.0f;
    }
    const float fLimit = m_fParentRadiusAtStart;
    const float q = std::max(0.0f, Value(c_nRecSkinRadiusPlusPctOfParent));
    const float s = m_fLocalSizeScalar + GetCommonEditValue(COMMON_SIZE_SCALAR);
    const CNode* pParent = GetNodeParent();
    const float fAnchorRadius = fLimit == -1.0f ? (pParent ? pParent->GetRadialSize() : 0.0f) : fLimit;
    float fRelative = q * fAnchorRadius * s;
    if (fLimit >= 0.0f)
        fRelative = std::min(fRelative, fLimit);
    float r = GetEffectiveSizeScalar() * std::max(0.0f, Value(c_nRecSkinRadiusAbsolute)) + fRelative;
    if (BoolValue(c_nRecSkinRadiusClampToParent) && fLimit >= 0.0f)
        r = std::min(r, fLimit);
    const float m = Value(c_nRecSkinRadiusClampMin);
    if (m > 0.0f && r < m)
    {
        if (fLimit > m)
            r = m;
        else
        {
            m_uiFlags.m_bValidPosition = false;
            r = 0.0f;
        }
    }
    const float x = Value(c_nRecSkinRadiusClampMax);
    if (x > 0.0f)
        r = std::min(r, x);
    return r;
}

float CBranchNode::GetRealStartAngle() const
{
    if (m_uiFlags.m_bExtension)
        return 0.0f;
    // Measured once the drawn spine has been built; a node that stopped being drawn keeps its
    // working record but has no curve to measure any more.
    if (m_pHandDrawnSpine && m_pHandDrawn)
        return HandDrawnStartAngle(m_pHandDrawn->m_cControlSpline.m_vPoints, m_pHandDrawn->m_matStart, m_matStart);
    return Value(c_nRecSpineOrientationStartAngle) * 180.0f;
}

float CBranchNode::OneVTileLength(const CNode* pParent)
{
    STexCoordValues sValues;
    FillBaseTexCoordValues(sValues);
    CTreeModel* pModel = GetTreeModel();
    const float fAspect =
        pModel ? pModel->GetAssets()->GetMaterialAspectRatio(static_cast<unsigned int>(m_nMaterialId), c_nNoUvArea)
               : 1.0f;
    // The V scale is negative for textures anchored at the branch's end; a tile is as long
    // either way, and a negative length would remove the branch.
    float k = std::fabs(fAspect * sValues.m_fVScale);
    if (k == 0.0f)
        k = 1.0f;
    float L = c_fFullTurn * m_fRadius / k;
    // An extension grows on past the stitch that joins it to its parent.
    if (m_uiFlags.m_bExtension && pParent && pParent->IsStitchNode())
        L = std::max(0.0f, L - pParent->GetAccurateSize());
    return L;
}

float CBranchNode::ExtensionRoll(CNode* pExtensionParent, ZizMatrix3& F)
{
    CSkin* pSkin = nullptr;
    const std::vector<CSpineVertex>* pSpine = SpotSpine(pExtensionParent, m_nExtensionKey, false, &pSkin);
    float D = 0.0f;
    if (pSpine && !pSpine->empty())
    {
        // The extension takes the parent's end frame, rolled so its X axis points at the ring's
        // first skin vertex there: its skin then continues the parent's seam.
        const CSpineVertex& cEnd = pSpine->back();
        F = cEnd.m_matFrame;
        if (pSkin && cEnd.m_uiRingStart < pSkin->m_uiNumVertices)
        {
            const ZizVec3 vecTarget = pSkin->m_pVertices[cEnd.m_uiRingStart].m_vecPosition - cEnd.m_vecPosition;
            const ZizVec3 vecX = F.GetAxis(0);
            D = vecX.AngleTo(vecTarget) / 180.0f;
            if (vecX.Cross(vecTarget).Dot(F.GetAxis(2)) <= 0.0f)
                D = -D;
        }
    }
    if (m_pGrowthCache)
        m_pGrowthCache->m_fExtensionRoll = D;
    return D;
}

float CBranchNode::ComputeInitialOrientation(ZizMatrix3& F, float& fAlignmentAngle)
{
    fAlignmentAngle = 0.0f;
    const bool bExtension = m_uiFlags.m_bExtension;
    if (BoolValue(c_nRecSpineLengthStopShapeControl))
        m_uiFlags.m_bUnderShapeInfluence = false;
    float L = GetEffectiveSizeScalar() * GetRealLength();
    const float fMin = Value(c_nRecSpineLengthClampMin);
    const float fMax = Value(c_nRecSpineLengthClampMax);
    if (fMin > 0.0f)
        L = std::max(L, fMin);
    if (fMax > 0.0f)
        L = std::min(L, fMax);

    CNode* pParent = GetNodeParent();
    if (BoolValue(c_nRecSpineLengthMatchOneVTile))
        L = OneVTileLength(pParent);
    if (ParentGivesSurfaceFrame(pParent, *this) && !m_pHandDrawn)
        F.RotateX(90.0f);
    F.Rotate(ZizVec3(-1.0f, 0.0f, 0.0f), GetRealStartAngle());

    m_bFlipped = false;
    if (!bExtension && BoolValue(c_nRecSpineOrientationUnify))
    {
        ZizMatrix3 G = m_matStart;
        G.Rotate(ZizVec3::kUnitZ, -GetAdjustedAngle() * 360.0f);
        if ((G * ZizVec3::kUnitY).Dot(F * ZizVec3::kUnitZ) < 0.0f)
        {
            m_bFlipped = true;
            F.RotateZ(180.0f);
        }
    }
    if (!(pParent && pParent->IsSnapped()))
        F.Rotate(ZizVec3::kUnitZ, 180.0f);
    const float fSign = m_bFlipped ? -1.0f : 1.0f;
    fAlignmentAngle += Align(F, bExtension ? 0.0f : Value(c_nRecSpineOrientationAlignment), fSign);

    float D = Value(c_nRecSpineOrientationRoll);
    if (bExtension)
    {
        CNode* pExtensionParent = pParent ? pParent->GetExtensionParent() : nullptr;
        if (!(pExtensionParent && pExtensionParent->ExtensionsRequireShapingAndHandling()))
            D = ExtensionRoll(pExtensionParent, F);
    }
    if (D != 0.0f)
    {
        const float fAngle = D * 180.0f * fSign;
        fAlignmentAngle += fAngle;
        F.Rotate(ZizVec3::kUnitZ, fAngle);
    }
    if (m_uiFlags.m_bUnderShapeInfluence)
    {
        L = ComputeShapeOrientation(F * ZizVec3::kUnitZ);
        if (L <= 0.0f)
            L = -1.0f;
    }
    if (bExtension)
        L *= Value(c_nRecExtensionsSpineLengthScale);
    return L;
}
