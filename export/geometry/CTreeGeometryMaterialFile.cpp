#include "export/geometry/CTextureBakingServices.h"
#include "export/geometry/CTreeGeometry.h"
#include "ziz/core/ZizSysApp.h"

CTextureBakingServices* CTextureBakingServices::m_pServices = nullptr;

bool CTreeGeometry::ExportMaterials(const std::string& strMaterialFile, const std::string& strExportFile,
                                    bool bFinalExport, ZizFastXMLWriter* pWriter, bool bStandalone)
{
    if (CTextureBakingServices::m_pServices)
        return CTextureBakingServices::m_pServices->ExportMaterials(*this, strMaterialFile, strExportFile, bFinalExport,
                                                                    pWriter, bStandalone);
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->PrintToConsole(
            "<error> Cannot write the material file \"%s\": texture baking is not available\n",
            strMaterialFile.c_str());
    return false;
}
