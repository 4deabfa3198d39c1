#include "ziz/properties/ZizMultiProperty.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizPropertyContainer.h"

namespace
{
// The position of the first ':' at the second character or later, or npos.
std::string::size_type InnerColon(const std::string& text)
{
    return text.size() > 1 ? text.find(':', 1) : std::string::npos;
}

// Replaces the template's "%d" by the group number; templates carry no other conversion.
std::string FormatTemplate(const std::string& text, int group)
{
    return ZizFormatString(text.c_str(), group);
}
} // namespace

ZizMultiProperty::ZizMultiProperty(const std::string& name, ZizPropertyContainer* container,
                                   const std::vector<std::string>& childNames,
                                   const std::vector<ZizDataType>& childTypes, bool saved)
    : ZizProperty(name, container, ZIZ_INT, saved), m_vChildNames(childNames), m_vChildTypes(childTypes),
      m_bValid(true), m_bColonNames(false), m_bUserResizable(true)
{
    if (!childNames.empty())
        m_bColonNames = InnerColon(childNames.front()) != std::string::npos;
    if (!CheckTemplates())
    {
        ZizPrintToConsole("<error>Multiproperty [%s] in container [%s] is invalid\n", GetName().c_str(),
                          container != nullptr ? container->GetName().c_str() : "(no container)");
        m_vChildNames.clear();
        m_vChildTypes.clear();
        m_bValid = false;
    }
}

bool ZizMultiProperty::CheckTemplates() const
{
    // Templates are taken as printf formats later, so each must hold one "%d" and no other conversion.
    if (m_vChildNames.empty() || m_vChildTypes.size() != m_vChildNames.size())
        return false;
    for (const std::string& text : m_vChildNames)
    {
        std::string::size_type number = text.find("%d");
        if (number == std::string::npos)
            return false;
        std::string::size_type colon = InnerColon(text);
        if (colon != std::string::npos && colon < number)
            return false;
        if (colon == std::string::npos && m_vChildNames.size() >= 2)
            return false;
        if ((colon != std::string::npos) != m_bColonNames)
            return false;
        int conversions = 0;
        for (std::string::size_type i = 0; i < text.size(); ++i)
        {
            if (text[i] != '%')
                continue;
            if (i + 1 < text.size() && text[i + 1] == '%')
                ++i;
            else
                ++conversions;
        }
        if (conversions != 1)
            return false;
    }
    return true;
}

ZizProperty* ZizMultiProperty::MakeChild(unsigned int index, int group)
{
    ZizPropertyContainer* container = GetContainer();
    std::string name = GetName() + FormatTemplate(m_vChildNames[index], group);
    std::string display = GetDisplayName() + FormatTemplate(m_vChildNames[index], group);
    ZizDataType type = m_vChildTypes[index];

    if (type >= ZIZ_CUSTOM_CURVE)
    {
        ZizProperty* child = ZizSysApp::m_pZizSysApp != nullptr
                                 ? ZizSysApp::m_pZizSysApp->CreateCustomProperty(type, container, name, m_bSaved)
                                 : nullptr;
        if (child != nullptr)
            child->SetDisplayName(display);
        return child;
    }

    ZizProperty* child = container->CreateProperty(name, type, m_bSaved);
    if (child == nullptr)
        return nullptr;
    child->SetDisplayName(display);
    child->m_bMultiPropertyChild = true;
    auto names = m_mapChildEnumerationNames.find(index);
    if (names != m_mapChildEnumerationNames.end())
    {
        auto values = m_mapChildEnumerationValues.find(index);
        child->SetEnumerationNames(names->second,
                                   values != m_mapChildEnumerationValues.end() ? values->second : std::vector<int>());
    }
    if (index < m_vChildDefaults.size() && m_vChildDefaults[index] != child->m_Value)
    {
        child->m_Value = m_vChildDefaults[index];
        child->ValueChanged();
    }
    if (index < m_vChildGuiEditable.size())
        child->SetGuiEditable(m_vChildGuiEditable[index]);
    return child;
}

void ZizMultiProperty::MarkGroupsChanged()
{
    m_bChanged = true;
    ZizPropertyContainer* container = GetContainer();
    container->m_bNeedsCalculation = true;
    container->PropagateHistories(this);
}

ZizProperty* ZizMultiProperty::AddPropertyGroup()
{
    if (GetContainer() == nullptr || !m_bValid)
        return nullptr;
    int group = static_cast<int>(m_vGroups.size());
    std::vector<ZizProperty*> children;
    bool complete = true;
    for (unsigned int i = 0; i < m_vChildNames.size(); ++i)
    {
        ZizProperty* child = MakeChild(i, group);
        if (child == nullptr)
            complete = false;
        else
            children.push_back(child);
    }
    ZizProperty* result = nullptr;
    if (complete)
    {
        m_vGroups.push_back(children);
        result = children.front();
    }
    MarkGroupsChanged();
    return result;
}

