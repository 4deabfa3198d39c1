// The material description file (.vqmat) and the texture files its maps name.
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/SafeFileComponent.h"

#include "model/tree/CTreeModel.h"
#include "scene/ZizLight.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <algorithm>
#include <set>

namespace
{
constexpr float c_fSmallAmount = 0.00001f;

void ReportProgress(float fFraction)
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->ExporterManagerSetProgress("Exporting materials", fFraction);
}

// The name less its last four characters ("_Mat" of a sanitised material name).
std::string BaseName(const std::string& strName)
{
    return strName.size() > 4 ? strName.substr(0, strName.size() - 4) : std::string();
}

std::string NameWithoutFolderAndExtension(const std::string& strFile)
{
    return ZizNoExtension(ZizNoPath(strFile, "/\\"), '.');
}

// Whether the map is written as sRGB: the colour-like layers.
bool IsSrgbLayer(EMapLayer eLayer)
{
    return eLayer == MAP_LAYER_COLOR || eLayer == MAP_LAYER_SPECULAR || eLayer == MAP_LAYER_SUBSURFACE_COLOR ||
           eLayer == MAP_LAYER_CUSTOM;
}

bool HasVariationColor(const CAssets::SMaterial& sMaterial)
{
    return sMaterial.m_vecVariationColor1.x >= 0.0f || sMaterial.m_vecVariationColor2.x >= 0.0f ||
           sMaterial.m_vecVariationColor3.x >= 0.0f;
}

// Decides, for a material that was not baked into an atlas, whether the map's texture is written
// and whether the map gets an element.
struct SMapDecision
{
    bool m_bWrite = false;
    bool m_bElement = false;
};

SMapDecision DecideMap(const CAssets::SMaterial& sMaterial, EMapLayer eLayer)
{
    const CAssets::SMaterial::SMap& sMap = sMaterial.m_aMaps[eLayer];
    const bool bEnabled = sMap.m_bEnabled, bFile = !sMap.m_strFilename.empty();
    const bool bGenerated = bEnabled && sMap.m_cGenerate.m_eType != GENERATE_MAP_FILE;
    const float fSubsurface = sMaterial.m_aMaps[MAP_LAYER_SUBSURFACE_AMOUNT].m_vecColor.x;
    if ((eLayer == MAP_LAYER_SUBSURFACE_COLOR || eLayer == MAP_LAYER_SUBSURFACE_AMOUNT) && fSubsurface < c_fSmallAmount)
        return {false, false};
    if ((bEnabled && bFile) || bGenerated)
        return {true, true};
    if (eLayer == MAP_LAYER_OPACITY || eLayer == MAP_LAYER_NORMAL)
        return {false, false};
    if (eLayer == MAP_LAYER_AO)
        return {false, sMap.m_vecColor.x <= 0.999f};
    if (eLayer == MAP_LAYER_METALLIC)
        return {false, sMap.m_vecColor.x >= c_fSmallAmount};
    return {false, true};
}
} // namespace

bool CTreeGeometry::IsAtlasedMaterial(int nId) const
{
    if (m_sOptions.m_bGameExport)
        return m_sOptions.m_nAtlasInclude != 0 && m_mapAtlasMaterials.count(static_cast<unsigned>(nId)) != 0;
    return m_sOptions.m_bTextureUnwrapUVs;
}

void CTreeGeometry::SyncTextureOptions()
{
    m_sTextureOptions.m_nTextureMaxResolution = m_sOptions.m_nTextureMaxResolution;
    m_sTextureOptions.m_bTextureUnwrapUVs = m_sOptions.m_bTextureUnwrapUVs;
    m_sTextureOptions.m_nAtlasInclude = m_sOptions.m_nAtlasInclude;
    m_sTextureOptions.m_bTextureFlipOpacity = m_sOptions.m_bTextureFlipOpacity;
    m_sTextureOptions.m_bTextureFlipNormalG = m_sOptions.m_bTextureFlipNormalG;
    m_sTextureOptions.m_bForGames = m_sOptions.m_bGameExport;
}

void CTreeGeometry::RebuildExportMaterials()
{
    m_mapMaterials.clear();
    CAssets* pAssets = m_pModel ? m_pModel->GetAssets() : nullptr;
    if (pAssets)
        for (const CAssets::SMaterial& sSource : pAssets->m_vMaterials)
        {
            if (sSource.m_bIsGroup)
                continue;
            m_mapMaterials.insert_or_assign(sSource.m_nID, sSource);
            if (sSource.m_fVariationAmount > 0.0f)
                AddVariationMaterials(sSource.m_nID);
        }
    SanitizeMaterialNames();
}

