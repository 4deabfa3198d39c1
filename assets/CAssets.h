#pragma once

#include <string>
#include <vector>

// One asset of the library as listed for the model.
struct SAssetInfo
{
    std::string m_strName;
    int m_nId = 0;
};

// The model's asset library: meshes, materials, masks and displacement maps.
class CAssets
{
public:
    void GetMaterialAssets(std::vector<SAssetInfo>& vAssets) const { vAssets = m_vMaterials; }
    void GetMeshAssets(std::vector<SAssetInfo>& vAssets) const { vAssets = m_vMeshes; }
    void GetRoughnessAssets(std::vector<SAssetInfo>& vAssets) const { vAssets = m_vRoughness; }
    void GetMaskAssets(std::vector<SAssetInfo>& vAssets) const { vAssets = m_vMasks; }

    // Until the library itself exists, its lists are filled directly.
    std::vector<SAssetInfo> m_vMaterials;
    std::vector<SAssetInfo> m_vMeshes;
    std::vector<SAssetInfo> m_vRoughness;
    std::vector<SAssetInfo> m_vMasks;
};
