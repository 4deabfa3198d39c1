// Unwrapping an export: grouping the chunks, laying the groups out in atlases or on UDIM tiles,
// baking their maps and pointing the export's materials at the baked images.
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/CAreaFast.h"
#include "export/textures/UnwrapProgress.h"
#include "ui/dialogs/CUnwrappedMeshDialog.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int c_nMapLayers = 12;
constexpr int c_nTwoSidedAtlasId = 23456;
constexpr int c_nOneSidedAtlasId = 12345;

bool Cancelled()
{
    return ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->ExporterManagerCancelled();
}

// The export's file name without folder and extension.
std::string ExportBaseName(const std::string& strPath)
{
    return ZizNoExtension(ZizNoPath(strPath, "/\\"), '.');
}

int NextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// Asks before rendering more tiles than many programs read; answers yes without a user.
bool AcceptManyTiles(size_t nGroups)
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (nGroups <= 9998 || !pApp || pApp->IsGuiSuppressed())
        return true;
    return pApp->MessageBoxQuestion("Your settings will create >9999 UDIM tiles, which many apps will not support.\n\n"
                                    "Do you wish to continue rendering the tiles?",
                                    ZizMessageBox::Yes | ZizMessageBox::No, ZizMessageBox::Yes) != ZizMessageBox::No;
}
} // namespace

void CTreeGeometry::ApplyAdjustments(std::map<SChunkGroupKey, SChunkGroup>& mapGroups,
                                     std::map<std::string, SAtlasTransform>& mapAdjustments)
{
    for (auto& [sKey, g] : mapGroups)
        if (const auto it = mapAdjustments.find(sKey.GetName()); it != mapAdjustments.end())
            g.m_sTransform = it->second;
}

void CTreeGeometry::PackRectangles(ZizVec2& vecOut, int nAtlasIndex)
{
    std::vector<SArea*> vAreas;
    for (auto& [sKey, g] : m_mapUnwrapGroups)
        if (sKey.m_nAtlasIndex == nAtlasIndex)
            vAreas.push_back(&g);
    PackAreaLayout(vAreas, m_sOptions.m_bGameExport);
    vecOut = ZizVec2(1.0f, 1.0f);
}

void CTreeGeometry::EnterUnwrapMaterials(CTreeGeometry& cGeometry)
{
    if (m_bCaptureMode || m_bCaptureBlendedMaterial)
        return;
    for (const auto& [nId, sMaterial] : cGeometry.m_mapMaterials)
    {
        m_mapUnwrapActions[nId] = sMaterial.m_nUnwrapAction;
        if (!m_sOptions.m_bAtlasAllowSeparate)
            continue;
        m_mapMaterialAtlasNames[nId] = sMaterial.m_strAtlasName;
        m_mapAtlasIndices.try_emplace(sMaterial.m_strAtlasName, static_cast<int>(m_mapAtlasIndices.size()));
    }
}

void CTreeGeometry::GroupUnwrapChunks(std::vector<CTreeGeometry*>& vGeometries)
{
    m_mapUnwrapGroups.clear();
    m_mapAtlasIndices.clear();
    m_nMaxUdimTiles = 0;
    for (CTreeGeometry* pGeometry : vGeometries)
    {
        // Groups keep pointers to chunks: the list must not move while they live.
        pGeometry->m_vChunks.reserve(pGeometry->m_vChunks.size() + 1);
        EnterUnwrapMaterials(*pGeometry);
    }
    if (!m_sOptions.m_bAtlasAllowSeparate)
        m_mapAtlasIndices = {{std::string(), 0}};
    for (CTreeGeometry* pGeometry : vGeometries)
        for (STreeGeometryChunk& sChunk : pGeometry->m_vChunks)
            GetUnwrapKey(&sChunk, true, m_sOptions.m_bGameExport, 0);
}

void CTreeGeometry::LayOutAtlases(const std::string& strPath, int nSize,
                                  std::map<std::string, SAtlasTransform>* pAdjustments, bool bLayoutOnly)
{
    g_iTotalMapsToRender = c_nMapLayers * static_cast<int>(m_mapAtlasIndices.size());
    const float S = static_cast<float>(nSize);
    for (const auto& [strName, nIndex] : m_mapAtlasIndices)
    {
        ZizVec2 vecOut;
        PackRectangles(vecOut, nIndex);
        // Widen every box so that its content keeps log2(S) texels of margin in its rectangle.
        const float M = std::min(vecOut.x, vecOut.y) * S;
        const float p = std::log2(M) / M;
        for (auto& [sKey, g] : m_mapUnwrapGroups)
        {
            if (sKey.m_nAtlasIndex != nIndex)
                continue;
            const float fU = p * (g.m_vecUvMax.x - g.m_vecUvMin.x) / g.m_vecAtlasSize.x;
            g.m_vecUvMin.x -= fU;
            g.m_vecUvMax.x += fU;
            if (g.m_bFixed)
                continue;
            const float fV = p * (g.m_vecUvMax.y - g.m_vecUvMin.y) / g.m_vecAtlasSize.y;
            g.m_vecUvMin.y -= fV;
            g.m_vecUvMax.y += fV;
        }
        if (pAdjustments)
            ApplyAdjustments(m_mapUnwrapGroups, *pAdjustments);
        if (!bLayoutOnly)
            RenderUnwrapped(true, ZizVec2(S, S), ZizNoExtension(strPath, '.') + strName + ".tif", nIndex, false);
    }
    m_strUnwrapBasePath = TemporaryFolder() + "/" + ExportBaseName(strPath);
}