bool CTreeGeometry::ExportMap(CAssets::SMaterial* pMaterial, EMapLayer eLayer, const std::string& strFolder,
                              const SExportOptions& sOptions, STextureSummary* pSummary)
{
    CAssets::SMaterial::SMap& sMap = pMaterial->m_aMaps[eLayer];
    const bool bAtlasNaming = sOptions.m_bGameExport ? sOptions.m_nAtlasInclude != 0 : sOptions.m_bTextureUnwrapUVs;
    const std::string strMapName = CAssets::SMaterial::GetMapName(eLayer);
    std::string strBase = SafeFileComponent(BaseName(pMaterial->m_strName));
    if (!bAtlasNaming && sOptions.m_bTextureVariations && pMaterial->m_fVariationAmount != 0.0f &&
        eLayer != MAP_LAYER_COLOR && eLayer != MAP_LAYER_SUBSURFACE_COLOR && HasVariationColor(*pMaterial))
    {
        // A variant shares the base material's non-colour textures.
        const size_t nCut = strBase.rfind('_');
        sMap.m_strFilename = (nCut == std::string::npos ? strBase : strBase.substr(0, nCut)) + "_" + strMapName;
        return true;
    }
    STextureData sData;
    if (!sOptions.m_bTextureSkipWriting && !LoadTexture(pMaterial, eLayer, false, sData))
        return false;
    std::string strName = bAtlasNaming ? SafeFileComponent(NameWithoutFolderAndExtension(sMap.m_strFilename))
                                       : strBase + (eLayer == MAP_LAYER_COLOR ? std::string() : "_" + strMapName);
    const std::string strPath = strFolder + "/" + strName + sOptions.GetTextureExtension();
    if (!bAtlasNaming)
        sMap.m_strFilename = strName;
    if (sOptions.m_bTextureSkipWriting)
        return true;
    return SaveTexture(strPath, sMap.m_eChannel != MAP_CHANNEL_RGB, sData, IsSrgbLayer(eLayer), pSummary, MIP_PLAIN,
                       nullptr);
}

// The exported materials in the order of their names (then of their ids), whether or not the name
// index was built.
std::vector<CAssets::SMaterial*> CTreeGeometry::MaterialsByName()
{
    std::vector<CAssets::SMaterial*> vMaterials;
    for (auto& [nId, sMaterial] : m_mapMaterials)
        vMaterials.push_back(&sMaterial);
    std::stable_sort(vMaterials.begin(), vMaterials.end(),
                     [](const CAssets::SMaterial* a, const CAssets::SMaterial* b) { return a->m_strName < b->m_strName; });
    return vMaterials;
}

void CTreeGeometry::NameExportMaps()
{
    SExportOptions sOptions = m_sOptions;
    sOptions.m_bTextureSkipWriting = true;
    const std::string strExtension = m_sOptions.GetTextureExtension();
    for (CAssets::SMaterial* pMaterial : MaterialsByName())
        for (int nLayer = 0; nLayer < MAP_LAYER_COUNT; ++nLayer)
        {
            CAssets::SMaterial::SMap& sMap = pMaterial->m_aMaps[nLayer];
            if (!sMap.m_bEnabled || sMap.m_strFilename.empty())
                continue;
            ExportMap(pMaterial, static_cast<EMapLayer>(nLayer), std::string(), sOptions, nullptr);
            sMap.m_strFilename = ZizNoExtension(sMap.m_strFilename, '.') + strExtension;
        }
}

void CTreeGeometry::ExportAtlasedMap(CAssets::SMaterial* pMaterial, EMapLayer eLayer, const std::string& strFolder,
                                     STextureSummary* pSummary, std::set<std::string>& setHandled)
{
    CAssets::SMaterial::SMap& sMap = pMaterial->m_aMaps[eLayer];
    const std::string strName = sMap.m_strFilename;
    if (!setHandled.insert(strName).second)
        return;
    if (strName.find("<UDIM>") == std::string::npos)
    {
        ExportMap(pMaterial, eLayer, strFolder, m_sOptions, pSummary);
        return;
    }
    for (int j = 0; j < m_nMaxUdimTiles; ++j)
    {
        sMap.m_strFilename = GetUnwrapTexturePath(pMaterial, eLayer, 1001 + j);
        if (!ExportMap(pMaterial, eLayer, strFolder, m_sOptions, pSummary))
            break;
    }
    sMap.m_strFilename = strName;
}

