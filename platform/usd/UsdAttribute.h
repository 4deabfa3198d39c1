#pragma once

#include "platform/usd/SdfValueTypeName.h"
#include "platform/usd/UsdObject.h"
#include "platform/usd/UsdTimeCode.h"
#include "platform/usd/VtValue.h"

#include <vector>

namespace pxr
{

// An attribute: a typed value at the default time and/or time samples, and connections.
class UsdAttribute : public UsdObject
{
public:
    using UsdObject::UsdObject;

    SdfValueTypeName GetTypeName() const;
    SdfVariability GetVariability() const;
    bool IsCustom() const;

    // Refuses a value whose kind differs from the declared type, and a time sample on a uniform attribute.
    bool Set(const VtValue& value, UsdTimeCode time = UsdTimeCode::Default()) const;
    template <class T> bool Set(const T& value, UsdTimeCode time = UsdTimeCode::Default()) const
    {
        return Set(VtValue(value), time);
    }
    // Default time reads the default; a time code reads the sample held at or before it (the first one before all).
    bool Get(VtValue* pValue, UsdTimeCode time = UsdTimeCode::Default()) const;
    template <class T> bool Get(T* pValue, UsdTimeCode time = UsdTimeCode::Default()) const
    {
        VtValue value;
        if (!Get(&value, time) || !value.IsHolding<T>())
        {
            return false;
        }
        *pValue = value.Get<T>();
        return true;
    }
    bool HasAuthoredValue() const;
    bool GetTimeSamples(std::vector<double>* pTimes) const;

    // Attribute metadata such as "interpolation" and "elementSize".
    bool SetMetadata(const TfToken& key, const VtValue& value) const;
    VtValue GetMetadata(const TfToken& key) const;

    // Connection targets must be absolute property paths.
    bool SetConnections(const std::vector<SdfPath>& vSources) const;
    bool AddConnection(const SdfPath& source) const;
    bool GetConnections(std::vector<SdfPath>* pSources) const;

private:
    SdfAttributeSpec* AttributeSpec() const;
};

// A relationship: a list of target paths.
class UsdRelationship : public UsdObject
{
public:
    using UsdObject::UsdObject;

    // Targets must be absolute prim or property paths.
    bool AddTarget(const SdfPath& target) const;
    bool SetTargets(const std::vector<SdfPath>& vTargets) const;
    bool GetTargets(std::vector<SdfPath>* pTargets) const;
    bool ClearTargets() const;

private:
    SdfRelationshipSpec* RelationshipSpec() const;
};

} // namespace pxr
