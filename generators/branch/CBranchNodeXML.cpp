// A branch node's own part of the model file, its reports and the recovery of old edit indices.
#include "generators/branch/CBranchNode.h"

#include "model/generation/CGenerator.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

bool CBranchNode::Save(ZizXMLInterface* pXml)
{
    const bool bSaved = CNode::Save(pXml);
    if (!m_pUvTiles || m_pUvTiles->m_vDroppedTiles.empty())
        return bSaved;
    pXml->AddAndMoveToChildNode("UvDrops");
    for (size_t i = 0; i < m_pUvTiles->m_vDroppedTiles.size(); ++i)
    {
        const SUvAwareMaterial& sDrop = m_pUvTiles->m_vDroppedMaterials[i];
        pXml->AddAndMoveToChildNode("Drop");
        pXml->WriteIntAttribute("Material", static_cast<int>(sDrop.m_uiMaterialId));
        pXml->WriteIntAttribute("UvArea", sDrop.m_nUvArea);
        pXml->WriteIntAttribute("Index", m_pUvTiles->m_vDroppedTiles[i]);
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
    return bSaved;
}

bool CBranchNode::Load(ZizXMLInterface* pXml)
{
    if (pXml->MoveToChildNode("UvDrops"))
    {
        SUvTiles& sTiles = UvTiles();
        sTiles.m_vDroppedMaterials.clear();
        sTiles.m_vDroppedTiles.clear();
        for (bool bAt = pXml->MoveToFirstChildNode(); bAt; bAt = pXml->MoveToNextSibling())
        {
            const int nIndex = pXml->ReadIntAttribute("Index", -1);
            if (!pXml->IsNodeNamed("Drop") || nIndex < 0)
                continue;
            SUvAwareMaterial sDrop;
            sDrop.m_uiMaterialId = static_cast<uint32_t>(pXml->ReadIntAttribute("Material", 0));
            sDrop.m_fWeight = 1.0f;
            sDrop.m_nUvArea = pXml->ReadIntAttribute("UvArea", -10);
            sTiles.m_vDroppedMaterials.push_back(sDrop);
            sTiles.m_vDroppedTiles.push_back(nIndex);
        }
        pXml->MoveToParent();
    }
    const bool bLoaded = CNode::Load(pXml);
    MarkFrameAsDirty();
    return bLoaded;
}

void CBranchNode::Report()
{
    const int nChildren = static_cast<int>(GetNodeChildren().size());
    ZizPrintToConsole("\n[%s] [%p]\n", GetName().c_str(), static_cast<void*>(this));
    ZizPrintToConsole("{\n");
    ZizPrintToConsole("<t+>");
    ZizPrintToConsole("num children: %d\n", nChildren);
    if (!m_sLod.m_vSpineSamples.empty())
        ZizPrintToConsole("radius = %g\n", static_cast<double>(m_sLod.m_vSpineSamples.front().GetRadius()));
    ZizPrintToConsole("length = %g\n", static_cast<double>(m_fLength));
    ZizPrintToConsole("\nChildren: %d\n", nChildren);
    ZizPrintToConsole("<t->");
    ZizPrintToConsole("}\n");
}

void CBranchNode::ReportExtraAssets(std::set<unsigned int>& setMaterials, std::set<unsigned int>&,
                                    std::set<unsigned int>&, std::set<unsigned int>&)
{
    if (!m_pUvTiles)
        return;
    for (const SUvAwareMaterial& sDrop : m_pUvTiles->m_vDroppedMaterials)
        if (sDrop.m_uiMaterialId > 0)
            setMaterials.insert(sDrop.m_uiMaterialId);
}

void CBranchNode::ReportCollectionsContributedTo(std::set<int>& setIds)
{
    if (CGenerator* pGenerator = GetGenerator())
    {
        for (const SCollectionGroup& sGroup : pGenerator->m_vCollectionGroups)
        {
            if (!sGroup.m_pProperty)
                continue;
            sGroup.m_pProperty->PullData();
            if (sGroup.m_pProperty->GetAsInt() != 0)
                setIds.insert(sGroup.m_nAssetId);
        }
    }
    for (CNode* pChild : GetNodeChildren())
        pChild->ReportCollectionsContributedTo(setIds);
}

void CBranchNode::ClearNodeEditsExtra()
{
    if (!m_pUvTiles)
        return;
    m_pUvTiles->m_vDroppedMaterials.clear();
    m_pUvTiles->m_vDroppedTiles.clear();
}

int CBranchNode::RecoverCorruptedNodeEditIndex(int nIndex)
{
    // Four records (stored 55, 56, 61 and 62) were removed from older files' numbering.
    if (nIndex < 55)
        return nIndex;
    if (nIndex <= 56)
        return -1;
    if (nIndex <= 60)
        return nIndex - 2;
    if (nIndex <= 62)
        return -1;
    return nIndex - 4;
}