void CTreeGeometry::WriteMapElement(ZizFastXMLWriter& w, CAssets::SMaterial::SMap& sMap, EMapLayer eLayer)
{
    w.StartTag("Map");
    w.WriteAttribute("Name", CAssets::SMaterial::GetMapName(eLayer));
    if (sMap.m_bEnabled && !sMap.m_strFilename.empty())
    {
        sMap.m_vecColor = ZizVec3(1.0f, 1.0f, 1.0f);
        sMap.m_strFilename = NameWithoutFolderAndExtension(sMap.m_strFilename) + m_sOptions.GetTextureExtension();
        w.WriteAttribute("File", sMap.m_strFilename);
        w.WriteAttribute("Source", sMap.m_strExportFilename);
    }
    else
    {
        sMap.m_bEnabled = false;
        sMap.m_strFilename.clear();
        if (sMap.m_eChannel == MAP_CHANNEL_RGB)
        {
            w.WriteAttribute("ColorR", sMap.m_vecColor.x);
            w.WriteAttribute("ColorG", sMap.m_vecColor.y);
            w.WriteAttribute("ColorB", sMap.m_vecColor.z);
        }
        else
            w.WriteAttribute("Value", sMap.m_vecColor.x);
    }
    w.EndTag();
}

void CTreeGeometry::StartMaterialElement(ZizFastXMLWriter& w, const CAssets::SMaterial& sMaterial) const
{
    const bool bFlipBackside = m_pModel && m_pModel->m_pLight && m_pModel->m_pLight->GetFlipBacksideNormals();
    w.StartTag("Material");
    w.WriteAttribute("ID", std::max(sMaterial.m_nID, 0));
    w.WriteAttribute("Name", sMaterial.m_strName);
    w.WriteAttribute("TwoSided", sMaterial.m_bTwoSided ? 1 : 0);
    w.WriteAttribute("UserData", sMaterial.m_strUserData);
    w.WriteAttribute("VertexOpacity", m_sOptions.m_nIncludeVertexBlends != 0 ? 1 : 0);
    w.WriteAttribute("FlipNormalsOnBackside", bFlipBackside ? 1 : 0);
}

void CTreeGeometry::WriteMaterialDescription(ZizFastXMLWriter& w, CAssets::SMaterial* pMaterial,
                                             const std::string& strFolder, std::set<std::string>& setHandled)
{
    StartMaterialElement(w, *pMaterial);
    const bool bAtlased = IsAtlasedMaterial(pMaterial->m_nID);
    for (int nLayer = 0; nLayer < MAP_LAYER_COUNT; ++nLayer)
    {
        const EMapLayer eLayer = static_cast<EMapLayer>(nLayer);
        STextureSummary sSummary;
        sSummary.m_nMaterialId = pMaterial->m_nID;
        SMapDecision sDecision{false, true};
        if (bAtlased)
            ExportAtlasedMap(pMaterial, eLayer, strFolder, &sSummary, setHandled);
        else
        {
            sDecision = DecideMap(*pMaterial, eLayer);
            if (sDecision.m_bWrite)
                ExportMap(pMaterial, eLayer, strFolder, m_sOptions, &sSummary);
        }
        if (sDecision.m_bElement)
            WriteMapElement(w, pMaterial->m_aMaps[nLayer], eLayer);
        if (!sSummary.m_strFile.empty())
            m_vTextureSummaries.push_back(sSummary);
    }
    w.EndTag();
}

bool CTreeGeometry::ExportMaterials(const std::string& strMaterialFile, const std::string& strMeshPath, bool bWrite,
                                    ZizFastXMLWriter* pWriter, bool bRebuild)
{
    SyncTextureOptions();
    if (bRebuild)
        RebuildExportMaterials();
    if (!bWrite)
    {
        NameExportMaps();
        return true;
    }
    ZizFastXMLWriter cOwnWriter;
    ZizFastXMLWriter& w = pWriter ? *pWriter : cOwnWriter;
    // A file that cannot be opened leaves the writer without a file: it then writes nothing,
    // while the textures are still written.
    const bool bOpened = pWriter || cOwnWriter.Open(strMaterialFile, "Generated using Verdelune tools", false);
    w.StartTag("Materials");
    w.WriteAttribute("Count", static_cast<int>(m_mapMaterials.size()));
    if (!pWriter)
        w.WriteAttribute("Mesh", ZizNoPath(strMeshPath, "/\\"));
    w.WriteAttribute("FlipOpacity", m_sOptions.m_bTextureFlipOpacity ? 1 : 0);
    std::string strFolder = ZizPath(strMeshPath, "/\\");
    if (strFolder.empty())
        strFolder = ".";
    else if (strFolder.size() > 1)
        strFolder.pop_back();
    std::set<std::string> setHandled;
    const std::vector<CAssets::SMaterial*> vMaterials = MaterialsByName();
    const float fCount = static_cast<float>(std::max<size_t>(vMaterials.size(), 1));
    int nIndex = 0;
    for (CAssets::SMaterial* pMaterial : vMaterials)
    {
        ReportProgress(static_cast<float>(nIndex++) / fCount);
        WriteMaterialDescription(w, pMaterial, strFolder, setHandled);
    }
    ReportProgress(1.0f);
    w.EndTag();
    if (!pWriter)
        cOwnWriter.Close();
    return bOpened;
}
