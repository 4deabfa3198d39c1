// A zone's part of the model file: its mesh choice, its mesh skins per level of detail and its
// occlusion settings.
#include "generators/root/CZoneNode.h"

#include "generators/root/CStartNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <climits>

namespace
{

// Whether the root embeds full geometry in the file (its default when there is no root).
bool EmbedsGeometry(const CTreeModel* pModel)
{
    const auto* pRoot = pModel ? dynamic_cast<const CStartNode*>(pModel->m_pStartNode) : nullptr;
    return !pRoot || pRoot->RecordBool(CStartNode::REC_EMBED_GEOMETRY);
}

bool SkipsZoneData(const CNode& cNode)
{
    const ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    return !cNode.IsVisible(false) || (pApp && (pApp->IsAutoSaving() || pApp->IsInUndoRedo()));
}

// Whether the skin element under the cursor, under either name, holds vertex geometry or only
// compressed occlusion.
bool SkinHasGeometry(ZizXMLInterface* pXml)
{
    for (const char* szName : {"ZoneMeshSkin", "BranchSkin"})
        if (pXml->MoveToChildNode(szName))
        {
            const bool bGeometry = pXml->MoveToChildNode("Positions");
            if (bGeometry)
                pXml->MoveToParent();
            pXml->MoveToParent();
            return bGeometry;
        }
    return false;
}

void LoadSkin(ZizXMLInterface* pXml, CSkin& cSkin)
{
    cSkin.Load(pXml, "ZoneMesh", "Branch", SkinHasGeometry(pXml));
}

} // namespace

bool CZoneNode::Save(ZizXMLInterface* pXml)
{
    const bool bSaved = CNode::Save(pXml);
    // The mesh choice is the user's edit: undo records, backups and hidden nodes keep it too.
    if (m_nAltOffsetValue != 0)
        pXml->WriteInt("AltOffset", static_cast<int>(m_nAltOffsetValue));
    if (SkipsZoneData(*this))
        return bSaved;
    const bool bEmbed = EmbedsGeometry(GetTreeModel());
    const std::string strPrefix = RecordBool(REC_APPLY_WIND) ? "Branch" : "ZoneMesh";
    const int nMaterial = static_cast<int>(m_aOffsetProperties[REC_MESHES].GetAsMaterial(m_vNodeEdits));
    const size_t n = m_bUseMesh ? m_vMeshSkins.size() : 0;
    for (size_t i = 0; i < n; ++i)
    {
        if (i == 1)
        {
            pXml->AddAndMoveToChildNode("LODs");
            pXml->WriteIntAttribute("Count", static_cast<int>(n - 1));
        }
        if (i >= 1)
        {
            pXml->AddAndMoveToChildNode("LOD");
            pXml->WriteIntAttribute("Level", static_cast<int>(i));
        }
        m_vMeshSkins[i].Save(bEmbed, pXml, strPrefix, nMaterial, true, false);
        if (i >= 1)
            pXml->MoveToParent();
        if (i >= 1 && i + 1 == n)
            pXml->MoveToParent();
    }
    if (bEmbed)
    {
        pXml->AddAndMoveToChildNode("AmbientOcclusion");
        pXml->WriteFloat("Offset", RecordFloat(REC_AO_OFFSET));
        pXml->WriteFloat("Contrast", RecordFloat(REC_AO_CONTRAST));
        pXml->WriteFloat("Min", RecordFloat(REC_AO_MIN));
        pXml->WriteFloat("Max", RecordFloat(REC_AO_MAX));
        pXml->MoveToParent();
    }
    return bSaved;
}

bool CZoneNode::Load(ZizXMLInterface* pXml)
{
    if (!pXml)
        return false;
    int nLevels = 1;
    const bool bLods = pXml->MoveToChildNode("LODs");
    if (bLods)
    {
        const int nCount = pXml->ReadIntAttribute("Count", INT_MIN);
        if (nCount != INT_MIN)
            nLevels = (nCount < 0 ? 0 : nCount) + 1;
        pXml->MoveToParent();
    }
    m_nAltOffsetValue = static_cast<uint32_t>(pXml->ReadInt("AltOffset", 0));
    m_vMeshSkins.clear();
    m_vMeshSkins.resize(static_cast<size_t>(nLevels));
    // The triangle lists index the skin just replaced; until the next compute rebuilds them the
    // zone offers no triangles rather than ones past the end of the new skin.
    m_vWeightedTriangles.clear();
    m_mapMaskedTriangles.clear();
    LoadSkin(pXml, m_vMeshSkins[0]);
    if (bLods && pXml->MoveToChildNode("LODs"))
    {
        if (pXml->MoveToFirstChildNode())
        {
            do
            {
                if (pXml->GetNodeName() != "LOD")
                    continue;
                const int nLevel = pXml->ReadIntAttribute("Level", -1);
                if (nLevel > 0 && nLevel < nLevels)
                    LoadSkin(pXml, m_vMeshSkins[static_cast<size_t>(nLevel)]);
            } while (pXml->MoveToNextSibling());
            pXml->MoveToParent();
        }
        pXml->MoveToParent();
    }
    const bool bLoaded = CNode::Load(pXml);
    MarkFrameAsDirty();
    return bLoaded;
}
