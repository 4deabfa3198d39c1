#pragma once

#include "platform/usd/SdfPath.h"
#include "platform/usd/SdfValueTypeName.h"
#include "platform/usd/VtValue.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pxr
{

// What a layer holds of one attribute.
struct SdfAttributeSpec
{
    SdfValueTypeName m_typeName;
    bool m_bCustom = false;
    SdfVariability m_eVariability = SdfVariabilityVarying;
    std::optional<VtValue> m_default;
    std::map<double, VtValue> m_mapTimeSamples; // sorted by time code
    std::vector<SdfPath> m_vConnections;
    std::map<std::string, VtValue> m_mapMetadata; // interpolation, elementSize
};

struct SdfRelationshipSpec
{
    bool m_bCustom = false;
    std::vector<SdfPath> m_vTargets;
};

enum SdfSpecifier
{
    SdfSpecifierDef,
    SdfSpecifierOver,
    SdfSpecifierClass
};

// One property of a prim, an attribute or a relationship, kept in the order it was made.
struct SdfPropertySpec
{
    std::string m_strName;
    bool m_bRelationship = false;
    SdfAttributeSpec m_attribute;
    SdfRelationshipSpec m_relationship;
};

struct SdfPrimSpec
{
    std::string m_strName;
    SdfSpecifier m_eSpecifier = SdfSpecifierDef;
    std::string m_strTypeName;
    std::vector<std::string> m_vApiSchemas;
    std::optional<bool> m_bHidden;
    std::optional<bool> m_bInstanceable;
    std::string m_strKind;
    std::vector<SdfPropertySpec> m_vProperties;
    std::vector<std::unique_ptr<SdfPrimSpec>> m_vChildren; // in the order they were made

    SdfPropertySpec* FindProperty(const std::string& strName);
    SdfPrimSpec* FindChild(const std::string& strName);
};

// A text layer: its metadata and its tree of prims, saved as .usda text.
class SdfLayer
{
public:
    explicit SdfLayer(std::string strPath) : m_strRealPath(std::move(strPath)) {}

    const std::string& GetRealPath() const { return m_strRealPath; }
    const std::string& GetIdentifier() const { return m_strRealPath; }

    VtDictionary GetCustomLayerData() const { return m_customLayerData; }
    void SetCustomLayerData(const VtDictionary& dict) { m_customLayerData = dict; }
    bool HasCustomLayerData() const { return !m_customLayerData.empty(); }

    // Layer metadata other than custom data, by key ("upAxis", "metersPerUnit", ...).
    void SetField(const std::string& strKey, const VtValue& value) { m_mapFields[strKey] = value; }
    VtValue GetField(const std::string& strKey) const;
    TfToken GetDefaultPrim() const { return GetField("defaultPrim").GetWithDefault<TfToken>(); }
    void SetDefaultPrim(const TfToken& name) { SetField("defaultPrim", name); }

    SdfPrimSpec* GetPrimAtPath(const SdfPath& path);
    // Makes the prim and any missing ancestors (as typeless defs); null for a path that is not an absolute prim path.
    SdfPrimSpec* CreatePrim(const SdfPath& path);

    bool ExportToString(std::string* pResult) const;
    // Writes the text to a temporary file in the target's folder and renames it over the target.
    bool Save() const;

private:
    std::string m_strRealPath;
    VtDictionary m_customLayerData;
    std::map<std::string, VtValue> m_mapFields;
    SdfPrimSpec m_pseudoRoot;
};

using SdfLayerHandle = std::shared_ptr<SdfLayer>;
using SdfLayerRefPtr = std::shared_ptr<SdfLayer>;

} // namespace pxr
