// Answers to the generators' questions about materials, by id, with fixed answers for unknown ids.
#include "assets/CAssets.h"

#include <cmath>

namespace
{

bool IsMapActive(const SAssetMaterial::SMap& sMap)
{
    return sMap.m_bEnabled && !sMap.m_bLoadFailed;
}

float Length(const ZizVec2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

bool IsUsableBox(const ZizBox3& box)
{
    for (int i = 0; i < 3; ++i)
        if (box.m_vecMin[i] == FLT_MAX || box.m_vecMax[i] == -FLT_MAX || box.m_vecMin[i] > box.m_vecMax[i])
            return false;
    return true;
}

} // namespace

const CAssets::SMaterial* CAssets::FindMaterial(unsigned int uiId) const
{
    return GetMaterial(static_cast<int>(uiId));
}

std::string CAssets::GetMaterialName(unsigned int uiId) const
{
    const SMaterial* pMaterial = FindMaterial(uiId);
    return pMaterial ? pMaterial->m_strName : std::string();
}

bool CAssets::IsMaterialTwoSided(unsigned int uiId) const
{
    const SMaterial* pMaterial = FindMaterial(uiId);
    return pMaterial ? pMaterial->m_bTwoSided : true;
}

float CAssets::GetMaterialUnwrapScale(unsigned int uiId) const
{
    const SMaterial* pMaterial = FindMaterial(uiId);
    return pMaterial ? pMaterial->m_fUnwrapScale : 1.0f;
}

int CAssets::GetMaterialBackMaterial(unsigned int uiId, float& fSpacing) const
{
    const SMaterial* pMaterial = FindMaterial(uiId);
    if (!pMaterial)
        return -1;
    fSpacing = pMaterial->m_fBackSpacing;
    return pMaterial->m_nBackMaterialID;
}

float CAssets::EvaluateMaterialSeasonCurve(unsigned int uiId, float fT) const
{
    const SMaterial* pMaterial = FindMaterial(uiId);
    if (!pMaterial)
        return 1.0f;
    // Evaluating fills the curve's own table on first use; the season curve is otherwise unchanged.
    const float fValue = const_cast<ZizBezierSpline&>(pMaterial->m_cSeasonCurve).Evaluate(fT);
    return fValue > 0.0f ? std::min(fValue, 1.0f) : 0.0f;
}

ZizVec2 CAssets::MaterialTextureSize(unsigned int uiId) const
{
    const SMaterial* pMaterial = FindMaterial(uiId);
    return pMaterial ? MaterialTextureSize(*pMaterial) : ZizVec2(0.0f, 0.0f);
}

ZizVec2 CAssets::MaterialTextureSize(const SMaterial& sMaterial)
{
    ZizVec2 vecSize =
        sMaterial.m_aMaps[0].m_vecTextureSize.x > 0.0f ? sMaterial.m_aMaps[0].m_vecTextureSize : ZizVec2(0.0f, 0.0f);
    for (int i = 1; i < MAP_LAYER_COUNT; ++i)
        if (sMaterial.m_aMaps[i].m_vecTextureSize.x > vecSize.x)
            vecSize = sMaterial.m_aMaps[i].m_vecTextureSize;
    return vecSize;
}

float CAssets::GetMaterialAspectRatio(unsigned int uiId, int nUvArea) const
{
    const SMaterial* pMaterial = FindMaterial(uiId);
    if (!pMaterial)
        return 1.0f;
    float fAspect = 1.0f;
    const SMaterial::SMap& sColor = pMaterial->m_aMaps[MAP_LAYER_COLOR];
    const SMaterial::SMap& sOpacity = pMaterial->m_aMaps[MAP_LAYER_OPACITY];
    const SMaterial::SMap* pSized = IsMapActive(sColor) ? &sColor : IsMapActive(sOpacity) ? &sOpacity : nullptr;
    if (pSized && pSized->m_vecTextureSize.y != 0.0f)
        fAspect = pSized->m_vecTextureSize.x / pSized->m_vecTextureSize.y;
    if (nUvArea >= 0 && nUvArea < static_cast<int>(pMaterial->m_vUVAreas.size()))
    {
        const SUVArea& sArea = pMaterial->m_vUVAreas[nUvArea];
        const float fAcross = Length(sArea.m_vecCorner0 - sArea.m_vecCorner1);
        const float fUp = Length(sArea.m_vecCorner1 - sArea.m_vecCorner2);
        if (fUp > 0.0f)
            fAspect = fAspect * fAcross / fUp;
    }
    return fAspect;
}

CAssets::SMaterial* CAssets::GetDefaultMaterial()
{
    return &m_sDefaultMaterial;
}

void CAssets::GetAllMaterialAssignedUVAreas(unsigned int uiId, int, std::vector<SUVArea>& vOut) const
{
    if (const SMaterial* pMaterial = FindMaterial(uiId))
        vOut.insert(vOut.end(), pMaterial->m_vUVAreas.begin(), pMaterial->m_vUVAreas.end());
}

void CAssets::GetAllMaterialAssignedCutouts(unsigned int uiId, int nSelector, std::vector<int>& vOut) const
{
    if (const SMaterial* pMaterial = FindMaterial(uiId))
    {
        const std::vector<int32_t>& vMore = pMaterial->m_vSupplementalCutoutMeshIDs;
        if (nSelector == c_nAnyMesh)
        {
            if (pMaterial->m_nCutoutMeshID != -1)
                vOut.push_back(pMaterial->m_nCutoutMeshID);
            vOut.insert(vOut.end(), vMore.begin(), vMore.end());
        }
        else if (nSelector == c_nPrimaryMesh)
            vOut.push_back(pMaterial->m_nCutoutMeshID);
        else if (nSelector == c_nNotPrimaryMesh)
            vOut.insert(vOut.end(), vMore.begin(), vMore.end());
        else
            for (int32_t nId : vMore)
                if (nId == nSelector)
                    vOut.push_back(nSelector);
    }
    if (vOut.empty())
        vOut.push_back(c_nSimpleLeaf);
}

int CAssets::GetMaterialAssignedCutout(unsigned int uiId, int nSelector, unsigned int uiIndex) const
{
    const SMaterial* pMaterial = FindMaterial(uiId);
    if (!pMaterial)
        return nSelector;
    const std::vector<int32_t>& vMore = pMaterial->m_vSupplementalCutoutMeshIDs;
    const unsigned int uiCount = static_cast<unsigned int>(vMore.size());
    if (nSelector == c_nAnyMesh)
    {
        const unsigned int r = uiIndex % (uiCount + 1);
        return r == 0 ? pMaterial->m_nCutoutMeshID : vMore[r - 1];
    }
    if (nSelector == c_nPrimaryMesh)
        return pMaterial->m_nCutoutMeshID;
    if (nSelector == c_nNotPrimaryMesh)
        return uiCount == 0 ? 0 : vMore[uiIndex % uiCount];
    return nSelector;
}

void CAssets::GetAllMeshesForMaterial(unsigned int uiId, std::vector<std::string>& vNames,
                                      std::vector<int>& vMeshIds) const
{
    const SMaterial* pMaterial = FindMaterial(uiId);
    if (!pMaterial)
        return;
    auto add = [&](int nId)
    {
        const auto it = m_mapMeshIndices.find(nId);
        if (it == m_mapMeshIndices.end())
            return;
        vNames.push_back(m_vMeshes[it->second].m_strName);
        vMeshIds.push_back(nId);
    };
    add(pMaterial->m_nCutoutMeshID);
    for (int32_t nId : pMaterial->m_vSupplementalCutoutMeshIDs)
        add(nId);
}

ZizBox3 CAssets::GetMeshGroupExtentsForMaterial(unsigned int uiId)
{
    ZizBox3 box;
    const SMaterial* pMaterial = FindMaterial(uiId);
    if (!pMaterial)
        return box;
    std::vector<int32_t> vIds{pMaterial->m_nCutoutMeshID};
    vIds.insert(vIds.end(), pMaterial->m_vSupplementalCutoutMeshIDs.begin(),
                pMaterial->m_vSupplementalCutoutMeshIDs.end());
    for (int32_t nId : vIds)
    {
        const SMeshInfo* pMesh = GetMesh(static_cast<unsigned int>(nId));
        if (pMesh && !pMesh->m_vLods.empty() && IsUsableBox(pMesh->m_vLods[0].m_boxExtents))
            box += pMesh->m_vLods[0].m_boxExtents;
    }
    return box;
}

void CAssets::ExpandGroup(int nId, std::vector<SGroupEntry>& vOut)
{
    SMaterial* pMaterial = GetMaterial(nId);
    if (!pMaterial)
    {
        vOut.push_back({0, 1.0f, nullptr});
        return;
    }
    if (!pMaterial->m_bIsGroup)
    {
        vOut.push_back({nId, 1.0f, &pMaterial->m_cSeasonCurve});
        return;
    }
    for (const SMaterial::SChild& sChild : pMaterial->m_vMembers)
    {
        SMaterial* pMember = GetMaterial(sChild.m_nId);
        ZizBezierSpline* pCurve = pMaterial->m_bOverrideSeason ? &pMaterial->m_cSeasonCurve
                                  : pMember                    ? &pMember->m_cSeasonCurve
                                                               : nullptr;
        vOut.push_back({sChild.m_nId, sChild.m_fWeight, pCurve});
    }
}
