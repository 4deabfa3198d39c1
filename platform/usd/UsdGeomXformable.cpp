#include "platform/usd/UsdGeomXformable.h"
#include "platform/usd/TfDiagnosticMgr.h"

#include <algorithm>

namespace pxr
{

UsdGeomXformOp UsdGeomXformable::AddOp(const std::string& strKind, const SdfValueTypeName& typeName,
                                       const TfToken& opSuffix, bool bIsInverseOp) const
{
    if (!m_prim.IsValid() || bIsInverseOp)
    {
        return UsdGeomXformOp(); // inverse ops are not written by this layer
    }
    const std::string strName = "xformOp:" + strKind + (opSuffix.IsEmpty() ? "" : ":" + opSuffix.GetString());
    UsdAttribute order =
        CreateSchemaAttr("xformOpOrder", SdfValueTypeNames->TokenArray, SdfVariabilityUniform, VtValue());
    VtTokenArray ops;
    order.Get(&ops);
    if (std::find(ops.begin(), ops.end(), TfToken(strName)) != ops.end())
    {
        TfError("Transform operation \"%s\" exists on \"%s\"", strName.c_str(), GetPath().GetText());
        return UsdGeomXformOp();
    }
    UsdAttribute attr = m_prim.CreateAttribute(TfToken(strName), typeName, false, SdfVariabilityVarying);
    if (!attr)
    {
        return UsdGeomXformOp();
    }
    ops.push_back(TfToken(strName));
    order.Set(ops);
    return UsdGeomXformOp(attr);
}

UsdGeomXformOp UsdGeomXformable::AddTranslateOp(UsdGeomXformOp::Precision ePrecision, const TfToken& opSuffix,
                                                bool bIsInverseOp) const
{
    if (ePrecision == UsdGeomXformOp::PrecisionHalf)
    {
        return UsdGeomXformOp();
    }
    const SdfValueTypeName& typeName =
        ePrecision == UsdGeomXformOp::PrecisionFloat ? SdfValueTypeNames->Float3 : SdfValueTypeNames->Double3;
    return AddOp("translate", typeName, opSuffix, bIsInverseOp);
}

UsdGeomXformOp UsdGeomXformable::AddTransformOp(UsdGeomXformOp::Precision ePrecision, const TfToken& opSuffix,
                                                bool bIsInverseOp) const
{
    if (ePrecision != UsdGeomXformOp::PrecisionDouble)
    {
        return UsdGeomXformOp(); // matrices are double only
    }
    return AddOp("transform", SdfValueTypeNames->Matrix4d, opSuffix, bIsInverseOp);
}

} // namespace pxr
