#include "scene/CProjector.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ui/widgets/CStringValidator.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <cstring>

namespace
{

constexpr EMessage c_ePassTooLateForProjector = static_cast<EMessage>(108);

// The class identity: two 64-bit halves laid out as the file stores them.
ZIZ_GUID MakeClassId()
{
    const uint64_t auiHalves[2] = {0x47c8edb493bbe1bdull, 0x34aa220077867eb2ull};
    ZIZ_GUID cId;
    std::memcpy(cId.m_auiWords, auiHalves, sizeof(auiHalves));
    return cId;
}

bool MatchesPattern(ZizProperty* pFilter, const std::string& strName)
{
    const std::string strPattern = pFilter->GetAsString();
    if (strPattern.empty())
        return false;
    const CStringValidator cMatcher(QString::fromStdString(strPattern), true, true);
    return cMatcher.match(QString::fromStdString(strName)).hasMatch();
}

bool HasBaseTemplate(const CGenerator* pGenerator)
{
    return pGenerator->GetTemplateNode() && pGenerator->GetTemplateNode()->IsBaseNode();
}

} // namespace

CProjector::CProjector(CTreeModel* model) : m_pTreeModel(model)
{
    const auto makeEnum = [this](const char* szName, const std::vector<std::string>& vItems)
    {
        ZizProperty* pProperty = CreateProperty(szName, ZIZ_INT, true);
        std::vector<int> vValues;
        for (size_t i = 0; i < vItems.size(); ++i)
            vValues.push_back(static_cast<int>(i));
        pProperty->SetEnumerationNames(vItems, vValues);
        return pProperty;
    };
    const auto makeReal = [this](const char* szName, double fDefault, float fMin, float fMax)
    {
        ZizProperty* pProperty = CreateProperty(szName, ZIZ_REAL, true);
        pProperty->SetAsDouble(fDefault);
        pProperty->SetClamp(fMin, fMax);
        return pProperty;
    };
    const std::vector<std::string> vStyles = {"List", "Filter"};
    m_pStatus = makeEnum("Settings:Status", {"Enabled", "Disabled (reset)"});
    m_pIconScale = makeReal("Settings:Icon scale", 1.0, 0.0f, FLT_MAX);
    m_pShape = makeEnum("Shape:Type", {"Disk", "Rectangle", "Sphere", "Cylinder", "Capsule", "Spot"});
    m_pCountAbsolute = CreateProperty("Ray Casting:Count:Absolute", ZIZ_INT, true);
    m_pCountAbsolute->SetAsInt(10);
    m_pCountAbsolute->SetClamp(0, 1073741824);
    m_pCountRelative = makeReal("Ray Casting:Count:+ Relative", 0.0, 0.0f, FLT_MAX);
    m_pDistance = makeReal("Ray Casting:Attributes:Distance", 20.0, 0.0f, FLT_MAX);
    m_pDirection = makeEnum("Ray Casting:Attributes:Direction", {"Away", "Towards"});
    m_pAngleThreshold = makeReal("Ray Casting:Attributes:Angle threshold", 0.0, -1.0f, 1.0f);
    m_pFuzziness = makeReal("Ray Casting:Attributes:Fuzziness", 0.0, 0.0f, 1.0f);
    m_pBlockers = makeEnum("Ray Casting:Attributes:Blockers", {"None", "All available"});
    m_pTargetStyle = makeEnum("Ray Casting:Target Generators:Style", vStyles);
    m_pTargetFilter = CreateProperty("Ray Casting:Target Generators:Filter", ZIZ_STRING, true);
    m_pBaseStyle = makeEnum("Ray Casting:Base Generators:Style", vStyles);
    m_pBaseFilter = CreateProperty("Ray Casting:Base Generators:Filter", ZIZ_STRING, true);
    m_pRadius = makeReal("Shape:Radius", 5.0, 0.0f, FLT_MAX);
    m_pLength = makeReal("Shape:Length", 5.0, 0.0f, FLT_MAX);
    m_pWidth = makeReal("Shape:Width", 10.0, 0.0f, FLT_MAX);
    m_pHeight = makeReal("Shape:Height", 4.0, 0.0f, FLT_MAX);
    m_pAngle = makeReal("Shape:Angle", 0.25, 0.0f, 1.0f);
    AddTransformProperties(true, true, false);
    if (ZizSysApp::m_pZizSysApp)
        m_cGuid = ZizSysApp::m_pZizSysApp->CreateUuid();
}

CProjector::~CProjector()
{
    m_vTargetGenerators.clear();
    m_mapTargetGenerators.clear();
    m_mapBaseGenerators.clear();
}

ZIZ_GUID CProjector::GetClassID() const
{
    static const ZIZ_GUID c_cId = MakeClassId();
    return c_cId;
}

std::string UniqueName(std::string& base, std::string& candidate, std::set<std::string>& used, int depth)
{
    if (used.insert(candidate).second)
        return candidate;
    std::string strNext = ZizFormatString("%s (%d)", base.c_str(), depth);
    return UniqueName(base, strNext, used, depth + 1);
}

void CProjector::RefreshGeneratorProperties()
{
    RefreshGeneratorKind(m_mapTargetGenerators, "Ray Casting:Target Generators:%s", false);
    RefreshGeneratorKind(m_mapBaseGenerators, "Ray Casting:Base Generators:%s", true);
}

