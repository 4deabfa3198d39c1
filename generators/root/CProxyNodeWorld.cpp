// What a proxy offers outside its generator: its culled state, its world-building instances, its
// part of the model file and its six handles in the view.
#include "generators/root/CProxyNode.h"

#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <QDir>

namespace
{

constexpr int c_nRingKind = 4;
constexpr int c_nArrowKind = 5;

void FillRing(SNodeManipulatorHandle& h, const char* szLabel, int nRecord, const ZizMatrix3& matFrame,
              const ZizVec3& vecPosition, float fDivisor)
{
    h.m_nKind = c_nRingKind;
    h.m_strLabel = szLabel;
    h.m_nPropertyIndex = nRecord;
    h.m_matOrientation = matFrame;
    h.m_matOrientation.RotateX(45.0f);
    h.m_vecPosition = vecPosition;
    h.m_afScale[0] = 1.0f;
    h.m_afScale[1] = fDivisor;
    h.m_afScale[2] = fDivisor;
    h.m_bFlag = true;
    h.m_afExtent[0] = 0.5f;
    h.m_afExtent[1] = 0.725f;
    h.m_afAngle[0] = -0.6108652f;
    h.m_afAngle[1] = 0.6108652f;
    h.m_nSegments = 69;
    h.m_fWidth = 0.015f;
    for (bool& b : h.m_abFlags)
        b = false;
}

void FillArrow(SNodeManipulatorHandle& h, const char* szLabel, const ZizMatrix3& matFrame, const ZizVec3& vecPosition,
               const ZizVec3& vecAxis)
{
    h.m_nKind = c_nArrowKind;
    h.m_strLabel = szLabel;
    h.m_nPropertyIndex = -1;
    h.m_matOrientation = matFrame;
    h.m_vecPosition = vecPosition + vecAxis;
    h.m_vecArrowEnd = h.m_vecPosition + vecAxis;
    h.m_afScale[0] = 0.25f;
    h.m_afScale[1] = 1.0f;
    h.m_afScale[2] = 500.0f;
    h.m_bFlag = false;
    h.m_fWidth = 0.015f;
    h.m_abFlags[0] = false;
    h.m_abFlags[1] = false;
}

} // namespace

void CProxyNode::Cull(bool bCull)
{
    const bool bAllow = m_pOffsetProperties[REC_ALLOW].GetAsBool(m_vNodeEdits);
    m_uiFlags.m_bCulled = bCull && bAllow;
}

std::string CProxyNode::GetFilename(EVQFNameSource eSource, const std::string& strFolder)
{
    const std::string strGenerator = m_pGenerator ? m_pGenerator->GetName() : std::string();
    CTreeModel* pModel = GetTreeModel();
    if (pModel == nullptr)
        return strGenerator;
    if (eSource == VQF_NAME_MESH_FILE || eSource == VQF_NAME_MESH_ASSET)
    {
        const int nId = m_nAltOffsetValue != 0 ? m_nAltOffsetValue : m_nAltGeneratorValue;
        SMeshInfo* pMesh = nId > 0 ? pModel->GetAssets()->GetMesh(static_cast<unsigned int>(nId)) : nullptr;
        if (pMesh == nullptr)
            return strGenerator;
        if (eSource == VQF_NAME_MESH_ASSET)
            return pMesh->m_strName;
        if (pMesh->m_vLods.empty())
            return strGenerator;
        return QDir(QString::fromStdString(strFolder))
            .relativeFilePath(QString::fromStdString(pMesh->m_vLods[0].m_strFilename))
            .toStdString();
    }
    if (eSource == VQF_NAME_MATERIAL_ASSET)
    {
        const unsigned int uiMaterial = m_pOffsetProperties[REC_MESH].GetAsMaterial(m_vNodeEdits);
        if (uiMaterial == 0)
            return strGenerator;
        std::vector<SAssetInfo> vMaterials;
        pModel->GetAssets()->GetMaterialAssets(vMaterials);
        for (const SAssetInfo& s : vMaterials)
            if (s.m_nId == static_cast<int>(uiMaterial))
                return s.m_strName;
    }
    return strGenerator;
}

