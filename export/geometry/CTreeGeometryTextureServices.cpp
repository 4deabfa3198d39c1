// Least form of the billboard level the game exporters call: one quad across the model's box, with
// a billboard material that names no captured image.
#include "export/geometry/CTreeGeometry.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <algorithm>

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
