#pragma once

#include "platform/usd/UsdBase.h"
#include "platform/usd/VtValue.h"

#include <string>

namespace pxr
{

// The declared type of an attribute as written in a layer ("texCoord2f[]"), with the value
// kind it holds. Several names share a value kind and differ in role (point3f, color3f).
class SdfValueTypeName
{
public:
    SdfValueTypeName() = default;
    SdfValueTypeName(const char* pName, size_t nValueIndex) : m_token(pName), m_nValueIndex(nValueIndex) {}
    const TfToken& GetAsToken() const { return m_token; }
    bool IsArray() const;
    bool IsValid() const { return !m_token.IsEmpty(); }
    explicit operator bool() const { return IsValid(); }
    size_t GetValueIndex() const { return m_nValueIndex; }
    bool Holds(const VtValue& value) const { return IsValid() && value.GetTypeIndex() == m_nValueIndex; }
    bool operator==(const SdfValueTypeName& o) const { return m_token == o.m_token; }
    bool operator!=(const SdfValueTypeName& o) const { return !(*this == o); }

private:
    TfToken m_token;
    size_t m_nValueIndex = 0;
};

enum SdfVariability
{
    SdfVariabilityVarying,
    SdfVariabilityUniform
};

struct SdfValueTypeNamesType
{
    SdfValueTypeName Bool{"bool", VtTypeIndex<bool>()};
    SdfValueTypeName Int{"int", VtTypeIndex<int>()};
    SdfValueTypeName Int64{"int64", VtTypeIndex<int64_t>()};
    SdfValueTypeName Float{"float", VtTypeIndex<float>()};
    SdfValueTypeName Double{"double", VtTypeIndex<double>()};
    SdfValueTypeName String{"string", VtTypeIndex<std::string>()};
    SdfValueTypeName Token{"token", VtTypeIndex<TfToken>()};
    SdfValueTypeName Asset{"asset", VtTypeIndex<SdfAssetPath>()};
    SdfValueTypeName Float2{"float2", VtTypeIndex<GfVec2f>()};
    SdfValueTypeName Float3{"float3", VtTypeIndex<GfVec3f>()};
    SdfValueTypeName Float4{"float4", VtTypeIndex<GfVec4f>()};
    SdfValueTypeName Double3{"double3", VtTypeIndex<GfVec3d>()};
    SdfValueTypeName TexCoord2f{"texCoord2f", VtTypeIndex<GfVec2f>()};
    SdfValueTypeName Point3f{"point3f", VtTypeIndex<GfVec3f>()};
    SdfValueTypeName Normal3f{"normal3f", VtTypeIndex<GfVec3f>()};
    SdfValueTypeName Vector3f{"vector3f", VtTypeIndex<GfVec3f>()};
    SdfValueTypeName Color3f{"color3f", VtTypeIndex<GfVec3f>()};
    SdfValueTypeName Color4f{"color4f", VtTypeIndex<GfVec4f>()};
    SdfValueTypeName Matrix4d{"matrix4d", VtTypeIndex<GfMatrix4d>()};
    SdfValueTypeName Quath{"quath", VtTypeIndex<GfQuath>()};
    SdfValueTypeName Quatf{"quatf", VtTypeIndex<GfQuatf>()};

    SdfValueTypeName IntArray{"int[]", VtTypeIndex<VtIntArray>()};
    SdfValueTypeName Int64Array{"int64[]", VtTypeIndex<VtInt64Array>()};
    SdfValueTypeName FloatArray{"float[]", VtTypeIndex<VtFloatArray>()};
    SdfValueTypeName DoubleArray{"double[]", VtTypeIndex<VtDoubleArray>()};
    SdfValueTypeName StringArray{"string[]", VtTypeIndex<VtStringArray>()};
    SdfValueTypeName TokenArray{"token[]", VtTypeIndex<VtTokenArray>()};
    SdfValueTypeName AssetArray{"asset[]", VtTypeIndex<VtArray<SdfAssetPath>>()};
    SdfValueTypeName Float2Array{"float2[]", VtTypeIndex<VtVec2fArray>()};
    SdfValueTypeName Float3Array{"float3[]", VtTypeIndex<VtVec3fArray>()};
    SdfValueTypeName Float4Array{"float4[]", VtTypeIndex<VtVec4fArray>()};
    SdfValueTypeName Double3Array{"double3[]", VtTypeIndex<VtArray<GfVec3d>>()};
    SdfValueTypeName TexCoord2fArray{"texCoord2f[]", VtTypeIndex<VtVec2fArray>()};
    SdfValueTypeName Point3fArray{"point3f[]", VtTypeIndex<VtVec3fArray>()};
    SdfValueTypeName Normal3fArray{"normal3f[]", VtTypeIndex<VtVec3fArray>()};
    SdfValueTypeName Vector3fArray{"vector3f[]", VtTypeIndex<VtVec3fArray>()};
    SdfValueTypeName Color3fArray{"color3f[]", VtTypeIndex<VtVec3fArray>()};
    SdfValueTypeName Color4fArray{"color4f[]", VtTypeIndex<VtVec4fArray>()};
    SdfValueTypeName Matrix4dArray{"matrix4d[]", VtTypeIndex<VtMatrix4dArray>()};
    SdfValueTypeName QuathArray{"quath[]", VtTypeIndex<VtQuathArray>()};
    SdfValueTypeName QuatfArray{"quatf[]", VtTypeIndex<VtQuatfArray>()};
};
inline constexpr TfStaticTokens<SdfValueTypeNamesType> SdfValueTypeNames{};

inline bool SdfValueTypeName::IsArray() const
{
    const std::string& str = m_token.GetString();
    return str.size() > 2 && str.compare(str.size() - 2, 2, "[]") == 0;
}

} // namespace pxr
