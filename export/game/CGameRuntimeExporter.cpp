#include "export/game/CGameRuntimeExporter.h"

#include "assets/SAssetMaterial.h"
#include "export/game/RuntimeExportCommon.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"

template <class TTreeWriter>
bool CGameRuntimeExporter<TTreeWriter>::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_pGeometry = pGeometry;
    m_strFilename = strFilename;
    return pGeometry && Export();
}

template <class TTreeWriter>
void CGameRuntimeExporter<TTreeWriter>::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    InsertRuntimeExportOptions(setProperties);
}

template <class TTreeWriter> void CGameRuntimeExporter<TTreeWriter>::Clear()
{
    m_cWriter.m_vLods.clear();
    m_cWriter.m_vCollisionObjects.clear();
    m_cWriter.m_vMaterials.clear();
    m_cWriter.m_vBones.clear();
    m_cWriter.m_cTreeInfo.m_vItems.clear();
    m_cWriter.m_uiLightmapSize = 0;
    m_cWriter.m_cTreeInfo.m_uiSwapYZ = 0;
    m_cWriter.m_cTreeInfo.m_fMetersPerUnit = 1.0f;
    m_mapMaterialIndices.clear();
}

template <class TTreeWriter> bool CGameRuntimeExporter<TTreeWriter>::Export()
{
    Clear();
    m_cWriter.m_uiVersionMajor = 10;
    m_cWriter.m_uiVersionMinor = 1;
    FillRuntimeTreeInfo(m_cWriter.m_cTreeInfo, *m_pGeometry);
    LodsPrepared(PrepareRuntimeLods(*m_pGeometry, RuntimeBaseName(m_strFilename)));
    if (ExporterCancelled() || !ExportMaterials())
    {
        Clear();
        return false;
    }
    PrepareGeometry();

    std::vector<STreeGeometryBatch*>& vLods = m_pGeometry->m_sRootBatch.m_vChildren;
    ExporterSetProgress("Exporting geometry", 0.0f);
    m_cWriter.m_vLods.reserve(vLods.size());
    for (size_t i = 0; i < vLods.size() && !ExporterCancelled(); ++i)
    {
        ExporterSetProgress("Exporting geometry", static_cast<float>(i) / static_cast<float>(vLods.size()));
        AddLod(vLods[i]);
    }
    FillRuntimeCollisionObjects(m_cWriter.m_vCollisionObjects, *m_pGeometry);
    for (const auto& [uiId, sBone] : m_pGeometry->m_mapBones)
        m_cWriter.m_vBones.push_back(
            {sBone.m_uiID, static_cast<int32_t>(sBone.m_nParentID), sBone.m_vecStart, sBone.m_vecEnd, sBone.m_fRadius});

    const bool bSaved = m_cWriter.SaveFileReplacing(m_strFilename);
    ExporterSetProgress("Exporting geometry", 1.0f);
    Clear();
    return bSaved;
}

template <class TTreeWriter> bool CGameRuntimeExporter<TTreeWriter>::ExportMaterials()
{
    BeginMaterials();
    VisitRuntimeMaterials(*m_pGeometry,
                          [this](int nId, SAssetMaterial& sMaterial)
                          {
                              CMaterialWriter& cMaterial = m_cWriter.m_vMaterials.emplace_back();
                              cMaterial.m_strName = sMaterial.m_strName;
                              cMaterial.m_bTwoSided = sMaterial.m_bTwoSided;
                              cMaterial.m_bBillboard = IsRuntimeBillboardMaterial(sMaterial.m_strName);
                              CompleteMaterial(cMaterial);
                              FillRuntimeMaterialMaps(cMaterial.m_vMaps, *m_pGeometry, sMaterial, m_strFilename);
                              m_mapMaterialIndices[static_cast<unsigned int>(nId)] =
                                  static_cast<int>(m_cWriter.m_vMaterials.size() - 1);
                          });
    return true;
}

template <class TTreeWriter> void CGameRuntimeExporter<TTreeWriter>::AddLod(STreeGeometryBatch* pBatch)
{
    m_cWriter.m_vLods.emplace_back();
    AddBatchGeometry(pBatch, &m_cWriter.m_vLods.back());
}

template <class TTreeWriter>
void CGameRuntimeExporter<TTreeWriter>::AddBatchGeometry(STreeGeometryBatch* pBatch, CLodWriter* pLod)
{
    if (!pBatch->m_vVertices.empty())
    {
        const size_t uiBase = pLod->m_vVertices.size();
        pLod->m_vVertices.resize(uiBase + pBatch->m_vVertices.size());
        const uint32_t uiTag = PackVertices(*pBatch, *pLod, uiBase);
        pLod->m_vIndices.reserve(pLod->m_vIndices.size() + 3u * static_cast<size_t>(pBatch->m_nNumPolygons));
        for (const auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
        {
            SDrawCall sDrawCall;
            sDrawCall.m_uiMaterial = static_cast<uint32_t>(m_mapMaterialIndices[uiMaterial]);
            SetDrawCallTag(sDrawCall, uiTag);
            sDrawCall.m_uiFirstIndex = static_cast<uint32_t>(pLod->m_vIndices.size());
            for (const STreeGeometryBatch::SPolygon& sPolygon : vPolygons)
            {
                const unsigned* v = sPolygon.m_auiVertices;
                pLod->m_vIndices.insert(pLod->m_vIndices.end(),
                                        {static_cast<uint32_t>(uiBase + v[0]), static_cast<uint32_t>(uiBase + v[1]),
                                         static_cast<uint32_t>(uiBase + v[2])});
                // A quad reaching a triangle list is drawn whole, as its second triangle too.
                if (sPolygon.IsQuad())
                    pLod->m_vIndices.insert(pLod->m_vIndices.end(),
                                            {static_cast<uint32_t>(uiBase + v[0]), static_cast<uint32_t>(uiBase + v[2]),
                                             static_cast<uint32_t>(uiBase + v[3])});
            }
            sDrawCall.m_uiNumIndices = static_cast<uint32_t>(pLod->m_vIndices.size()) - sDrawCall.m_uiFirstIndex;
            pLod->m_vDrawCalls.push_back(sDrawCall);
        }
    }
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        if (ExporterCancelled())
            return;
        AddBatchGeometry(pChild, pLod);
    }
}

template class CGameRuntimeExporter<VerdeluneDataBuffer::GameEngine8::CTreeWriter>;
template class CGameRuntimeExporter<VerdeluneDataBuffer::GameEngine9::CTreeWriter>;
