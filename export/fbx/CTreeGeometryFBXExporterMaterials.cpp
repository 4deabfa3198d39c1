#include "export/fbx/CTreeGeometryFBXExporter.h"

#include "export/fbx/FbxExportCommon.h"
#include "export/geometry/CTreeGeometry.h"

namespace
{
// The layer's flag bit that says its value comes from its texture file.
constexpr uint32_t c_uiTextureFlag = 1u;

void ConnectTexture(FbxManager* pManager, FbxSurfacePhong* pPhong, const CAssets::SMaterial& sMaterial,
                    EMapLayer eLayer, const char* szProperty)
{
    const std::string strName = sMaterial.m_strName + "_" + CAssets::SMaterial::GetMapName(eLayer);
    FbxExportCommon::ConnectFileTexture(pManager, pPhong, strName, sMaterial.m_aMaps[eLayer].m_strFilename, szProperty);
}
} // namespace

void CTreeGeometryFBXExporter::MakeMaterials()
{
    for (const auto& [nKey, sMaterial] : m_pGeometry->m_mapMaterials)
    {
        FbxSurfacePhong* pPhong = FbxSurfacePhong::Create(m_pManager, sMaterial.m_strName.c_str());
        // The material description export leaves every written map enabled under its exported
        // file name; a layer flagged as textured counts too.
        const auto HasTexture = [&](EMapLayer e)
        {
            const CAssets::SMaterial::SMap& sMap = sMaterial.m_aMaps[e];
            return (sMap.m_uiExportFlags & c_uiTextureFlag) != 0 || (sMap.m_bEnabled && !sMap.m_strFilename.empty());
        };
        const ZizVec3& c = sMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecColor;
        if (HasTexture(MAP_LAYER_COLOR))
        {
            pPhong->Diffuse.Set(FbxDouble3(1.0, 1.0, 1.0));
            ConnectTexture(m_pManager, pPhong, sMaterial, MAP_LAYER_COLOR, FbxSurfaceMaterial::sDiffuse);
        }
        else
            pPhong->Diffuse.Set(FbxDouble3(c.x, c.y, c.z));
        if (HasTexture(MAP_LAYER_OPACITY))
            ConnectTexture(m_pManager, pPhong, sMaterial, MAP_LAYER_OPACITY, FbxSurfaceMaterial::sTransparentColor);
        if (HasTexture(MAP_LAYER_NORMAL))
            ConnectTexture(m_pManager, pPhong, sMaterial, MAP_LAYER_NORMAL, FbxSurfaceMaterial::sNormalMap);
        m_mapMaterials[static_cast<uint32_t>(sMaterial.m_nID)] = pPhong;
    }
    m_mapMaterials[0xFFFFFFFFu] = FbxSurfacePhong::Create(m_pManager, "Default");
}
