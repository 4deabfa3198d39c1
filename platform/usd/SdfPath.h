#pragma once

#include "platform/usd/UsdBase.h"

#include <string>

namespace pxr
{

// A path to a prim ("/World/Tree") or a property ("/World/Tree.points"), absolute or relative.
// A text that is not a valid path gives the empty path.
class SdfPath
{
public:
    SdfPath() = default;
    explicit SdfPath(const std::string& strPath);

    static const SdfPath& AbsoluteRootPath();
    static const SdfPath& EmptyPath();
    static bool IsValidPathString(const std::string& strPath, std::string* pErrMsg = nullptr);
    static bool IsValidIdentifier(const std::string& strName);
    static bool IsValidNamespacedIdentifier(const std::string& strName);

    bool IsEmpty() const { return m_strPath.empty(); }
    bool IsAbsolutePath() const { return !m_strPath.empty() && m_strPath[0] == '/'; }
    bool IsAbsoluteRootPath() const { return m_strPath == "/"; }
    bool IsPropertyPath() const;
    bool IsPrimPath() const { return !IsEmpty() && !IsPropertyPath() && m_strPath != ".." && !IsAbsoluteRootPath(); }
    bool IsRootPrimPath() const;
    const std::string& GetString() const { return m_strPath; }
    const char* GetText() const { return m_strPath.c_str(); }
    std::string GetName() const;
    TfToken GetNameToken() const { return TfToken(GetName()); }
    SdfPath GetParentPath() const;
    SdfPath GetPrimPath() const;
    SdfPath AppendChild(const TfToken& name) const;
    SdfPath AppendProperty(const TfToken& name) const;

    bool operator==(const SdfPath& o) const { return m_strPath == o.m_strPath; }
    bool operator!=(const SdfPath& o) const { return m_strPath != o.m_strPath; }
    bool operator<(const SdfPath& o) const { return m_strPath < o.m_strPath; }

private:
    std::string m_strPath;
};

} // namespace pxr
