#include "export/game/CTreeGeometryGameExporter.h"

#include "export/game/CopyWind.h"
#include "export/game/GameVertexPacking.h"
#include "export/game/RuntimeExportCommon.h"
#include "export/geometry/CTreeGeometry.h"

CTreeGeometryGameExporter STATIC_CTreeGeometryGameExporter;

CTreeGeometryGameExporter::CTreeGeometryGameExporter()
{
    Register(GetExtension(), this);
}

CTreeGeometryGameExporter::~CTreeGeometryGameExporter()
{
    Unregister(GetExtension(), this);
}

void CTreeGeometryGameExporter::Clear()
{
    CGameRuntimeExporter::Clear();
    m_cWriter.m_bHasBillboard = false;
    m_cWriter.m_uiVersionMajor = 8;
    m_cWriter.m_uiVersionMinor = 0;
}

void CTreeGeometryGameExporter::LodsPrepared(bool bBillboard)
{
    m_cWriter.m_bHasBillboard = bBillboard;
}

void CTreeGeometryGameExporter::PrepareGeometry()
{
    m_cWriter.m_uiLightmapSize = static_cast<uint32_t>(m_pGeometry->GetLightmapSize());
    CopyWind(RuntimeWindState(*m_pGeometry), m_cWriter.m_cWindConfig, m_pGeometry->m_sOptions.m_fTransformScale,
             m_pGeometry->m_matTransform);
}

uint32_t CTreeGeometryGameExporter::PackVertices(const STreeGeometryBatch& sBatch, CLodWriter& cLod, size_t uiBase)
{
    const ZizMatrix3 M = m_pGeometry->m_matTransform;
    const long nVertices = static_cast<long>(sBatch.m_vVertices.size());
#pragma omp parallel for schedule(static)
    for (long i = 0; i < nVertices; ++i)
        cLod.m_vVertices[uiBase + i] = PackGameVertex8(sBatch.m_vVertices[i], M);
    return static_cast<uint32_t>(sBatch.m_nWindGeometryType);
}
