#include "ziz/properties/ZizPropertyContainer.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizInterpColorProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

namespace
{
bool AlphabeticalSorter(const ZizProperty* a, const ZizProperty* b)
{
    return a->GetName() < b->GetName();
}
} // namespace

ZizPropertyContainer::ZizPropertyContainer() : m_bNeedsCalculation(false), m_bCalculating(false), m_bDestroying(false)
{
}

ZizPropertyContainer::ZizPropertyContainer(const ZizPropertyContainer& other)
    : ZizPlugin(other), m_bNeedsCalculation(other.m_bNeedsCalculation), m_bCalculating(false), m_bDestroying(false)
{
}

ZizPropertyContainer& ZizPropertyContainer::operator=(const ZizPropertyContainer& other)
{
    if (this != &other)
        m_bNeedsCalculation = other.m_bNeedsCalculation;
    return *this;
}

ZizPropertyContainer::~ZizPropertyContainer()
{
    m_bDestroying = true;
    for (ZizProperty* property : m_vProperties)
        delete property;
    m_vProperties.clear();
}

void ZizPropertyContainer::OnDelete()
{
    for (ZizProperty* property : m_vProperties)
        property->OnDelete();
}

bool ZizPropertyContainer::AddProperty(ZizProperty* property)
{
    m_vProperties.push_back(property);
    return true;
}

void ZizPropertyContainer::DeleteProperty(ZizProperty* property)
{
    if (property == nullptr)
    {
        ZizPrintToConsole("<warning> ZizPropertyContainer - NULL passed to DeleteProperty\n");
        return;
    }
    if (auto* interpolated = dynamic_cast<ZizInterpColorProperty*>(property))
        interpolated->DeleteChildrenProperties();
    auto found = std::find(m_vProperties.begin(), m_vProperties.end(), property);
    if (found != m_vProperties.end())
        m_vProperties.erase(found);
    property->OnDelete();
    delete property;
}

std::string ZizPropertyContainer::GetPropertyDescription(const ZizProperty* property) const
{
    if (property != nullptr && property->GetName() == c_pSelfPointerName)
        return "Object pointer to this object";
    return {};
}

ZizProperty* ZizPropertyContainer::Register(ZizProperty* property)
{
    if (AddProperty(property))
        return property;
    DeleteProperty(property);
    return nullptr;
}

ZizProperty* ZizPropertyContainer::CreateProperty(const std::string& name, ZizDataType type, bool saved)
{
    ZizProperty* property = nullptr;
    if (type == ZIZ_INTERP_COLOR)
        property = new ZizInterpColorProperty(name, this, saved); // its three parts join the list first
    else
        property = new ZizProperty(name, this, type, saved);
    property->ZizBase::SetName(name);
    return Register(property);
}

ZizMultiProperty* ZizPropertyContainer::CreateMultiPropertyGroup(const std::string& name,
                                                                 const std::vector<std::string>& childNames,
                                                                 const std::vector<ZizDataType>& childTypes, bool saved)
{
    auto* property = new ZizMultiProperty(name, this, childNames, childTypes, saved);
    return static_cast<ZizMultiProperty*>(Register(property));
}

ZizMultiProperty* ZizPropertyContainer::CreateMultiProperty(const std::string& name, ZizDataType type, bool saved)
{
    std::string::size_type colon = name.rfind(':');
    std::string shortName = colon == std::string::npos ? name : name.substr(colon + 1);
    return CreateMultiPropertyGroup(name, {":" + shortName + " %d"}, {type}, saved);
}

ZizProperty* ZizPropertyContainer::GetProperty(const std::string& name) const
{
    for (ZizProperty* property : m_vProperties)
    {
        if (property->GetName() == name)
            return property;
    }
    return nullptr;
}

ZizProperty* ZizPropertyContainer::GetPropertyByDisplayName(const std::string& displayName) const
{
    for (ZizProperty* property : m_vProperties)
    {
        if (property->GetDisplayName() == displayName)
            return property;
    }
    return nullptr;
}

void ZizPropertyContainer::GetProperties(std::vector<ZizProperty*>& out, bool sorted) const
{
    out = m_vProperties;
    if (sorted)
        std::sort(out.begin(), out.end(), AlphabeticalSorter);
}

void ZizPropertyContainer::SetPropertyIndex(ZizProperty* property, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_vProperties.size())
        return;
    auto found = std::find(m_vProperties.begin(), m_vProperties.end(), property);
    if (found == m_vProperties.end() || found - m_vProperties.begin() == index)
        return;
    m_vProperties.erase(found);
    m_vProperties.insert(m_vProperties.begin() + index, property);
}

bool ZizPropertyContainer::PropertyNameChanged(ZizProperty* property, const std::string& newName)
{
    for (ZizProperty* other : m_vProperties)
    {
        if (other != property && other->GetName() == newName)
            return false;
    }
    return true;
}

void ZizPropertyContainer::InvokeCalculate()
{
    if (m_bCalculating)
        return; // a calculation is running further up the stack
    m_bCalculating = true;
    Calculate();
    // Cleared after Calculate(), so values it writes leave no mark and it can see what changed.
    m_bNeedsCalculation = false;
    for (ZizProperty* property : m_vProperties)
        property->m_bChanged = false;
    m_bCalculating = false;
}

void ZizPropertyContainer::PropagateDirtyBit(unsigned short bits, ZizProperty* property)
{
    if (bits & 1)
    {
        m_bNeedsCalculation = true;
        if (property != nullptr)
            property->m_bChanged = true;
    }
    if (bits & 2)
    {
        m_bNeedsCalculation = true;
        PropagateHistories(property);
    }
    if (bits & 4)
        PropagateButtonPress(property);
}

void ZizPropertyContainer::PropagateProperties(ZizProperty* property)
{
    if (property != nullptr)
        property->m_bChanged = true;
}

void ZizPropertyContainer::PropagateButtonPress(ZizProperty* property)
{
    if (property == nullptr)
        return;
    // The property's own container is asked, which need not be this one.
    ZizPropertyContainer* owner = property->GetContainer();
    if (owner != nullptr && owner->IsPropertyButton(property))
    {
        owner->ButtonPressed(property);
        property->m_bChanged = true;
    }
}
