#include "export/geometry/CTreeGeometry.h"

#include "assets/SAssetPackageOptions.h"
#include "export/geometry/EngineStubLayer.h"
#include "model/document/CTreeDocument.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <QSaveFile>
#include <QString>

namespace
{

// The model file of the stub: the engine reads textures in their own files, uncompressed.
SAssetPackageOptions EngineStubPackage()
{
    SAssetPackageOptions sOptions;
    sOptions.m_bEngineStub = true;
    sOptions.m_bCopyAssets = false;
    sOptions.m_bMakeZip = false;
    sOptions.m_bBakeAdjustments = false;
    sOptions.m_bKeepSubfolders = true;
    sOptions.m_strSourceFolder.clear();
    sOptions.m_bClampTextureSize = false;
    sOptions.m_nMaxTextureSize = 1024;
    sOptions.m_bConvertTextureFormat = false;
    sOptions.m_strTextureFormat = "PNG";
    return sOptions;
}

bool WriteTextFile(const std::string& strPath, const std::string& strText)
{
    QSaveFile cFile(QString::fromStdString(strPath));
    if (!cFile.open(QIODevice::WriteOnly))
        return false;
    cFile.write(strText.data(), static_cast<qint64>(strText.size()));
    return cFile.commit();
}

bool StubFileFailed(const std::string& strWhat, const std::string& strPath)
{
    ZizSysApp::m_pZizSysApp->PrintToConsole("<error> Engine stub export failed: could not write the %s \"%s\"\n",
                                            strWhat.c_str(), strPath.c_str());
    return false;
}

} // namespace

// The stub is three files beside the target: the material file, a copy of the open model under
// the ".vqe" name and a USD layer that loads that copy. Any file that cannot be written fails the
// export. The open document keeps its own file name and modified mark.
bool CTreeGeometry::WriteEngineStub(const std::string& strStemPath, const std::string& strStem,
                                    const std::string& strFilename)
{
    const std::string strMaterialFile = strStemPath + ".vqmat";
    if (!ExportMaterials(strMaterialFile, strFilename, true, nullptr, true))
        return StubFileFailed("material file", strMaterialFile);

    CTreeDocument* pDocument = ZizSysApp::m_pZizSysApp->GetActiveTreeDocument();
    if (!pDocument)
        return true;
    const std::string strModelFile = strStemPath + ".vqe";
    const SAssetPackageOptions sPackage = EngineStubPackage();
    if (!pDocument->SaveCopy(strModelFile, &sPackage))
        return StubFileFailed("model file", strModelFile);

    const std::string strLayerFile = strStemPath + ".usda";
    ZizPropertyContainer* pRules = m_pModel ? &m_pModel->m_cRuleScript : nullptr;
    if (!WriteTextFile(strLayerFile, EngineStubLayerText(strStem, pRules)))
        return StubFileFailed("USD layer", strLayerFile);
    return true;
}
