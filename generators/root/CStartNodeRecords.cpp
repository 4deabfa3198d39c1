#include "generators/root/CStartNode.h"

#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/node/PropertyRecordWriter.h"
#include "model/tree/CTreeModel.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <iterator>
#include <mutex>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CStartNode)

namespace
{

using namespace PropertyRecords;

// The display order: entry p is the record shown at position p.
constexpr int c_anPropertyOrder[] = {61, 30, 31, 32, 0,  1,  2,  62, 46, 45, 10, 8,  3,  4,  5,  6,
                                     7,  9,  39, 51, 47, 48, 53, 49, 50, 52, 58, 59, 34, 35, 36, 60,
                                     40, 41, 42, 54, 55, 56, 57, 18, 33, 16, 15, 13, 17, 11, 38, 12,
                                     14, 37, 44, 26, 29, 27, 28, 19, 20, 43, 21, 22, 23, 24, 25};

static_assert(std::size(c_anPropertyOrder) == CStartNode::c_nNumPropertyRecs,
              "the display order lists every root record once");

// Templates of several models may be built at once; the first builds the tables, the others wait.
std::mutex g_mutexBuild;

constexpr int c_nPhysicsSeed = 0;

// A record a property pane shows as a push button.
bool IsButtonRecord(int nRecord)
{
    switch (nRecord)
    {
    case CStartNode::REC_CULL:
    case CStartNode::REC_SPREAD_OUT:
    case CStartNode::REC_RESTORE_CULLED:
    case CStartNode::REC_RESTORE_SPREAD:
    case CStartNode::REC_PROXY_CULL:
    case CStartNode::REC_PROXY_RESTORE:
    case CStartNode::REC_EDIT_SCRIPT:
        return true;
    default:
        return false;
    }
}

bool Contains(const std::string& strName, const char* szPart)
{
    return strName.find(szPart) != std::string::npos;
}

// The billboard atlas sizes, largest first: the longer side halves each step until 64 is reached.
std::vector<std::string> AtlasSizeNames()
{
    std::vector<std::string> vNames;
    int w = 4096;
    int h = 4096;
    do
    {
        char szName[32];
        std::snprintf(szName, sizeof(szName), "%dx%d", w, h);
        vNames.emplace_back(szName);
        if (h > w)
            h /= 2;
        else
            w /= 2;
    } while (w > 64);
    return vNames;
}

} // namespace

void CStartNode::BuildPropertyRecs()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    if (!m_vPropertyRecs.empty())
        return;
    m_vSeedNames = {"Random Seeds:Physics"};
    m_vPropertyRecs.assign(c_nNumPropertyRecs, SPropertyRec());
    CWriter rec(m_vPropertyRecs);
    rec(REC_RADIUS, "Shape:Radius").Real(10.0f, 0.0f, c_fAny).Edits("F");
    rec(REC_SINK, "Shape:Sink").Real(0.0f, -c_fAny, c_fAny).Edits("F");
    rec(REC_ROLL, "Shape:Roll").Real(0.0f, -c_fAny, c_fAny).Edits("F");
    rec(REC_UNIFY_CHILD_ORIENTATIONS, "Shape:Unify child orientations").Bool(false).Edits("F");
    rec(REC_RANDOMIZE_WITH_SEED, "Global:Randomize with seed").Int(0, 0.0f, 10000000.0f);
    BuildLodPropertyRecs();
    BuildLeafCollisionPropertyRecs();
    BuildInteractiveDegradationPropertyRecs();
    BuildFilePropertyRecs();
    BuildProxyCollisionPropertyRecs();
    BuildLightmapPropertyRecs();
    BuildSubDPropertyRecs();
    rec(REC_VERTEX_COLORS, "Compute Flags:Vertex colors", "Vertex Color:Compute").Bool(false);
    rec(REC_VERTEX_RED, "Vertex Color:Red").Real(0.0f, 0.0f, 1.0f).Edits("FS");
    rec(REC_VERTEX_GREEN, "Vertex Color:Green").Real(0.0f, 0.0f, 1.0f).Edits("FS");
    rec(REC_VERTEX_BLUE, "Vertex Color:Blue").Real(0.0f, 0.0f, 1.0f).Edits("FS");
    rec(REC_EDIT_SCRIPT, "Rules:Edit script...").Bool(false);
    m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());
    RebuildPropertyRecIndices(m_vPropertyRecs, m_mapPropertyRecIndices);
    BuildPropertyOrder();
}

