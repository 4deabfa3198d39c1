// Where a zone sits on its parent and how it is turned, its disk skins, its extents and sizes.
#include "generators/root/CZoneNode.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{

constexpr float c_fTwoPi = 6.2831855f;
constexpr float c_fMinRadius = 1e-4f;
constexpr float c_fMinAreaMeasure = 6.283185e-8f;
constexpr uint32_t c_uiOutlineIndices[22] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 11, 0};

// A generator property's value: a curve's value, else the plain value.
float GeneratorValue(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    ZizProperty* pProperty = static_cast<size_t>(nRecord) < vProperties.size() ? vProperties[nRecord] : nullptr;
    if (!pProperty)
        return 0.0f;
    return pProperty->IsSplineProperty() ? static_cast<CSplineProperty*>(pProperty)->m_fValue
                                         : static_cast<float>(pProperty->GetAsDouble());
}

// The right-hand rotation of a frame's three axes about a tree-space axis.
void RotateAboutTreeAxis(ZizMatrix3& matFrame, const ZizVec3& vecAxis, float fDegrees)
{
    ZizMatrix3 matTurn;
    matTurn.Rotate(vecAxis, fDegrees);
    matFrame.MultiplyLeft(matTurn);
}

const ZizVec3 c_vecUp(0.0f, 0.0f, 1.0f);

// Turns the frame about its own Z axis so that its Y axis points up the slope by the fraction a.
void Align(ZizMatrix3& F, float a)
{
    const ZizVec3 Y = F.GetAxis(1);
    if (a == 0.0f || !(Y.AngleTo(c_vecUp) > 0.001f))
        return;
    const ZizVec3 Z = F.GetAxis(2);
    const ZizVec3 u = Z.Cross(c_vecUp).Normalized().Cross(Z).Normalized();
    const float fTheta = Y.AngleTo(u);
    ZizMatrix3 matPlus = F;
    matPlus.RotateZ(a * fTheta);
    ZizMatrix3 matMinus = F;
    matMinus.RotateZ(-a * fTheta);
    F = matMinus.GetAxis(1).AngleTo(c_vecUp) < matPlus.GetAxis(1).AngleTo(c_vecUp) ? matMinus : matPlus;
}

// Rotates the frame so that its Z axis turns toward up by the fraction h of the angle between them.
void Hang(ZizMatrix3& F, float h)
{
    const ZizVec3 Z = F.GetAxis(2);
    const float fPhi = Z.AngleTo(c_vecUp);
    if (h == 0.0f || !(fPhi > 0.001f))
        return;
    RotateAboutTreeAxis(F, Z.Cross(c_vecUp).Normalized(), h * fPhi);
}

// A helper vertex of the disk: everything zero but the position, the tree-space frame, the
// scalar after the LOD position and the colour.
CSkinVertex DiskVertex(const ZizVec3& vecPosition, uint32_t uiColor)
{
    CSkinVertex v;
    std::memset(static_cast<void*>(&v), 0, sizeof(v));
    v.m_vecPosition = vecPosition;
    v.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
    v.m_vecBinormal = ZizVec3(0.0f, 1.0f, 0.0f);
    v.m_vecTangent = ZizVec3(1.0f, 0.0f, 0.0f);
    v.m_fBlendValue = 1.0f;
    v.m_uiColor = uiColor;
    return v;
}

void FillDiskSkin(CSkin& cSkin, const CSkinVertex* pVertices, uint32_t uiVertices, const uint32_t* pIndices,
                  uint32_t uiIndices)
{
    cSkin.SetNumVertices(uiVertices);
    std::memset(static_cast<void*>(cSkin.m_pVertexExtras), 0, sizeof(CSkinVertexExtra) * uiVertices);
    std::memcpy(static_cast<void*>(cSkin.m_pVertices), pVertices, sizeof(CSkinVertex) * uiVertices);
    cSkin.SetNumIndices(uiIndices);
    std::memcpy(cSkin.m_pIndices, pIndices, sizeof(uint32_t) * uiIndices);
}

} // namespace

void CZoneNode::ComputeFrame()
{
    m_uiFlags.m_bValidPosition = false;
    m_uiFlags.m_bHasSkin = false;
    if (FetchStartData(nullptr, nullptr))
    {
        ComputePosition();
        m_bUseMesh = false;
        if (RecordBool(REC_MESH_ENABLE))
            ComputeMesh();
        else
            ComputeDisk();
    }
    else
    {
        m_uiFlags.m_bValidPosition = false;
        m_vMeshSkins.clear();
    }
    SetActualExtents();
}

void CZoneNode::ComputeSkin()
{
    if (m_bUseMesh && RecordBool(REC_INCLUDE_IN_MODEL))
        m_uiFlags.m_bHasSkin = true;
}