void ZizMultiProperty::RemovePropertyGroup(int index)
{
    ZizPropertyContainer* container = GetContainer();
    if (container == nullptr || !m_bValid)
        return;
    if (index == -1 && !m_vGroups.empty())
    {
        for (ZizProperty* child : m_vGroups.back())
            container->DeleteProperty(child);
        m_vGroups.pop_back();
    }
    else if (index >= 0 && static_cast<size_t>(index) < m_vGroups.size())
    {
        for (ZizProperty* child : m_vGroups[static_cast<size_t>(index)])
            container->DeleteProperty(child);
        m_vGroups.erase(m_vGroups.begin() + index);
        // Names follow the new numbers; display names keep the number they were made with.
        for (size_t group = static_cast<size_t>(index); group < m_vGroups.size(); ++group)
        {
            for (size_t i = 0; i < m_vGroups[group].size() && i < m_vChildNames.size(); ++i)
                m_vGroups[group][i]->SetName(GetName() + FormatTemplate(m_vChildNames[i], static_cast<int>(group)));
        }
    }
    MarkGroupsChanged();
}

void ZizMultiProperty::SetChildDefaultValues(const std::vector<ZizVariant>& defaults)
{
    if (defaults.size() != m_vChildNames.size())
    {
        ZizPrintToConsole("<error>ZizMultiProperty (%s): size of default values (%zd) does not match size of "
                          "children (%zd).\n",
                          GetFullName().c_str(), defaults.size(), m_vChildNames.size());
        return;
    }
    m_vChildDefaults = defaults;
}

void ZizMultiProperty::SetChildGuiEditable(const std::vector<bool>& editable)
{
    if (editable.size() != m_vChildNames.size())
    {
        ZizPrintToConsole("<error>ZizMultiProperty (%s): size of gui editable flags (%zd) does not match size of "
                          "children (%zd).\n",
                          GetFullName().c_str(), editable.size(), m_vChildNames.size());
        return;
    }
    m_vChildGuiEditable = editable;
}

void ZizMultiProperty::SetChildAllowDerivedHistory(const std::vector<bool>& allow)
{
    if (allow.size() != m_vChildNames.size())
    {
        ZizPrintToConsole("<error>ZizMultiProperty : size of derived history flags does not match size of children.\n");
        return;
    }
    m_vChildAllowDerivedHistory = allow;
}

void ZizMultiProperty::SetChildEnumerationNames(unsigned int child, const std::vector<std::string>& names,
                                                const std::vector<int>& values, const std::vector<bool>& newOnly)
{
    if (child >= m_vChildTypes.size() || m_vChildTypes[child] != ZIZ_INT)
    {
        ZizPrintToConsole("<error>ZizMultiProperty (%s): index %d is out of range or not an int type.\n",
                          GetFullName().c_str(), static_cast<int>(child));
        return;
    }
    m_mapChildEnumerationNames[child] = names;
    m_mapChildEnumerationValues[child] = values;
    m_vChildEnumerationNewOnly = newOnly;
    if (child < newOnly.size() && newOnly[child])
        return;
    for (std::vector<ZizProperty*>& group : m_vGroups)
    {
        if (child < group.size())
            group[child]->SetEnumerationNames(names, values);
    }
}

void ZizMultiProperty::SetGuiEditable(bool editable)
{
    if (!m_bValid)
        return;
    for (std::vector<ZizProperty*>& group : m_vGroups)
    {
        for (ZizProperty* child : group)
            child->SetGuiEditable(editable);
    }
}

ZizProperty* ZizMultiProperty::GetProperty(unsigned int group, unsigned int child) const
{
    if (!m_bValid || group >= m_vGroups.size() || child >= m_vGroups[group].size())
        return nullptr;
    return m_vGroups[group][child];
}

std::vector<ZizProperty*> ZizMultiProperty::GetPropertiesInGroup(unsigned int group) const
{
    if (!m_bValid || group >= m_vGroups.size())
        return {};
    return m_vGroups[group];
}

std::vector<ZizProperty*> ZizMultiProperty::GetAllProperties() const
{
    std::vector<ZizProperty*> all;
    if (!m_bValid)
        return all;
    for (const std::vector<ZizProperty*>& group : m_vGroups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

ZizProperty* ZizMultiProperty::GetRawProperty(unsigned int index) const
{
    if (!m_bValid || m_vChildNames.empty())
        return nullptr;
    size_t count = m_vChildNames.size();
    return GetProperty(static_cast<unsigned int>(index / count), static_cast<unsigned int>(index % count));
}
