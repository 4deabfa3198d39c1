// A proxy node's identity, records, edit reactions, validity, pane questions and alternate slot.
#include "generators/root/CProxyNode.h"

#include "generators/NodeKindGuid.h"
#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/node/PropertyRecordWriter.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <mutex>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CProxyNode)

namespace
{

std::mutex g_mutexBuild;

constexpr int c_nSeedSkin = 0;
// The constant curve every parent curve of the kind starts from.
constexpr int c_nConstantPreset = 1;

} // namespace

CProxyNode::CProxyNode() : m_vRandom(1)
{
    // The base owns the per-node values and releases them with the node.
    m_pOffsetProperties = new COffsetProperty[c_nNumPropertyRecs];
}

CProxyNode::~CProxyNode() = default;

ZIZ_GUID CProxyNode::GetClassID() const
{
    return MakeNodeKindGuid(0x48AEA286A63CC6A5ull, 0x0FB3B8E2120BFD9Eull);
}

ZIZ_GUID CProxyNode::GetGeneratorGuid() const
{
    return MakeNodeKindGuid(0x43AAAE3103612FE7ull, 0xC3EB17B7365687B8ull);
}

void CProxyNode::BuildPropertyRecs()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    if (!m_vPropertyRecs.empty())
        return;
    m_vSeedNames = {"Random Seeds:Skin"};
    m_vPropertyRecs.resize(c_nNumPropertyRecs);
    BuildGeometryPropertyRecs();
    BuildRotationPropertyRecs();
    BuildCollisionPropertyRecs();
    m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());
    RebuildPropertyRecIndices(m_vPropertyRecs, m_mapPropertyRecIndices);
    BuildPropertyOrder(GetName());
}

void CProxyNode::BuildGeometryPropertyRecs()
{
    using namespace PropertyRecords;
    CWriter W(m_vPropertyRecs);
    W(REC_SPIKE_HEIGHT, "Geometry:Spike height").Real(20.0f, 0.0f, c_fAny).Seed(c_nSeedSkin).Edits("S");
    W(REC_SPIKE_RADIUS, "Geometry:Spike radius").Real(1.0f, 0.0f, c_fAny).Seed(c_nSeedSkin).Edits("S");
    SPropertyRec& sMesh = m_vPropertyRecs[REC_MESH];
    W(REC_MESH, "Geometry:Mesh").Type(ZIZ_INT).Seed(c_nSeedSkin).Edits("S");
    sMesh.m_cDefaultValue = 0;
    sMesh.m_bMultiProperty = true;
    sMesh.m_bAsset = true;
    sMesh.m_bGeometryChild = true;
    sMesh.m_nAltIndex = 0;
}

void CProxyNode::BuildRotationPropertyRecs()
{
    using namespace PropertyRecords;
    CWriter W(m_vPropertyRecs);
    W(REC_ROTATION_UP, "Rotation:Up")
        .Curve(0.0f, 0.5f, 0.0f, c_fAny, "VA")
        .Parent(c_nConstantPreset)
        .Seed(c_nSeedSkin)
        .Edits("F");
    W(REC_ROTATION_OUT, "Rotation:Out")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(c_nConstantPreset)
        .Seed(c_nSeedSkin)
        .Edits("F");
    W(REC_ROTATION_RIGHT, "Rotation:Right")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(c_nConstantPreset)
        .Seed(c_nSeedSkin)
        .Edits("F");
}

void CProxyNode::BuildCollisionPropertyRecs()
{
    using namespace PropertyRecords;
    CWriter W(m_vPropertyRecs);
    const std::pair<int, const char*> aScales[] = {{REC_GLOBAL_SCALE, "Collision:Global scale"},
                                                   {REC_SELF_SCALE, "Collision:Self scale"},
                                                   {REC_WEIGHT_SCALE, "Collision:Weight scale"}};
    for (const auto& [nRecord, szName] : aScales)
        W(nRecord, szName).Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(c_nConstantPreset).Seed(c_nSeedSkin).Edits("F");
    W(REC_ALLOW, "Collision:Allow").Bool(true).Seed(c_nSeedSkin).Edits("F");
}

bool CProxyNode::BuildPropertyOrder(const std::string& strNodeName)
{
    if (m_uiNumPropertyRecs != c_nNumPropertyRecs)
    {
        // Reported rather than ending the program: the tests of the tables catch the fault.
        ZizPrintToConsole("<alert>[INTERNAL ERROR - %s]ProxyNode template does not have matching property order and "
                          "property record vectors.\n",
                          strNodeName.c_str());
        return false;
    }
    m_vPropertyOrder = {REC_ROTATION_UP, REC_ROTATION_OUT, REC_ROTATION_RIGHT, REC_SPIKE_HEIGHT, REC_SPIKE_RADIUS,
                        REC_MESH,        REC_ALLOW,        REC_GLOBAL_SCALE,   REC_SELF_SCALE,   REC_WEIGHT_SCALE};
    COffsetProperty::AssignNodePropertyIndices(m_vPropertyRecs, m_vPropertyOrder);
    return true;
}

