// Assets dropped on a generator: masks go into a new mask group, materials and meshes into the
// matching groups of a material-group property.
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/COffsetProperty.h"
#include "model/node/SPropertyRec.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <functional>

namespace
{

// Sets the child of every group that passes the test; how many groups changed.
int SetInGroups(ZizMultiProperty* pGroups, unsigned int uiChild, int nValue,
                const std::function<bool(const std::vector<ZizProperty*>&)>& fnTest)
{
    int nChanged = 0;
    for (unsigned int g = 0; g < pGroups->GetNumGroups(); ++g)
    {
        const std::vector<ZizProperty*> vChildren = pGroups->GetPropertiesInGroup(g);
        if (uiChild < vChildren.size() && fnTest(vChildren))
        {
            vChildren[uiChild]->SetAsInt(nValue);
            vChildren[uiChild]->ValueChanged();
            ++nChanged;
        }
    }
    return nChanged;
}

void AddGroupWith(ZizMultiProperty* pGroups, unsigned int uiChild, int nValue)
{
    pGroups->AddPropertyGroup();
    if (pGroups->GetNumGroups() == 0)
        return;
    const std::vector<ZizProperty*> vChildren = pGroups->GetPropertiesInGroup(pGroups->GetNumGroups() - 1);
    if (uiChild < vChildren.size())
    {
        vChildren[uiChild]->SetAsInt(nValue);
        vChildren[uiChild]->ValueChanged();
    }
}

int ChildValue(const std::vector<ZizProperty*>& vChildren, unsigned int uiChild)
{
    return uiChild < vChildren.size() ? vChildren[uiChild]->GetAsInt() : 0;
}

} // namespace

void CGenerator::DropMask(unsigned int uiMaskId)
{
    if (!m_pMasks)
        return;
    // Recorded before the group is added, so that undo takes the group away again.
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "dropped mask", false);
    AddGroupWith(m_pMasks, 0, static_cast<int>(uiMaskId));
}

ZizMultiProperty* CGenerator::GetDropGroups(int nIndex)
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vDerivedProperties.size())
        return nullptr;
    ZizProperty* pProperty = m_vDerivedProperties[static_cast<size_t>(nIndex)];
    if (!pProperty->IsMultiProperty())
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole(
            "<error>[INTERNAL ERROR - '%s'] property index %d should be a multiproperty but isn't.\n",
            GetName().c_str(), nIndex);
        return nullptr;
    }
    return static_cast<ZizMultiProperty*>(pProperty);
}

const SPropertyRec* CGenerator::RecordOf(int nIndex) const
{
    return nIndex >= 0 && static_cast<size_t>(nIndex) < m_vDerivedPropertyRecs.size() ? &m_vDerivedPropertyRecs[nIndex]
                                                                                      : nullptr;
}

void CGenerator::FinishAssetDrop()
{
    InvokeCalculate();
    MarkNodesAsDirty(false);
}

void CGenerator::ReplaceMaterialId(unsigned int uiOldId, unsigned int uiNewId, int nIndex, bool bReplaceAll,
                                   bool bAddGroup)
{
    ZizMultiProperty* pGroups = GetDropGroups(nIndex);
    if (!pGroups)
        return;
    const unsigned int uiMaterial = RecordOf(nIndex) ? COffsetProperty::MaterialColumn(*RecordOf(nIndex)) : 0;
    const int nNew = static_cast<int>(uiNewId);
    if (ZizSysApp::m_pZizSysApp->IsAltDown() || bAddGroup || pGroups->GetNumGroups() == 0)
        AddGroupWith(pGroups, uiMaterial, nNew);
    else if (bReplaceAll)
        SetInGroups(pGroups, uiMaterial, nNew, [](const auto&) { return true; });
    else if (SetInGroups(pGroups, uiMaterial, nNew,
                         [&](const auto& v) { return ChildValue(v, uiMaterial) == static_cast<int>(uiOldId); }) == 0)
    {
        const bool bSelected = IsSelected();
        if (SetInGroups(pGroups, uiMaterial, nNew,
                        [&](const auto& v) { return bSelected || ChildValue(v, uiMaterial) == 0; }) == 0)
            AddGroupWith(pGroups, uiMaterial, nNew);
    }
    if (m_pTemplateNode)
        m_pTemplateNode->ReactToMaterialDrop(nIndex, nNew, m_vDerivedProperties);
    FinishAssetDrop();
}

void CGenerator::ReplaceMeshId(unsigned int uiMaterialId, unsigned int uiOldMeshId, unsigned int uiNewMeshId,
                               int nIndex, bool bReplaceAll, bool bAddGroup)
{
    ZizMultiProperty* pGroups = GetDropGroups(nIndex);
    if (!pGroups)
        return;
    const SPropertyRec* pRecord = RecordOf(nIndex);
    if (!pRecord || COffsetProperty::MeshColumn(*pRecord) < 0)
        return;
    const unsigned int uiMesh = static_cast<unsigned int>(COffsetProperty::MeshColumn(*pRecord));
    const unsigned int uiMaterial = COffsetProperty::MaterialColumn(*pRecord);
    const int nNew = static_cast<int>(uiNewMeshId);
    const int nOld = static_cast<int>(uiOldMeshId);
    if (ZizSysApp::m_pZizSysApp->IsAltDown() || bAddGroup || pGroups->GetNumGroups() == 0)
        AddGroupWith(pGroups, uiMesh, nNew);
    else if (bReplaceAll || nOld == -1)
        SetInGroups(pGroups, uiMesh, nNew, [](const auto&) { return true; });
    else
        SetInGroups(pGroups, uiMesh, nNew,
                    [&](const auto& v) {
                        return ChildValue(v, uiMesh) == nOld &&
                               ChildValue(v, uiMaterial) == static_cast<int>(uiMaterialId);
                    });
    if (m_pTemplateNode)
        m_pTemplateNode->ReactToMeshDrop(nIndex, nNew, m_vDerivedProperties);
    FinishAssetDrop();
}
