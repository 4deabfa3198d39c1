#pragma once

#include "export/geometry/CTreeGeometryExporter.h"
#include "export/obj/COBJExporterInner.h"

// The mesh exporter to Wavefront OBJ: one OBJ file of every batch with an MTL library and a
// material description file beside it.
class CTreeGeometryOBJExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryOBJExporter();
    ~CTreeGeometryOBJExporter() override;

    std::string GetExtension() override { return "obj"; }
    std::string GetName() override { return "   Wavefront OBJ"; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;

    bool Export();
    bool ExportMaterialFile();

    CTreeGeometry* m_pGeometry = nullptr;
    COBJExporterInner m_cInner;
};

// The output path up to its last "." (all of it without one), and that text without its folder.
std::string ObjBasePath(const std::string& strFilename);
std::string ObjBaseName(const std::string& strFilename);
// Opens an OBJ file and writes its header naming the material library; null when it cannot be opened.
FILE* OpenObjFile(const std::string& strPath, const std::string& strLibraryName);
// Opens an MTL file and writes its header; null when it cannot be opened.
FILE* OpenMtlFile(const std::string& strPath);

// The one instance, registered at start.
extern CTreeGeometryOBJExporter STATIC_CTreeGeometryOBJExporter;
