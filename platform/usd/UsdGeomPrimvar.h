#pragma once

#include "platform/usd/UsdGeomTokens.h"
#include "platform/usd/UsdSchemaBase.h"

namespace pxr
{

// An attribute in the "primvars:" namespace with an interpolation and optional indices.
class UsdGeomPrimvar
{
public:
    UsdGeomPrimvar() = default;
    explicit UsdGeomPrimvar(const UsdAttribute& attr) : m_attr(attr) {}

    static bool IsValidInterpolation(const TfToken& interpolation);

    const UsdAttribute& GetAttr() const { return m_attr; }
    explicit operator bool() const { return m_attr.IsValid(); }
    bool IsDefined() const { return m_attr.IsValid(); }
    TfToken GetName() const { return TfToken(m_attr.GetName()); }
    TfToken GetPrimvarName() const;
    SdfValueTypeName GetTypeName() const { return m_attr.GetTypeName(); }

    bool SetInterpolation(const TfToken& interpolation) const;
    TfToken GetInterpolation() const;
    bool SetElementSize(int nElementSize) const;

    template <class T> bool Set(const T& value, UsdTimeCode time = UsdTimeCode::Default()) const
    {
        return m_attr.Set(value, time);
    }
    template <class T> bool Get(T* pValue, UsdTimeCode time = UsdTimeCode::Default()) const
    {
        return m_attr.Get(pValue, time);
    }
    // Writes "primvars:<name>:indices", making it when missing.
    bool SetIndices(const VtIntArray& indices, UsdTimeCode time = UsdTimeCode::Default()) const;
    UsdAttribute CreateIndicesAttr() const;
    UsdAttribute GetIndicesAttr() const;
    bool IsIndexed() const { return GetIndicesAttr().IsValid(); }

private:
    UsdAttribute m_attr;
};

// Makes and finds the primvars of a prim.
class UsdGeomPrimvarsAPI : public UsdSchemaBase
{
public:
    UsdGeomPrimvarsAPI() = default;
    explicit UsdGeomPrimvarsAPI(const UsdPrim& prim) : UsdSchemaBase(prim) {}
    explicit UsdGeomPrimvarsAPI(const UsdSchemaBase& schema) : UsdSchemaBase(schema.GetPrim()) {}

    // An empty interpolation leaves it unauthored; an element size below 1 likewise.
    UsdGeomPrimvar CreatePrimvar(const TfToken& name, const SdfValueTypeName& typeName,
                                 const TfToken& interpolation = TfToken(), int nElementSize = -1) const;
    UsdGeomPrimvar GetPrimvar(const TfToken& name) const;
    bool HasPrimvar(const TfToken& name) const { return bool(GetPrimvar(name)); }
};

} // namespace pxr
