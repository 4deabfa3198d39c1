#pragma once

#include "export/geometry/CTreeGeometryExporter.h"
#include "export/obj/COBJExporterInner.h"

#include <string>

class ZizFastXMLWriter;

// The game exporter to Wavefront OBJ: one OBJ file per level of detail (an optional billboard
// level last), one MTL library of packed game textures and a game material file.
class CTreeGeometryOBJGameExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryOBJGameExporter();
    ~CTreeGeometryOBJGameExporter() override;

    bool IsGameExporter() override { return true; }
    std::string GetExtension() override { return "obj"; }
    std::string GetName() override { return "  Wavefront OBJ"; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;

    bool Export();

    CTreeGeometry* m_pGeometry = nullptr;
    COBJExporterInner m_cInner;

private:
    // Writes the MTL library and the game material entries; false when the library cannot be opened.
    bool WriteMaterials(ZizFastXMLWriter& cVqmat, const std::string& strBase);
    // Writes one OBJ file per level; false when one cannot be opened.
    bool WriteLevels(const std::string& strBase);
};

// The game exporters' choice of levels by "Grouping:LOD": a billboard level is generated for the
// billboard choices, and the levels left out are destroyed. The batch count is recomputed.
void ChooseGameLevels(CTreeGeometry* pGeometry, const std::string& strFilename);
// Whether a game export of this "Grouping:LOD" choice writes the material.
bool GameExportWritesMaterial(int nGroupingLod, const std::string& strMaterialName);

// The one instance, registered at start.
extern CTreeGeometryOBJGameExporter STATIC_CTreeGeometryOBJGameExporter;
