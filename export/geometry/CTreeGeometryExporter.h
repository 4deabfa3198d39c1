#pragma once

#include "export/geometry/SExportOptions.h"

#include <map>
#include <set>
#include <string>

class CTreeGeometry;

// A file format written from an export snapshot. Exporters find each other through two registries
// keyed by file extension (without the dot): one of mesh exporters and one of game exporters.
// Built-in exporters are static objects that register themselves on construction and leave their
// registry on destruction; the registries do not own them.
class CTreeGeometryExporter
{
public:
    using ExporterMap = std::map<std::string, CTreeGeometryExporter*>;

    // Virtual so that an exporter deleted through this type (a custom exporter) is destroyed whole.
    virtual ~CTreeGeometryExporter() = default;

    virtual bool IsGameExporter() { return false; }
    virtual std::string GetExtension() = 0;
    // Leading blanks are part of the name: they order the file-type list.
    virtual std::string GetName() = 0;
    // The wind algorithm the format expects (the wind object's algorithm setting); 4 for none.
    virtual int GetWantedWindAlgorithm() { return 4; }
    virtual bool RequiresFixedGrouping() { return false; }
    virtual bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) = 0;
    // Adds the export options the combined export dialog shows for this format.
    virtual void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties);

    static void Register(const std::string& strExtension, CTreeGeometryExporter* pExporter);
    static void Unregister(const std::string& strExtension, CTreeGeometryExporter* pExporter);
    static CTreeGeometryExporter* GetExporterForFilename(const std::string& strFilename);
    static CTreeGeometryExporter* GetGameExporterForFilename(const std::string& strFilename);
    // The registry of mesh (false) or game (true) exporters, created on first use.
    static ExporterMap& GetRegistry(bool bGame);

    std::string m_strFilename;

    static ExporterMap* m_pExporters;
    static ExporterMap* m_pGameExporters;

protected:
    CTreeGeometryExporter() = default;
};

// The lower-cased text after the last "." of the whole name; empty without a ".".
std::string ExporterExtensionOf(const std::string& strFilename);