void CZoneNode::ComputePosition()
{
    ZizMatrix3& F = m_matStart;
    if (RecordBool(REC_PLACE_AT_ORIGIN))
    {
        m_vecCenter = ZizVec3(GetCommonEditValue(COMMON_X), GetCommonEditValue(COMMON_Y), GetCommonEditValue(COMMON_Z));
        F.SetIdentity();
        return;
    }
    F.RotateX(RecordFloat(REC_ANGLE) * 180.0f);

    const float s = GetRelativeStartPercent();
    const COffsetProperty& cMaxProperty = m_aOffsetProperties[REC_MAX_DISTANCE];
    const float fMax = cMaxProperty.GetBaseValueAsFloat() * RecordProfile(REC_MAX_DISTANCE, s) +
                       cMaxProperty.GetRawPropertyValueAsFloat(m_vNodeEdits);
    const float fMin = RecordFloat(REC_MIN_DISTANCE) * RecordProfile(REC_MIN_DISTANCE, s);
    float d = fMin + (std::max(fMax, fMin) - fMin) * powf(RecordFloat(REC_DISTANCE), RecordFloat(REC_EXPONENT));
    d *= GetEffectiveSizeScalar();
    if (m_fParentRadiusAtStart >= 0.0f)
        d += m_fParentRadiusAtStart / 0.85f;
    m_vecCenter = m_vecStartPos + F.GetAxis(2) * d;

    Align(F, RecordFloat(REC_ALIGNMENT));
    Hang(F, RecordFloat(REC_HANG));
    F.RotateX(RecordFloat(REC_OUT_ROTATION) * 180.0f);
    F.RotateZ(RecordFloat(REC_UP_ROTATION) * 180.0f);
    if (const float fRight = RecordFloat(REC_RIGHT_ROTATION); fRight != 0.0f)
        F.RotateY(fRight * 180.0f);

    float r = RecordFloat(REC_RADIUS);
    float fAreaMeasure;
    if (r < c_fMinRadius)
    {
        r = c_fMinRadius;
        fAreaMeasure = c_fMinAreaMeasure;
    }
    else
        fAreaMeasure = c_fTwoPi * r * r;
    m_fArea = fAreaMeasure * GetEffectiveSizeScalar();
    m_fRadius = r * GetEffectiveSizeScalar();
    m_vecCenter -= F.GetAxis(2) * GetEffectiveSink();
}

uint32_t CZoneNode::HelperVertexColor() const
{
    const CTreeModel* pModel = GetTreeModel();
    return pModel && pModel->m_cWindStateMgr.m_eMode == Verdelune::LUMBERYARD ? 0xFFFF0000u : 0xFFFFFFFFu;
}

void CZoneNode::ComputeDisk()
{
    const ZizVec3 X = m_matStart.GetAxis(0);
    const ZizVec3 Y = m_matStart.GetAxis(1);
    const uint32_t uiColor = HelperVertexColor();
    CSkinVertex aVertices[12];
    for (int n = 0; n <= 10; ++n)
    {
        const float fTheta = static_cast<float>(n) / 10.0f * c_fTwoPi;
        aVertices[n] =
            DiskVertex(m_vecCenter + X * (m_fRadius * std::cos(fTheta)) + Y * (m_fRadius * std::sin(fTheta)), uiColor);
    }
    aVertices[11] = DiskVertex(m_vecCenter, uiColor);
    FillDiskSkin(m_cOutlineSkin, aVertices, 12, c_uiOutlineIndices, 22);

    // A fan from vertex 10, which lies on vertex 0: the first triangle is degenerate.
    uint32_t auiFan[27];
    for (uint32_t k = 0; k < 9; ++k)
    {
        auiFan[3 * k] = 10;
        auiFan[3 * k + 1] = k;
        auiFan[3 * k + 2] = k + 1;
    }
    FillDiskSkin(m_cAreaSkin, aVertices, 11, auiFan, 27);
}

void CZoneNode::SetActualExtents()
{
    ZizBox3 cBox;
    if (m_uiFlags.m_bValidPosition)
    {
        if (m_bUseMesh)
        {
            if (!m_vMeshSkins.empty())
                m_vMeshSkins[0].AddExtents(cBox);
        }
        else
        {
            const ZizVec3 vecHalf(m_fRadius, m_fRadius, m_fRadius);
            cBox = ZizBox3(m_vecCenter - vecHalf, m_vecCenter + vecHalf);
        }
    }
    SetExtents(cBox);
}

float CZoneNode::GetSize() const
{
    return std::sqrt(m_fArea);
}

float CZoneNode::GetAverageSize(CGenerator* pGenerator, const std::vector<ZizProperty*>& vProperties) const
{
    if (GeneratorValue(vProperties, REC_MESH_ENABLE) != 0.0f)
    {
        float fSum = 0.0f;
        int nCount = 0;
        for (CNode* pNode : pGenerator ? pGenerator->GetNodes() : std::vector<CNode*>())
            if (pNode)
            {
                fSum += pNode->GetSize();
                ++nCount;
            }
        return nCount > 0 ? fSum / static_cast<float>(nCount) : 0.0f;
    }
    const float r = GeneratorValue(vProperties, REC_RADIUS);
    return std::sqrt(c_fTwoPi * r * r);
}

float CZoneNode::GetRelativeSizeFactor(const std::vector<ZizProperty*>& vProperties) const
{
    const float fMax = GeneratorValue(vProperties, REC_MAX_DISTANCE);
    const float fMin = GeneratorValue(vProperties, REC_MIN_DISTANCE);
    return 1.0f + (std::max(fMax, fMin) - fMin);
}

void CZoneNode::SetGeneratorToUseMesh(unsigned int uiMeshId, const std::vector<ZizProperty*>& vProperties)
{
    for (int nRecord : {REC_MESH_ENABLE, REC_PLACE_AT_ORIGIN})
    {
        ZizProperty* pProperty = vProperties.size() > static_cast<size_t>(nRecord) ? vProperties[nRecord] : nullptr;
        if (pProperty && !pProperty->GetAsBool())
            pProperty->SetAsBool(true);
    }
    auto* pGroups =
        vProperties.size() > REC_MESHES ? dynamic_cast<ZizMultiProperty*>(vProperties[REC_MESHES]) : nullptr;
    if (!pGroups)
        return;
    if (pGroups->GetNumGroups() == 0)
        pGroups->AddPropertyGroup();
    for (int g = 0; g < static_cast<int>(pGroups->GetNumGroups()); ++g)
        if (ZizProperty* pMesh = pGroups->GetProperty(g, 0))
            pMesh->SetAsInt(static_cast<int>(uiMeshId));
}
