#include "platform/usd/UsdPrim.h"
#include "platform/usd/TfDiagnosticMgr.h"

#include <algorithm>

namespace pxr
{

TfToken UsdPrim::GetTypeName() const
{
    SdfPrimSpec* pSpec = PrimSpec();
    return pSpec ? TfToken(pSpec->m_strTypeName) : TfToken();
}

UsdPrim UsdPrim::GetParent() const
{
    return UsdPrim(m_wpStage, m_path.GetParentPath());
}

std::vector<UsdPrim> UsdPrim::GetChildren() const
{
    std::vector<UsdPrim> vChildren;
    if (SdfPrimSpec* pSpec = PrimSpec())
    {
        for (const std::unique_ptr<SdfPrimSpec>& pChild : pSpec->m_vChildren)
        {
            vChildren.emplace_back(m_wpStage, m_path.AppendChild(TfToken(pChild->m_strName)));
        }
    }
    return vChildren;
}

UsdPrim UsdPrim::GetChild(const TfToken& name) const
{
    return UsdPrim(m_wpStage, m_path.AppendChild(name));
}

bool UsdPrim::SetInstanceable(bool bInstanceable) const
{
    SdfPrimSpec* pSpec = PrimSpec();
    if (pSpec)
    {
        pSpec->m_bInstanceable = bInstanceable;
    }
    return pSpec != nullptr;
}

bool UsdPrim::IsInstanceable() const
{
    SdfPrimSpec* pSpec = PrimSpec();
    return pSpec && pSpec->m_bInstanceable.value_or(false);
}

bool UsdPrim::SetKind(const TfToken& kind) const
{
    SdfPrimSpec* pSpec = PrimSpec();
    if (pSpec)
    {
        pSpec->m_strKind = kind.GetString();
    }
    return pSpec != nullptr;
}

bool UsdPrim::AddAppliedSchema(const TfToken& schemaName) const
{
    SdfPrimSpec* pSpec = PrimSpec();
    if (!pSpec || schemaName.IsEmpty())
    {
        return false;
    }
    std::vector<std::string>& vSchemas = pSpec->m_vApiSchemas;
    if (std::find(vSchemas.begin(), vSchemas.end(), schemaName.GetString()) == vSchemas.end())
    {
        vSchemas.push_back(schemaName.GetString());
    }
    return true;
}

std::vector<TfToken> UsdPrim::GetAppliedSchemas() const
{
    std::vector<TfToken> vSchemas;
    if (SdfPrimSpec* pSpec = PrimSpec())
    {
        vSchemas.assign(pSpec->m_vApiSchemas.begin(), pSpec->m_vApiSchemas.end());
    }
    return vSchemas;
}

bool UsdPrim::HasAPI(const TfToken& schemaName) const
{
    const std::vector<TfToken> vSchemas = GetAppliedSchemas();
    return std::find(vSchemas.begin(), vSchemas.end(), schemaName) != vSchemas.end();
}

namespace
{

// The property of that name, made when missing; null when the name is taken by the other kind.
SdfPropertySpec* FindOrAddProperty(SdfPrimSpec* pSpec, const TfToken& name, bool bRelationship)
{
    if (!pSpec || !SdfPath::IsValidNamespacedIdentifier(name.GetString()))
    {
        TfError("Invalid property name \"%s\"", name.GetText());
        return nullptr;
    }
    SdfPropertySpec* pProperty = pSpec->FindProperty(name.GetString());
    if (!pProperty)
    {
        pSpec->m_vProperties.emplace_back();
        pProperty = &pSpec->m_vProperties.back();
        pProperty->m_strName = name.GetString();
        pProperty->m_bRelationship = bRelationship;
        return pProperty;
    }
    return pProperty->m_bRelationship == bRelationship ? pProperty : nullptr;
}

} // namespace

UsdAttribute UsdPrim::CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName, bool bCustom,
                                      SdfVariability eVariability) const
{
    SdfPrimSpec* pSpec = PrimSpec();
    const bool bExisted = pSpec && pSpec->FindProperty(name.GetString());
    SdfPropertySpec* pProperty = typeName ? FindOrAddProperty(pSpec, name, false) : nullptr;
    if (!pProperty)
    {
        return UsdAttribute();
    }
    SdfAttributeSpec& attr = pProperty->m_attribute;
    if (bExisted && (attr.m_typeName != typeName || attr.m_eVariability != eVariability))
    {
        TfError("Attribute \"%s\" exists with another type", name.GetText());
        return UsdAttribute();
    }
    attr.m_typeName = typeName;
    attr.m_bCustom = bCustom;
    attr.m_eVariability = eVariability;
    return UsdAttribute(m_wpStage, m_path.AppendProperty(name));
}

UsdAttribute UsdPrim::GetAttribute(const TfToken& name) const
{
    SdfPrimSpec* pSpec = PrimSpec();
    SdfPropertySpec* pProperty = pSpec ? pSpec->FindProperty(name.GetString()) : nullptr;
    if (!pProperty || pProperty->m_bRelationship)
    {
        return UsdAttribute();
    }
    return UsdAttribute(m_wpStage, m_path.AppendProperty(name));
}

UsdRelationship UsdPrim::CreateRelationship(const TfToken& name, bool bCustom) const
{
    SdfPropertySpec* pProperty = FindOrAddProperty(PrimSpec(), name, true);
    if (!pProperty)
    {
        return UsdRelationship();
    }
    pProperty->m_relationship.m_bCustom = bCustom;
    return UsdRelationship(m_wpStage, m_path.AppendProperty(name));
}

UsdRelationship UsdPrim::GetRelationship(const TfToken& name) const
{
    SdfPrimSpec* pSpec = PrimSpec();
    SdfPropertySpec* pProperty = pSpec ? pSpec->FindProperty(name.GetString()) : nullptr;
    if (!pProperty || !pProperty->m_bRelationship)
    {
        return UsdRelationship();
    }
    return UsdRelationship(m_wpStage, m_path.AppendProperty(name));
}

std::vector<UsdAttribute> UsdPrim::GetAttributes() const
{
    std::vector<UsdAttribute> vAttributes;
    if (SdfPrimSpec* pSpec = PrimSpec())
    {
        for (const SdfPropertySpec& property : pSpec->m_vProperties)
        {
            if (!property.m_bRelationship)
            {
                vAttributes.emplace_back(m_wpStage, m_path.AppendProperty(TfToken(property.m_strName)));
            }
        }
    }
    return vAttributes;
}

} // namespace pxr
