#include "generators/root/CCageNode.h"

#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <array>
#include <cmath>

namespace
{

constexpr int c_nValues = CCageRefiner::c_nFaceVaryingWidth;
// The word of the vertex extra that receives a corner's extra face-varying value.
constexpr int c_nExtraValueWord = 16;
// The weight of wind level k sits in word 3k + 2 of the branch wind record (modern wind modes).
constexpr int c_anLevelWeightWords[4] = {2, 5, 8, 11};

// Per input vertex: the normal and tangent-direction sums of skins 0 and 1.
struct SVertexFrames
{
    std::array<ZizVec3, 2> m_avecNormal;
    std::array<ZizVec3, 2> m_avecTangent;
};

// Rounded to the nearest whole number, so that a negative index stays negative and is refused.
int NearestIndex(float f)
{
    return static_cast<int>(std::floor(f + 0.5f));
}

ZizVec3 Position(const COSDVertex& v)
{
    return ZizVec3(v.x, v.y, v.z);
}

void NormalizeIfNonZero(ZizVec3& v)
{
    const float fLength = v.Length();
    if (fLength != 0.0f)
        v /= fLength;
}

void ApplyLevelWeights(SBranchWindData& sWind, const float* pWeights, int nNodeLevel)
{
    for (int k = 0; k < 4; ++k)
    {
        float w = pWeights[k];
        if (k >= nNodeLevel || w < 0.1f)
            w = 0.0f;
        sWind[c_anLevelWeightWords[k]] = w;
    }
}

} // namespace

