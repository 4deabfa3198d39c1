// Item lists of per-node asset properties: fixed items, then the library's assets of one kind.
#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/COffsetProperty.h"
#include "model/node/SPropertyRec.h"
#include "model/tree/CTreeModel.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

namespace
{

struct SItems
{
    std::vector<std::string> m_vNames;
    std::vector<int> m_vValues;
    void Add(const std::string& strName, int nValue)
    {
        m_vNames.push_back(strName);
        m_vValues.push_back(nValue);
    }
};

SItems ItemsWithAssets(SItems sFixed, const std::vector<SAssetInfo>& vAssets)
{
    for (const SAssetInfo& a : vAssets)
        sFixed.Add(a.m_strName, a.m_nId);
    return sFixed;
}

bool IsAssetId(const std::vector<SAssetInfo>& vAssets, int nValue)
{
    return std::any_of(vAssets.begin(), vAssets.end(), [&](const SAssetInfo& a) { return a.m_nId == nValue; });
}

// The cell of an asset group at (row 0, column), or null.
ZizProperty* Cell(ZizProperty* pProperty, unsigned int uiColumn)
{
    if (!pProperty || !pProperty->IsMultiProperty())
        return nullptr;
    return static_cast<ZizMultiProperty*>(pProperty)->GetProperty(0, uiColumn);
}

// Whether the property's owner can have children: a node, or a generator through its template.
bool OwnerCanHaveChildren(ZizProperty* pProperty)
{
    ZizPropertyContainer* pContainer = pProperty->GetContainer();
    if (!pContainer || pContainer->IsDestroying())
        return false;
    if (const CNode* pNode = dynamic_cast<const CNode*>(pContainer))
        return pNode->CanHaveChildren();
    if (const CGenerator* pGenerator = dynamic_cast<const CGenerator*>(pContainer))
        return pGenerator->GetTemplateNode() && pGenerator->GetTemplateNode()->CanHaveChildren();
    return false;
}

// The mesh lists keep an asset that still exists, and "Inherit" while the list offers it.
void UpdateMeshCell(ZizProperty* pCell, const SItems& sItems, const std::vector<SAssetInfo>& vAssets)
{
    const int nBefore = pCell->GetAsInt();
    pCell->SetEnumerationNames(sItems.m_vNames, sItems.m_vValues);
    if (!IsAssetId(vAssets, nBefore) && pCell->GetAsInt() != -2)
        pCell->SetAsInt(0);
}

} // namespace

void COffsetProperty::UpdateMaterialAssetProperty(const std::vector<SAssetInfo>& vAssets, ZizProperty* pProperty,
                                                  const SPropertyRec& sRec, CAssets*)
{
    ZizProperty* pCell = pProperty && pProperty->IsMultiProperty() ? Cell(pProperty, MaterialColumn(sRec)) : pProperty;
    if (!pCell)
        return;
    const int nBefore = pCell->GetAsInt();
    SItems sFixed;
    sFixed.Add("Generated", 0);
    if (OwnerCanHaveChildren(pCell))
        sFixed.Add("Inherit", -1);
    const SItems sItems = ItemsWithAssets(sFixed, vAssets);
    pCell->SetEnumerationNames(sItems.m_vNames, sItems.m_vValues);
    if (vAssets.empty() || !IsAssetId(vAssets, nBefore))
        pCell->SetAsInt(0);
}

void COffsetProperty::UpdateMeshAssetProperty(const std::vector<SAssetInfo>& vAssets, ZizProperty* pProperty,
                                              const SPropertyRec& sRec)
{
    ZizProperty* pCell = Cell(pProperty, 0);
    if (!pCell)
        return;
    SItems sFixed;
    sFixed.Add("Generated", 0);
    sFixed.Add(sRec.m_bCards ? "Cards" : "None", -1);
    if (sRec.m_bInheritMesh)
        sFixed.Add("Inherit", -2);
    if (sRec.m_bSimpleLeaf)
        sFixed.Add("Simple leaf", -3);
    UpdateMeshCell(pCell, ItemsWithAssets(sFixed, vAssets), vAssets);
}

void COffsetProperty::UpdateManyMeshAssetProperty(const std::vector<SAssetInfo>& vAssets, ZizProperty* pProperty,
                                                  const SPropertyRec& sRec)
{
    ZizProperty* pCell = Cell(pProperty, 1);
    if (!pCell)
        return;
    SItems sFixed;
    sFixed.Add("Generated", 0);
    if (sRec.m_bSimpleLeaf)
        sFixed.Add("Simple leaf", -3);
    UpdateMeshCell(pCell, ItemsWithAssets(sFixed, vAssets), vAssets);
}

