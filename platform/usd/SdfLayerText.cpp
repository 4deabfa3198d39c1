// Writes a layer as .usda text: metadata keys in alphabetical order, prims and properties in
// the order they were made, time samples by ascending time code.
#include "platform/usd/SdfLayer.h"
#include "platform/usd/UsdaText.h"

#include <type_traits>

namespace pxr
{

namespace
{

std::string Indent(int nDepth)
{
    return std::string(size_t(nDepth) * 4, ' ');
}

std::string Scalar(float f)
{
    return usda::FormatFloat(f);
}
std::string Scalar(double d)
{
    return usda::FormatDouble(d);
}
std::string Scalar(GfHalf h)
{
    return usda::FormatFloat(float(h));
}

template <class T, int N> std::string Tuple(const GfVecN<T, N>& v)
{
    std::string str = "(";
    for (int i = 0; i < N; ++i)
    {
        str += (i ? ", " : "") + Scalar(v[i]);
    }
    return str + ")";
}

template <class T, class V> std::string Quaternion(const GfQuatT<T, V>& q)
{
    const V& im = q.GetImaginary();
    return "(" + Scalar(q.GetReal()) + ", " + Scalar(im[0]) + ", " + Scalar(im[1]) + ", " + Scalar(im[2]) + ")";
}

std::string Matrix(const GfMatrix4d& m)
{
    std::string str = "( ";
    for (int r = 0; r < 4; ++r)
    {
        str += r ? ", (" : "(";
        for (int c = 0; c < 4; ++c)
        {
            str += (c ? ", " : "") + Scalar(m[r][c]);
        }
        str += ")";
    }
    return str + " )";
}

struct ValueText
{
    std::string operator()(std::monostate) const { return "None"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int n) const { return std::to_string(n); }
    std::string operator()(int64_t n) const { return std::to_string(n); }
    std::string operator()(float f) const { return Scalar(f); }
    std::string operator()(double d) const { return Scalar(d); }
    std::string operator()(const std::string& str) const { return usda::QuoteString(str); }
    std::string operator()(const TfToken& token) const { return usda::QuoteString(token.GetString()); }
    std::string operator()(const SdfAssetPath& asset) const { return usda::QuoteAsset(asset.GetAssetPath()); }
    template <class T, int N> std::string operator()(const GfVecN<T, N>& v) const { return Tuple(v); }
    std::string operator()(const GfMatrix4d& m) const { return Matrix(m); }
    template <class T, class V> std::string operator()(const GfQuatT<T, V>& q) const { return Quaternion(q); }
    template <class T> std::string operator()(const VtArray<T>& a) const
    {
        std::string str = "[";
        for (size_t i = 0; i < a.size(); ++i)
        {
            if (i)
            {
                str += ", ";
            }
            str += (*this)(a[i]);
        }
        return str + "]";
    }
};

std::string Text(const VtValue& value)
{
    return std::visit(ValueText(), value.GetStorage());
}

// Type name of a dictionary value; the layer's own types, with the role types folded in.
const char* DictionaryTypeName(const VtValue& value)
{
    static const char* c_apNames[] = {"",         "bool",     "int",       "int64",      "float",   "double",
                                      "string",   "token",    "asset",     "float2",     "float3",  "float4",
                                      "double3",  "matrix4d", "quath",     "quatf",      "int[]",   "int64[]",
                                      "float[]",  "double[]", "string[]",  "token[]",    "asset[]", "float2[]",
                                      "float3[]", "float4[]", "double3[]", "matrix4d[]", "quath[]", "quatf[]"};
    static_assert(sizeof(c_apNames) / sizeof(c_apNames[0]) == std::variant_size_v<VtValueStorage>);
    return c_apNames[value.GetTypeIndex()];
}

std::string DictionaryKey(const std::string& strKey)
{
    return SdfPath::IsValidIdentifier(strKey) ? strKey : usda::QuoteString(strKey);
}

void WriteDictionary(std::string& out, const VtDictionary& dict, int nDepth)
{
    out += "{\n";
    for (const auto& [strKey, value] : dict)
    {
        out +=
            Indent(nDepth + 1) + DictionaryTypeName(value) + " " + DictionaryKey(strKey) + " = " + Text(value) + "\n";
    }
    out += Indent(nDepth) + "}";
}

std::string PathText(const SdfPath& path)
{
    return "<" + path.GetString() + ">";
}

std::string PathList(const std::vector<SdfPath>& vPaths)
{
    if (vPaths.size() == 1)
    {
        return PathText(vPaths[0]);
    }
    std::string str = "[";
    for (size_t i = 0; i < vPaths.size(); ++i)
    {
        str += (i ? ", " : "") + PathText(vPaths[i]);
    }
    return str + "]";
}

void WriteLayerMetadata(std::string& out, const VtDictionary& customData, const std::map<std::string, VtValue>& fields)
{
    std::map<std::string, std::string> mapLines;
    if (!customData.empty())
    {
        std::string strDict;
        WriteDictionary(strDict, customData, 1);
        mapLines["customLayerData"] = strDict;
    }
    for (const auto& [strKey, value] : fields)
    {
        mapLines[strKey] = Text(value);
    }
    if (mapLines.empty())
    {
        out += "\n";
        return;
    }
    out += "(\n";
    for (const auto& [strKey, strValue] : mapLines)
    {
        out += Indent(1) + strKey + " = " + strValue + "\n";
    }
    out += ")\n\n";
}

std::string AttributeHead(const SdfPropertySpec& property)
{
    const SdfAttributeSpec& attr = property.m_attribute;
    std::string str;
    if (attr.m_bCustom)
    {
        str += "custom ";
    }
    if (attr.m_eVariability == SdfVariabilityUniform)
    {
        str += "uniform ";
    }
    return str + attr.m_typeName.GetAsToken().GetString() + " " + property.m_strName;
}

void WriteAttribute(std::string& out, const SdfPropertySpec& property, int nDepth)
{
    const SdfAttributeSpec& attr = property.m_attribute;
    const std::string strHead = AttributeHead(property);
    const bool bDeclare =
        attr.m_default || !attr.m_mapMetadata.empty() || (attr.m_mapTimeSamples.empty() && attr.m_vConnections.empty());
    if (bDeclare)
    {
        out += Indent(nDepth) + strHead;
        if (attr.m_default)
        {
            out += " = " + Text(*attr.m_default);
        }
        if (!attr.m_mapMetadata.empty())
        {
            out += " (\n";
            for (const auto& [strKey, value] : attr.m_mapMetadata)
            {
                out += Indent(nDepth + 1) + strKey + " = " + Text(value) + "\n";
            }
            out += Indent(nDepth) + ")";
        }
        out += "\n";
    }
    if (!attr.m_mapTimeSamples.empty())
    {
        out += Indent(nDepth) + strHead + ".timeSamples = {\n";
        for (const auto& [dTime, value] : attr.m_mapTimeSamples)
        {
            out += Indent(nDepth + 1) + usda::FormatDouble(dTime) + ": " + Text(value) + ",\n";
        }
        out += Indent(nDepth) + "}\n";
    }
    if (!attr.m_vConnections.empty())
    {
        out += Indent(nDepth) + strHead + ".connect = " + PathList(attr.m_vConnections) + "\n";
    }
}

void WriteRelationship(std::string& out, const SdfPropertySpec& property, int nDepth)
{
    const SdfRelationshipSpec& rel = property.m_relationship;
    out += Indent(nDepth) + (rel.m_bCustom ? "custom rel " : "rel ") + property.m_strName;
    if (!rel.m_vTargets.empty())
    {
        out += " = " + PathList(rel.m_vTargets);
    }
    out += "\n";
}

std::string StringList(const std::vector<std::string>& vItems)
{
    std::string str = "[";
    for (size_t i = 0; i < vItems.size(); ++i)
    {
        str += (i ? ", " : "") + usda::QuoteString(vItems[i]);
    }
    return str + "]";
}

void WritePrimMetadata(std::string& out, const SdfPrimSpec& prim, int nDepth)
{
    std::string strLines;
    if (!prim.m_vApiSchemas.empty())
    {
        strLines += Indent(nDepth + 1) + "prepend apiSchemas = " + StringList(prim.m_vApiSchemas) + "\n";
    }
    if (prim.m_bHidden)
    {
        strLines += Indent(nDepth + 1) + "hidden = " + (*prim.m_bHidden ? "true" : "false") + "\n";
    }
    if (prim.m_bInstanceable)
    {
        strLines += Indent(nDepth + 1) + "instanceable = " + (*prim.m_bInstanceable ? "true" : "false") + "\n";
    }
    if (!prim.m_strKind.empty())
    {
        strLines += Indent(nDepth + 1) + "kind = " + usda::QuoteString(prim.m_strKind) + "\n";
    }
    if (!strLines.empty())
    {
        out += " (\n" + strLines + Indent(nDepth) + ")";
    }
}

void WritePrim(std::string& out, const SdfPrimSpec& prim, int nDepth)
{
    static const char* c_apSpecifiers[] = {"def", "over", "class"};
    out += Indent(nDepth) + c_apSpecifiers[prim.m_eSpecifier] + " ";
    if (!prim.m_strTypeName.empty())
    {
        out += prim.m_strTypeName + " ";
    }
    out += usda::QuoteString(prim.m_strName);
    WritePrimMetadata(out, prim, nDepth);
    out += "\n" + Indent(nDepth) + "{\n";
    for (const SdfPropertySpec& property : prim.m_vProperties)
    {
        if (property.m_bRelationship)
        {
            WriteRelationship(out, property, nDepth + 1);
        }
        else
        {
            WriteAttribute(out, property, nDepth + 1);
        }
    }
    for (size_t i = 0; i < prim.m_vChildren.size(); ++i)
    {
        if (i > 0 || !prim.m_vProperties.empty())
        {
            out += "\n";
        }
        WritePrim(out, *prim.m_vChildren[i], nDepth + 1);
    }
    out += Indent(nDepth) + "}\n";
}

} // namespace

bool SdfLayer::ExportToString(std::string* pResult) const
{
    std::string out = "#usda 1.0\n";
    WriteLayerMetadata(out, m_customLayerData, m_mapFields);
    for (size_t i = 0; i < m_pseudoRoot.m_vChildren.size(); ++i)
    {
        if (i > 0)
        {
            out += "\n";
        }
        WritePrim(out, *m_pseudoRoot.m_vChildren[i], 0);
    }
    *pResult = std::move(out);
    return true;
}

} // namespace pxr
