// The leaf mesh kind's shared tables: assembly of the records and the property-pane order.
#include "generators/leaves/CLeafMeshNode.h"

#include "model/node/COffsetProperty.h"
#include "ziz/core/ZizSysApp.h"

#include <mutex>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CLeafMeshNode)

namespace
{

// The display order: entry p is the record shown at position p.
constexpr int c_anPropertyOrder[] = {
    90, 89, 91, 92, 93,  1,   0,   86,  3,   97,  54,  71,  2,   110, 4,   55,  49,  48,  111, 73,  5,
    6,  7,  8,  9,  74,  10,  11,  12,  13,  121, 14,  15,  66,  19,  20,  21,  16,  17,  18,  112, 83,
    22, 75, 95, 96, 23,  72,  68,  70,  69,  94,  120, 113, 114, 115, 116, 117, 118, 119, 24,  88,  25,
    47, 87, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 26,  82,  34,  27,  28,  29,  30,
    32, 31, 33, 77, 78,  80,  81,  79,  35,  36,  37,  38,  124, 39,  40,  41,  42,  43,  45,  44,  57,
    58, 56, 59, 60, 61,  62,  63,  64,  76,  65,  51,  84,  50,  85,  52,  53,  67,  122, 123, 46,
};

static_assert(sizeof(c_anPropertyOrder) / sizeof(c_anPropertyOrder[0]) == CLeafMeshNode::c_nNumPropertyRecs,
              "the display order lists every leaf mesh record once");

// Templates of several models may be built at once; the first builds the tables, the others wait.
std::mutex g_mutexBuild;

} // namespace

void CLeafMeshNode::BuildPropertyRecs()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    if (!m_vPropertyRecs.empty())
        return;
    m_vSeedNames = {"Random Seeds:Leaves", "Random Seeds:LOD", "Random Seeds:Vertex colors"};
    m_vPropertyRecs.assign(c_nNumPropertyRecs, SPropertyRec());
    BuildForcePropertyRecs();
    BuildLeafPropertyRecs();
    BuildLocalPropertyRecs();
    BuildGlobalPropertyRecs();
    BuildAdjustPropertyRecs();
    BuildDeformationPropertyRecs();
    BuildLightingPropertyRecs();
    BuildWindPropertyRecs();
    BuildGrowthPropertyRecs();
    BuildSeasonPropertyRecs();
    BuildLightmapPropertyRecs();
    BuildCollisionPropertyRecs();
    BuildLodPropertyRecs();
    BuildVertexColorPropertyRecs();
    m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());
    BuildPropertyOrder();
}

void CLeafMeshNode::BuildPropertyOrder()
{
    // A mismatch is reported and leaves the order empty, so the generator falls back to record order
    // rather than the program ending.
    if (m_uiNumPropertyRecs != std::size(c_anPropertyOrder))
    {
        ZizPrintToConsole("<alert>[INTERNAL ERROR - %s]LeafNode template does not have matching property order and "
                          "property record vectors.\n",
                          GetName().c_str());
        m_vPropertyOrder.clear();
        return;
    }
    m_vPropertyOrder.assign(std::begin(c_anPropertyOrder), std::end(c_anPropertyOrder));
    COffsetProperty::AssignNodePropertyIndices(m_vPropertyRecs, m_vPropertyOrder);
}

void CLeafMeshNode::ClearStaticMembers()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    std::vector<SPropertyRec>().swap(m_vPropertyRecs);
    std::vector<int>().swap(m_vPropertyOrder);
    std::vector<std::string>().swap(m_vSeedNames);
    m_mapPropertyRecIndices.clear();
}
