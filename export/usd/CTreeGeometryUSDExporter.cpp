#include "export/usd/CTreeGeometryUSDExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/CUSDExportServices.h"
#include "export/usd/SanitizeUSD.h"
#include "export/usd/USDStageCommon.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"

using namespace pxr;

namespace
{
const SExportOptions::EExportProperties c_aeOptions[] = {
    SExportOptions::GROUPING,
    SExportOptions::GROUPING_HIERARCHY_LEVEL,
    SExportOptions::INCLUDE_3D_GEOMETRY,
    SExportOptions::INCLUDE_LEAF_REFERENCES,
    SExportOptions::INCLUDE_BRANCH_SPINES,
    SExportOptions::INCLUDE_VERTEX_BLENDS,
    SExportOptions::SCENE_UNIT,
    SExportOptions::TRANSFORM_CONVERT_UNIT,
    SExportOptions::TRANSFORM_SCALE,
    SExportOptions::TRANSFORM_SWAP_YZ,
    SExportOptions::TRANSFORM_FLIP_X,
    SExportOptions::TRANSFORM_FLIP_Y,
    SExportOptions::TRANSFORM_FLIP_Z,
    SExportOptions::TRANSFORM_FLIP_V,
    SExportOptions::TEXTURE_SAVE_FORMAT,
    SExportOptions::TEXTURE_MAX_RESOLUTION,
    SExportOptions::TEXTURE_UNWRAP_UVS,
    SExportOptions::TEXTURE_VARIATIONS,
    SExportOptions::TEXTURE_FLIP_OPACITY,
    SExportOptions::TEXTURE_FLIP_NORMAL_G,
    SExportOptions::ANIMATION_GROWTH,
    SExportOptions::ANIMATION_WIND,
    SExportOptions::ANIMATION_WIND_LOOP,
    SExportOptions::ANIMATION_WIND_GUSTING,
    SExportOptions::ANIMATION_WIND_STRENGTH_FROM,
    SExportOptions::ANIMATION_WIND_STRENGTH,
    SExportOptions::ANIMATION_FPS,
    SExportOptions::ANIMATION_LENGTH,
    SExportOptions::ANIMATION_TOTAL_FRAMES,
    SExportOptions::CACHE_EXTRA_ATTRIBUTES,
    SExportOptions::CACHE_VELOCITIES,
};

} // namespace

// The one mesh exporter of the run, declared in the header.
CTreeGeometryUSDExporter STATIC_CTreeGeometryUSDExporter;

CTreeGeometryUSDExporter::CTreeGeometryUSDExporter()
{
    Register("usd", this);
}

CTreeGeometryUSDExporter::~CTreeGeometryUSDExporter()
{
    Unregister("usd", this);
}

void CTreeGeometryUSDExporter::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    setProperties.insert(std::begin(c_aeOptions), std::end(c_aeOptions));
}

bool CTreeGeometryUSDExporter::Export()
{
    static bool c_bFirstExport = true; // each exporter prepares the library once per run
    BeginExport(c_bFirstExport);
    CTreeGeometry& cGeometry = *m_pGeometry;
    const SExportOptions& s = cGeometry.m_sOptions;
    if (!m_pServices->ExportMaterials(cGeometry, ZizNoExtension(m_strFilename, '.') + ".vqmat", m_strFilename))
        return false;
    ReportUSDProgress("Exporting geometry", 0.0f);
    if (s.m_bCacheExtraAttributes)
        m_cHierarchy.Build(cGeometry);

    m_pStage = UsdStage::CreateNew(m_strFilename, UsdStage::LoadAll);
    if (!m_pStage)
    {
        Finish();
        return false;
    }
    WriteUSDStageMetadata(m_pStage, cGeometry);
    if (s.m_bAnimationGrowth || s.m_bAnimationWind)
    {
        m_pStage->SetTimeCodesPerSecond(s.m_fAnimationFPS);
        m_pStage->SetStartTimeCode(0.0);
        m_pStage->SetEndTimeCode(s.m_fAnimationLength * s.m_fAnimationFPS);
    }

    m_nFrame = 0;
    m_pServices->StartAnimation(cGeometry);
    const float fFrames = static_cast<float>(m_pServices->GetAnimationFrameCount(cGeometry));
    while (m_pServices->StepAnimation(cGeometry) || m_nFrame == 0)
    {
        if (USDExportCancelled())
            break;
        ReportUSDProgress(m_nFrame == 0 ? "Exporting geometry" : "Exporting animation",
                          static_cast<float>(m_nFrame) / fFrames);
        ExportBatchRecursive(&cGeometry.m_sRootBatch, "");
        m_pStage->Save();
        ++m_nFrame;
    }
    Finish();
    return true;
}

void CTreeGeometryUSDExporter::Finish()
{
    if (m_pStage)
    {
        SetUSDDefaultPrim(m_pStage, *m_pGeometry);
        m_pStage->Save();
    }
    m_vAnimatedPositions.clear();
    m_vVelocities.clear();
    m_cHierarchy.Clear();
    m_mapMeshes.clear();
    m_cLeafPrototypes.Clear();
    m_pStage.reset();
    m_nFrame = 0;
    ReportUSDProgress("Exporting geometry", 1.0f);
}

void CTreeGeometryUSDExporter::ExportLeafRefMeshes(const std::string& strRootPath)
{
    m_cLeafPrototypes.Export(m_pStage, *m_pGeometry, strRootPath, m_mapMaterials, false);
}
