#include "generators/root/CStartNode.h"

#include "generators/root/CCageNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/math/ZizRay.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float c_fTwoPi = 6.2831855f;
constexpr float c_fPi = 3.1415927f;
// The draw flag under which hand drawing may start on the ground disk.
constexpr unsigned int c_uiHandDrawOnGroundFlag = 0x200;

// The circle has at least 1024 segments, and more only for radii above 99.2.
uint32_t SegmentCount(float fRadius)
{
    return static_cast<uint32_t>(std::max(1024, static_cast<int>(fRadius * 10.0f) + 32));
}

CSkinVertex GroundVertex(const ZizVec3& vecPosition, uint32_t uiColor)
{
    CSkinVertex sVertex;
    sVertex.m_vecPosition = vecPosition;
    sVertex.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
    sVertex.m_vecBinormal = ZizVec3(0.0f, 1.0f, 0.0f);
    sVertex.m_vecTangent = ZizVec3(1.0f, 0.0f, 0.0f);
    sVertex.m_vecTexCoord = ZizVec2(0.0f, 0.0f);
    sVertex.m_sBranchWindData = SBranchWindData();
    sVertex.m_uiColor = uiColor;
    return sVertex;
}

} // namespace

uint32_t CStartNode::ComputeSkinColor() const
{
    const CTreeModel* pModel = GetTreeModel();
    if (pModel != nullptr && pModel->m_bComputeVertexColors)
    {
        const auto channel = [&](int nRecord)
        { return static_cast<uint32_t>(static_cast<int>(RecordFloat(nRecord) * 255.0f + 0.5f)) & 0xffu; };
        return channel(REC_VERTEX_RED) | (channel(REC_VERTEX_GREEN) << 8) | (channel(REC_VERTEX_BLUE) << 16) |
               0xff000000u;
    }
    if (pModel != nullptr && pModel->m_cWindStateMgr.m_eMode == Verdelune::LUMBERYARD)
        return 0xffff0000u;
    return 0xff000000u;
}

void CStartNode::ComputeFrame()
{
    // The root has no parent: its start data is its own frame, always valid.
    m_uiFlags.m_bValidPosition = true;
    m_nSpotValue = 0;
    m_fRadius = RecordFloat(REC_RADIUS) * GetEffectiveSizeScalar();
    const uint32_t n = SegmentCount(m_fRadius);
    const float s = RecordFloat(REC_SINK);
    const float r = RecordFloat(REC_ROLL);
    m_cOutlineSkin.SetNumVertices(n + 2);
    m_cOutlineSkin.SetNumIndices(2 * (n + 1));
    m_cAreaSkin.SetNumVertices(n + 1);
    m_cAreaSkin.SetNumIndices(3 * (n - 1));
    const uint32_t uiColor = ComputeSkinColor();
    const ZizVec3 X = m_matStart.GetAxis(0);
    const ZizVec3 Y = m_matStart.GetAxis(1);
    const ZizVec3 Z = m_matStart.GetAxis(2);
    for (uint32_t i = 0; i <= n; ++i)
    {
        const float a = (static_cast<float>(i) / static_cast<float>(n) + 0.5f * r) * c_fTwoPi;
        const ZizVec3 vecPosition = X * (m_fRadius * std::cos(a)) + Y * (m_fRadius * std::sin(a)) - Z * s;
        m_cOutlineSkin.m_pVertices[i] = GroundVertex(vecPosition, uiColor);
        m_cAreaSkin.m_pVertices[i] = m_cOutlineSkin.m_pVertices[i];
    }
    m_cOutlineSkin.m_pVertices[n + 1] = GroundVertex(ZizVec3(0.0f, 0.0f, -s), uiColor);
    for (uint32_t i = 0; i < n; ++i)
    {
        m_cOutlineSkin.m_pIndices[2 * i] = i;
        m_cOutlineSkin.m_pIndices[2 * i + 1] = i + 1;
    }
    // A radius line from the centre to the first ring vertex shows the roll.
    m_cOutlineSkin.m_pIndices[2 * n] = n + 1;
    m_cOutlineSkin.m_pIndices[2 * n + 1] = 0;
    for (uint32_t i = 0; i + 1 < n; ++i)
    {
        m_cAreaSkin.m_pIndices[3 * i] = n;
        m_cAreaSkin.m_pIndices[3 * i + 1] = i;
        m_cAreaSkin.m_pIndices[3 * i + 2] = i + 1;
    }
    m_pCageNode->ComputeFrame();
}

