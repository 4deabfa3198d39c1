#include "generators/branch/CBranchNode.h"

#include "model/node/COffsetProperty.h"

#include <mutex>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CBranchNode)

namespace
{

// The display order: entry p is the record shown at position p.
constexpr int c_anPropertyOrder[] = {
    // Hand Drawn
    71,
    170,
    67,
    66,
    69,
    68,
    // Segments
    0,
    176,
    258,
    225,
    1,
    2,
    186,
    49,
    64,
    13,
    14,
    257,
    222,
    255,
    243,
    218,
    252,
    253,
    254,
    188,
    189,
    108,
    109,
    244,
    // Spine debug, style, match parent, length, orientation and shape
    228,
    274,
    275,
    276,
    3,
    73,
    146,
    151,
    179,
    128,
    127,
    261,
    262,
    4,
    197,
    9,
    10,
    92,
    171,
    130,
    101,
    99,
    11,
    208,
    209,
    210,
    213,
    211,
    212,
    // Spine prune, path, noise, jink, break and droop
    118,
    119,
    120,
    161,
    129,
    166,
    169,
    167,
    168,
    93,
    94,
    95,
    96,
    97,
    98,
    100,
    180,
    181,
    182,
    183,
    184,
    6,
    5,
    7,
    8,
    263,
    277,
    264,
    265,
    266,
    267,
    268,
    269,
    270,
    271,
    272,
    273,
    // Shape Control
    122,
    123,
    163,
    126,
    124,
    125,
    // Skin
    12,
    137,
    15,
    16,
    143,
    144,
    145,
    259,
    260,
    17,
    72,
    121,
    46,
    247,
    172,
    173,
    79,
    278,
    80,
    81,
    82,
    83,
    246,
    131,
    132,
    84,
    103,
    102,
    104,
    50,
    51,
    48,
    47,
    74,
    141,
    142,
    110,
    111,
    114,
    115,
    112,
    113,
    216,
    217,
    116,
    117,
    // Extensions
    248,
    249,
    250,
    251,
    256,
    // UV Mapping
    158,
    133,
    19,
    20,
    21,
    164,
    187,
    165,
    22,
    23,
    24,
    25,
    26,
    224,
    185,
    27,
    177,
    220,
    221,
    178,
    // Materials
    18,
    159,
    // Displacement
    28,
    226,
    139,
    29,
    30,
    31,
    32,
    35,
    33,
    140,
    34,
    36,
    37,
    38,
    39,
    41,
    40,
    42,
    43,
    44,
    45,
    // Dynamic LOD
    150,
    65,
    53,
    54,
    245,
    // Wind
    55,
    215,
    56,
    214,
    162,
    138,
    57,
    58,
    70,
    229,
    230,
    231,
    232,
    233,
    234,
    235,
    236,
    237,
    238,
    239,
    240,
    241,
    242,
    // Season
    105,
    106,
    107,
    279,
    // Growth
    75,
    227,
    76,
    78,
    175,
    174,
    86,
    85,
    87,
    77,
    88,
    148,
    149,
    147,
    90,
    89,
    // Physics
    59,
    52,
    62,
    63,
    61,
    60,
    // Vertex Color
    152,
    153,
    154,
    155,
    156,
    157,
    160,
    // Lightmap
    91,
    // Decorator
    134,
    223,
    135,
    136,
    // Forces
    206,
    205,
    190,
    191,
    192,
    194,
    198,
    195,
    196,
    202,
    203,
    219,
    204,
    199,
    200,
    201,
    193,
    207,
};

static_assert(sizeof(c_anPropertyOrder) / sizeof(c_anPropertyOrder[0]) == CBranchNode::c_nNumPropertyRecs,
              "the display order lists every branch record once");

// Templates of several models may be built at once; the first builds the tables, the others wait.
std::mutex g_mutexBuild;

} // namespace

void CBranchNode::BuildPropertyRecs()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    if (!m_vPropertyRecs.empty())
        return;
    m_vSeedNames = {"Random Seeds:Spine", "Random Seeds:Branch", "Random Seeds:LOD", "Random Seeds:Vertex colors",
                    "Random Seeds:Welding"};
    m_vPropertyRecs.resize(c_nNumPropertyRecs);
    BuildSpinePropertyRecs();
    BuildBranchPropertyRecs();
    BuildLodPropertyRecs();
    BuildWindPropertyRecs();
    BuildSeasonPropertyRecs();
    BuildPhysicsPropertyRecs();
    BuildHandDrawnPropertyRecs();
    BuildGrowthPropertyRecs();
    BuildLightmapPropertyRecs();
    BuildPathPropertyRecs();
    BuildNoisePropertyRecs();
    BuildResolutionPropertyRecs();
    BuildSplitPropertyRecs();
    BuildShapePropertyRecs();
    BuildDecoratorPropertyRecs();
    BuildVertexColorPropertyRecs();
    BuildForcePropertyRecs();
    BuildExtensionPropertyRecs();
    m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());
    BuildPropertyOrder();
}

void CBranchNode::BuildPropertyOrder()
{
    m_vPropertyOrder.assign(std::begin(c_anPropertyOrder), std::end(c_anPropertyOrder));
    // Every node makes its per-node copies in display order, so a record's place among them is
    // fixed here once rather than by each node that makes them.
    COffsetProperty::AssignNodePropertyIndices(m_vPropertyRecs, m_vPropertyOrder);
}

void CBranchNode::ClearStaticMembers()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    std::vector<SPropertyRec>().swap(m_vPropertyRecs);
    std::vector<int>().swap(m_vPropertyOrder);
    std::vector<std::string>().swap(m_vSeedNames);
    m_mapPropertyRecIndices.clear();
}
