#include "export/usd/CTreeGeometryUSDGameExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/SanitizeUSD.h"
#include "export/usd/USDStageCommon.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"

using namespace pxr;

namespace
{
const SExportOptions::EExportProperties c_aeOptions[] = {
    SExportOptions::GROUPING_LOD,
    SExportOptions::GROUPING_HIERARCHY_LEVEL,
    SExportOptions::INCLUDE_LIGHTMAP_UVS,
    SExportOptions::INCLUDE_VERTEX_BLENDS,
    SExportOptions::INCLUDE_VERTEX_COLOR,
    SExportOptions::SCENE_UNIT,
    SExportOptions::TRANSFORM_CONVERT_UNIT,
    SExportOptions::TRANSFORM_SCALE,
    SExportOptions::TRANSFORM_SWAP_YZ,
    SExportOptions::TRANSFORM_FLIP_X,
    SExportOptions::TRANSFORM_FLIP_Y,
    SExportOptions::TRANSFORM_FLIP_Z,
    SExportOptions::TRANSFORM_FLIP_V,
    SExportOptions::TEXTURE_PACKING,
    SExportOptions::TEXTURE_SAVE_FORMAT,
    SExportOptions::TEXTURE_MAX_RESOLUTION,
    SExportOptions::TEXTURE_ATLAS_RESOLUTION,
    SExportOptions::TEXTURE_BILLBOARD_RESOLUTION,
    SExportOptions::TEXTURE_VARIATIONS,
    SExportOptions::ATLAS_INCLUDE,
    SExportOptions::ATLAS_ALLOW_SEPARATE,
    SExportOptions::ATLAS_ALLOW_V_WRAPPING,
    SExportOptions::ATLAS_MATERIAL_SEPARATE,
    SExportOptions::ATLAS_MATERIAL_IGNORE_SMOOTH_LOD,
    SExportOptions::BILLBOARD_COUNT,
    SExportOptions::BILLBOARD_TOP_DOWN,
    SExportOptions::BILLBOARD_TOP_DOWN_HEIGHT,
    SExportOptions::CACHE_EXTRA_ATTRIBUTES,
    SExportOptions::MESH_PACKING,
};

} // namespace

// The one game exporter of the run, declared in the header.
CTreeGeometryUSDGameExporter STATIC_CTreeGeometryUSDGameExporter;

CTreeGeometryUSDGameExporter::CTreeGeometryUSDGameExporter()
{
    Register("usd", this);
}

CTreeGeometryUSDGameExporter::~CTreeGeometryUSDGameExporter()
{
    Unregister("usd", this);
}

void CTreeGeometryUSDGameExporter::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    setProperties.insert(std::begin(c_aeOptions), std::end(c_aeOptions));
}

bool CTreeGeometryUSDGameExporter::Export()
{
    static bool c_bFirstExport = true; // each exporter prepares the library once per run
    BeginExport(c_bFirstExport);
    CTreeGeometry& cGeometry = *m_pGeometry;
    if (!m_pServices->LoadMeshPacker(cGeometry))
        return false;
    m_uiBatchesWritten = 0;
    if (cGeometry.m_sOptions.m_bCacheExtraAttributes)
        m_cHierarchy.Build(cGeometry);

    m_pStage = UsdStage::CreateNew(m_strFilename, UsdStage::LoadAll);
    const bool bStage = m_pStage != nullptr;
    if (bStage)
    {
        WriteUSDStageMetadata(m_pStage, cGeometry);
        KeepLevelsOfDetail(ZizNoExtension(ZizNoPath(m_strFilename, "/\\"), '.'));
        ExportBatchRecursive(&cGeometry.m_sRootBatch, "");
        m_pStage->Save();
        SetUSDDefaultPrim(m_pStage, cGeometry);
        m_pStage->Save();
    }
    m_cHierarchy.Clear();
    m_mapMeshes.clear();
    m_pStage.reset();
    return bStage;
}

// Removes the levels of detail "Grouping:LOD" leaves out, after adding the billboard level it asks for.
void CTreeGeometryUSDGameExporter::KeepLevelsOfDetail(const std::string& strBaseName)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const int nLod = cGeometry.m_sOptions.m_nGroupingLod;
    std::vector<STreeGeometryBatch*>& vLevels = cGeometry.m_sRootBatch.m_vChildren;
    if (nLod == SExportOptions::LOD_ALL_AND_BILLBOARD || nLod == SExportOptions::LOD_BILLBOARD_ONLY)
    {
        std::vector<EMapLayer> vLayers;
        for (int i = 0; i < MAP_LAYER_COUNT; ++i)
            vLayers.push_back(static_cast<EMapLayer>(i));
        m_pServices->GenerateBillboardLOD(cGeometry, strBaseName, vLayers);
    }
    while ((nLod == SExportOptions::LOD_HIGHEST_ONLY || nLod == SExportOptions::LOD_BILLBOARD_ONLY) &&
           vLevels.size() >= 2)
    {
        const auto it = nLod == SExportOptions::LOD_HIGHEST_ONLY ? vLevels.end() - 1 : vLevels.begin();
        (*it)->Clear();
        delete *it;
        vLevels.erase(it);
    }
    cGeometry.RecomputeBatchCount();
}

void CTreeGeometryUSDGameExporter::ExportLeafRefMeshes(const std::string& strRootPath)
{
    m_cLeafPrototypes.Export(m_pStage, *m_pGeometry, strRootPath, m_mapMaterials, true);
}
