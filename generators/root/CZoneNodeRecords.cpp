// The zone's 34 property records, their display order and the three seeds.
#include "generators/root/CZoneNode.h"

#include "model/node/COffsetProperty.h"
#include "model/node/PropertyRecordWriter.h"
#include "ziz/core/ZizSysApp.h"

#include <cstdlib>
#include <iterator>
#include <mutex>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CZoneNode)

namespace
{

using namespace PropertyRecords;

// The display order: entry p is the record shown at position p.
constexpr int c_anPropertyOrder[] = {33, 32, 31, 10, 19, 7,  8,  11, 9,  2,  3,  4,  5,  6,  12, 13, 29,
                                     1,  0,  26, 27, 14, 28, 22, 21, 23, 20, 24, 25, 15, 16, 17, 18, 30};

static_assert(std::size(c_anPropertyOrder) == CZoneNode::c_nNumPropertyRecs,
              "the display order lists every zone record once");

// Templates of several models may be built at once; the first builds the tables, the others wait.
std::mutex g_mutexBuild;

constexpr int c_nSeedPlacement = 0;
constexpr int c_nSeedSkin = 1;

} // namespace

void CZoneNode::BuildPropertyRecs()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    if (!m_vPropertyRecs.empty())
        return;
    m_vSeedNames = {"Random Seeds:Placement", "Random Seeds:Skin", "Random Seeds:Level of detail"};
    m_vPropertyRecs.assign(c_nNumPropertyRecs, SPropertyRec());
    BuildGeometryPropertyRecs();
    BuildPlacementPropertyRecs();
    BuildAmbientOcclusionPropertyRecs();
    BuildGrowthPropertyRecs();
    BuildLightmapPropertyRecs();
    m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());
    RebuildPropertyRecIndices(m_vPropertyRecs, m_mapPropertyRecIndices);
    BuildPropertyOrder();
}

void CZoneNode::BuildGeometryPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_MESH_SIZE, "Meshes:Size").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(c_nSeedSkin).Edits("FS");
    rec(REC_USE_ACTUAL_SIZE, "Meshes:Use actual size").Bool(true).Seed(c_nSeedSkin).Edits("FSW");
    rec(REC_ALIGNMENT, "Placement:Orientation:Alignment")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(c_nSeedSkin)
        .Edits("FS");
    rec(REC_HANG, "Placement:Orientation:Hang")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(c_nSeedSkin)
        .Edits("FS");
    rec(REC_UP_ROTATION, "Placement:Orientation:Up rotation")
        .Curve(-0.5f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(c_nSeedSkin)
        .Edits("FS");
    rec(REC_OUT_ROTATION, "Placement:Orientation:Out rotation")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(c_nSeedSkin)
        .Edits("FS");
    rec(REC_RIGHT_ROTATION, "Placement:Orientation:Right rotation")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(c_nSeedSkin)
        .Edits("FS");
    rec(REC_MESH_ENABLE, "Meshes:Enable").Bool(false).Seed(c_nSeedSkin).Edits("FSWG");
    rec(REC_INCLUDE_IN_MODEL, "Meshes:Include in model").Bool(false).Seed(c_nSeedSkin).Edits("FW");
    rec(REC_MESHES, "Meshes:Meshes").MeshList(0).Seed(c_nSeedPlacement).Edits("S");
    // The group's first child is the geometry: ":%d:Geometry", ":%d:Material", ":%d:Weight".
    m_vPropertyRecs[REC_MESHES].m_bMeshChild = false;
    m_vPropertyRecs[REC_MESHES].m_bGeometryChild = true;
    rec(REC_LEVEL_OF_DETAIL, "Meshes:Level of detail")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "")
        .Profile(5)
        .Seed(c_nSeedSkin)
        .Edits("S");
    rec(REC_APPLY_WIND, "Meshes:Apply wind").Bool(false).Seed(c_nSeedSkin).Edits("FSW");
    rec(REC_PLACE_AT_ORIGIN, "Meshes:Place at origin").Bool(false).Seed(c_nSeedSkin).Edits("FSW");
}

