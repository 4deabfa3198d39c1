#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/node/SPropertyRec.h"
#include "model/tree/CTreeModel.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <algorithm>

namespace
{

bool Listed(const std::vector<SAssetInfo>& vAssets, int nId)
{
    return std::any_of(vAssets.begin(), vAssets.end(), [nId](const SAssetInfo& s) { return s.m_nId == nId; });
}

// One mask choice: "None" (-1) and the listed masks; a mask that is gone becomes "None".
void UpdateMaskChoice(const std::vector<SAssetInfo>& vAssets, ZizProperty* pProperty)
{
    const int nBefore = pProperty->GetAsInt();
    std::vector<std::string> vNames{"None"};
    std::vector<int> vValues{-1};
    for (const SAssetInfo& sAsset : vAssets)
    {
        vNames.push_back(sAsset.m_strName);
        vValues.push_back(sAsset.m_nId);
    }
    pProperty->SetEnumerationNames(vNames, vValues);
    if (nBefore >= 0 && !Listed(vAssets, nBefore))
        pProperty->SetAsInt(-1);
}

} // namespace

void CGenerator::MaterialAssetsChanged(const std::vector<SAssetInfo>& vAssets)
{
    for (size_t i = 0; i < m_vDerivedPropertyRecs.size() && i < m_vDerivedProperties.size(); ++i)
    {
        if (m_vDerivedPropertyRecs[i].m_bNodeGroup)
            COffsetProperty::UpdateMaterialAssetProperty(vAssets, m_vDerivedProperties[i], m_vDerivedPropertyRecs[i],
                                                         nullptr);
    }
}

void CGenerator::MeshAssetsChanged(const std::vector<SAssetInfo>& vAssets)
{
    for (size_t i = 0; i < m_vDerivedPropertyRecs.size() && i < m_vDerivedProperties.size(); ++i)
    {
        const SPropertyRec& sRec = m_vDerivedPropertyRecs[i];
        if (!sRec.m_bNodeGroup)
            continue;
        if (sRec.m_bGeometryChild)
            COffsetProperty::UpdateMeshAssetProperty(vAssets, m_vDerivedProperties[i], sRec);
        else if (sRec.m_bMeshChild)
            COffsetProperty::UpdateManyMeshAssetProperty(vAssets, m_vDerivedProperties[i], sRec);
    }
}

void CGenerator::RoughnessAssetsChanged(const std::vector<SAssetInfo>&)
{
    // The generator's displacement choices keep their own fixed items, which the node's list
    // builder does not make; they stay as they are until the generator builds its own list.
}

void CGenerator::MaskAssetsChanged(const std::vector<SAssetInfo>& vAssets)
{
    if (!m_pMasks)
        return;
    for (unsigned int g = 0; g < m_pMasks->GetNumGroups(); ++g)
    {
        for (ZizProperty* pChild : m_pMasks->GetPropertiesInGroup(g))
            UpdateMaskChoice(vAssets, pChild);
    }
}

void CGenerator::GetMasks(std::vector<unsigned int>& vIds) const
{
    if (!m_pMasks)
        return;
    for (unsigned int g = 0; g < m_pMasks->GetNumGroups(); ++g)
    {
        for (ZizProperty* pChild : m_pMasks->GetPropertiesInGroup(g))
            vIds.push_back(static_cast<unsigned int>(pChild->GetAsInt()));
    }
}

void CGenerator::MaskAssetsChangedFromLibrary()
{
    std::vector<SAssetInfo> vMasks;
    if (m_pTreeModel)
        m_pTreeModel->GetAssets()->GetMaskAssets(vMasks);
    MaskAssetsChanged(vMasks);
}

void CGenerator::UpdateManyMeshAssetProperty(ZizProperty* pProperty, bool)
{
    const auto it = std::find(m_vDerivedProperties.begin(), m_vDerivedProperties.end(), pProperty);
    if (!m_pTreeModel || it == m_vDerivedProperties.end())
        return;
    const auto nIndex = static_cast<size_t>(it - m_vDerivedProperties.begin());
    if (nIndex >= m_vDerivedPropertyRecs.size())
        return;
    std::vector<SAssetInfo> vMeshes;
    m_pTreeModel->GetAssets()->GetMeshAssets(vMeshes);
    COffsetProperty::UpdateManyMeshAssetProperty(vMeshes, pProperty, m_vDerivedPropertyRecs[nIndex]);
}