void CStartNode::BuildLodPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_LOD_ENABLED, "Level of Detail:Enabled").Bool(false);
    rec(REC_LOD_COUNT, "Level of Detail:Count").Int(3, 1.0f, 10000.0f);
    rec(REC_LOD_NEAR, "Level of Detail:Near").Real(100.0f, 0.0f, c_fAny);
    rec(REC_LOD_FAR, "Level of Detail:Far").Real(300.0f, 0.0f, c_fAny);
    rec(REC_LOD_BB_START, "Level of Detail:Billboard start").Real(400.0f, 0.0f, c_fAny);
    rec(REC_LOD_BB_END, "Level of Detail:Billboard end").Real(500.0f, 0.0f, c_fAny);
    rec(REC_SCREEN_AREA_SCALE, "Level of Detail:Screen area scale").Real(1.0f, 0.0f, 5.0f);
    rec(REC_LOD_PREVIEW_STYLE, "Level of Detail:Preview style").Enum(0, {"Manual", "Use screen area", "Use distances"});
    rec(REC_LOD_TRANSITION, "Level of Detail:Transition range").Real(1.0f, 0.0f, 1.0f);
    rec(REC_MAKE_BILLBOARDS, "Compile:Make billboards").Bool(true);
    rec(REC_HORIZONTAL_BILLBOARD, "Compile:Horizontal billboard").Bool(true);
    rec(REC_ATLAS_SIZE, "Compile:Billboard atlas size").Enum(4, AtlasSizeNames());
    rec(REC_USER_DATA, "Verdelune SDK:User data").Type(ZIZ_STRING);
    rec(REC_DYNAMIC_LOD_NUMBER, "Dynamic LOD:Number").Int(1, 1.0f, 10000.0f);
    rec(48, "Dynamic LOD:Branches").Curve(1.0f, 0.0f, 0.0f, 1.0f, "V").Profile(9);
    rec(REC_DYNAMIC_LOD_DECORATIONS, "Dynamic LOD:Decorations").Curve(1.0f, 0.0f, 0.0f, 1.0f, "V").Profile(9);
    rec(49, "Dynamic LOD:Leaves").Curve(1.0f, 0.0f, 0.0f, 1.0f, "V").Profile(9);
    rec(50, "Dynamic LOD:Fronds").Curve(1.0f, 0.0f, 0.0f, 1.0f, "V").Profile(9);
    rec(52, "Dynamic LOD:Leaf Settings:Grow scale").Curve(2.0f, 0.0f, 1.0f, c_fAny, "V").Profile(1);
    rec(REC_DYNAMIC_LOD_ENABLED, "Dynamic LOD:Enabled").Bool(false);
    rec(REC_DYNAMIC_LOD_JUMBLE, "Dynamic LOD:Leaf Settings:Jumble").Real(0.1f, 0.0f, c_fAny);
    rec(REC_DYNAMIC_LOD_SEED, "Dynamic LOD:Leaf Settings:Seed").Int(15000, 0.0f, 30000.0f);
}

void CStartNode::BuildLeafCollisionPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_COLLISION_ENABLED, "Leaf Collision:Enabled").Bool(false);
    rec(REC_CULL_TOLERANCE, "Leaf Collision:Cull tolerance").Real(0.45f, 0.0f, c_fAny);
    rec(REC_CULL, "Leaf Collision:Cull").Bool(false);
    rec(REC_RESTORE_CULLED, "Leaf Collision:Restore culled").Bool(false);
    rec(REC_SPREAD_OUT, "Leaf Collision:Spread out").Bool(false);
    rec(REC_RESTORE_SPREAD, "Leaf Collision:Restore spread").Bool(false);
    rec(REC_SPREAD_FACTOR, "Leaf Collision:Spread factor").Real(1.0f, 0.0f, c_fAny);
    rec(REC_COLLISION_AUTOMATIC, "Leaf Collision:Automatic")
        .Enum(4, {"None", "Cull", "Spread", "Spread then cull", "Cull then spread"});
    rec(REC_COLLISION_STYLE, "Leaf Collision:Style").Enum(2, {"Classic", "Accelerated", "Best guess"});
    rec(REC_VIEW_BASED, "Leaf Collision:View based").Bool(false);
    rec(REC_COLLISION_TEST, "Leaf Collision:Collision test").Enum(0, {"Favor speed", "Favor accuracy"});
    rec(REC_CULL_SIBLINGS, "Leaf Collision:Cull siblings").Bool(true);
}

void CStartNode::BuildInteractiveDegradationPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_DEGRADATION_ENABLED, "Interactive Degradation:Enabled").Bool(false);
    rec(REC_LOW_DETAIL_NAVIGATION, "Interactive Degradation:Low detail navigation").Bool(false);
}

void CStartNode::BuildFilePropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(21, "File:Use compression").Bool(true);
    rec(REC_EMBED_GEOMETRY, "File:Embed geometry").Bool(true);
    rec(REC_COMPUTE_AO_ON_LOAD, "File:Compute AO on load").Bool(false);
    rec(24, "File:Fix leaf winding").Bool(false);
    rec(25, "File:Maximize compatibility").Bool(false);
    rec(REC_QUADS_BRANCHES, "Generation:Geometry:Branches/Caps").Enum(0, {"Triangles", "Quads"});
    rec(REC_QUADS_MESHES, "Generation:Geometry:Leaves/Fronds/Meshes").Enum(0, {"Triangles", "Quads"});
    rec(REC_QUADS_SUBDIVISION, "Generation:Geometry:Subdivision").Enum(0, {"Triangles", "Quads"});
}

void CStartNode::BuildProxyCollisionPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_PROXY_AUTOMATIC, "Proxy Collision:Automatic").Bool(false);
    rec(REC_PROXY_CULL, "Proxy Collision:Cull").Bool(false);
    rec(REC_PROXY_RESTORE, "Proxy Collision:Restore culled").Bool(false);
    rec(REC_PROXY_SCALE, "Proxy Collision:Scale").Real(1.0f, 0.0f, c_fAny);
}

void CStartNode::BuildLightmapPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_LIGHTMAP_RESOLUTION, "Lightmap:Target resolution")
        .Enum(3, {"16", "32", "64", "128", "256", "512", "1024", "2048", "4096"});
    rec(REC_LIGHTMAP_MULTIPLIER, "Lightmap:Display multiplier").Enum(0, {"x1 (Same as target)", "x2", "x4", "x8"});
    rec(REC_LIGHTMAP_WORLD_SCALE, "Lightmap:World units scale").Real(30.48f, 0.0f, c_fAny);
}

void CStartNode::BuildSubDPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_SUBD_LEVEL, "Subdivision:Level").Int(0, 0.0f, 12.0f).Seed(c_nPhysicsSeed).Edits("FS");
    rec(REC_SUBD_RELAX, "Subdivision:Relax").Curve(0.25f, 0.0f, 0.0f, 1.0f, "V").Profile(4).Seed(c_nPhysicsSeed).Edits("FS");
}

void CStartNode::BuildPropertyOrder()
{
    m_vPropertyOrder.assign(std::begin(c_anPropertyOrder), std::end(c_anPropertyOrder));
    COffsetProperty::AssignNodePropertyIndices(m_vPropertyRecs, m_vPropertyOrder);
}

void CStartNode::ClearStaticMembers()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    std::vector<SPropertyRec>().swap(m_vPropertyRecs);
    std::vector<int>().swap(m_vPropertyOrder);
    std::vector<std::string>().swap(m_vSeedNames);
    m_mapPropertyRecIndices.clear();
    m_uiNumPropertyRecs = 0;
}

int CStartNode::RecordOf(const ZizProperty* pProperty) const
{
    if (pProperty == nullptr)
        return -1;
    // Record names are unique, and the generator names its derived properties after them.
    const auto it = m_mapPropertyRecIndices.find(pProperty->GetName());
    return it == m_mapPropertyRecIndices.end() ? -1 : it->second;
}