void CCageNode::BreakUpMesh(COSDVertex* pVertices, int nVertexCount, std::vector<float>& vValues,
                            std::vector<int>& vFaceVertices)
{
    const size_t uiCorners = vFaceVertices.size();
    if (vValues.size() < uiCorners * c_nValues)
    {
        ZizPrintToConsole("<error> Invalid subdivsion surface detected.\n");
        return;
    }
    // Every reference is checked before anything is written, so a bad mesh leaves every skin as
    // it was.
    for (size_t j = 0; j < uiCorners; ++j)
    {
        const int nQuad = NearestIndex(vValues[j * c_nValues + 1]);
        const int nNode = NearestIndex(vValues[j * c_nValues]);
        const int nVertex = vFaceVertices[j];
        if (nQuad < 0 || static_cast<size_t>(nQuad) >= m_vQuadFaces.size() || nNode < 0 ||
            static_cast<size_t>(nNode) >= m_vNodeData.size() ||
            m_vNodeData[static_cast<size_t>(nNode)].m_pNode == nullptr || nVertex < 0 || nVertex >= nVertexCount)
        {
            ZizPrintToConsole("<error> Invalid subdivsion surface detected.\n");
            return;
        }
    }

    // Quad frames: each quad adds its normal and tangent direction to its four corners.
    std::vector<SVertexFrames> vFrames(static_cast<size_t>(std::max(nVertexCount, 0)));
    for (size_t f = 0; f + 3 < uiCorners; f += 4)
    {
        const int s = m_vQuadFaces[static_cast<size_t>(NearestIndex(vValues[f * c_nValues + 1]))]->m_nSkinIndex & 1;
        ZizVec3 p[4];
        float u[4];
        for (int c = 0; c < 4; ++c)
        {
            p[c] = Position(pVertices[vFaceVertices[f + c]]);
            u[c] = vValues[(f + c) * c_nValues + 2];
        }
        ZizVec3 vecNormal = (p[0] - p[2]).Cross(p[1] - p[3]);
        NormalizeIfNonZero(vecNormal);
        const ZizVec3 vecTangent = (p[1] - p[3]) * (u[0] - u[2]) - (p[0] - p[2]) * (u[1] - u[3]);
        for (int c = 0; c < 4; ++c)
        {
            SVertexFrames& sFrames = vFrames[static_cast<size_t>(vFaceVertices[f + c])];
            sFrames.m_avecNormal[s] += vecNormal;
            sFrames.m_avecTangent[s] += vecTangent;
        }
    }
    const int nFrames = static_cast<int>(vFrames.size());
#pragma omp parallel for schedule(static)
    for (int v = 0; v < nFrames; ++v)
        for (int s = 0; s < 2; ++s)
        {
            NormalizeIfNonZero(vFrames[static_cast<size_t>(v)].m_avecNormal[s]);
            NormalizeIfNonZero(vFrames[static_cast<size_t>(v)].m_avecTangent[s]);
        }

    // Vertices, welded per contributor skin.
    CTreeModel* pModel = GetTreeModel();
    const Verdelune::EWindMode eWindMode = pModel ? pModel->m_cWindStateMgr.m_eMode : CurrentHostWindMode();
    const bool bModernWind = eWindMode == Verdelune::SDK || eWindMode == Verdelune::VFX;
    for (size_t j = 0; j < uiCorners; ++j)
    {
        const float* pValues = &vValues[j * c_nValues];
        SNodeData& sData = m_vNodeData[static_cast<size_t>(NearestIndex(pValues[0]))];
        const int s = m_vQuadFaces[static_cast<size_t>(NearestIndex(pValues[1]))]->m_nSkinIndex & 1;
        const SVertexFrames& sFrames = vFrames[static_cast<size_t>(vFaceVertices[j])];
        CSkinVertex sVertex;
        CSkinVertex::SetDefaultValues(&sVertex);
        sVertex.m_vecPosition = Position(pVertices[vFaceVertices[j]]);
        sVertex.m_vecLodPosition = sVertex.m_vecPosition;
        sVertex.m_vecNormal = sFrames.m_avecNormal[s];
        sVertex.m_vecBinormal = sFrames.m_avecTangent[s];
        sVertex.m_vecTangent = sVertex.m_vecBinormal.Cross(sVertex.m_vecNormal);
        sVertex.m_vecTexCoord = ZizVec2(pValues[2], pValues[3]);
        // Carried in the occlusion word until the skin is filled.
        sVertex.m_fAmbientOcclusion = pValues[8];
        sVertex.m_sBranchWindData = sData.m_pNode->GetWindConstructionData();
        if (bModernWind)
            ApplyLevelWeights(sVertex.m_sBranchWindData, pValues + 4, sData.m_pNode->GetBranchWindLevel());
        const auto [it, bNew] =
            sData.m_amapWeld[s].emplace(sVertex, static_cast<unsigned int>(sData.m_anNumVertices[s]));
        if (bNew)
        {
            ++sData.m_anNumVertices[s];
            sData.m_avVertices[s].push_back(sVertex);
        }
        sData.m_avIndices[s].push_back(it->second);
    }

    // Skins, filled per contributor in parallel.
    const bool bKeepQuads = pModel && pModel->UseQuadsOnSubdivision();
    const int nContributors = static_cast<int>(m_vNodeData.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nContributors; ++i)
    {
        SNodeData& sData = m_vNodeData[static_cast<size_t>(i)];
        for (int s = 0; s < 2; ++s)
        {
            CSkin* pSkin = sData.m_pNode->GetSubDivSkin(s);
            if (pSkin == nullptr)
                continue;
            if (sData.m_avIndices[s].empty())
            {
                pSkin->m_uiNumVertices = 0;
                pSkin->m_uiNumIndices = 0;
                pSkin->m_uiNumQuadIndices = 0;
                continue;
            }
            const std::vector<CSkinVertex>& vVertices = sData.m_avVertices[s];
            pSkin->SetNumVertices(static_cast<uint32_t>(vVertices.size()));
            for (size_t v = 0; v < vVertices.size(); ++v)
            {
                pSkin->m_pVertices[v] = vVertices[v];
                CSkinVertexExtra& sExtra = pSkin->m_pVertexExtras[v];
                CSkinVertexExtra::SetDefaultValues(&sExtra);
                reinterpret_cast<float*>(&sExtra)[c_nExtraValueWord] = vVertices[v].m_fAmbientOcclusion;
                pSkin->m_pVertices[v].m_fAmbientOcclusion = 1.0f;
            }
            pSkin->CopyQuadIndices(sData.m_avIndices[s], bKeepQuads);
            pSkin->ClearAmbientOcclusion(true, false);
        }
    }
}
