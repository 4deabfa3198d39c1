#include "platform/usd/SdfLayer.h"
#include "platform/usd/TfDiagnosticMgr.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace pxr
{

SdfPropertySpec* SdfPrimSpec::FindProperty(const std::string& strName)
{
    for (SdfPropertySpec& property : m_vProperties)
    {
        if (property.m_strName == strName)
        {
            return &property;
        }
    }
    return nullptr;
}

SdfPrimSpec* SdfPrimSpec::FindChild(const std::string& strName)
{
    for (const std::unique_ptr<SdfPrimSpec>& pChild : m_vChildren)
    {
        if (pChild->m_strName == strName)
        {
            return pChild.get();
        }
    }
    return nullptr;
}

VtValue SdfLayer::GetField(const std::string& strKey) const
{
    auto it = m_mapFields.find(strKey);
    return it == m_mapFields.end() ? VtValue() : it->second;
}

namespace
{

std::vector<std::string> PrimNames(const SdfPath& path)
{
    std::vector<std::string> vNames;
    for (SdfPath p = path; !p.IsEmpty() && !p.IsAbsoluteRootPath(); p = p.GetParentPath())
    {
        vNames.insert(vNames.begin(), p.GetName());
    }
    return vNames;
}

} // namespace

SdfPrimSpec* SdfLayer::GetPrimAtPath(const SdfPath& path)
{
    if (!path.IsAbsolutePath() || (!path.IsPrimPath() && !path.IsAbsoluteRootPath()))
    {
        return nullptr;
    }
    SdfPrimSpec* pPrim = &m_pseudoRoot;
    for (const std::string& strName : PrimNames(path))
    {
        pPrim = pPrim->FindChild(strName);
        if (!pPrim)
        {
            return nullptr;
        }
    }
    return pPrim;
}

SdfPrimSpec* SdfLayer::CreatePrim(const SdfPath& path)
{
    if (!path.IsAbsolutePath() || !path.IsPrimPath())
    {
        return nullptr;
    }
    SdfPrimSpec* pPrim = &m_pseudoRoot;
    for (const std::string& strName : PrimNames(path))
    {
        SdfPrimSpec* pChild = pPrim->FindChild(strName);
        if (!pChild)
        {
            pPrim->m_vChildren.push_back(std::make_unique<SdfPrimSpec>());
            pChild = pPrim->m_vChildren.back().get();
            pChild->m_strName = strName;
        }
        pPrim = pChild;
    }
    return pPrim;
}

bool SdfLayer::Save() const
{
    std::string strText;
    ExportToString(&strText);
    namespace fs = std::filesystem;
    const fs::path target(m_strRealPath);
    std::random_device device;
    const fs::path temp =
        target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(device() % 1000000u));
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file)
        {
            TfError("Cannot write \"%s\"", temp.string().c_str());
            return false;
        }
        file.write(strText.data(), std::streamsize(strText.size()));
        file.flush();
        if (!file)
        {
            file.close();
            std::error_code error;
            fs::remove(temp, error);
            TfError("Cannot write \"%s\"", temp.string().c_str());
            return false;
        }
    }
    std::error_code error;
    fs::rename(temp, target, error);
    if (error)
    {
        fs::remove(temp, error);
        TfError("Cannot replace \"%s\"", m_strRealPath.c_str());
        return false;
    }
    return true;
}

} // namespace pxr