void CProxyNode::CollectWorldBuildingData(std::map<std::string, std::vector<SWorldBuildingData>>& mapData,
                                          EVQFNameSource eSource, ZizBox3& cBox, const std::string& strFolder)
{
    const CTreeModel* pModel = GetTreeModel();
    const bool bTakesPart = !m_uiFlags.m_bCulled && !m_uiFlags.m_bPruned && !m_uiFlags.m_bDeleted && pModel &&
                            (pModel->m_uiDrawFlags & c_uiProxiesDrawFlag) != 0 && !IsHidden() &&
                            !(m_pGenerator && m_pGenerator->IsHidden()) && m_uiFlags.m_bValidPosition;
    if (bTakesPart)
    {
        const CNode* pParent = dynamic_cast<const CNode*>(GetParent());
        if (pParent && !pParent->IsValidAncestor())
        {
            CNode::CollectWorldBuildingData(mapData, eSource, cBox, strFolder);
            return;
        }
        const std::string strName = GetFilename(eSource, strFolder);
        if (!strName.empty())
            mapData[strName].push_back({m_vecStartPos, m_matStart, GetEffectiveSizeScalar()});
    }
    CNode::CollectWorldBuildingData(mapData, eSource, cBox, strFolder);
}

bool CProxyNode::Save(ZizXMLInterface* pXml)
{
    // The node's own mesh choice is part of the model, so it is written whatever the node's
    // visibility and for every kind of save (backups and undo records included).
    if (m_nAltOffsetValue != 0 && pXml && pXml->IsValid())
        pXml->WriteInt("AltOffset", m_nAltOffsetValue);
    return CNode::Save(pXml);
}

bool CProxyNode::Load(ZizXMLInterface* pXml)
{
    const bool bLoaded = pXml && CNode::Load(pXml);
    m_nAltOffsetValue = pXml && pXml->IsValid() ? pXml->ReadInt("AltOffset", 0) : 0;
    MarkFrameAsDirty();
    return bLoaded;
}

void CProxyNode::AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                          const ZizCameraDescription* pCamera)
{
    m_nFirstManipulatorHandle = static_cast<int32_t>(vHandles.size());
    vHandles.resize(vHandles.size() + c_nNumHandles);
    FillOutManipulatorHandles(vHandles, pCamera);
}

void CProxyNode::UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                          const ZizCameraDescription* pCamera)
{
    FillOutManipulatorHandles(vHandles, pCamera);
}

void CProxyNode::FillOutManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription*)
{
    const ZizMatrix3& F = m_matStart;
    ZizMatrix3 Fz = F;
    Fz.RotateZ(-90.0f);
    ZizMatrix3 Fyx = F;
    Fyx.RotateY(-90.0f);
    Fyx.RotateX(-90.0f);
    const bool bOwnProperties = m_uiFlags.m_bHasProperties && m_pCommonProperties != nullptr;
    const int nSize = static_cast<int>(vHandles.size());
    for (int h = 0; h < c_nNumHandles; ++h)
    {
        const int nIndex = m_nFirstManipulatorHandle + h;
        if (nIndex >= nSize || nIndex < 0)
        {
            if (h < 3)
                ZizPrintToConsole("<warning>[INTERNAL WARNING]Node manipulator out of bounds [%d of %d].\n", nIndex,
                                  nSize);
            else
                ZizPrintToConsole("<warning>[INTERNAL WARNING]Node manipulator out of bounds [%s, %d].\n",
                                  GetName().c_str(), nIndex);
            return;
        }
        SNodeManipulatorHandle& sHandle = vHandles[static_cast<size_t>(nIndex)];
        sHandle.m_pNode = this;
        switch (h)
        {
        case 0:
            FillRing(sHandle, "Right rotation", REC_ROTATION_RIGHT, F, m_vecStartPos, 500.0f);
            break;
        case 1:
            FillRing(sHandle, "Out rotation", REC_ROTATION_OUT, Fz, m_vecStartPos, -500.0f);
            break;
        case 2:
            FillRing(sHandle, "Up rotation", REC_ROTATION_UP, Fyx, m_vecStartPos, 500.0f);
            break;
        default:
            FillArrow(sHandle,
                      h == 3   ? "X offset"
                      : h == 4 ? "Y offset"
                               : "Z offset",
                      F, m_vecStartPos, F.GetAxis(h - 3));
            break;
        }
        if (h < 3)
            sHandle.m_pProperty = bOwnProperties ? GetNodeEditProperty(sHandle.m_nPropertyIndex) : nullptr;
        else
        {
            const ECommonOffsets aeOffsets[3] = {COMMON_X, COMMON_Y, COMMON_Z};
            sHandle.m_pProperty = bOwnProperties ? GetCommonProperty(aeOffsets[h - 3]) : nullptr;
        }
    }
    m_uiFlags.m_bHandlesOutdated = false;
}
