#include "export/geometry/CTreeGeometry.h"

#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace
{
bool IsFullHostExport()
{
    return CTreeGeometry::IsHostIntegration() && ZizSysApp::m_pZizSysApp->BrenvoFullExportMode();
}

bool IsAsciiAlnum(char32_t c)
{
    return c < 128 && std::isalnum(static_cast<int>(c));
}

// Letters and digits stay; every other run of characters becomes one "_".
std::string CleanMaterialName(const std::string& strName, bool bBytesOnly)
{
    std::u32string strIn;
    if (bBytesOnly)
        for (unsigned char c : strName)
            strIn.push_back(c);
    else
        strIn = QString::fromStdString(strName).toStdU32String();
    std::u32string strOut;
    for (char32_t c : strIn)
    {
        const bool bKeep = IsAsciiAlnum(c) || (!bBytesOnly && c >= 128 && QChar::isLetterOrNumber(c));
        if (bKeep)
            strOut.push_back(c);
        else if (strOut.empty() || strOut.back() != U'_')
            strOut.push_back(U'_');
    }
    if (bBytesOnly)
        return std::string(strOut.begin(), strOut.end());
    return QString::fromStdU32String(strOut).toStdString();
}

const ZizVec3 c_vecUnsetColor(-1.0f, -1.0f, -1.0f);
} // namespace

std::string FindUniqueName(std::string strName, std::set<std::string>& setUsed)
{
    for (char& c : strName)
        if (c == ' ')
            c = '_';
    if (setUsed.insert(strName).second)
        return strName;
    while (!strName.empty() && (std::isdigit(static_cast<unsigned char>(strName.back())) || strName.back() == '_'))
        strName.pop_back();
    for (int n = 2;; ++n)
    {
        char szSuffix[16];
        std::snprintf(szSuffix, sizeof(szSuffix), "_%d", n);
        const std::string strCandidate = strName + szSuffix;
        if (setUsed.insert(strCandidate).second)
            return strCandidate;
    }
}

void CTreeGeometry::PreProcessMaterials(std::map<int, CAssets::SMaterial>* pMaterials)
{
    CAssets* pAssets = m_pModel ? m_pModel->GetAssets() : nullptr;
    if (IsHostIntegration() && !IsFullHostExport() && pAssets)
        for (const CAssets::SMaterial& sMaterial : pAssets->m_vMaterials)
            if (!sMaterial.m_bNameSanitized)
                m_mapMaterials.insert_or_assign(sMaterial.m_nID, sMaterial);
    for (STreeGeometryChunk& sChunk : m_vChunks)
    {
        PrepareMaterial(sChunk.m_nMaterialId, pMaterials);
        if (sChunk.m_pSkin && sChunk.m_pSkin->m_pIndices && sChunk.m_nTriangleStart >= 0 &&
            static_cast<uint32_t>(sChunk.m_nTriangleStart) < sChunk.m_pSkin->m_uiNumIndices)
            PointChunkAtVariation(sChunk.m_nMaterialId, sChunk.m_pSkin,
                                  sChunk.m_pSkin->m_pIndices[sChunk.m_nTriangleStart]);
        if (!sChunk.m_pBlendSkin)
            continue;
        PrepareMaterial(sChunk.m_nBlendMaterialId, pMaterials);
        if (sChunk.m_pBlendSkin->m_pIndices && sChunk.m_pBlendSkin->m_uiNumIndices > 0)
            PointChunkAtVariation(sChunk.m_nBlendMaterialId, sChunk.m_pBlendSkin, sChunk.m_pBlendSkin->m_pIndices[0]);
    }
    SanitizeMaterialNames();
}

