#include "platform/usd/UsdGeomPrimvar.h"
#include "platform/usd/TfDiagnosticMgr.h"

namespace pxr
{

namespace
{

const std::string c_strPrefix = "primvars:";

TfToken PrimvarAttrName(const TfToken& name)
{
    return TfToken(c_strPrefix + name.GetString());
}

} // namespace

bool UsdGeomPrimvar::IsValidInterpolation(const TfToken& interpolation)
{
    return interpolation == UsdGeomTokens->constant || interpolation == UsdGeomTokens->uniform ||
           interpolation == UsdGeomTokens->varying || interpolation == UsdGeomTokens->vertex ||
           interpolation == UsdGeomTokens->faceVarying;
}

TfToken UsdGeomPrimvar::GetPrimvarName() const
{
    const std::string strName = m_attr.GetName();
    return TfToken(strName.compare(0, c_strPrefix.size(), c_strPrefix) == 0 ? strName.substr(c_strPrefix.size())
                                                                            : strName);
}

bool UsdGeomPrimvar::SetInterpolation(const TfToken& interpolation) const
{
    if (!IsValidInterpolation(interpolation))
    {
        TfError("Unknown interpolation \"%s\"", interpolation.GetText());
        return false;
    }
    return m_attr.SetMetadata(UsdGeomTokens->interpolation, interpolation);
}

TfToken UsdGeomPrimvar::GetInterpolation() const
{
    return m_attr.GetMetadata(UsdGeomTokens->interpolation).GetWithDefault<TfToken>(UsdGeomTokens->constant);
}

bool UsdGeomPrimvar::SetElementSize(int nElementSize) const
{
    return nElementSize >= 1 && m_attr.SetMetadata(UsdGeomTokens->elementSize, nElementSize);
}

UsdAttribute UsdGeomPrimvar::CreateIndicesAttr() const
{
    return m_attr.GetPrim().CreateAttribute(TfToken(m_attr.GetName() + ":indices"), SdfValueTypeNames->IntArray, false,
                                            SdfVariabilityVarying);
}

UsdAttribute UsdGeomPrimvar::GetIndicesAttr() const
{
    return m_attr.GetPrim().GetAttribute(TfToken(m_attr.GetName() + ":indices"));
}

bool UsdGeomPrimvar::SetIndices(const VtIntArray& indices, UsdTimeCode time) const
{
    return m_attr.IsValid() && CreateIndicesAttr().Set(indices, time);
}

UsdGeomPrimvar UsdGeomPrimvarsAPI::CreatePrimvar(const TfToken& name, const SdfValueTypeName& typeName,
                                                 const TfToken& interpolation, int nElementSize) const
{
    if (!interpolation.IsEmpty() && !UsdGeomPrimvar::IsValidInterpolation(interpolation))
    {
        TfError("Unknown interpolation \"%s\"", interpolation.GetText());
        return UsdGeomPrimvar();
    }
    // The name may not reach into the indices namespace of another primvar.
    if (name.GetString().size() >= 8 && name.GetString().compare(name.GetString().size() - 8, 8, ":indices") == 0)
    {
        return UsdGeomPrimvar();
    }
    UsdGeomPrimvar primvar(m_prim.CreateAttribute(PrimvarAttrName(name), typeName, false, SdfVariabilityVarying));
    if (primvar && !interpolation.IsEmpty())
    {
        primvar.SetInterpolation(interpolation);
    }
    if (primvar && nElementSize > 0)
    {
        primvar.SetElementSize(nElementSize);
    }
    return primvar;
}

UsdGeomPrimvar UsdGeomPrimvarsAPI::GetPrimvar(const TfToken& name) const
{
    return UsdGeomPrimvar(m_prim.GetAttribute(PrimvarAttrName(name)));
}

} // namespace pxr
