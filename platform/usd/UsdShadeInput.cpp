#include "platform/usd/UsdShadeInput.h"

namespace pxr
{

TfToken UsdShadeInputName(const TfToken& baseName)
{
    return TfToken("inputs:" + baseName.GetString());
}

TfToken UsdShadeOutputName(const TfToken& baseName)
{
    return TfToken("outputs:" + baseName.GetString());
}

TfToken UsdShadeProperty::GetBaseName() const
{
    const std::string strName = m_attr.GetName();
    const size_t nColon = strName.find(':');
    return TfToken(nColon == std::string::npos ? strName : strName.substr(nColon + 1));
}

bool UsdShadeProperty::ConnectToSource(const UsdShadeConnectableAPI& source, const TfToken& sourceName,
                                       UsdShadeAttributeType eSourceType, SdfValueTypeName typeName) const
{
    if (!m_attr.IsValid() || !source.GetPrim().IsValid() || eSourceType == UsdShadeAttributeType::Invalid)
    {
        return false;
    }
    const TfToken fullName =
        eSourceType == UsdShadeAttributeType::Output ? UsdShadeOutputName(sourceName) : UsdShadeInputName(sourceName);
    UsdAttribute sourceAttr = source.GetPrim().GetAttribute(fullName);
    if (!sourceAttr)
    {
        sourceAttr = source.GetPrim().CreateAttribute(fullName, typeName ? typeName : m_attr.GetTypeName(), false,
                                                      SdfVariabilityVarying);
    }
    return sourceAttr && m_attr.SetConnections({sourceAttr.GetPath()});
}

bool UsdShadeProperty::ConnectToSource(const UsdShadeOutput& sourceOutput) const
{
    return sourceOutput && m_attr.IsValid() && m_attr.SetConnections({sourceOutput.GetAttr().GetPath()});
}

} // namespace pxr
