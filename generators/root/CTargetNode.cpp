// A target node's identity, records, edit reactions, pane questions and alternate slot.
#include "generators/root/CTargetNode.h"

#include "generators/NodeKindGuid.h"
#include "model/node/COffsetProperty.h"
#include "model/node/PropertyRecordWriter.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <mutex>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CTargetNode)

SMeshInfo::SLod CTargetNode::m_sLaserMesh;
SMeshInfo::SLod CTargetNode::m_sClosestMesh;

namespace
{

std::mutex g_mutexBuild;

const std::initializer_list<const char*> c_lAxisItems = {"X", "Y", "Z", "-X", "-Y", "-Z"};
const std::initializer_list<const char*> c_lDirectionItems = {"Normal",   "Tangent", "Binormal", "Object X", "Object Y",
                                                              "Object Z", "World X", "World Y",  "World Z",  "Target"};

int32_t VariantInt(const ZizVariant& cValue)
{
    return cValue.AsInt();
}

} // namespace

CTargetNode::CTargetNode()
{
    // The base owns the per-node values and releases them with the node.
    m_pOffsetProperties = new COffsetProperty[c_nNumPropertyRecs];
}

CTargetNode::~CTargetNode() = default;

ZIZ_GUID CTargetNode::GetClassID() const
{
    return MakeNodeKindGuid(0x4C84E584A53013A2ull, 0x1C9F2FCBD67D4390ull);
}

ZIZ_GUID CTargetNode::GetGeneratorGuid() const
{
    return MakeNodeKindGuid(0x45F6F2CAFAB73BBAull, 0x9C1A46A2496071A5ull);
}

void CTargetNode::BuildPropertyRecs()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    if (!m_vPropertyRecs.empty())
        return;
    m_vSeedNames = {"Random Seeds:Target"};
    m_vPropertyRecs.resize(c_nNumPropertyRecs);
    BuildMainPropertyRecs();
    m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());
    RebuildPropertyRecIndices(m_vPropertyRecs, m_mapPropertyRecIndices);
    BuildPropertyOrder(GetName());
}

void CTargetNode::BuildMainPropertyRecs()
{
    using namespace PropertyRecords;
    CWriter W(m_vPropertyRecs);
    W(REC_STYLE, "Settings:Style")
        .Enum(0, {"Laser", "Closest point", "Manual", "Target locked", "Disabled"})
        .Seed(0)
        .Edits("FWG");
    W(REC_SIZE, "Settings:Size").Real(1.0f, 0.0f, c_fAny).Seed(0);
    W(REC_POINT_AXIS, "Settings:Point:Axis").Enum(1, c_lAxisItems).Seed(0).Edits("FWG");
    W(REC_POINT_TOWARDS, "Settings:Point:Towards").Enum(0, c_lDirectionItems).Seed(0).Edits("FWG");
    W(REC_ALIGN_AXIS, "Settings:Align:Axis").Enum(2, c_lAxisItems).Seed(0).Edits("FWG");
    W(REC_ALIGN_WITH, "Settings:Align:With").Enum(1, c_lDirectionItems).Seed(0).Edits("FWG");
}

bool CTargetNode::BuildPropertyOrder(const std::string& strNodeName)
{
    m_vPropertyOrder.assign(m_uiNumPropertyRecs, 0);
    const int anOrder[c_nNumPropertyRecs] = {REC_STYLE,         REC_SIZE,       REC_POINT_AXIS,
                                             REC_POINT_TOWARDS, REC_ALIGN_AXIS, REC_ALIGN_WITH};
    for (unsigned int i = 0; i < m_uiNumPropertyRecs && i < c_nNumPropertyRecs; ++i)
        m_vPropertyOrder[i] = anOrder[i];
    if (m_uiNumPropertyRecs != c_nNumPropertyRecs)
    {
        // Reported rather than ending the program: the tests of the tables catch the fault.
        ZizPrintToConsole("<alert>[INTERNAL ERROR - %s]TargetNode template does not have matching property order and "
                          "property record vectors.\n",
                          strNodeName.c_str());
        return false;
    }
    COffsetProperty::AssignNodePropertyIndices(m_vPropertyRecs, m_vPropertyOrder);
    return true;
}