void COffsetProperty::UpdateRoughnessAssetProperty(const std::vector<SAssetInfo>& vAssets, ZizProperty* pProperty)
{
    if (!pProperty)
        return;
    const int nBefore = pProperty->GetAsInt();
    SItems sFixed;
    sFixed.Add("Generated", -1);
    sFixed.Add("Noise", -2);
    sFixed.Add("Use material", -3);
    const SItems sItems = ItemsWithAssets(sFixed, vAssets);
    pProperty->SetEnumerationNames(sItems.m_vNames, sItems.m_vValues);
    if (nBefore >= 0 && !IsAssetId(vAssets, nBefore))
        pProperty->SetAsInt(-1);
}

// ---- The node's side -----------------------------------------------------------------------------

void CNode::UpdateAssetProperties(bool bRecurse)
{
    CTreeModel* pModel = GetTreeModel();
    if (!pModel)
        return;
    const CAssets* pAssets = pModel->GetAssets();
    std::vector<SAssetInfo> vMaterials, vRoughness, vMeshes;
    pAssets->GetMaterialAssets(vMaterials);
    pAssets->GetRoughnessAssets(vRoughness);
    pAssets->GetMeshAssets(vMeshes);
    MaterialAssetsChanged(vMaterials, bRecurse);
    RoughnessAssetsChanged(vRoughness, bRecurse);
    MeshAssetsChanged(vMeshes, bRecurse);
}

void CNode::MaterialAssetsChanged(const std::vector<SAssetInfo>& vAssets, bool bRecurse)
{
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    for (size_t i = 0; i < vRecs.size(); ++i)
        if (vRecs[i].m_bAsset)
            COffsetProperty::UpdateMaterialAssetProperty(vAssets, GetNodeEditProperty(static_cast<int>(i)), vRecs[i],
                                                         nullptr);
    if (bRecurse)
        for (CNode* pChild : GetNodeChildren())
            pChild->MaterialAssetsChanged(vAssets, true);
}

void CNode::MeshAssetsChanged(const std::vector<SAssetInfo>& vAssets, bool bRecurse)
{
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    for (size_t i = 0; i < vRecs.size(); ++i)
    {
        if (!vRecs[i].m_bAsset)
            continue;
        ZizProperty* p = GetNodeEditProperty(static_cast<int>(i));
        if (vRecs[i].m_bGeometryChild)
            COffsetProperty::UpdateMeshAssetProperty(vAssets, p, vRecs[i]);
        else if (vRecs[i].m_bMeshChild)
            COffsetProperty::UpdateManyMeshAssetProperty(vAssets, p, vRecs[i]);
    }
    if (bRecurse)
        for (CNode* pChild : GetNodeChildren())
            pChild->MeshAssetsChanged(vAssets, true);
}

void CNode::RoughnessAssetsChanged(const std::vector<SAssetInfo>& vAssets, bool bRecurse)
{
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    for (size_t i = 0; i < vRecs.size(); ++i)
        if (vRecs[i].m_bGeneratedIsMinusOne)
            COffsetProperty::UpdateRoughnessAssetProperty(vAssets, GetNodeEditProperty(static_cast<int>(i)));
    if (bRecurse)
        for (CNode* pChild : GetNodeChildren())
            pChild->RoughnessAssetsChanged(vAssets, true);
}

bool COffsetProperty::GetAsSeasonMaterial(CNode* pNode, int nRecord, const std::vector<SEdit>& vEdits,
                                          const ZizVariant&, const ZizVariant& cAltOffset, int& nMaterial,
                                          int& nAltMaterial, bool bFlag, int* pExtra) const
{
    if (pNode && pNode->m_pGenerator)
        pNode->m_pGenerator->GetSeasonMaterialForNode(pNode, nRecord, nMaterial, nAltMaterial, bFlag, pExtra);
    if (m_nEditIndex >= 0 && static_cast<size_t>(m_nEditIndex) < vEdits.size())
    {
        const int nEdited = vEdits[static_cast<size_t>(m_nEditIndex)].m_Value.AsInt();
        if (nEdited != 0)
            nMaterial = nEdited == -1 ? 0 : nEdited;
    }
    if (cAltOffset.AsInt() != 0)
        nAltMaterial = cAltOffset.AsInt() == -1 ? 0 : cAltOffset.AsInt();
    return true;
}