void CTreeGeometry::PrepareMaterial(int nId, std::map<int, CAssets::SMaterial>* pMaterials)
{
    if (m_mapMaterials.count(nId) != 0)
        return;
    CAssets* pAssets = m_pModel ? m_pModel->GetAssets() : nullptr;
    CAssets::SMaterial* pSource = nullptr;
    if (pMaterials)
    {
        auto it = pMaterials->find(nId);
        pSource = it != pMaterials->end() ? &it->second : nullptr;
    }
    else if (pAssets)
    {
        pSource = pAssets->GetMaterial(nId);
        if (!pSource)
            pSource = pAssets->GetDefaultMaterial();
    }
    if (!pSource)
        return;
    if (m_bCaptureMode && pSource->m_nCaptureSetting != 1)
    {
        m_mapCaptureSettings[nId] = pSource->m_nCaptureSetting;
        pSource->m_nCaptureSetting = 1;
        for (CAssets::SMaterial::SMap& sMap : pSource->m_aMaps)
            sMap.m_uiExportFlags |= 5u;
    }
    if (IsFullHostExport() && pAssets)
        pAssets->EnsureMaterialMapsLoaded(pSource);
    CAssets::SMaterial& sCopy = m_mapMaterials.insert_or_assign(nId, *pSource).first->second;
    if (!m_sOptions.m_bTextureVariations)
    {
        sCopy.m_fVariationAmount = 0.0f;
        return;
    }
    if (sCopy.m_fVariationAmount <= 0.0f)
        return;
    AddVariationMaterials(nId);
}

void CTreeGeometry::AddVariationMaterials(int nId)
{
    const CAssets::SMaterial& sCopy = m_mapMaterials.at(nId);
    const ZizVec3 avecColors[3] = {sCopy.m_vecVariationColor1, sCopy.m_vecVariationColor2, sCopy.m_vecVariationColor3};
    for (int k = 1; k <= 3; ++k)
    {
        CAssets::SMaterial sVariation(m_mapMaterials.at(nId));
        sVariation.m_strName = sVariation.m_strName + "_v" + std::to_string(k + 1);
        sVariation.m_nID = nId + 1000 * k;
        sVariation.m_vecVariationColor1 = k == 1 ? avecColors[0] : c_vecUnsetColor;
        sVariation.m_vecVariationColor2 = k == 2 ? avecColors[1] : c_vecUnsetColor;
        sVariation.m_vecVariationColor3 = k == 3 ? avecColors[2] : c_vecUnsetColor;
        m_mapMaterials.insert_or_assign(sVariation.m_nID, sVariation);
    }
    CAssets::SMaterial& sBase = m_mapMaterials.at(nId);
    sBase.m_vecVariationColor1 = c_vecUnsetColor;
    sBase.m_vecVariationColor2 = c_vecUnsetColor;
    sBase.m_vecVariationColor3 = c_vecUnsetColor;
}

void CTreeGeometry::PointChunkAtVariation(int& nMaterialId, CSkin* pSkin, uint32_t uiFirstIndex)
{
    if (!m_sOptions.m_bTextureVariations || uiFirstIndex >= pSkin->m_uiNumVertices)
        return;
    auto it = m_mapMaterials.find(nMaterialId);
    if (it == m_mapMaterials.end() || it->second.m_fVariationAmount <= 0.0f)
        return;
    // A variation value of exactly 1 would select a fourth copy that is never made.
    const int nStep = std::clamp(static_cast<int>(4.0f * pSkin->m_pVertices[uiFirstIndex].m_fBinormalW), 0, 3);
    nMaterialId += nStep * 1000;
}

void CTreeGeometry::SanitizeMaterialNames()
{
    m_mapMaterialsByName.clear();
    const bool bHost = IsHostIntegration();
    for (auto& [nId, sMaterial] : m_mapMaterials)
    {
        if (!sMaterial.m_bNameSanitized)
        {
            sMaterial.m_strName = CleanMaterialName(sMaterial.m_strName, bHost) + "_Mat";
            sMaterial.m_bNameSanitized = true;
        }
        m_mapMaterialsByName[sMaterial.m_strName] = &sMaterial;
        if (!m_sOptions.m_bAtlasAllowSeparate)
            sMaterial.m_strAtlasName.clear();
        for (CAssets::SMaterial::SMap& sMap : sMaterial.m_aMaps)
            sMap.m_strExportFilename = sMap.m_strFilename;
    }
}

void CTreeGeometry::ResetCaptureMaterialSettings()
{
    CAssets* pAssets = m_pModel ? m_pModel->GetAssets() : nullptr;
    if (!pAssets)
        return;
    for (const auto& [nId, nSetting] : m_mapCaptureSettings)
    {
        if (nId <= 0)
            continue;
        if (CAssets::SMaterial* pMaterial = pAssets->GetMaterial(nId))
        {
            pMaterial->m_nCaptureSetting = nSetting;
            pMaterial->m_aMaps[0].m_uiExportFlags |= 1u;
        }
    }
}
