// The property pane's filter buttons of a branch node or generator.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

using namespace BranchRec;

namespace
{

struct SGroupRow
{
    const char* m_szName;
    const char* m_szPattern;
    const char* m_szTooltip;
};

constexpr SGroupRow c_sGen = {"Gen",
                              "Generation:", "Sets how many nodes are made and where they start on their parent"};

constexpr SGroupRow c_asGroups[] = {
    {"Spine", "Spine:", "Control the shape of the \"center line\" of the branch"},
    {"Forces", "Forces:|Crawling:", "Use forces to influence the \"center line\" of the branch"},
    {"Shape", "Shape Control:", "Change how descendants are computed to achieve structured looks"},
    {"Skin", "Skin:", "Places geometry around the \"center line\"."},
    {"UV", "UV Mapping|Lightmap", "Set how UV coordinates are computed for texture mapping and light mapping"},
    {"Displacement", "Displacement", "Use noise, maps, or both to rough up the shape of the skin"},
    {"Material", "Materials:|Season:|Vertex Color:|Lightmap", "Apply materials and influence season transitions"},
    {"Animation", "Wind:|Growth:", "Control wind and growth animations"},
    {"Segments", "Segments:", "Control the polygon count"},
    {"LOD", "Dynamic LOD:", "Influence how LOD transitions are computed"},
    {"Physics", "Physics:", "Skeleton setup for exported models"},
    {"Hand Drawn", "Hand Drawn:", "Hand drawn branch properties"},
};

constexpr SGroupRow c_sDroop = {"Droop", "Droop:", "Droop properties"};

CVerdeluneBaseObject::SFilterGroup Group(const SGroupRow& sRow)
{
    return {sRow.m_szName, sRow.m_szPattern, std::string(), sRow.m_szTooltip};
}

bool GeneratorBool(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    ZizProperty* p =
        static_cast<size_t>(nRecord) < vProperties.size() ? vProperties[static_cast<size_t>(nRecord)] : nullptr;
    if (!p)
        return false;
    p->PullData();
    return p->GetAsBool();
}

} // namespace

void CBranchNode::GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>* pProperties)
{
    const bool bDecorator = pProperties ? GeneratorBool(*pProperties, c_nRecDecoratorEnabled) : IsDecorator();
    if (bDecorator)
        return;
    const bool bDroop =
        pProperties ? GeneratorBool(*pProperties, c_nRecSpineDroopEnabled) : BoolValue(c_nRecSpineDroopEnabled);
    vGroups.clear();
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pHost && static_cast<int>(pHost->GetEditMode()) <= 0)
        vGroups.push_back(Group(c_sGen));
    for (const SGroupRow& sRow : c_asGroups)
        vGroups.push_back(Group(sRow));
    if (bDroop)
        vGroups.push_back(Group(c_sDroop));
}
