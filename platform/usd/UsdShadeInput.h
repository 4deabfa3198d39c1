#pragma once

#include "platform/usd/UsdSchemaBase.h"
#include "platform/usd/UsdShadeTokens.h"

namespace pxr
{

class UsdShadeOutput;

// A prim whose inputs and outputs take part in a shading network.
class UsdShadeConnectableAPI : public UsdSchemaBase
{
public:
    UsdShadeConnectableAPI() = default;
    UsdShadeConnectableAPI(const UsdPrim& prim) : UsdSchemaBase(prim) {}
    UsdShadeConnectableAPI(const UsdSchemaBase& schema) : UsdSchemaBase(schema.GetPrim()) {}
};

// Shared by inputs ("inputs:<name>") and outputs ("outputs:<name>"): a value, or a connection
// to an output or input of another shading prim.
class UsdShadeProperty
{
public:
    UsdShadeProperty() = default;
    explicit UsdShadeProperty(const UsdAttribute& attr) : m_attr(attr) {}

    const UsdAttribute& GetAttr() const { return m_attr; }
    explicit operator bool() const { return m_attr.IsValid(); }
    TfToken GetFullName() const { return TfToken(m_attr.GetName()); }
    TfToken GetBaseName() const;
    SdfValueTypeName GetTypeName() const { return m_attr.GetTypeName(); }
    UsdPrim GetPrim() const { return m_attr.GetPrim(); }
    template <class T> bool Set(const T& value, UsdTimeCode time = UsdTimeCode::Default()) const
    {
        return m_attr.Set(value, time);
    }
    template <class T> bool Get(T* pValue, UsdTimeCode time = UsdTimeCode::Default()) const
    {
        return m_attr.Get(pValue, time);
    }

    // Connects to the source's input or output of that name, making it when missing with the given
    // type (this property's type when none is given). Replaces earlier connections.
    bool ConnectToSource(const UsdShadeConnectableAPI& source, const TfToken& sourceName,
                         UsdShadeAttributeType eSourceType = UsdShadeAttributeType::Output,
                         SdfValueTypeName typeName = SdfValueTypeName()) const;
    bool ConnectToSource(const UsdShadeOutput& sourceOutput) const;
    bool GetConnectedSources(std::vector<SdfPath>* pSources) const { return m_attr.GetConnections(pSources); }

protected:
    UsdAttribute m_attr;
};

class UsdShadeInput : public UsdShadeProperty
{
public:
    using UsdShadeProperty::UsdShadeProperty;
};

class UsdShadeOutput : public UsdShadeProperty
{
public:
    using UsdShadeProperty::UsdShadeProperty;
};

// Names of shading properties: "inputs:<name>" and "outputs:<name>".
TfToken UsdShadeInputName(const TfToken& baseName);
TfToken UsdShadeOutputName(const TfToken& baseName);

} // namespace pxr
