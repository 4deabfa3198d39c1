#include "assets/CAssets.h"

#include "ziz/core/ZizSysApp.h"

namespace
{
int g_nNextMaterialId = 1;

struct SLayerDefaults
{
    ZizVec3 m_vecColor;
    EMapChannel m_eChannel;
    bool m_bToLinear;
};

const SLayerDefaults c_asLayerDefaults[MAP_LAYER_COUNT] = {
    {ZizVec3(1.0f, 1.0f, 1.0f), MAP_CHANNEL_RGB, true},    // Color
    {ZizVec3(1.0f, 1.0f, 1.0f), MAP_CHANNEL_RED, false},   // Opacity
    {ZizVec3(1.0f, 1.0f, 1.0f), MAP_CHANNEL_RGB, false},   // Normal
    {ZizVec3(0.25f, 1.0f, 1.0f), MAP_CHANNEL_RED, false},  // Gloss
    {ZizVec3(0.75f, 0.75f, 0.75f), MAP_CHANNEL_RGB, true}, // Specular
    {ZizVec3(0.0f, 0.0f, 0.0f), MAP_CHANNEL_RED, false},   // Metallic
    {ZizVec3(1.0f, 1.0f, 1.0f), MAP_CHANNEL_RGB, true},    // SubsurfaceColor
    {ZizVec3(0.0f, 0.0f, 0.0f), MAP_CHANNEL_RED, false},   // SubsurfaceAmount
    {ZizVec3(1.0f, 1.0f, 1.0f), MAP_CHANNEL_RED, false},   // AO
    {ZizVec3(0.5f, 1.0f, 1.0f), MAP_CHANNEL_RED, false},   // Height
    {ZizVec3(0.0f, 0.0f, 0.0f), MAP_CHANNEL_RGB, true},    // Custom
    {ZizVec3(0.0f, 0.0f, 0.0f), MAP_CHANNEL_RGB, false},   // Custom2
};
} // namespace

CAssets::SMaterial::SMaterial()
{
    for (int i = 0; i < MAP_LAYER_COUNT; ++i)
    {
        m_aMaps[i].m_vecColor = c_asLayerDefaults[i].m_vecColor;
        m_aMaps[i].m_eChannel = c_asLayerDefaults[i].m_eChannel;
        m_aMaps[i].m_bToLinear = c_asLayerDefaults[i].m_bToLinear;
    }
}

CAssets::CAssets(CTreeModel* pModel) : m_pModel(pModel)
{
    m_vMaterials.reserve(32);
    m_sErrorMaterial.m_bTwoSided = true;
    m_sErrorMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecColor = ZizVec3(1.0f, 0.0f, 0.0f);
    const std::string strExe = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetExePath() : std::string();
    m_sErrorMaterial.m_aMaps[MAP_LAYER_COLOR].m_strFilename = strExe + "/../app_data/MaterialError.png";
    m_sErrorMaterial.m_aMaps[MAP_LAYER_GLOSS].m_vecColor = ZizVec3(1.0f, 0.0f, 0.0f);
    m_sErrorMaterial.m_aMaps[MAP_LAYER_SPECULAR].m_vecColor = ZizVec3(1.0f, 1.0f, 0.0f);
    m_sDefaultMaterial.m_strName = "Default";
    m_sDefaultMaterial.m_bTwoSided = true;
    m_sDefaultMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecColor = ZizVec3(0.8f, 0.8f, 0.8f);
    m_sDefaultMaterial.m_aMaps[MAP_LAYER_GLOSS].m_vecColor.x = 0.25f;
}

// The streamer goes before the materials whose ids its requests carry.
CAssets::~CAssets()
{
    m_pTextureStreamer.reset();
}

void CAssets::GetMaterialAssets(std::vector<SAssetInfo>& vAssets) const
{
    vAssets.resize(m_vMaterials.size());
    for (size_t k = 0; k < m_vMaterials.size(); ++k)
    {
        vAssets[k].m_strName = m_vMaterials[k].m_strName;
        vAssets[k].m_nId = m_vMaterials[k].m_nID;
    }
}

int CAssets::MakeNewMaterial(std::string strName, int nId)
{
    if (nId == -1)
    {
        nId = g_nNextMaterialId;
        while (m_mapMaterialIndices.count(nId))
            ++nId;
        g_nNextMaterialId = nId + 1;
    }
    SMaterial sMaterial;
    sMaterial.m_strName = std::move(strName);
    sMaterial.m_nID = nId;
    m_vMaterials.push_back(std::move(sMaterial));
    ComputeMapping();
    return static_cast<int>(m_vMaterials.size()) - 1;
}

void CAssets::ComputeMapping()
{
    m_mapMaterialIndices.clear();
    for (size_t k = 0; k < m_vMaterials.size(); ++k)
        m_mapMaterialIndices[m_vMaterials[k].m_nID] = static_cast<int>(k);
}
