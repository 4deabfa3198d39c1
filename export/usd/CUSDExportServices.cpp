#include "export/usd/CUSDExportServices.h"

#include "export/geometry/CTreeGeometry.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <algorithm>

namespace
{
bool IsAnimated(const SExportOptions& s)
{
    return s.m_bAnimationGrowth || s.m_bAnimationWind;
}
} // namespace

CUSDExportServices& CUSDExportServices::Default()
{
    static CUSDExportServices c_Services;
    return c_Services;
}

bool CUSDExportServices::ExportMaterials(CTreeGeometry& cGeometry, const std::string& strMaterialFile,
                                         const std::string& strExportPath)
{
    return cGeometry.ExportMaterials(strMaterialFile, strExportPath, true, nullptr, false);
}

unsigned CUSDExportServices::GetAnimationFrameCount(const CTreeGeometry& cGeometry)
{
    const SExportOptions& s = cGeometry.m_sOptions;
    if (!IsAnimated(s))
        return 1;
    const float fFrames = s.m_fAnimationLength * s.m_fAnimationFPS;
    return fFrames >= 1.0f ? static_cast<unsigned>(fFrames) : 1u;
}

void CUSDExportServices::StartAnimation(CTreeGeometry& cGeometry)
{
    cGeometry.m_nAnimationFrame = 0;
}

bool CUSDExportServices::StepAnimation(CTreeGeometry& cGeometry)
{
    if (!IsAnimated(cGeometry.m_sOptions))
        return false;
    ++cGeometry.m_nAnimationFrame;
    return static_cast<unsigned>(cGeometry.m_nAnimationFrame) <= GetAnimationFrameCount(cGeometry);
}

void CUSDExportServices::ComputeAnimation(CTreeGeometry&, EAnimationType eType, const STreeGeometryBatch* pBatch,
                                          std::vector<ZizVec3>& vOut, std::vector<ZizVec3>* pPrevious)
{
    vOut.clear();
    if (eType == ANIMATION_SPINE)
        for (const SExportSpinePoint& sPoint : pBatch->m_vSpine)
            vOut.push_back(sPoint.m_vecPosition);
    else if (eType == ANIMATION_POINTS)
        for (const unsigned uiVertex : pBatch->m_vPoints)
            vOut.push_back(pBatch->m_vVertices[uiVertex].GetPosition());
    else
        for (const SExportVertex& sVertex : pBatch->m_vVertices)
            vOut.push_back(sVertex.GetPosition());
    if (pPrevious)
        *pPrevious = vOut;
}

bool CUSDExportServices::LoadMeshPacker(CTreeGeometry& cGeometry)
{
    if (!cGeometry.m_sOptions.m_strMeshPacking.empty())
        return true;
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error> Could not open mesh packer \"%s\"\n",
                                                cGeometry.m_sOptions.m_strMeshPacking.c_str());
    return false;
}

void CUSDExportServices::PackBatch(CTreeGeometry& cGeometry, STreeGeometryBatch* pBatch, SPackedData& sData)
{
    const ZizMatrix3& M = cGeometry.m_matTransform;
    sData.m_vTexCoordNames = {"uv0"};
    std::vector<ZizVec2>& vUVs = sData.m_mapTexCoords["uv0"];
    for (const SExportVertex& v : pBatch->m_vVertices)
    {
        sData.m_vPositions.emplace_back(M * v.GetPosition(), 1.0f);
        sData.m_vNormals.emplace_back((M * v.m_vecNormal).Normalized(), 0.0f);
        vUVs.push_back(v.m_vecTexCoords);
    }
}

void CUSDExportServices::GenerateBillboardLOD(CTreeGeometry& cGeometry, const std::string& strBaseName,
                                              const std::vector<EMapLayer>&)
{
    const int nId = cGeometry.m_mapMaterials.empty() ? 0 : cGeometry.m_mapMaterials.rbegin()->first + 1;
    CAssets::SMaterial& sMaterial = cGeometry.m_mapMaterials[nId];
    sMaterial.m_strName = strBaseName + "_Billboard_Mat";
    sMaterial.m_nID = nId;
    STreeGeometryBatch* pBatch = new STreeGeometryBatch;
    pBatch->m_strName = ZizFormatString("%s_Billboard_LOD%d", cGeometry.m_sRootBatch.m_strName.c_str(),
                                        static_cast<int>(cGeometry.m_sRootBatch.m_vChildren.size()));
    cGeometry.m_sRootBatch.m_vChildren.push_back(pBatch);
}

bool CUSDExportServices::BeginGameVqmat(CTreeGeometry& cGeometry, ZizFastXMLWriter& cWriter, const std::string& strPath)
{
    return cGeometry.BeginGameVqmat(cWriter, strPath);
}

bool CUSDExportServices::PackTextures(CTreeGeometry& cGeometry, CAssets::SMaterial* pMaterial, const std::string&,
                                      std::vector<SPackedTexture>& vPacked, std::vector<std::string>* pNames)
{
    // A fixed packer: colour and normal images named after the material, and one unused output.
    const std::string strExtension = cGeometry.m_sOptions.GetTextureExtension();
    vPacked.assign(3, SPackedTexture());
    vPacked[0] = {true, pMaterial->m_strName + "_Albedo" + strExtension, {1.0f, 1.0f, 1.0f, 1.0f}};
    vPacked[1] = {true, pMaterial->m_strName + "_Normal" + strExtension, {0.5f, 0.5f, 1.0f, 1.0f}};
    if (pNames)
        *pNames = {"Albedo", "Normal", "Subsurface"};
    return true;
}

void CUSDExportServices::WriteGamePack(CTreeGeometry& cGeometry, ZizFastXMLWriter& cWriter,
                                       CAssets::SMaterial* pMaterial, const std::vector<SPackedTexture>& vPacked,
                                       bool bBillboard)
{
    std::vector<::SPackedTexture> vOutputs(vPacked.size());
    for (size_t i = 0; i < vPacked.size(); ++i)
    {
        vOutputs[i].m_bUsed = vPacked[i].m_bInUse;
        vOutputs[i].m_strFilename = vPacked[i].m_strFilename;
        std::copy(vPacked[i].m_afColor, vPacked[i].m_afColor + 4, vOutputs[i].m_afColor);
    }
    cGeometry.WriteGamePack(cWriter, pMaterial, vOutputs, bBillboard);
}
