#pragma once

#include <string>

namespace pxr
{

// A file reference written between @ signs. A text with control characters or broken UTF-8
// cannot be written in a layer, so such a path is refused and left empty.
class SdfAssetPath
{
public:
    SdfAssetPath() = default;
    explicit SdfAssetPath(const std::string& strPath);
    const std::string& GetAssetPath() const { return m_strPath; }
    bool operator==(const SdfAssetPath& o) const { return m_strPath == o.m_strPath; }

    static bool IsValidAssetPathString(const std::string& strPath);

private:
    std::string m_strPath;
};

} // namespace pxr
