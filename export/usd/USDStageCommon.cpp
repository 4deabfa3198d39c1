#include "export/usd/USDStageCommon.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/SanitizeUSD.h"
#include "generators/root/CStartNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <cmath>

namespace
{
// The height of a six-foot figure in each unit code; the scene unit is the code nearest the
// scene's figure height.
constexpr float c_afManHeights[7] = {0.0018288f, 1.8288f, 182.88f, 0.00113636f, 2.0f, 6.0f, 72.0f};
constexpr float c_afMetersPerUnit[7] = {1000.0f, 1.0f, 0.01f, 1609.344f, 0.9144f, 0.3048f, 0.0254f};
constexpr const char* c_apTreeInfoKeys[] = {
    "Names", "ScientificNames", "SpeciesCategories", "FileCategories", "Biome", "Size", "Tags", "Description"};

int SceneUnitCode()
{
    const float fManHeight = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetManHeight() : 6.0f;
    int nBest = 0;
    for (int i = 1; i < 7; ++i)
        if (std::fabs(c_afManHeights[i] - fManHeight) < std::fabs(c_afManHeights[nBest] - fManHeight))
            nBest = i;
    return nBest;
}

const CStartNode* StartNodeOf(const CTreeGeometry& cGeometry)
{
    return cGeometry.m_pModel ? dynamic_cast<const CStartNode*>(cGeometry.m_pModel->m_pStartNode) : nullptr;
}
} // namespace

std::string USDOutputPath(const std::string& strTarget)
{
    const std::string strBase = SanitizeUSDFileName(ZizNoPath(ZizNoExtension(strTarget, '.'), "/\\"));
    return ZizPath(strTarget, "/\\") + strBase + ".usd";
}

double USDMetersPerUnit(int nUnitCode)
{
    return (nUnitCode >= 0 && nUnitCode < 7) ? static_cast<double>(c_afMetersPerUnit[nUnitCode])
                                             : static_cast<double>(0.3048f);
}

void WriteUSDStageMetadata(const pxr::UsdStagePtr& pStage, const CTreeGeometry& cGeometry)
{
    pxr::VtDictionary dictData = pStage->GetRootLayer()->GetCustomLayerData();
    if (const CStartNode* pStart = StartNodeOf(cGeometry))
        for (const char* pKey : c_apTreeInfoKeys)
        {
            const auto it = pStart->m_mapTreeInfo.find(pKey);
            if (it != pStart->m_mapTreeInfo.end())
                dictData[pKey] = pxr::VtValue(it->second);
        }
    pStage->GetRootLayer()->SetCustomLayerData(dictData);

    const SExportOptions& s = cGeometry.m_sOptions;
    pxr::UsdGeomSetStageUpAxis(pStage, s.m_bTransformSwapYZ ? pxr::UsdGeomTokens->y : pxr::UsdGeomTokens->z);
    const int nCode = s.m_nTransformConvertUnit != 0 ? s.m_nTransformConvertUnit - 1 : SceneUnitCode();
    pxr::UsdGeomSetStageMetersPerUnit(pStage, USDMetersPerUnit(nCode));
}

void SetUSDDefaultPrim(const pxr::UsdStagePtr& pStage, const CTreeGeometry& cGeometry)
{
    const pxr::UsdPrim prim =
        pStage->GetPrimAtPath(SanitizeUSDPath("/" + SanitizeUSDName(cGeometry.m_sRootBatch.m_strName)));
    if (prim)
        pStage->SetDefaultPrim(prim);
}

void ReportUSDProgress(const char* pText, float fFraction)
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->ExporterManagerSetProgress(pText, fFraction);
}

bool USDExportCancelled()
{
    return ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->ExporterManagerCancelled();
}

void PrepareUSDLibrary()
{
    pxr::TfDiagnosticMgr::GetInstance().SetQuiet(true);
    const std::string strData = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetAppDataPath() : std::string();
    pxr::PlugRegistry::GetInstance().RegisterPlugins(strData + "/usd/plugInfo.json");
}
