#pragma once

#include <string>

class CTreeGeometry;
class ZizFastXMLWriter;

// What the export driver asks of texture baking. Texture baking installs its implementation in
// m_pServices; until one is installed the snapshot cannot write material files.
class CTextureBakingServices
{
public:
    virtual ~CTextureBakingServices() = default;

    // Writes the snapshot's materials as a material description file for the export whose
    // target is strExportFile; with no writer given it writes strMaterialFile itself.
    virtual bool ExportMaterials(CTreeGeometry& cGeometry, const std::string& strMaterialFile,
                                 const std::string& strExportFile, bool bFinalExport, ZizFastXMLWriter* pWriter,
                                 bool bStandalone) = 0;

    static CTextureBakingServices* m_pServices;
};
