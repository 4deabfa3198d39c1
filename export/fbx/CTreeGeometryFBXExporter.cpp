#include "export/fbx/CTreeGeometryFBXExporter.h"

#include "export/fbx/FbxExportCommon.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "ziz/core/ZizString.h"

CTreeGeometryFBXExporter STATIC_CTreeGeometryFBXExporter;

namespace
{
const SExportOptions::EExportProperties c_aeOptions[] = {
    SExportOptions::GROUPING,
    SExportOptions::GROUPING_HIERARCHY_LEVEL,
    SExportOptions::INCLUDE_3D_GEOMETRY,
    SExportOptions::INCLUDE_BONES,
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
    SExportOptions::ANIMATION_WIND,
    SExportOptions::ANIMATION_WIND_LOOP,
    SExportOptions::ANIMATION_WIND_GUSTING,
    SExportOptions::ANIMATION_WIND_STRENGTH_FROM,
    SExportOptions::ANIMATION_WIND_STRENGTH,
    SExportOptions::ANIMATION_FPS,
    SExportOptions::ANIMATION_LENGTH,
    SExportOptions::ANIMATION_TOTAL_FRAMES,
    SExportOptions::FBX_AXIS,
    SExportOptions::FBX_CACHE_FORMAT,
    SExportOptions::FBX_CACHE_COMPATIBLE,
    SExportOptions::FBX_CACHE_FILE_PER_FRAME,
    SExportOptions::FBX_BONES_SMOOTH,
};
} // namespace

CTreeGeometryFBXExporter::CTreeGeometryFBXExporter()
{
    Register("fbx", this);
}

CTreeGeometryFBXExporter::~CTreeGeometryFBXExporter()
{
    GetRegistry(false).erase("fbx");
}

void CTreeGeometryFBXExporter::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    setProperties.insert(std::begin(c_aeOptions), std::end(c_aeOptions));
}

bool CTreeGeometryFBXExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_strFilename = strFilename;
    m_pGeometry = pGeometry;
    return Export();
}

void CTreeGeometryFBXExporter::ReportProgress()
{
    const char* szText = m_bAnimation ? "Exporting animation" : "Exporting geometry";
    ExporterSetProgress(szText, static_cast<float>(m_uiProgressCount) / static_cast<float>(m_uiProgressTotal));
    ++m_uiProgressCount;
}

bool CTreeGeometryFBXExporter::Export()
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const SExportOptions& s = cGeometry.m_sOptions;
    m_bAnimation = s.m_bAnimationGrowth || s.m_bAnimationWind;
    m_uiProgressCount = 0;
    m_uiProgressTotal = FbxExportCommon::FrameCount(s) * static_cast<uint32_t>(std::max(cGeometry.m_nBatchCount, 1));

    const bool bResult = FbxExportCommon::WithScene(m_pManager, m_pScene, [this] { return WriteScene(); });
    m_cSkeleton.Clear();
    m_mapMaterials.clear();
    return bResult;
}

// Everything between a created scene and its release: set-up, content, conversion and the write.
bool CTreeGeometryFBXExporter::WriteScene()
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const SExportOptions& s = cGeometry.m_sOptions;
    FbxExportCommon::SetTimeMode(s.m_fAnimationFPS, m_pScene);
    FbxExportCommon::SetUpScene(m_pManager, m_pScene, cGeometry);

    FbxExporter* pExporter = FbxExportCommon::OpenExporter(m_pManager, m_strFilename, s.m_bFBXCacheCompatible);
    if (!pExporter)
        return false;
    bool bResult = false;
    if (cGeometry.ExportMaterials(ZizNoExtension(m_strFilename, '.') + ".vqmat", m_strFilename, true, nullptr, false))
    {
        MakeMaterials();
        ExporterSetProgress("Exporting geometry", 0.0f);
        if (s.m_bIncludeBones && !cGeometry.m_mapBones.empty())
            m_cSkeleton.Build(cGeometry, m_pManager, m_pScene);
        ExportBatchRecursive(&cGeometry.m_sRootBatch, nullptr);
        m_pManager->CreateMissingBindPoses(m_pScene);
        FbxExportCommon::ConvertAxes(m_pScene, s.m_nFBXAxis);
        bResult = pExporter->Export(m_pScene, false);
        ExporterSetProgress("Exporting geometry", 1.0f);
    }
    pExporter->Destroy();
    return bResult;
}

void CTreeGeometryFBXExporter::MakeBonesRecursive(STreeGeometryBone* pBone, STreeGeometryBone* pParent,
                                                  FbxNode* pParentStart, FbxNode* pParentEnd)
{
    m_cSkeleton.MakeBonesRecursive(pBone, pParent, pParentStart, pParentEnd);
}

void CTreeGeometryFBXExporter::AssociateVertexToSkin(const ZizVec3& vecPosition, unsigned uiBoneId,
                                                     unsigned uiControlPoint,
                                                     std::map<FbxNode*, FbxCluster*>& mapClusters)
{
    m_cSkeleton.AssociateVertexToSkin(vecPosition, uiBoneId, uiControlPoint, mapClusters,
                                      m_pGeometry->m_sOptions.m_bFBXBonesSmooth);
}