void CZoneNode::BuildPlacementPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_MAX_DISTANCE, "Placement:Max distance")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(10)
        .Seed(c_nSeedPlacement)
        .Edits("FS");
    rec(REC_MIN_DISTANCE, "Placement:Min distance")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(c_nSeedPlacement)
        .Edits("FS");
    rec(REC_EXPONENT, "Placement:Exponent")
        .Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(c_nSeedPlacement)
        .Edits("FS");
    rec(REC_DISTANCE, "Placement:Distance")
        .Curve(0.5f, 0.5f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(c_nSeedPlacement)
        .Edits("FS");
    rec(REC_ANGLE, "Placement:Angle")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(c_nSeedPlacement)
        .Edits("FS");
    rec(REC_RADIUS, "Placement:Radius")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(c_nSeedPlacement)
        .Edits("FS");
    rec(REC_FAN_OUT, "Placement:Fan out children").Bool(false).Edits("FSW");
    rec(REC_ALIGN_AMOUNT, "Forces:Align:Amount")
        .Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(c_nSeedPlacement)
        .Edits("FS");
    rec(REC_ALIGN_STYLE, "Forces:Align:Style")
        .Enum(1, {"None", "Individual", "Group"})
        .Seed(c_nSeedPlacement)
        .Edits("FSW");
    // A change of these on the generator also marks the children of the parent generator's nodes dirty.
    for (int i : {REC_MAX_DISTANCE, REC_MIN_DISTANCE, REC_RADIUS})
        m_vPropertyRecs[static_cast<size_t>(i)].m_bParentFrame = true;
}

void CZoneNode::BuildAmbientOcclusionPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_AO_OFFSET, "Ambient Occlusion:Offset").Real(0.5f, -c_fAny, c_fAny);
    rec(REC_AO_CONTRAST, "Ambient Occlusion:Contrast").Real(1.0f, 0.0f, c_fAny);
    rec(REC_AO_MIN, "Ambient Occlusion:Min").Real(0.3f, 0.0f, 1.0f);
    rec(REC_AO_MAX, "Ambient Occlusion:Max").Real(1.0f, 0.0f, 1.0f);
    for (int i = REC_AO_OFFSET; i <= REC_AO_MAX; ++i)
        m_vPropertyRecs[static_cast<size_t>(i)].m_bStopsHighlighting = true;
}

void CZoneNode::BuildGrowthPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_INFLUENCE_OF_FORCES, "Meshes:Growth:Influence of forces")
        .Curve(0.5f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Edits("FS");
    rec(REC_ITERATION_SCALE, "Meshes:Growth:Iteration scale")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Edits("FS");
    rec(REC_ADAPT_TO_MASKS, "Meshes:Growth:Adapt to masks").Bool(false).Edits("FSW");
    rec(REC_SURFACE_ADHESION, "Meshes:Growth:Surface Adhesion").Real(0.0f, 0.0f, 1.0f).Edits("FS");
    rec(REC_CONSTANT_SINK, "Meshes:Growth:Constant sink").Real(0.0f, 0.0f, c_fAny).Edits("FS");
    rec(REC_SLOPE_SINK, "Meshes:Growth:Slope based sink").Real(0.0f, 0.0f, c_fAny).Edits("FS");
    rec(REC_AREA_INFLUENCE, "Meshes:Growth:Area influence").Bool(false).Edits("FS");
}

void CZoneNode::BuildLightmapPropertyRecs()
{
    CWriter rec(m_vPropertyRecs);
    rec(REC_LIGHTMAP_WEIGHT, "Lightmap:Weight")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(c_nSeedSkin)
        .Edits("FS");
}

void CZoneNode::BuildPropertyOrder()
{
    m_vPropertyOrder.assign(m_uiNumPropertyRecs, 0);
    if (m_uiNumPropertyRecs != static_cast<unsigned int>(c_nNumPropertyRecs))
    {
        ZizPrintToConsole("<alert>[INTERNAL ERROR - %s]ZoneNode template does not have matching property order and "
                          "property record vectors.\n",
                          GetName().c_str());
        std::exit(-1);
    }
    m_vPropertyOrder.assign(std::begin(c_anPropertyOrder), std::end(c_anPropertyOrder));
    COffsetProperty::AssignNodePropertyIndices(m_vPropertyRecs, m_vPropertyOrder);
}

void CZoneNode::ClearStaticMembers()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    std::vector<SPropertyRec>().swap(m_vPropertyRecs);
    std::vector<int>().swap(m_vPropertyOrder);
    std::vector<std::string>().swap(m_vSeedNames);
    m_mapPropertyRecIndices.clear();
}
