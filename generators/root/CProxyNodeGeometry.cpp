// A proxy's place, turn and shape: the spike or mesh copy it builds, the radius and weight culling
// reads, and how its skin reaches drawing and the tree buffers.
#include "ziz/gl/ZizOpenGL.h"

#include "generators/root/CProxyNode.h"
#include "generators/root/GeneratorIcon.h"

#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizTexture.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

constexpr int c_nMessageNoLongerSupported = 105;
constexpr int c_nProxyRenderStage = 18;

// Spike corner angles, in vertex order; the apex follows them.
constexpr float c_afSpikeDegrees[3] = {0.0f, 240.0f, 120.0f};
constexpr uint32_t c_auiSpikeIndices[9] = {0, 3, 1, 1, 3, 2, 2, 3, 0};

// A skin vertex with every field set: the default vertex with the default wind record.
CSkinVertex FreshVertex()
{
    CSkinVertex v;
    v.m_sBranchWindData = SBranchWindData();
    return v;
}

ZizBox3 SkinBox(const CSkin& cSkin)
{
    ZizBox3 cBox;
    cSkin.AddExtents(cBox);
    return cBox;
}

// The skin's positions are absolute: no anchor, and the flag the buffers read set.
void MarkAbsolute(CSkin& cSkin)
{
    cSkin.m_vecPositionOffset = ZizVec3();
    cSkin.m_bUsePositionOffset = false;
    cSkin.m_bFlagBit2 = true;
}

} // namespace

void CProxyNode::ComputeFrame()
{
    ReportNewMessage(static_cast<EMessage>(c_nMessageNoLongerSupported));
    m_uiFlags.m_bValidPosition = false;
    m_uiFlags.m_bHasSkin = false;
    if (!FetchStartData(nullptr, nullptr))
    {
        m_uiFlags.m_bValidPosition = false;
        m_cSkin.Clear();
        m_uiFlags.m_bHasSkin = false;
        SetActualExtents();
        return;
    }
    ZizMatrix3 R;
    const float fUp = 360.0f * Value(REC_ROTATION_UP);
    if (fUp != 0.0f)
        R.RotateZ(fUp);
    const float fOut = 360.0f * Value(REC_ROTATION_OUT);
    if (fOut != 0.0f)
        R.RotateY(fOut);
    R.RotateX(360.0f * Value(REC_ROTATION_RIGHT));
    m_matStart = m_matStart * R;
    m_vecStartPos -= m_matStart.GetAxis(2) * GetEffectiveSink();
    m_uiFlags.m_bValidPosition = true;
    SetActualExtents();
}

void CProxyNode::ComputeSkin()
{
    m_uiFlags.m_bHasSkin = false;
    if (m_uiFlags.m_bValidPosition)
        ComputeGeometry();
    else
        m_fBroadCullRadius = 0.0f;
    SetActualExtents();
}

unsigned int CProxyNode::MeshAssetId() const
{
    if (m_nAltOffsetValue == -1)
        return 0;
    return static_cast<unsigned int>(m_nAltOffsetValue != 0 ? m_nAltOffsetValue : m_nAltGeneratorValue);
}

void CProxyNode::ComputeGeometry()
{
    m_bUseMesh = false;
    const float k = GetEffectiveSizeScalar();
    m_fSize = k * Value(REC_SPIKE_HEIGHT);
    m_fSpikeRadius = k * Value(REC_SPIKE_RADIUS);
    const bool bMeshChosen = MeshAssetId() != 0;
    if (bMeshChosen)
        ComputeMesh();
    else
        ComputeSpike();
    ZizBox3 cBox = SkinBox(m_cSkin);
    if (!cBox.IsValid())
    {
        cBox = ZizBox3();
        cBox.ExpandAround(m_vecStartPos);
    }
    m_fGlobalScale = Value(REC_GLOBAL_SCALE);
    m_fSelfScale = Value(REC_SELF_SCALE);
    if (bMeshChosen)
    {
        float fFarthest = 0.0f;
        for (int c = 0; c < 8; ++c)
        {
            const ZizVec3 vecCorner((c & 1) ? cBox.m_vecMax.x : cBox.m_vecMin.x,
                                    (c & 2) ? cBox.m_vecMax.y : cBox.m_vecMin.y,
                                    (c & 4) ? cBox.m_vecMax.z : cBox.m_vecMin.z);
            fFarthest = std::max(fFarthest, (vecCorner - m_vecStartPos).Length());
        }
        m_fBroadCullRadius = fFarthest * m_fGlobalScale;
    }
    else
        m_fBroadCullRadius = m_fGlobalScale * m_fSpikeRadius;
    m_fWorldBuildingCollisionWeight = Value(REC_WEIGHT_SCALE);
    m_uiFlags.m_bHasSkin = true;
}

