#include "platform/usd/UsdAttribute.h"
#include "platform/usd/TfDiagnosticMgr.h"

#include <algorithm>

namespace pxr
{

SdfAttributeSpec* UsdAttribute::AttributeSpec() const
{
    SdfPropertySpec* pProperty = PropertySpec();
    return pProperty && !pProperty->m_bRelationship ? &pProperty->m_attribute : nullptr;
}

SdfValueTypeName UsdAttribute::GetTypeName() const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    return pSpec ? pSpec->m_typeName : SdfValueTypeName();
}

SdfVariability UsdAttribute::GetVariability() const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    return pSpec ? pSpec->m_eVariability : SdfVariabilityVarying;
}

bool UsdAttribute::IsCustom() const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    return pSpec && pSpec->m_bCustom;
}

bool UsdAttribute::Set(const VtValue& value, UsdTimeCode time) const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    if (!pSpec)
    {
        return false;
    }
    if (!pSpec->m_typeName.Holds(value))
    {
        TfError("Value of the wrong type for %s \"%s\"", pSpec->m_typeName.GetAsToken().GetText(), m_path.GetText());
        return false;
    }
    if (time.IsDefault())
    {
        pSpec->m_default = value;
        return true;
    }
    if (pSpec->m_eVariability == SdfVariabilityUniform || !std::isfinite(time.GetValue()))
    {
        TfError("No time samples on \"%s\"", m_path.GetText());
        return false;
    }
    pSpec->m_mapTimeSamples[time.GetValue()] = value;
    return true;
}

bool UsdAttribute::Get(VtValue* pValue, UsdTimeCode time) const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    if (!pSpec)
    {
        return false;
    }
    const std::map<double, VtValue>& samples = pSpec->m_mapTimeSamples;
    if (time.IsDefault() || samples.empty())
    {
        if (!pSpec->m_default)
        {
            return false;
        }
        *pValue = *pSpec->m_default;
        return true;
    }
    auto it = samples.upper_bound(time.GetValue());
    *pValue = it == samples.begin() ? it->second : std::prev(it)->second;
    return true;
}

bool UsdAttribute::HasAuthoredValue() const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    return pSpec && (pSpec->m_default || !pSpec->m_mapTimeSamples.empty());
}

bool UsdAttribute::GetTimeSamples(std::vector<double>* pTimes) const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    if (!pSpec)
    {
        return false;
    }
    pTimes->clear();
    for (const auto& sample : pSpec->m_mapTimeSamples)
    {
        pTimes->push_back(sample.first);
    }
    return true;
}

bool UsdAttribute::SetMetadata(const TfToken& key, const VtValue& value) const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    const bool bKnown = (key == TfToken("interpolation") && value.IsHolding<TfToken>()) ||
                        (key == TfToken("elementSize") && value.IsHolding<int>());
    if (!pSpec || !bKnown)
    {
        return false;
    }
    pSpec->m_mapMetadata[key.GetString()] = value;
    return true;
}

VtValue UsdAttribute::GetMetadata(const TfToken& key) const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    if (!pSpec)
    {
        return VtValue();
    }
    auto it = pSpec->m_mapMetadata.find(key.GetString());
    return it == pSpec->m_mapMetadata.end() ? VtValue() : it->second;
}

namespace
{

bool AreAbsolute(const std::vector<SdfPath>& vPaths, bool bPropertiesOnly)
{
    for (const SdfPath& path : vPaths)
    {
        if (!path.IsAbsolutePath() || (!path.IsPrimPath() && !path.IsPropertyPath()) ||
            (bPropertiesOnly && !path.IsPropertyPath()))
        {
            TfError("Target \"%s\" is not an absolute %s path", path.GetText(),
                    bPropertiesOnly ? "property" : "prim or property");
            return false;
        }
    }
    return true;
}

// Adds the path at the end of a path list unless it is there already.
template <class GetList, class SetList> bool AppendUnique(const SdfPath& path, GetList get, SetList set)
{
    std::vector<SdfPath> vPaths;
    if (!get(&vPaths))
    {
        return false;
    }
    if (std::find(vPaths.begin(), vPaths.end(), path) == vPaths.end())
    {
        vPaths.push_back(path);
    }
    return set(vPaths);
}

} // namespace

bool UsdAttribute::SetConnections(const std::vector<SdfPath>& vSources) const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    if (!pSpec || !AreAbsolute(vSources, true))
    {
        return false;
    }
    pSpec->m_vConnections = vSources;
    return true;
}

bool UsdAttribute::AddConnection(const SdfPath& source) const
{
    return AppendUnique(
        source, [this](std::vector<SdfPath>* p) { return GetConnections(p); },
        [this](const std::vector<SdfPath>& v) { return SetConnections(v); });
}

bool UsdAttribute::GetConnections(std::vector<SdfPath>* pSources) const
{
    SdfAttributeSpec* pSpec = AttributeSpec();
    if (!pSpec)
    {
        return false;
    }
    *pSources = pSpec->m_vConnections;
    return true;
}

SdfRelationshipSpec* UsdRelationship::RelationshipSpec() const
{
    SdfPropertySpec* pProperty = PropertySpec();
    return pProperty && pProperty->m_bRelationship ? &pProperty->m_relationship : nullptr;
}

bool UsdRelationship::AddTarget(const SdfPath& target) const
{
    return AppendUnique(
        target, [this](std::vector<SdfPath>* p) { return GetTargets(p); },
        [this](const std::vector<SdfPath>& v) { return SetTargets(v); });
}

bool UsdRelationship::SetTargets(const std::vector<SdfPath>& vTargets) const
{
    SdfRelationshipSpec* pSpec = RelationshipSpec();
    if (!pSpec || !AreAbsolute(vTargets, false))
    {
        return false;
    }
    pSpec->m_vTargets = vTargets;
    return true;
}

bool UsdRelationship::GetTargets(std::vector<SdfPath>* pTargets) const
{
    SdfRelationshipSpec* pSpec = RelationshipSpec();
    if (!pSpec)
    {
        return false;
    }
    *pTargets = pSpec->m_vTargets;
    return true;
}

bool UsdRelationship::ClearTargets() const
{
    return SetTargets({});
}

} // namespace pxr