void CTargetNode::ClearStaticMembers()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    std::vector<SPropertyRec>().swap(m_vPropertyRecs);
    std::vector<int>().swap(m_vPropertyOrder);
    std::vector<std::string>().swap(m_vSeedNames);
    m_mapPropertyRecIndices.clear();
    // Assigning a fresh level releases each mesh's ray-cast scene.
    m_sLaserMesh = SMeshInfo::SLod();
    m_sClosestMesh = SMeshInfo::SLod();
}

void CTargetNode::Calculate()
{
    if (m_uiFlags.m_bAddingProperties)
        return;
    // The changed marks are taken before the base reacts, which may settle them.
    std::vector<int> vChanged;
    for (int i = 0;
         m_uiFlags.m_bHasProperties && i < c_nNumPropertyRecs && i < static_cast<int>(m_vPropertyRecs.size()); ++i)
        if (ZizProperty* pProperty = GetNodeEditProperty(i); pProperty && pProperty->HasChanged())
            vChanged.push_back(i);
    CNode::Calculate();
    bool bPane = false;
    bool bGui = false;
    for (int nRecord : vChanged)
    {
        const SPropertyRec& sRec = m_vPropertyRecs[static_cast<size_t>(nRecord)];
        bPane |= sRec.m_bRefreshPaneWhenSelected;
        bGui |= sRec.m_bSelectionRefresh;
        if (sRec.m_bDirtiesFrame)
        {
            MarkFrameAsDirty();
            if (CNode* pParent = GetNodeParent())
                pParent->MarkFrameAsDirty();
        }
    }
    if (bGui)
        UpdateGui();
    if (bPane && IsSelected() && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
}

void CTargetNode::ButtonPressed(ZizProperty* pProperty)
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (pApp && (pApp->IsLoading() || pApp->IsInUndoRedo()))
        return;
    CNode::ButtonPressed(pProperty);
}

bool CTargetNode::IsPropertyVisible(ZizProperty* pProperty) const
{
    return pProperty == nullptr || pProperty->GetName() != "Common:Number of children";
}

bool CTargetNode::IsGeneratorPropertyVisible(ZizProperty* pProperty) const
{
    return pProperty == nullptr || pProperty->GetName().find("Forces:") == std::string::npos;
}

void CTargetNode::GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>*)
{
    vGroups.clear();
    if (ZizSysApp::m_pZizSysApp && static_cast<int>(ZizSysApp::m_pZizSysApp->GetEditMode()) <= 0)
        vGroups.push_back({"Gen", "Generation:", "", ""});
    vGroups.push_back({"Settings", "Settings:", "", ""});
}

void CTargetNode::SetAltGeneratorValue(int, const ZizVariant& cValue)
{
    m_nAltGeneratorValue = VariantInt(cValue);
}

void CTargetNode::SetAltOffsetValue(int, const ZizVariant& cValue)
{
    m_nAltOffsetValue = VariantInt(cValue);
}

ZizVariant CTargetNode::GetAltGeneratorValue(int) const
{
    ZizVariant cValue;
    cValue = static_cast<int>(m_nAltGeneratorValue);
    return cValue;
}

ZizVariant CTargetNode::GetAltOffsetValue(int) const
{
    ZizVariant cValue;
    cValue = static_cast<int>(m_nAltOffsetValue);
    return cValue;
}

float CTargetNode::SizeValue() const
{
    return m_pOffsetProperties[REC_SIZE].GetAsFloat(m_vNodeEdits);
}

int CTargetNode::IntValue(int nRecord) const
{
    return m_pOffsetProperties[nRecord].GetAsInt(m_vNodeEdits);
}