void CProxyNode::ComputeSpike()
{
    m_cSkin.SetNumVertices(4);
    MarkAbsolute(m_cSkin);
    const ZizVec3 F0 = m_matStart.GetAxis(0);
    const ZizVec3 F1 = m_matStart.GetAxis(1);
    const ZizVec3 F2 = m_matStart.GetAxis(2);
    for (int i = 0; i < 4; ++i)
    {
        CSkinVertex v = FreshVertex();
        if (i < 3)
        {
            const float fRadians = c_afSpikeDegrees[i] * static_cast<float>(M_PI) / 180.0f;
            const float fCos = std::cos(fRadians);
            const float fSin = std::sin(fRadians);
            const ZizVec3 vecOut = F0 * fCos + F1 * fSin;
            v.m_vecPosition = m_vecStartPos + vecOut * m_fSpikeRadius;
            v.m_vecNormal = vecOut;
            v.m_vecTexCoord = ZizVec2(fCos, fSin);
        }
        else
        {
            v.m_vecPosition = m_vecStartPos + F2 * m_fSize;
            v.m_vecNormal = F2;
            v.m_vecTexCoord = ZizVec2(0.5f, 0.5f);
        }
        m_cSkin.m_pVertices[i] = v;
        CSkinVertexExtra::SetDefaultValues(&m_cSkin.m_pVertexExtras[i]);
    }
    m_cSkin.CopyIndices(std::vector<uint32_t>(std::begin(c_auiSpikeIndices), std::end(c_auiSpikeIndices)));
}

void CProxyNode::ComputeMesh()
{
    m_bUseMesh = false;
    CTreeModel* pModel = GetTreeModel();
    SMeshInfo* pMesh = pModel ? pModel->GetAssets()->GetMesh(MeshAssetId()) : nullptr;
    if (pMesh == nullptr || pMesh->m_vLods.empty() || pMesh->m_vLods[0].m_vIndices.empty())
    {
        ComputeSpike();
        return;
    }
    const SMeshInfo::SLod& sLod = pMesh->m_vLods[0];
    m_bUseMesh = true;
    const float q = GetEffectiveSizeScalar() * sLod.m_fOrigScale;
    m_cSkin.SetNumVertices(static_cast<uint32_t>(sLod.m_vVertices.size()));
    m_cSkin.CopyIndices(sLod.m_vIndices);
    MarkAbsolute(m_cSkin);
    for (size_t i = 0; i < sLod.m_vVertices.size(); ++i)
    {
        const SMeshAssetVertex& m = sLod.m_vVertices[i];
        CSkinVertex v = FreshVertex();
        v.m_vecPosition = m_vecStartPos + m_matStart * (m.m_vecPosition * q);
        v.m_vecNormal = m_matStart * m.m_vecNormal;
        v.m_vecBinormal = m_matStart * m.m_vecBinormal;
        v.m_vecTangent = m_matStart * m.m_vecTangent;
        v.m_vecTexCoord = m.m_vecTexCoords;
        v.m_vecWindExtraXY.x = 0.0f;
        v.m_sBranchWindData.Zero();
        m_cSkin.m_pVertices[i] = v;
        CSkinVertexExtra& sExtra = m_cSkin.m_pVertexExtras[i];
        CSkinVertexExtra::SetDefaultValues(&sExtra);
        sExtra.m_vecAmbientOcclusion = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
        sExtra.m_vecAux2 = ZizVec2(0.0f, 0.0f);
    }
}

void CProxyNode::SetActualExtents()
{
    SetExtents(SkinBox(m_cSkin));
}

void CProxyNode::GetRenderedSkins(int, std::vector<CSkin*>& vSkins, bool bIncludeHidden)
{
    if (m_uiFlags.m_bCulled || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return;
    const bool bHidden = IsHidden() || (m_pGenerator && m_pGenerator->IsHidden());
    if (!bHidden || bIncludeHidden)
        vSkins.push_back(&m_cSkin);
}

void CProxyNode::FillTreeBuffers(int nNodeIndex, int nLod, int nThread, int nThreadCount, bool bForce)
{
    if (m_uiFlags.m_bTreeBuffersFilled && !bForce)
        return;
    if (m_uiFlags.m_bFrameDirty || m_uiFlags.m_bSkinDirty || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted ||
        !m_uiFlags.m_bHierarchyValid)
        return;
    if (nThreadCount > 0 && static_cast<int>(static_cast<uint32_t>(m_nBufferRandom) % nThreadCount) != nThread)
        return;
    if (IsHidden() || m_pGenerator == nullptr || m_pGenerator->IsHidden() || m_uiFlags.m_bCulled)
        return;
    m_cSkin.m_boxExtents = GetExtents();
    const unsigned int uiMaterial = m_pOffsetProperties[REC_MESH].GetAsMaterial(m_vNodeEdits);
    m_pGenerator->ContributeSkinToBuffer(static_cast<ERenderStage>(c_nProxyRenderStage), nNodeIndex, 2, nLod, nThread,
                                         uiMaterial, &m_cSkin, 1, 0, 0);
    m_uiFlags.m_bTreeBuffersFilled = true;
}

void CProxyNode::DrawImmediateModeExtras(bool bSelected, int nLevel, EHintFlags eHints,
                                         const ZizCameraDescription* pCamera)
{
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return;
    const CTreeModel* pModel = GetTreeModel();
    const bool bShown = !IsHidden() && !(m_pGenerator && m_pGenerator->IsHidden());
    const bool bChosen = IsSelected() || (m_pGenerator && m_pGenerator->IsSelected());
    if (bShown && bChosen && pModel && (pModel->m_uiDrawFlags & c_uiNormalsDrawFlag) != 0)
        m_cSkin.DrawExtras(0.0f, false, nullptr, false, 1.0f);
    if (bSelected)
        CNode::DrawImmediateModeExtras(true, nLevel, eHints, pCamera);
}

void CProxyNode::BindGeneratorIconTexture(const std::vector<ZizProperty*>&)
{
    static ZizTexture texIcon;
    BindGeneratorIcon(texIcon, "generator_proxy.tga");
}
