#include "assets/CAssets.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/manager/CExportManager.h"
#include "export/manager/ExportTextureSteps.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string_view>

namespace
{
// Where a material or mesh of one tree came from: the model and its id there.
struct SMaterialMergeKey
{
    uintptr_t m_uiModel = 0;
    int m_nId = 0;
    bool operator<(const SMaterialMergeKey& o) const
    {
        return m_uiModel != o.m_uiModel ? m_uiModel < o.m_uiModel : m_nId < o.m_nId;
    }
};

// The texture-coordinate bounds of a mesh; bounds within 0.00001 of each other count as equal.
struct SMeshMergeKey
{
    float m_afBounds[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    bool operator<(const SMeshMergeKey& o) const
    {
        for (int i = 0; i < 4; ++i)
        {
            if (m_afBounds[i] < o.m_afBounds[i] - 0.00001f)
                return true;
            if (o.m_afBounds[i] < m_afBounds[i] - 0.00001f)
                return false;
        }
        return false;
    }
};

// Everything one merge builds: merged materials and the renumbering of materials and meshes.
struct SMergeState
{
    std::map<int, CAssets::SMaterial> m_mapMerged;
    std::map<SMaterialMergeKey, int> m_mapMaterialMerge;
    std::map<SMeshMergeKey, int> m_mapMeshKeys;
    std::map<SMaterialMergeKey, int> m_mapMeshMerge;
    int m_nNextMaterial = 1;
    int m_nNextMesh = 1;
};

SMaterialMergeKey KeyOf(CTreeModel* pModel, int nId)
{
    return {reinterpret_cast<uintptr_t>(pModel), nId};
}

// The last blank-separated part of a name as a number; counted in 64 bits, so no name wraps.
bool ParseTrailingInt(const std::string& strPart, long long& nValue)
{
    if (strPart.empty())
        return false;
    errno = 0;
    char* pEnd = nullptr;
    nValue = std::strtoll(strPart.c_str(), &pEnd, 10);
    return errno == 0 && *pEnd == '\0';
}

// A tree name as part of a file name: no folder separators, no characters file systems refuse,
// no climbing out of the folder.
std::string FileStemOf(const std::string& strName)
{
    std::string strStem = strName;
    for (char& c : strStem)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    if (strStem.empty() || strStem == "." || strStem == "..")
        strStem = "Tree";
    return strStem;
}

std::string NextName(const std::string& strName)
{
    std::vector<std::string> vParts;
    std::string strPart;
    std::istringstream cStream(strName);
    while (std::getline(cStream, strPart, ' '))
        vParts.push_back(strPart);
    if (!strName.empty() && strName.back() == ' ')
        vParts.emplace_back();
    long long nValue = 0;
    if (!vParts.empty() && ParseTrailingInt(vParts.back(), nValue) && nValue < LLONG_MAX)
        vParts.back() = std::to_string(nValue + 1);
    else
        vParts.push_back("2");
    std::string strJoined;
    for (size_t i = 0; i < vParts.size(); ++i)
        strJoined += (i ? " " : "") + vParts[i];
    return strJoined;
}

void AddVariationCopies(SMergeState& s, int nId)
{
    CAssets::SMaterial& sBase = s.m_mapMerged[nId];
    const ZizVec3 vecUnused(-1.0f, -1.0f, -1.0f);
    const ZizVec3 avecColors[3] = {sBase.m_vecVariationColor1, sBase.m_vecVariationColor2,
                                   sBase.m_vecVariationColor3};
    for (int k = 1; k <= 3; ++k)
    {
        CAssets::SMaterial sCopy = sBase;
        sCopy.m_strName += "_v" + std::to_string(k + 1);
        sCopy.m_nID = nId + 1000 * k;
        sCopy.m_vecVariationColor1 = k == 1 ? avecColors[0] : vecUnused;
        sCopy.m_vecVariationColor2 = k == 2 ? avecColors[1] : vecUnused;
        sCopy.m_vecVariationColor3 = k == 3 ? avecColors[2] : vecUnused;
        s.m_mapMerged[sCopy.m_nID] = sCopy;
    }
    CAssets::SMaterial& sAfter = s.m_mapMerged[nId];
    sAfter.m_vecVariationColor1 = sAfter.m_vecVariationColor2 = sAfter.m_vecVariationColor3 = vecUnused;
}

void MergeMaterial(SMergeState& s, CTreeModel* pModel, int nId, bool bVariations)
{
    const SMaterialMergeKey sKey = KeyOf(pModel, nId);
    if (s.m_mapMaterialMerge.count(sKey))
        return;
    CAssets* pAssets = pModel->GetAssets();
    const CAssets::SMaterial* pSource = pAssets->GetMaterial(nId);
    if (pSource == nullptr)
        pSource = pAssets->GetDefaultMaterial();
    for (const auto& [nMerged, sMerged] : s.m_mapMerged)
        if (sMerged.CanMergeWith(*pSource))
        {
            s.m_mapMaterialMerge[sKey] = nMerged;
            return;
        }
    const int nNew = s.m_nNextMaterial;
    std::string strName = pSource->m_strName;
    FindUniqueName(strName, s.m_mapMerged);
    s.m_mapMaterialMerge[sKey] = nNew;
    CAssets::SMaterial sCopy = *pSource;
    sCopy.m_strName = strName;
    sCopy.m_nID = nNew;
    s.m_mapMerged[nNew] = sCopy;
    if (bVariations && pSource->m_fVariationAmount > 0.0f)
        AddVariationCopies(s, nNew);
    ++s.m_nNextMaterial;
}

SMeshMergeKey MeshKeyOf(CAssets* pAssets, int nMeshId)
{
    SMeshMergeKey sKey;
    SMeshInfo* pMesh = pAssets->GetMesh(static_cast<unsigned>(nMeshId));
    if (pMesh == nullptr || pMesh->m_vLods.empty())
        return sKey;
    for (const SMeshAssetVertex& v : pMesh->m_vLods.front().m_vVertices)
    {
        sKey.m_afBounds[0] = std::min(sKey.m_afBounds[0], v.m_vecTexCoords.x);
        sKey.m_afBounds[1] = std::min(sKey.m_afBounds[1], v.m_vecTexCoords.y);
        sKey.m_afBounds[2] = std::max(sKey.m_afBounds[2], v.m_vecTexCoords.x);
        sKey.m_afBounds[3] = std::max(sKey.m_afBounds[3], v.m_vecTexCoords.y);
    }
    return sKey;
}

void MergeMeshes(SMergeState& s, CTreeModel* pModel)
{
    std::vector<SAssetInfo> vMeshes;
    pModel->GetAssets()->GetMeshAssets(vMeshes);
    for (const SAssetInfo& sMesh : vMeshes)
    {
        const SMeshMergeKey sKey = MeshKeyOf(pModel->GetAssets(), sMesh.m_nId);
        auto it = s.m_mapMeshKeys.find(sKey);
        if (it == s.m_mapMeshKeys.end())
            it = s.m_mapMeshKeys.emplace(sKey, s.m_nNextMesh++).first;
        s.m_mapMeshMerge[KeyOf(pModel, sMesh.m_nId)] = it->second;
    }
}

int MergedOr0(const std::map<SMaterialMergeKey, int>& mapMerge, const SMaterialMergeKey& sKey)
{
    auto it = mapMerge.find(sKey);
    return it == mapMerge.end() ? 0 : it->second;
}

void Merge(SMergeState& s, std::vector<CTreeGeometry*>& vGeometries, const SExportOptions& sOptions)
{
    for (CTreeGeometry* pGeometry : vGeometries)
        for (const STreeGeometryChunk& sChunk : pGeometry->m_vChunks)
        {
            MergeMaterial(s, pGeometry->m_pModel, sChunk.m_nMaterialId, sOptions.m_bTextureVariations);
            if (sChunk.m_nBlendMaterialId >= 0)
                MergeMaterial(s, pGeometry->m_pModel, sChunk.m_nBlendMaterialId, sOptions.m_bTextureVariations);
        }
    for (CTreeGeometry* pGeometry : vGeometries)
        MergeMeshes(s, pGeometry->m_pModel);
    for (CTreeGeometry* pGeometry : vGeometries)
    {
        CTreeModel* pModel = pGeometry->m_pModel;
        for (STreeGeometryChunk& sChunk : pGeometry->m_vChunks)
        {
            sChunk.m_nMaterialId = s.m_mapMaterialMerge[KeyOf(pModel, sChunk.m_nMaterialId)];
            if (sChunk.m_nBlendMaterialId >= 0)
                sChunk.m_nBlendMaterialId = MergedOr0(s.m_mapMaterialMerge, KeyOf(pModel, sChunk.m_nBlendMaterialId));
            sChunk.m_nUnwrapMeshId = MergedOr0(s.m_mapMeshMerge, KeyOf(pModel, sChunk.m_nMeshId));
        }
        pGeometry->PreProcessMaterials(&s.m_mapMerged);
    }
}
} // namespace

void FindUniqueName(std::string& strName, std::map<int, CAssets::SMaterial>& mapMaterials)
{
    bool bClash = true;
    while (bClash)
    {
        bClash = false;
        for (const auto& [nId, sMaterial] : mapMaterials)
            if (sMaterial.m_strName == strName)
            {
                strName = NextName(strName);
                bClash = true;
                break;
            }
    }
}

void CExportManager::CombineModels(CTreeGeometry* pCombined, std::vector<CTreeGeometry*>& vGeometries,
                                   SExportOptions& sOptions)
{
    SMergeState s;
    Merge(s, vGeometries, sOptions);
    pCombined->m_mapMaterials = s.m_mapMerged;
}

void CExportManager::StartCombined(std::vector<CTreeModel*>& vModels, std::vector<std::string>& vNames,
                                   SExportOptions& sOptions, const QString& strDirectory, const QString& strSuffix,
                                   const QString& strAtlasName,
                                   std::map<std::string, SAtlasTransform>& mapAtlasTransforms,
                                   std::map<std::string, std::string>& mapAnalyticsFields)
{
    if (vModels.empty())
        return;
    gettimeofday(&m_tLastEventPump, nullptr);
    const bool bSuppressed = ZizSysApp::m_pZizSysApp == nullptr || ZizSysApp::m_pZizSysApp->IsGuiSuppressed();
    if (!bSuppressed)
        OpenProgressDialog();
    QCoreApplication::processEvents();

    std::vector<std::unique_ptr<CTreeGeometry>> vOwned;
    std::vector<CTreeGeometry*> vGeometries;
    std::vector<QString> vPaths;
    std::vector<std::string> vStems;
    for (size_t i = 0; i < vModels.size(); ++i)
    {
        vStems.push_back(FileStemOf(i < vNames.size() ? vNames[i] : ""));
        vOwned.push_back(std::make_unique<CTreeGeometry>(vModels[i], sOptions));
        vGeometries.push_back(vOwned.back().get());
        vPaths.push_back(strDirectory + "/" + QString::fromStdString(vStems.back()) + strSuffix);
        vModels[i]->GatherExportData(*vGeometries.back());
    }
    if (sOptions.m_bGameExport && sOptions.m_bIncludeLightmapUVs)
    {
        SetProgress("Generating lightmap UVs", 0.0f);
        for (CTreeGeometry* pGeometry : vGeometries)
            ComputeLightmap(pGeometry);
    }
    SMergeState s;
    Merge(s, vGeometries, sOptions);
    CTreeGeometry cCombined(vModels.front(), sOptions);
    cCombined.m_mapMaterials = s.m_mapMerged;
    if (sOptions.m_nAtlasInclude != 0 && sOptions.m_nGroupingLod != SExportOptions::LOD_BILLBOARD_ONLY)
        UnwrapExportGeometry(cCombined, (strAtlasName + ".tga").toUtf8().toStdString(), &vGeometries,
                             mapAtlasTransforms);

    for (size_t i = 0; i < vModels.size(); ++i)
    {
        m_pModel = vModels[i];
        m_pGeometry = vGeometries[i];
        m_strFilename = vPaths[i];
        m_pGeometry->m_mapUnwrapGroups = cCombined.m_mapUnwrapGroups;
        m_pGeometry->m_mapMaterialRemap = cCombined.m_mapMaterialRemap;
        m_pGeometry->m_mapUnwrapIds = cCombined.m_mapUnwrapIds;
        Run();
    }
    if (m_nCursorsPushed > 0)
    {
        QGuiApplication::restoreOverrideCursor();
        --m_nCursorsPushed;
    }
    Summary(vGeometries, vStems, strDirectory, strSuffix);
    Analytics(vGeometries, mapAnalyticsFields);
    for (size_t i = 0; i < vModels.size(); ++i)
        ResetTimeline(vModels[i], vGeometries[i]->m_sOptions);
    m_pGeometry = nullptr;
    vOwned.clear();
    if (!bSuppressed)
    {
        CloseProgressDialog();
        if (ZizSysApp::m_pZizSysApp)
            ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    }
}
