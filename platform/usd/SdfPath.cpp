#include "platform/usd/SdfPath.h"
#include "platform/usd/TfDiagnosticMgr.h"

#include <vector>

namespace pxr
{

namespace
{

bool IsIdentifierStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifierChar(char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

std::vector<std::string> Split(const std::string& str, char cSeparator)
{
    std::vector<std::string> vParts(1);
    for (char c : str)
    {
        if (c == cSeparator)
        {
            vParts.emplace_back();
        }
        else
        {
            vParts.back() += c;
        }
    }
    return vParts;
}

// Prim part of a path: identifiers joined by "/", after any leading ".." elements when relative.
bool IsValidPrimPart(const std::string& str, bool bAbsolute)
{
    if (str.empty())
    {
        return !bAbsolute; // "/.x" is not a path, ".x" (a property of the anchor) is
    }
    bool bNamesStarted = false;
    for (const std::string& strElement : Split(str, '/'))
    {
        if (!bAbsolute && strElement == ".." && !bNamesStarted)
        {
            continue;
        }
        if (!SdfPath::IsValidIdentifier(strElement))
        {
            return false;
        }
        bNamesStarted = true;
    }
    return true;
}

} // namespace

SdfPath::SdfPath(const std::string& strPath)
{
    std::string strError;
    if (IsValidPathString(strPath, &strError))
    {
        m_strPath = strPath;
    }
    else if (!strPath.empty())
    {
        TfError("Ill-formed prim path \"%s\": %s", strPath.c_str(), strError.c_str());
    }
}

const SdfPath& SdfPath::AbsoluteRootPath()
{
    static const SdfPath c_Root("/");
    return c_Root;
}

const SdfPath& SdfPath::EmptyPath()
{
    static const SdfPath c_Empty;
    return c_Empty;
}

bool SdfPath::IsValidIdentifier(const std::string& strName)
{
    if (strName.empty() || !IsIdentifierStart(strName[0]))
    {
        return false;
    }
    for (char c : strName)
    {
        if (!IsIdentifierChar(c))
        {
            return false;
        }
    }
    return true;
}

bool SdfPath::IsValidNamespacedIdentifier(const std::string& strName)
{
    for (const std::string& strPart : Split(strName, ':'))
    {
        if (!IsValidIdentifier(strPart))
        {
            return false;
        }
    }
    return true;
}

bool SdfPath::IsValidPathString(const std::string& strPath, std::string* pErrMsg)
{
    auto fail = [&](const char* pReason)
    {
        if (pErrMsg)
        {
            *pErrMsg = pReason;
        }
        return false;
    };
    if (strPath.empty())
    {
        return fail("empty path");
    }
    if (strPath == "/" || strPath == "..")
    {
        return true;
    }
    const bool bAbsolute = strPath[0] == '/';
    std::string strPrim = bAbsolute ? strPath.substr(1) : strPath;
    std::string strProperty;
    // The property part starts at the last "." that is not part of a ".." element.
    for (size_t i = strPrim.size(); i-- > 0;)
    {
        if (strPrim[i] == '.' && !(i > 0 && strPrim[i - 1] == '.') &&
            !(i + 1 < strPrim.size() && strPrim[i + 1] == '.'))
        {
            strProperty = strPrim.substr(i + 1);
            strPrim.resize(i);
            if (!IsValidNamespacedIdentifier(strProperty))
            {
                return fail("invalid property name");
            }
            break;
        }
    }
    if (!IsValidPrimPart(strPrim, bAbsolute))
    {
        return fail("invalid prim name");
    }
    return true;
}

bool SdfPath::IsPropertyPath() const
{
    const size_t nDot = m_strPath.rfind('.');
    return nDot != std::string::npos && m_strPath.compare(nDot > 0 ? nDot - 1 : 0, 2, "..") != 0 &&
           !(nDot + 1 < m_strPath.size() && m_strPath[nDot + 1] == '.');
}

bool SdfPath::IsRootPrimPath() const
{
    return IsAbsolutePath() && IsPrimPath() && m_strPath.find('/', 1) == std::string::npos;
}

std::string SdfPath::GetName() const
{
    if (IsPropertyPath())
    {
        return m_strPath.substr(m_strPath.rfind('.') + 1);
    }
    const size_t nSlash = m_strPath.rfind('/');
    return nSlash == std::string::npos ? m_strPath : m_strPath.substr(nSlash + 1);
}

SdfPath SdfPath::GetPrimPath() const
{
    if (!IsPropertyPath())
    {
        return *this;
    }
    SdfPath path;
    path.m_strPath = m_strPath.substr(0, m_strPath.rfind('.'));
    if (path.m_strPath.empty())
    {
        path.m_strPath.clear();
    }
    return path;
}

SdfPath SdfPath::GetParentPath() const
{
    if (IsPropertyPath())
    {
        return GetPrimPath();
    }
    SdfPath path;
    const size_t nSlash = m_strPath.rfind('/');
    if (IsAbsolutePath())
    {
        path.m_strPath = nSlash == 0 ? (m_strPath == "/" ? "" : "/") : m_strPath.substr(0, nSlash);
    }
    else if (nSlash != std::string::npos)
    {
        path.m_strPath = m_strPath.substr(0, nSlash);
    }
    return path;
}

SdfPath SdfPath::AppendChild(const TfToken& name) const
{
    if (IsEmpty() || IsPropertyPath() || !IsValidIdentifier(name.GetString()))
    {
        return SdfPath();
    }
    return SdfPath(IsAbsoluteRootPath() ? "/" + name.GetString() : m_strPath + "/" + name.GetString());
}

SdfPath SdfPath::AppendProperty(const TfToken& name) const
{
    if (!IsPrimPath() || !IsValidNamespacedIdentifier(name.GetString()))
    {
        return SdfPath();
    }
    return SdfPath(m_strPath + "." + name.GetString());
}

} // namespace pxr
