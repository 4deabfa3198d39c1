#include "ziz/properties/CUvPatchProperty.h"

#include "ziz/properties/ZizPropertyContainer.h"
#include "ziz/properties/ZizUvAreaSource.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <vector>

CUvPatchProperty::CUvPatchProperty(const std::string& name, ZizPropertyContainer* container)
    : ZizProperty(name, container, ZIZ_REAL, true)
{
}

CUvPatchProperty::CUvPatchProperty(const CUvPatchProperty& other)
    : CUvPatchProperty(other.GetName(), other.GetContainer())
{
}

void CUvPatchProperty::SetVSetting(ESetting setting)
{
    m_eVSetting = setting;
    JogProperty();
}

void CUvPatchProperty::JogProperty()
{
    double value = GetAsDouble();
    float stored = m_Value.AsFloat();
    if (value > 0.0 && stored != 0.0f)
    {
        m_Value = ClampToRange(0.0);
        ValueChanged();
    }
    else if (value <= 0.0 && stored != 1.0f)
    {
        m_Value = ClampToRange(1.0);
        ValueChanged();
    }
    GetAsDouble();
}

std::string CUvPatchProperty::GetDisplayName() const
{
    std::string base = ZizProperty::GetDisplayName();
    std::string::size_type colon = base.rfind(':');
    if (colon == std::string::npos)
        return base;

    std::string bracket = "[";
    if (m_nAreaIndex == c_nWholeMap)
        bracket += "Whole map, ";
    else if (auto* source = dynamic_cast<const ZizUvAreaSource*>(GetContainer()))
    {
        std::vector<std::string> names;
        source->GetMaterialUvAreaNames(m_nMaterial, names);
        if (m_nAreaIndex >= 0 && static_cast<size_t>(m_nAreaIndex) < names.size())
            bracket += names[static_cast<size_t>(m_nAreaIndex)] + ", ";
    }
    if (m_eVSetting == ANYWHERE)
        bracket += "Anywhere";
    else if (m_eVSetting == FIRST)
        bracket += "First";
    bracket += "] ...";
    return base.substr(0, colon + 1) + bracket;
}

bool CUvPatchProperty::Save(ZizXMLInterface* xml) const
{
    if (xml == nullptr)
        return false;
    bool ok = xml->WriteInt("m_eVSetting", static_cast<int>(m_eVSetting));
    return xml->WriteInt("m_nAreaIndex", m_nAreaIndex) && ok;
}

bool CUvPatchProperty::Load(ZizXMLInterface* xml)
{
    if (xml == nullptr)
        return false;
    m_eVSetting = static_cast<ESetting>(xml->ReadInt("m_eVSetting", ANYWHERE));
    m_nAreaIndex = xml->ReadInt("m_nAreaIndex", c_nWholeMap);
    JogProperty();
    return true;
}