void CProjector::RefreshGeneratorKind(std::map<ZIZ_GUID, ZizProperty*>& map, const char* szFormat, bool bBaseKind)
{
    std::map<ZIZ_GUID, bool> mapKept;
    for (auto& [cGuid, pProperty] : map)
    {
        pProperty->PullData();
        mapKept[cGuid] = pProperty->GetAsBool();
        DeleteProperty(pProperty);
    }
    map.clear();
    std::set<std::string> setUsed;
    const CGenerator* pStart = m_pTreeModel->GetStartGenerator();
    for (CGenerator* pGenerator : m_pTreeModel->m_vGenerators)
    {
        if (pGenerator == nullptr || pGenerator->GetTemplateNode() == nullptr)
            continue;
        const bool bQualifies = bBaseKind ? HasBaseTemplate(pGenerator)
                                          : !HasBaseTemplate(pGenerator) && pGenerator != pStart &&
                                                !pGenerator->GetTemplateNode()->IsStartNode();
        if (!bQualifies)
            continue;
        std::string strName = ZizFormatString(szFormat, pGenerator->GetName().c_str());
        strName = UniqueName(strName, strName, setUsed, 2);
        ZizProperty* pProperty = CreateProperty(strName, ZIZ_BOOL, true);
        map[pGenerator->GetGuid()] = pProperty;
        const auto it = mapKept.find(pGenerator->GetGuid());
        if (it != mapKept.end() && it->second != pProperty->GetAsBool())
        {
            pProperty->SetAsBool(it->second);
            pProperty->ValueChanged();
        }
    }
}

bool CProjector::ReportsToGenerator(CGenerator* generator)
{
    if (m_pBaseStyle->GetAsInt() == 1)
        return MatchesPattern(m_pBaseFilter, generator->GetName());
    const auto it = m_mapBaseGenerators.find(generator->GetGuid());
    return it != m_mapBaseGenerators.end() && it->second->GetAsBool();
}

void CProjector::BuildTargetGenerators(CGenerator* base, int basePass)
{
    (void)basePass;
    m_nNumTargets = 0;
    const bool bFilter = m_pTargetStyle->GetAsInt() == 1;
    const bool bBlockers = m_pBlockers->GetAsInt() == 1;
    m_vTargetGenerators.clear();
    std::vector<CGenerator*> vBlockers;
    const int nPass = base->GetPassIndex() - 1;
    for (CGenerator* pGenerator : m_pTreeModel->m_vActiveGenerators)
    {
        if (pGenerator == nullptr || pGenerator->IsHidden())
            continue;
        bool bSelected = false;
        if (bFilter)
            bSelected = MatchesPattern(m_pTargetFilter, pGenerator->GetName());
        else
        {
            const auto it = m_mapTargetGenerators.find(pGenerator->GetGuid());
            bSelected = it != m_mapTargetGenerators.end() && it->second->GetAsBool();
        }
        const bool bReady = pGenerator->MaOkayForPass(nPass) && pGenerator->MaComputedForPass(nPass);
        if (bSelected && bReady)
            m_vTargetGenerators.push_back(pGenerator);
        else if (bSelected)
            base->GetReporter()->ReportNew(c_ePassTooLateForProjector, nullptr);
        else if (bBlockers && bReady)
            vBlockers.push_back(pGenerator);
    }
    m_nNumTargets = static_cast<int>(m_vTargetGenerators.size());
    if (bBlockers)
        m_vTargetGenerators.insert(m_vTargetGenerators.end(), vBlockers.begin(), vBlockers.end());
}

void CProjector::DirtyTheModel()
{
    m_pTreeModel->ProjectorChanged(this, false);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CProjector::Calculate()
{
    const bool bShape = m_pShape->HasChanged();
    if (bShape)
        m_eShape = static_cast<EType>(m_pShape->GetAsInt());
    const bool bPane = bShape || m_pTargetStyle->HasChanged() || m_pBaseStyle->HasChanged() || m_pStatus->HasChanged();
    DirtyTheModel();
    ZizTransform::Calculate();
    if (bPane)
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

bool CProjector::IsPropertyVisible(ZizProperty* property) const
{
    if (property != m_pStatus)
        property->SetGuiEditable(m_pStatus->GetAsInt() == 0);
    if (property == m_pRadius)
        return m_eShape == Disk;
    if (property == m_pLength)
        return m_eShape == Cylinder || m_eShape == Capsule;
    if (property == m_pWidth || property == m_pHeight)
        return m_eShape == Rectangle;
    if (property == m_pAngle)
        return m_eShape == Spot;
    const std::string strName = property->GetName();
    const auto styleHides = [&](ZizProperty* pStyle, ZizProperty* pFilter, const char* szGroup)
    {
        if (property == pStyle)
            return false;
        if (pStyle->GetAsInt() == 0)
            return property == pFilter;
        return property != pFilter && strName.find(szGroup) != std::string::npos;
    };
    return !styleHides(m_pTargetStyle, m_pTargetFilter, "Target Generators:") &&
           !styleHides(m_pBaseStyle, m_pBaseFilter, "Base Generators:");
}
