// Least forms of the billboard level and the game texture packing the exporters call: they name
// their outputs but render and pack no image.
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/PackedTextureMap.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <algorithm>

namespace
{
bool IsBillboardName(const std::string& strName)
{
    return strName.find("_Billboard_Mat") != std::string::npos;
}
} // namespace

void CTreeGeometry::GenerateBillboardLOD(const std::string& strBaseName, const std::vector<EMapLayer>&)
{
    if (ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->ExporterManagerCancelled())
        return;
    const int nId = m_mapMaterials.empty() ? 0 : m_mapMaterials.rbegin()->first + 1;
    CAssets::SMaterial& sMaterial = m_mapMaterials[nId];
    sMaterial.m_strName = strBaseName + "_Billboard_Mat";
    sMaterial.m_nID = nId;
    sMaterial.m_bTwoSided = true;
    m_mapMaterialsByName[sMaterial.m_strName] = &sMaterial;

    // One upright quad across the model's box stands in for the rendered billboard faces.
    ZizBox3 cBox = m_sRootBatch.m_cExtentsWithChildren;
    if (!cBox.IsValid())
        cBox = ZizBox3(ZizVec3(-0.5f, 0.0f, 0.0f), ZizVec3(0.5f, 0.0f, 1.0f));
    auto* pBatch = new STreeGeometryBatch;
    pBatch->m_strName = ZizFormatString("%s_Billboard_LOD%d", m_sRootBatch.m_strName.c_str(),
                                        static_cast<int>(m_sRootBatch.m_vChildren.size()));
    const ZizVec3 avecCorners[4] = {{cBox.m_vecMin.x, 0.0f, cBox.m_vecMin.z},
                                    {cBox.m_vecMax.x, 0.0f, cBox.m_vecMin.z},
                                    {cBox.m_vecMax.x, 0.0f, cBox.m_vecMax.z},
                                    {cBox.m_vecMin.x, 0.0f, cBox.m_vecMax.z}};
    const ZizVec2 avecTexCoords[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    STreeGeometryBatch::SPolygon sQuad;
    for (unsigned k = 0; k < 4; ++k)
    {
        SExportVertex v;
        v.m_vecAnchor = avecCorners[k];
        v.m_vecNormal = ZizVec3(0.0f, -1.0f, 0.0f);
        v.m_vecTexCoords = avecTexCoords[k];
        v.m_vecColor = ZizVec4(1.0f, 1.0f, 1.0f, 1.0f);
        pBatch->m_vVertices.push_back(v);
        pBatch->m_vPoints.push_back(k);
        pBatch->m_cExtents.ExpandAround(avecCorners[k]);
        sQuad.m_auiPoints[k] = sQuad.m_auiVertices[k] = k;
    }
    pBatch->m_mapPolygons[static_cast<unsigned>(nId)].push_back(sQuad);
    pBatch->m_nNumQuads = pBatch->m_nNumPolygons = 1;
    pBatch->m_cExtentsWithChildren = pBatch->m_cExtents;
    pBatch->m_nIndex = m_nBatchCount;
    m_sRootBatch.m_vChildren.push_back(pBatch);
}

bool CTreeGeometry::BeginGameVqmat(ZizFastXMLWriter& cWriter, const std::string& strPath)
{
    if (!cWriter.Open(strPath, "Generated using Verdelune tools", false))
        return false;
    const int nLod = m_sOptions.m_nGroupingLod;
    const bool bBillboards =
        nLod == SExportOptions::LOD_ALL_AND_BILLBOARD || nLod == SExportOptions::LOD_BILLBOARD_ONLY;
    const bool bOthers = nLod != SExportOptions::LOD_BILLBOARD_ONLY;
    int nCount = 0;
    for (const auto& [nId, sMaterial] : m_mapMaterials)
        nCount += (IsBillboardName(sMaterial.m_strName) ? bBillboards : bOthers) ? 1 : 0;
    cWriter.StartTag("Materials");
    cWriter.WriteAttribute("Count", nCount);
    cWriter.WriteAttribute("Packer", m_sOptions.m_strTexturePacking);
    return true;
}

bool CTreeGeometry::PackTextures(CAssets::SMaterial* pMaterial, const std::string&,
                                 std::vector<SPackedTexture>& vPacked, bool, std::vector<std::string>* pNames)
{
    // Two outputs, colour-with-opacity and normal-with-gloss, named after the material; an
    // output whose source map has no file is a solid colour.
    if (!pMaterial)
        return false;
    const int aLayers[2] = {MAP_LAYER_COLOR, MAP_LAYER_NORMAL};
    const char* aSuffixes[2] = {"_Color", "_Normal"};
    vPacked.clear();
    for (int i = 0; i < 2; ++i)
    {
        const CAssets::SMaterial::SMap& sMap = pMaterial->m_aMaps[aLayers[i]];
        SPackedTexture sPacked;
        sPacked.m_bUsed = true;
        if (!sMap.m_strFilename.empty())
            sPacked.m_strFilename = pMaterial->m_strName + aSuffixes[i] + m_sOptions.GetTextureExtension();
        sPacked.m_afColor[0] = sMap.m_vecColor.x;
        sPacked.m_afColor[1] = sMap.m_vecColor.y;
        sPacked.m_afColor[2] = sMap.m_vecColor.z;
        vPacked.push_back(sPacked);
        if (pNames)
            pNames->push_back(sPacked.m_strFilename);
    }
    return true;
}

void CTreeGeometry::WriteGamePack(ZizFastXMLWriter& w, CAssets::SMaterial* pMaterial,
                                  std::vector<SPackedTexture>& vPacked, bool bBillboard)
{
    w.StartTag("Material");
    w.WriteAttribute("ID", std::max(pMaterial->m_nID, 0));
    w.WriteAttribute("Name", pMaterial->m_strName);
    w.WriteAttribute("Billboard", bBillboard ? 1 : 0);
    for (size_t i = 0; i < vPacked.size(); ++i)
        if (vPacked[i].m_bUsed)
            WritePackedTextureMap(w, static_cast<int>(i), vPacked[i]);
    w.EndTag();
}