bool CTreeGeometry::LayOutSingleGroup(const std::string& strPath, int nSize,
                                      std::map<std::string, SAtlasTransform>* pAdjustments, bool bLayoutOnly,
                                      bool bDisplacement)
{
    g_iTotalMapsToRender = c_nMapLayers;
    SChunkGroup& g = m_mapUnwrapGroups.begin()->second;
    const float fLarger = std::max(g.m_vecPixelSize.x, g.m_vecPixelSize.y);
    ZizVec2 vecSize = fLarger > 0.0f ? g.m_vecPixelSize * (static_cast<float>(nSize) / fLarger)
                                     : ZizVec2(static_cast<float>(nSize), static_cast<float>(nSize));
    if (m_sOptions.m_bGameExport)
        vecSize = ZizVec2(static_cast<float>(NextPowerOfTwo(static_cast<int>(vecSize.x))),
                          static_cast<float>(NextPowerOfTwo(static_cast<int>(vecSize.y))));
    if (m_bCaptureMode)
        vecSize = m_vecCaptureSize;
    g.m_vecAtlasPos = ZizVec2(0.0f, 0.0f);
    g.m_vecAtlasSize = ZizVec2(1.0f, 1.0f);
    if (pAdjustments)
        ApplyAdjustments(m_mapUnwrapGroups, *pAdjustments);
    if (bLayoutOnly)
        return false;
    RenderUnwrapped(true, vecSize, strPath, 0, bDisplacement);
    return true;
}

void CTreeGeometry::LayOutTiles(const std::string& strPath, bool bRender, bool bLayoutOnly, bool bDisplacement)
{
    g_iTotalMapsToRender = c_nMapLayers * static_cast<int>(m_mapUnwrapGroups.size());
    for (const auto& [strName, nIndex] : m_mapAtlasIndices)
    {
        int nTile = 1001;
        for (auto& [sKey, g] : m_mapUnwrapGroups)
            if (sKey.m_nAtlasIndex == nIndex)
                g.m_nTile = nTile++;
        m_nMaxUdimTiles = std::max(m_nMaxUdimTiles, nTile - 1001);
        if (!bLayoutOnly && bRender)
            RenderUnwrapped(false, ZizVec2(0.0f, 0.0f), ZizNoExtension(strPath, '.') + strName + ".tif", nIndex,
                            bDisplacement);
        m_strUnwrapBasePath = TemporaryFolder() + "/" + ExportBaseName(strPath);
    }
}

void CTreeGeometry::PointMaterialsAtBakedMaps()
{
    for (auto& [nId, sMaterial] : m_mapMaterials)
        for (int nLayer = 0; nLayer < c_nMapLayers; ++nLayer)
        {
            CAssets::SMaterial::SMap& sMap = sMaterial.m_aMaps[nLayer];
            sMap.m_bEnabled = true;
            sMap.m_strFilename = GetUnwrapTexturePath(&sMaterial, static_cast<EMapLayer>(nLayer), -1);
            sMap.m_vecColor = ZizVec3(1.0f, 1.0f, 1.0f);
        }
}

// The candidate file of a baked layer of an atlas material of a game export.
std::string CTreeGeometry::AtlasLayerFile(const std::string& strPath, const std::string& strAtlas, int nLayer)
{
    const std::string strLayer = nLayer > 0 ? "_" + CAssets::SMaterial::GetMapName(static_cast<EMapLayer>(nLayer)) : "";
    if (m_bAtlasMakerMode)
        return ZizNoExtension(strPath, '.') + strLayer + "." + ZizExtension(strPath, '.');
    return TemporaryFolder() + "/" + ExportBaseName(strPath) + strAtlas + strLayer + ".tif";
}