bool CStartNode::ComputeAnchorPoint(float fPosition, float fAngle, int, ZizVec3& vecPosition,
                                    ZizMatrix3& matOrientation, ZizMatrix3& matOrientation2, float& fOut1, float& fOut2,
                                    SWeldHints*, unsigned int, CGenerator*, bool)
{
    FetchGrowthStartData(fPosition, fAngle, vecPosition, matOrientation);
    matOrientation2 = matOrientation;
    fOut1 = 0.0f;
    fOut2 = -1.0f;
    return true;
}

bool CStartNode::FetchGrowthStartData(float fPosition, float fAngle, ZizVec3& vecPosition,
                                      ZizMatrix3& matOrientation) const
{
    const float s = RecordFloat(REC_SINK);
    const float r = RecordFloat(REC_ROLL);
    const float phi = fAngle * c_fTwoPi + c_fPi * r;
    vecPosition = ZizVec3(m_fRadius * fPosition * std::cos(phi), m_fRadius * fPosition * std::sin(phi), -s);
    matOrientation = ZizMatrix3();
    const float fDegrees = 90.0f + 360.0f * fAngle + 180.0f * r;
    matOrientation.Rotate(ZizVec3::kUnitZ, fDegrees);
    return true;
}

bool CStartNode::UnifyChildOrientations() const
{
    return RecordBool(REC_UNIFY_CHILD_ORIENTATIONS);
}

bool CStartNode::RayIntersects(const ZizRay& cRay, float& fT, ZizVec3& vecHit)
{
    const float s = RecordFloat(REC_SINK);
    const float d = cRay.m_vecDirection.z;
    if (d == 0.0f)
        return false;
    const float t = -(cRay.m_vecOrigin.z + s) / d;
    if (!(t > 0.0f))
        return false;
    fT = t;
    vecHit = cRay.PointAt(t);
    return true;
}

bool CStartNode::RayIntersectsReverse(const ZizRay& cRay, float& fT, ZizVec3& vecHit)
{
    const ZizRay cReversed(cRay.m_vecOrigin, cRay.m_vecDirection * -1.0f);
    if (RayIntersects(cReversed, fT, vecHit))
        return true;
    return GetHandDrawnGroundPlane().IsRayIntersecting(cRay, vecHit, fT);
}

void CStartNode::FillGroundHitVertex(const ZizVec3& vecHit, CSkinVertex& sVertex)
{
    sVertex.m_vecPosition = vecHit;
    sVertex.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
    sVertex.m_vecBinormal = ZizVec3(0.0f, 1.0f, 0.0f);
    sVertex.m_vecTangent = ZizVec3(1.0f, 0.0f, 0.0f);
    sVertex.m_vecTexCoord = ZizVec2(0.0f, 0.0f);
}

ZizPlane CStartNode::GetHandDrawnGroundPlane() const
{
    return ZizPlane(ZizVec3::kUnitZ, ZizVec3(0.0f, 0.0f, -RecordFloat(REC_SINK)));
}

bool CStartNode::GetNearestHandDrawnOriginationPercents(const ZizVec3& vecPoint, float& fPosition, float& fAngle,
                                                        int& nRequirements)
{
    nRequirements = 0;
    const float s = RecordFloat(REC_SINK);
    const float d = std::sqrt(vecPoint.x * vecPoint.x + vecPoint.y * vecPoint.y + (s + vecPoint.z) * (s + vecPoint.z));
    const CTreeModel* pModel = GetTreeModel();
    if (pModel == nullptr || (pModel->m_uiDrawFlags & c_uiHandDrawOnGroundFlag) == 0 || !(m_fRadius > d))
    {
        fPosition = -1.0f;
        fAngle = 0.0f;
        return false;
    }
    fPosition = d / m_fRadius;
    ZizMatrix3 matFrame = m_matStart;
    const float r = RecordFloat(REC_ROLL);
    if (r != 0.0f)
        matFrame.RotateZ(180.0f * r);
    matFrame.Invert();
    const ZizVec3 vecLocal = matFrame * vecPoint;
    fAngle = std::atan2(vecLocal.y, vecLocal.x) / c_fTwoPi;
    return true;
}

ZizVec3 CStartNode::GetVertexColorFromPosition(float, int, bool, const ZizVec3&)
{
    const CTreeModel* pModel = GetTreeModel();
    if (pModel != nullptr && pModel->m_bComputeVertexColors)
        return ZizVec3(RecordFloat(REC_VERTEX_RED), RecordFloat(REC_VERTEX_GREEN), RecordFloat(REC_VERTEX_BLUE));
    if (pModel != nullptr && pModel->m_cWindStateMgr.m_eMode == Verdelune::LUMBERYARD)
        return ZizVec3(0.0f, 0.0f, 1.0f);
    return ZizVec3(0.0f, 0.0f, 0.0f);
}
