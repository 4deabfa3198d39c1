#include "export/game/CTreeGeometryGameExporter9.h"

#include "export/game/CopyWind.h"
#include "export/game/GameVertexPacking.h"
#include "export/game/RuntimeExportCommon.h"
#include "export/geometry/CTreeGeometry.h"
#include "model/tree/CTreeModel.h"
#include "scene/ZizLight.h"
#include "ziz/properties/ZizProperty.h"

CTreeGeometryGameExporter9 STATIC_CTreeGeometryGameExporter9;

CTreeGeometryGameExporter9::CTreeGeometryGameExporter9()
{
    Register(GetExtension(), this);
}

CTreeGeometryGameExporter9::~CTreeGeometryGameExporter9()
{
    Unregister(GetExtension(), this);
}

void CTreeGeometryGameExporter9::Clear()
{
    CGameRuntimeExporter::Clear();
    m_cWriter.m_uiVersionMajor = 9;
    m_cWriter.m_uiVersionMinor = 0;
    m_cWriter.m_boxExtents = ZizBox3(ZizVec3(), ZizVec3());
    m_cWriter.m_cBillboardInfo = VerdeluneDataBuffer::GameEngine9::CBillboardInfoWriter();
    m_cWriter.m_strTexturePacker.clear();
    m_cExtents.Reset();
}

void CTreeGeometryGameExporter9::ComputeExtents(STreeGeometryBatch* pBatch)
{
    GrowRuntimeExtents(m_cExtents, pBatch);
}

void CTreeGeometryGameExporter9::LodsPrepared(bool bBillboard)
{
    if (bBillboard)
    {
        m_cWriter.m_cBillboardInfo.m_bPresent = true;
        m_cWriter.m_cBillboardInfo.m_bTopDown = m_pGeometry->m_sOptions.m_bBillboardTopDown;
        m_cWriter.m_cBillboardInfo.m_uiCount = static_cast<uint32_t>(m_pGeometry->m_sOptions.m_nBillboardCount);
    }
    m_pGeometry->RecomputeBatchCount();
}

void CTreeGeometryGameExporter9::BeginMaterials()
{
    m_cWriter.m_strTexturePacker = WithoutLeadingUnderscores(m_pGeometry->m_sOptions.m_strTexturePacking);
    m_bFlipBacksideNormals = false;
    ZizLight* pLight = m_pGeometry->m_pModel ? m_pGeometry->m_pModel->m_pLight : nullptr;
    if (pLight && pLight->m_pFlipBackside)
    {
        pLight->m_pFlipBackside->PullData();
        m_bFlipBacksideNormals = pLight->m_pFlipBackside->PeekAsBool();
    }
}

void CTreeGeometryGameExporter9::CompleteMaterial(CMaterialWriter& cMaterial)
{
    cMaterial.m_bFlipBacksideNormals = m_bFlipBacksideNormals;
}

void CTreeGeometryGameExporter9::PrepareGeometry()
{
    ComputeExtents(&m_pGeometry->m_sRootBatch);
    // An empty box stays empty: its sentinels would not survive the transform.
    if (m_cExtents.IsValid())
        m_cExtents.TransformMaintainingExtents(m_pGeometry->m_matTransform);
    m_cWriter.m_boxExtents = m_cExtents;
    m_cWriter.m_uiLightmapSize = static_cast<uint32_t>(m_pGeometry->GetLightmapSize());
    CopyWind(RuntimeWindState(*m_pGeometry), m_cWriter.m_cWindConfig, m_pGeometry->m_sOptions.m_fTransformScale,
             m_pGeometry->m_matTransform);
}

uint32_t CTreeGeometryGameExporter9::PackVertices(const STreeGeometryBatch& sBatch, CLodWriter& cLod, size_t uiBase)
{
    const ZizMatrix3 M = m_pGeometry->m_matTransform;
    const CWindPositionGrid cGrid(m_cExtents, M);
    const long nVertices = static_cast<long>(sBatch.m_vVertices.size());
    int nCameraFacing = 0;
#pragma omp parallel for schedule(static)
    for (long i = 0; i < nVertices; ++i)
    {
        cLod.m_vVertices[uiBase + i] = PackGameVertex9(sBatch.m_vVertices[i], M, cGrid);
        if (cLod.m_vVertices[uiBase + i].m_bCameraFacing)
        {
#pragma omp atomic write
            nCameraFacing = 1;
        }
    }
    return static_cast<uint32_t>(nCameraFacing);
}
