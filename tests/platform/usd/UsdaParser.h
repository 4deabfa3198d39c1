#pragma once

// A strict reader for the subset of .usda text the USD layer writes, written for the tests from
// the grammar alone so that the layer's files are checked by code that does not share its writer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace usdatest
{

struct Value
{
    enum EKind
    {
        Number,
        String,
        Asset,
        Path,
        Tuple,
        List,
        Dictionary,
        Keyword // true, false, None
    };
    EKind m_eKind = Keyword;
    std::string m_strText; // number text, unescaped string, asset, path, keyword
    std::vector<Value> m_vItems;
    std::vector<std::pair<std::string, Value>> m_vEntries; // dictionary: "type name" -> value

    double AsDouble() const { return std::stod(m_strText); }
};

struct Property
{
    bool m_bCustom = false;
    bool m_bUniform = false;
    bool m_bRelationship = false;
    std::string m_strType;
    std::string m_strName;
    std::optional<Value> m_default;
    std::map<std::string, Value> m_mapMetadata;
    std::vector<std::pair<double, Value>> m_vSamples;
    std::optional<Value> m_connect;
    std::optional<Value> m_targets;
};

struct Prim
{
    std::string m_strSpecifier;
    std::string m_strType;
    std::string m_strName;
    std::map<std::string, Value> m_mapMetadata;
    std::vector<Property> m_vProperties;
    std::vector<Prim> m_vChildren;

    const Property* FindProperty(const std::string& strName) const;
    const Prim* FindChild(const std::string& strName) const;
};

struct Layer
{
    std::map<std::string, Value> m_mapMetadata;
    std::vector<Prim> m_vPrims;

    // "/A/B" -> prim, or null.
    const Prim* FindPrim(const std::string& strPath) const;
};

// Parses the text; on failure returns false with a message naming the line.
bool Parse(const std::string& strText, Layer* pLayer, std::string* pError);

} // namespace usdatest
