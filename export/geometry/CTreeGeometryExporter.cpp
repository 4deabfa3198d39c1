#include "export/geometry/CTreeGeometryExporter.h"

#include "export/geometry/CTreeGeometry.h"

#include <algorithm>
#include <cctype>
#include <vector>

CTreeGeometryExporter::ExporterMap* CTreeGeometryExporter::m_pExporters = nullptr;
CTreeGeometryExporter::ExporterMap* CTreeGeometryExporter::m_pGameExporters = nullptr;

void CTreeGeometryExporter::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>&)
{
}

CTreeGeometryExporter::ExporterMap& CTreeGeometryExporter::GetRegistry(bool bGame)
{
    ExporterMap*& pMap = bGame ? m_pGameExporters : m_pExporters;
    if (pMap == nullptr)
        pMap = new ExporterMap; // never freed: static exporters unregister after main returns
    return *pMap;
}

void CTreeGeometryExporter::Register(const std::string& strExtension, CTreeGeometryExporter* pExporter)
{
    GetRegistry(pExporter->IsGameExporter())[strExtension] = pExporter;
}

void CTreeGeometryExporter::Unregister(const std::string& strExtension, CTreeGeometryExporter* pExporter)
{
    GetRegistry(pExporter->IsGameExporter()).erase(strExtension);
}

std::string ExporterExtensionOf(const std::string& strFilename)
{
    const size_t nDot = strFilename.rfind('.');
    if (nDot == std::string::npos)
        return std::string();
    std::string strExtension = strFilename.substr(nDot + 1);
    for (char& c : strExtension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return strExtension;
}

static CTreeGeometryExporter* FindExporter(bool bGame, const std::string& strFilename)
{
    const CTreeGeometryExporter::ExporterMap& mapExporters = CTreeGeometryExporter::GetRegistry(bGame);
    const auto it = mapExporters.find(ExporterExtensionOf(strFilename));
    return it == mapExporters.end() ? nullptr : it->second;
}

CTreeGeometryExporter* CTreeGeometryExporter::GetExporterForFilename(const std::string& strFilename)
{
    return FindExporter(false, strFilename);
}

CTreeGeometryExporter* CTreeGeometryExporter::GetGameExporterForFilename(const std::string& strFilename)
{
    return FindExporter(true, strFilename);
}

std::string CTreeGeometry::GetExportFilenameFilters(bool bGame)
{
    const CTreeGeometryExporter::ExporterMap* pMap =
        bGame ? CTreeGeometryExporter::m_pGameExporters : CTreeGeometryExporter::m_pExporters;
    if (pMap == nullptr || pMap->empty())
        return std::string();

    std::vector<std::string> vEntries;
    for (const auto& [strKey, pExporter] : *pMap)
        vEntries.push_back(pExporter->GetName() + " (*." + pExporter->GetExtension() + ")");
    // More leading blanks sort earlier; the blanks are then dropped.
    std::sort(vEntries.begin(), vEntries.end());

    std::string strFilters;
    for (const std::string& strEntry : vEntries)
    {
        if (!strFilters.empty())
            strFilters += ";;";
        strFilters += strEntry.substr(std::min(strEntry.find_first_not_of(' '), strEntry.size()));
    }
    return strFilters;
}