bool CStartNode::IsGeneratorPropertyVisible(ZizProperty* pProperty) const
{
    if (pProperty == nullptr)
        return false;
    const int nRecord = RecordOf(pProperty);
    const std::string strName = pProperty->GetName();
    if (nRecord == REC_LIGHTMAP_WORLD_SCALE || Contains(strName, "Level of Detail:"))
        return false;
    for (int nHidden : {REC_COMPUTE_AO_ON_LOAD, REC_LOD_TRANSITION, REC_MAKE_BILLBOARDS, REC_HORIZONTAL_BILLBOARD,
                        REC_ATLAS_SIZE, REC_EDIT_SCRIPT})
    {
        if (nRecord == nHidden)
            return false;
    }
    for (const char* szPart : {"Masks", "Degradation", "Leaf Collision:", "File:", "Compile:"})
    {
        if (Contains(strName, szPart))
            return false;
    }
    return nRecord != REC_RANDOMIZE_WITH_SEED && !Contains(strName, "APEX");
}

bool CStartNode::IsGeneratorPropertyButton(ZizProperty* pProperty) const
{
    return IsButtonRecord(RecordOf(pProperty));
}

void CStartNode::GeneratorButtonPressed(ZizProperty* pProperty)
{
    CTreeModel* pModel = GetTreeModel();
    if (pModel == nullptr)
        return;
    const int a = RecordInt(REC_COLLISION_AUTOMATIC);
    switch (RecordOf(pProperty))
    {
    case REC_SPREAD_OUT:
        if (a == 2 || a == 3 || a == 4)
            pModel->AutoCompute(true);
        break;
    case REC_CULL:
        if (a == 1 || a == 3 || a == 4)
            pModel->AutoCompute(true);
        break;
    case REC_RESTORE_CULLED:
        pModel->UnCullLeaves();
        break;
    case REC_RESTORE_SPREAD:
        pModel->UnSpreadOutLeaves();
        break;
    case REC_PROXY_CULL:
        pModel->CullProxies();
        break;
    case REC_PROXY_RESTORE:
        pModel->RestoreProxies();
        break;
    default:
        break;
    }
}

void CStartNode::UpdateGeneratorGui(std::vector<ZizProperty*>& vProperties)
{
    const auto value = [&](int nRecord)
    {
        return static_cast<size_t>(nRecord) < vProperties.size() && vProperties[nRecord] != nullptr &&
               vProperties[nRecord]->PeekAsBool();
    };
    const auto editable = [&](int nRecord, bool bOn)
    {
        if (static_cast<size_t>(nRecord) < vProperties.size() && vProperties[nRecord] != nullptr)
            vProperties[nRecord]->SetGuiEditable(bOn);
    };
    const bool bLod = value(REC_LOD_ENABLED);
    for (int nRecord : {REC_LOD_PREVIEW_STYLE, REC_LOD_COUNT, REC_LOD_NEAR, REC_LOD_FAR, REC_LOD_TRANSITION,
                        REC_LOD_BB_START, REC_LOD_BB_END, REC_SCREEN_AREA_SCALE, REC_MAKE_BILLBOARDS})
        editable(nRecord, bLod);
    const bool bBillboards = bLod && value(REC_MAKE_BILLBOARDS);
    editable(REC_HORIZONTAL_BILLBOARD, bBillboards);
    editable(REC_ATLAS_SIZE, bBillboards);
    editable(REC_LOW_DETAIL_NAVIGATION, true);
    const bool bCollision = value(REC_COLLISION_ENABLED);
    for (int nRecord :
         {REC_CULL_TOLERANCE, REC_CULL, REC_SPREAD_OUT, REC_RESTORE_CULLED, REC_SPREAD_FACTOR, REC_COLLISION_AUTOMATIC,
          REC_RESTORE_SPREAD, REC_COLLISION_STYLE, REC_COLLISION_TEST, REC_VIEW_BASED})
        editable(nRecord, bCollision);
    editable(REC_COMPUTE_AO_ON_LOAD, !value(REC_EMBED_GEOMETRY));
}

void CStartNode::GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>*)
{
    vGroups.clear();
    vGroups.push_back({"Gen", "Generation:", "", ""});
    vGroups.push_back({"Shape", "Shape:", "", ""});
    vGroups.push_back({"LOD", "Dynamic LOD:", "", ""});
    vGroups.push_back({"Collision", "Leaf Collision:|Proxy Collision:", "", ""});
}