void CProxyNode::ClearStaticMembers()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    std::vector<SPropertyRec>().swap(m_vPropertyRecs);
    std::vector<int>().swap(m_vPropertyOrder);
    std::vector<std::string>().swap(m_vSeedNames);
    m_mapPropertyRecIndices.clear();
}

void CProxyNode::Calculate()
{
    if (m_uiFlags.m_bAddingProperties)
        return;
    int nChanged = -1;
    for (int i = 0; m_uiFlags.m_bHasProperties && nChanged < 0 && i < c_nNumPropertyRecs; ++i)
        if (ZizProperty* pProperty = GetNodeEditProperty(i); pProperty && pProperty->HasChanged())
            nChanged = i;
    CNode::Calculate();
    if (nChanged < 0)
        return;
    // One mark recomputes the node; the first changed record decides which.
    if (nChanged <= REC_MESH)
        MarkSkinAsDirty();
    else
        MarkFrameAsDirty();
    if (CTreeModel* pModel = GetTreeModel())
        pModel->NeedsCompute();
}

bool CProxyNode::IsValid(bool bCheckAncestors) const
{
    if (!m_uiFlags.m_bValidPosition || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || m_uiFlags.m_bCulled)
        return false;
    if (IsHidden() || (m_pGenerator && m_pGenerator->IsHidden()))
        return false;
    if (!bCheckAncestors)
        return true;
    for (ZizDisplayObject* pParent = GetParent(); pParent; pParent = pParent->GetParent())
        if (const CNode* pNode = dynamic_cast<const CNode*>(pParent); pNode && !pNode->IsValidAncestor())
            return false;
    return true;
}

bool CProxyNode::IsPropertyVisible(ZizProperty* pProperty) const
{
    return pProperty == nullptr || pProperty->GetName() != "Common:Number of children";
}

void CProxyNode::GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>*)
{
    vGroups.clear();
    if (ZizSysApp::m_pZizSysApp && static_cast<int>(ZizSysApp::m_pZizSysApp->GetEditMode()) <= 0)
        vGroups.push_back({"Gen", "Generation:", "", ""});
    vGroups.push_back({"Orientation", "Rotation:", "", ""});
    vGroups.push_back({"Skin", "Geometry:", "", ""});
    vGroups.push_back({"Collision", "Collision", "", ""});
}

void CProxyNode::SetAltGeneratorValue(int, const ZizVariant& cValue)
{
    m_nAltGeneratorValue = cValue.AsInt();
}

void CProxyNode::SetAltOffsetValue(int, const ZizVariant& cValue)
{
    m_nAltOffsetValue = cValue.AsInt();
}

ZizVariant CProxyNode::GetAltGeneratorValue(int) const
{
    ZizVariant cValue;
    cValue = static_cast<int>(m_nAltGeneratorValue);
    return cValue;
}

ZizVariant CProxyNode::GetAltOffsetValue(int) const
{
    ZizVariant cValue;
    cValue = static_cast<int>(m_nAltOffsetValue);
    return cValue;
}

void CProxyNode::SetGeneratorToUseMesh(unsigned int uiMeshId, const std::vector<ZizProperty*>& vGeneratorProperties)
{
    if (vGeneratorProperties.size() <= REC_MESH)
        return;
    auto* pMesh = dynamic_cast<ZizMultiProperty*>(vGeneratorProperties[REC_MESH]);
    if (pMesh == nullptr)
        return;
    if (pMesh->GetNumGroups() == 0)
    {
        pMesh->AddPropertyGroup();
        if (ZizProperty* pGeometry = pMesh->GetProperty(0, 0))
            pGeometry->SetAsInt(static_cast<int>(uiMeshId));
        return;
    }
    for (unsigned int g = 0; g < pMesh->GetNumGroups(); ++g)
    {
        ZizProperty* pGeometry = pMesh->GetProperty(g, 0);
        if (pGeometry == nullptr)
            continue;
        int nValue = static_cast<int>(uiMeshId);
        int nMin = 0, nMax = 0;
        const int nBounds = pGeometry->GetClamp(nMin, nMax);
        if (nBounds & 1)
            nValue = std::max(nValue, nMin);
        if (nBounds & 2)
            nValue = std::min(nValue, nMax);
        if (pGeometry->GetAsInt() != nValue)
        {
            pGeometry->SetAsInt(nValue);
            pGeometry->ValueChanged();
        }
    }
}

float CProxyNode::Value(int nRecord) const
{
    return m_pOffsetProperties[nRecord].GetAsFloat(m_vNodeEdits);
}