void CTreeGeometry::ReplaceByAtlasMaterials(CTreeGeometry& cGeometry, const std::string& strPath)
{
    const SExportOptions& o = m_sOptions;
    bool bOneSided = false, bTwoSided = false;
    for (auto it = cGeometry.m_mapMaterials.begin(); it != cGeometry.m_mapMaterials.end();)
    {
        if (m_mapAtlasMaterials.count(static_cast<unsigned>(it->first)) == 0)
        {
            ++it;
            continue;
        }
        const auto itIndex = m_mapAtlasIndices.find(it->second.m_strAtlasName);
        const int i = o.m_bAtlasAllowSeparate && itIndex != m_mapAtlasIndices.end() ? itIndex->second : 0;
        const bool bTwo = !o.m_bAtlasMaterialSeparate || it->second.m_bTwoSided;
        cGeometry.m_mapMaterialRemap[it->first] = 10 * i + (bTwo ? c_nTwoSidedAtlasId : c_nOneSidedAtlasId);
        (bTwo ? bTwoSided : bOneSided) = true;
        it = cGeometry.m_mapMaterials.erase(it);
    }
    if (!o.m_bAtlasMaterialSeparate)
    {
        bOneSided = false;
        bTwoSided = true;
    }
    const std::string strBase = ExportBaseName(strPath);
    for (const auto& [strAtlas, i] : m_mapAtlasIndices)
    {
        CAssets::SMaterial sAtlas;
        for (int nLayer = 0; nLayer < c_nMapLayers; ++nLayer)
        {
            CAssets::SMaterial::SMap& sMap = sAtlas.m_aMaps[nLayer];
            sMap.m_bEnabled = true;
            const std::string strFile = AtlasLayerFile(strPath, strAtlas, nLayer);
            if (!QFile::exists(QString::fromStdString(strFile)))
                continue;
            sMap.m_strFilename = strFile;
            sMap.m_vecColor = ZizVec3(1.0f, 1.0f, 1.0f);
        }
        if (bTwoSided)
        {
            CAssets::SMaterial& sTwo = cGeometry.m_mapMaterials[10 * i + c_nTwoSidedAtlasId] = sAtlas;
            sTwo.m_nID = 10 * i + c_nTwoSidedAtlasId;
            sTwo.m_strName = strBase + strAtlas + (bOneSided ? "_TwoSided" : "") + "_Mat";
            sTwo.m_bTwoSided = true;
            sTwo.m_bNameSanitized = true;
        }
        if (bOneSided)
        {
            CAssets::SMaterial& sOne = cGeometry.m_mapMaterials[10 * i + c_nOneSidedAtlasId] = sAtlas;
            sOne.m_nID = 10 * i + c_nOneSidedAtlasId;
            sOne.m_strName = strBase + strAtlas + (bTwoSided ? "_Opaque" : "") + "_Mat";
            sOne.m_bTwoSided = false;
            sOne.m_bNameSanitized = true;
        }
    }
    cGeometry.m_mapMaterialsByName.clear();
    for (auto& [nId, sMaterial] : cGeometry.m_mapMaterials)
        cGeometry.m_mapMaterialsByName[sMaterial.m_strName] = &sMaterial;
}

void CTreeGeometry::Unwrap(const std::string& strPath, std::vector<CTreeGeometry*>* pGeometries, bool bDisplacement,
                           bool bLayoutOnly, std::map<std::string, SAtlasTransform>* pAdjustments)
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->ExporterManagerSetProgress("Unwrapping geometry", 0.0f);
    CUnwrappedMeshDialog* pDialog = CUnwrappedMeshDialog::Get(false);
    const int nSize = pDialog->GetSize();
    const bool bAtlas = pDialog->IsAtlas();
    std::vector<CTreeGeometry*> vGeometries = pGeometries ? *pGeometries : std::vector<CTreeGeometry*>{this};
    GroupUnwrapChunks(vGeometries);
    const bool bRenderTiles = bAtlas || AcceptManyTiles(m_mapUnwrapGroups.size());

    SUnwrapMaxima sMaxima;
    MeasureUnwrapGroups(sMaxima);
    if (Cancelled())
        return;
    SizeUnwrapGroups(sMaxima, bAtlas, nSize);
    if (Cancelled())
        return;
    g_iTotalMapsRendered = 0;
    if (!bAtlas)
        LayOutTiles(strPath, bRenderTiles, bLayoutOnly, bDisplacement);
    else if (m_mapUnwrapGroups.size() == 1)
    {
        if (!LayOutSingleGroup(strPath, nSize, pAdjustments, bLayoutOnly, bDisplacement))
            return;
    }
    else
        LayOutAtlases(strPath, nSize, pAdjustments, bLayoutOnly);
    if (bLayoutOnly || Cancelled())
        return;
    if (!m_sOptions.m_bGameExport)
        PointMaterialsAtBakedMaps();
    else
        for (CTreeGeometry* pGeometry : vGeometries)
            ReplaceByAtlasMaterials(*pGeometry, strPath);
}
