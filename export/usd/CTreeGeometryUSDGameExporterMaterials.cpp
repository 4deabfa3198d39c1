#include "export/usd/CTreeGeometryUSDGameExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/SanitizeUSD.h"
#include "export/usd/USDBatchCommon.h"
#include "export/usd/USDStageCommon.h"
#include "ziz/core/ZizString.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <set>

using namespace pxr;

namespace
{
// Billboard materials are written only with the billboard levels, the others unless the
// billboard is the only level.
bool IsWritten(const std::string& strName, int nGroupingLod)
{
    const bool bBillboard = strName.find("_Billboard_Mat") != std::string::npos;
    return bBillboard ? (nGroupingLod == SExportOptions::LOD_ALL_AND_BILLBOARD ||
                         nGroupingLod == SExportOptions::LOD_BILLBOARD_ONLY)
                      : nGroupingLod != SExportOptions::LOD_BILLBOARD_ONLY;
}
} // namespace

void CTreeGeometryUSDGameExporter::ExportMaterials(const std::string& strRootPath)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    ReportUSDProgress("Packing textures", 0.0f);
    ZizFastXMLWriter cWriter;
    m_pServices->BeginGameVqmat(cGeometry, cWriter, ZizNoExtension(m_strFilename, '.') + ".vqgmat");
    UsdGeomScope::Define(m_pStage, SdfPath(strRootPath + "/Materials"));

    const float fCount = static_cast<float>(cGeometry.m_mapMaterials.size());
    int n = 0;
    std::set<std::string> setNames;
    for (auto& [nId, sMaterial] : cGeometry.m_mapMaterials)
    {
        sMaterial.m_strName = UniqueUSDName(sMaterial.m_strName, setNames);
        ReportUSDProgress("Packing textures", static_cast<float>(n++) / fCount);
        if (!IsWritten(sMaterial.m_strName, cGeometry.m_sOptions.m_nGroupingLod))
            continue;
        std::vector<CUSDExportServices::SPackedTexture> vPacked;
        std::vector<std::string> vNames;
        if (!m_pServices->PackTextures(cGeometry, &sMaterial, m_strFilename, vPacked, &vNames))
            continue;
        const bool bBillboard = sMaterial.m_strName.find("_Billboard_Mat") != std::string::npos;
        m_pServices->WriteGamePack(cGeometry, cWriter, &sMaterial, vPacked, bBillboard);

        const std::string strPath = strRootPath + "/Materials/" + sMaterial.m_strName;
        const SUSDMaterialShell s =
            DefineUSDMaterialShell(m_pStage, strPath, sMaterial.m_strName, sMaterial.m_bTwoSided, m_strReaderVarname);
        for (size_t i = 0; i < vPacked.size() && i < vNames.size(); ++i)
        {
            if (!vPacked[i].m_bInUse)
                continue;
            const std::string strInput = SanitizeUSDName(vNames[i]);
            const UsdShadeShader texture =
                UsdShadeShader::Define(m_pStage, SdfPath(strPath + "/" + sMaterial.m_strName + strInput));
            texture.CreateIdAttr(VtValue(TfToken("UsdUVTexture")));
            texture.CreateInput(TfToken("file"), SdfValueTypeNames->Asset).Set(SdfAssetPath(vPacked[i].m_strFilename));
            texture.CreateInput(TfToken("st"), SdfValueTypeNames->Float2)
                .ConnectToSource(s.m_reader.ConnectableAPI(), TfToken("result"));
            texture.CreateOutput(TfToken("rgba"), SdfValueTypeNames->Float4);
            s.m_surface.CreateInput(TfToken(strInput), SdfValueTypeNames->Color4f)
                .ConnectToSource(texture.ConnectableAPI(), TfToken("rgba"));
        }
        s.m_material.CreateSurfaceOutput().ConnectToSource(s.m_surface.ConnectableAPI(), UsdShadeTokens->surface);
        m_mapMaterials[nId] = s.m_material;
    }
    ReportUSDProgress("Packing textures", 1.0f);
}
