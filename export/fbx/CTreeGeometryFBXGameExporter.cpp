#include "export/fbx/CTreeGeometryFBXGameExporter.h"

#include "export/fbx/FbxExportCommon.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "export/obj/CTreeGeometryOBJGameExporter.h"
#include "ziz/core/ZizString.h"
#include "ziz/xml/ZizFastXMLWriter.h"

CTreeGeometryFBXGameExporter STATIC_CTreeGeometryFBXGameExporter;

namespace
{
const SExportOptions::EExportProperties c_aeOptions[] = {
    SExportOptions::GROUPING_LOD,
    SExportOptions::GROUPING_HIERARCHY_LEVEL,
    SExportOptions::INCLUDE_BONES,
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
    SExportOptions::FBX_AXIS,
    SExportOptions::FBX_ROOT_OBJECT,
    SExportOptions::MESH_PACKING,
};
} // namespace

CTreeGeometryFBXGameExporter::CTreeGeometryFBXGameExporter()
{
    Register("fbx", this);
}

CTreeGeometryFBXGameExporter::~CTreeGeometryFBXGameExporter()
{
    GetRegistry(true).erase("fbx");
}

void CTreeGeometryFBXGameExporter::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    setProperties.insert(std::begin(c_aeOptions), std::end(c_aeOptions));
}

bool CTreeGeometryFBXGameExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_strFilename = strFilename;
    m_pGeometry = pGeometry;
    return Export();
}

bool CTreeGeometryFBXGameExporter::Export()
{
    m_uiBatchCounter = 0;
    m_bPackedColorsOutOfRange = false;
    if (!m_cPacker.Load(m_pGeometry))
        return false;
    const bool bResult = FbxExportCommon::WithScene(m_pManager, m_pScene, [this] { return WriteScene(); });
    m_cSkeleton.Clear();
    m_mapMaterials.clear();
    return bResult;
}

bool CTreeGeometryFBXGameExporter::WriteScene()
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const SExportOptions& s = cGeometry.m_sOptions;
    FbxExportCommon::SetUpScene(m_pManager, m_pScene, cGeometry);
    FbxExporter* pExporter = FbxExportCommon::OpenExporter(m_pManager, m_strFilename, true);
    if (!pExporter)
        return false;
    ChooseGameLevels(m_pGeometry, m_strFilename);
    MakeMaterials();
    ExporterSetProgress("Exporting geometry", 0.0f);
    if (s.m_bIncludeBones && !cGeometry.m_mapBones.empty())
        m_cSkeleton.Build(cGeometry, m_pManager, m_pScene);
    ExportBatchRecursive(&cGeometry.m_sRootBatch, nullptr);
    if (m_bPackedColorsOutOfRange)
        ZizPrintToConsole("<warning> Found packed color values outside 0-1. In FBX, these will be clamped.\n");
    m_pManager->CreateMissingBindPoses(m_pScene);
    FbxExportCommon::ConvertAxes(m_pScene, s.m_nFBXAxis);
    const bool bResult = pExporter->Export(m_pScene, false);
    ExporterSetProgress("Exporting geometry", 1.0f);
    pExporter->Destroy();
    return bResult;
}

bool CTreeGeometryFBXGameExporter::MakeMaterials()
{
    ExporterSetProgress("Packing textures", 0.0f);
    ZizFastXMLWriter cVqmat;
    m_pGeometry->BeginGameVqmat(cVqmat, ZizNoExtension(m_strFilename, '.') + ".vqgmat");
    const int nLod = m_pGeometry->m_sOptions.m_nGroupingLod;
    const float fCount = static_cast<float>(m_pGeometry->m_mapMaterials.size());
    int n = 0;
    for (auto& [nId, sMaterial] : m_pGeometry->m_mapMaterials)
    {
        ExporterSetProgress("Packing textures", static_cast<float>(n++) / fCount);
        if (!GameExportWritesMaterial(nLod, sMaterial.m_strName))
            continue;
        FbxSurfacePhong* pPhong = FbxSurfacePhong::Create(m_pManager, sMaterial.m_strName.c_str());
        std::vector<SPackedTexture> vPacked;
        if (m_pGeometry->PackTextures(&sMaterial, m_strFilename, vPacked, true, nullptr))
        {
            const bool bBillboard = sMaterial.m_strName.find("_Billboard_Mat") != std::string::npos;
            m_pGeometry->WriteGamePack(cVqmat, &sMaterial, vPacked, bBillboard);
            vPacked.resize(2);
            const auto Texture = [&](const SPackedTexture& sPacked, const char* szProperty)
            {
                const std::string strName = ZizNoExtension(ZizNoPath(sPacked.m_strFilename, "/\\"), '.');
                FbxExportCommon::ConnectFileTexture(m_pManager, pPhong, strName, sPacked.m_strFilename, szProperty);
            };
            if (vPacked[0].m_bUsed && !vPacked[0].m_strFilename.empty())
            {
                pPhong->Diffuse.Set(FbxDouble3(1.0, 1.0, 1.0));
                Texture(vPacked[0], FbxSurfaceMaterial::sDiffuse);
            }
            else if (vPacked[0].m_bUsed)
            {
                const float* c = vPacked[0].m_afColor;
                pPhong->Diffuse.Set(FbxDouble3(c[0], c[1], c[2]));
            }
            if (vPacked[1].m_bUsed)
                Texture(vPacked[1], FbxSurfaceMaterial::sNormalMap);
        }
        m_mapMaterials[static_cast<uint32_t>(nId)] = pPhong;
        if (ExporterCancelled())
            break;
    }
    m_mapMaterials[0xFFFFFFFFu] = FbxSurfacePhong::Create(m_pManager, "Default");
    ExporterSetProgress("Packing textures", 1.0f);
    cVqmat.Close();
    return true;
}

void CTreeGeometryFBXGameExporter::MakeBonesRecursive(STreeGeometryBone* pBone, STreeGeometryBone* pParent,
                                                      FbxNode* pParentStart, FbxNode* pParentEnd)
{
    m_cSkeleton.MakeBonesRecursive(pBone, pParent, pParentStart, pParentEnd);
}

void CTreeGeometryFBXGameExporter::AssociateVertexToSkin(const ZizVec3& vecPosition, unsigned uiBoneId,
                                                         unsigned uiControlPoint,
                                                         std::map<FbxNode*, FbxCluster*>& mapClusters)
{
    m_cSkeleton.AssociateVertexToSkin(vecPosition, uiBoneId, uiControlPoint, mapClusters, false);
}
