#pragma once

#include "export/game/CGameRuntimeExporter.h"
#include "ziz/math/ZizBox3.h"

// Writes a game export as a newer runtime binary file: extents, billboard information, the
// runtime wind table, and a vertex whose branch wind positions are cells of a grid over the
// extents.
class CTreeGeometryGameExporter9 : public CGameRuntimeExporter<VerdeluneDataBuffer::GameEngine9::CTreeWriter>
{
public:
    CTreeGeometryGameExporter9();
    ~CTreeGeometryGameExporter9() override;

    std::string GetExtension() override { return "vq9"; }
    std::string GetName() override { return "     Ormel / UnrealEngine"; }
    int GetWantedWindAlgorithm() override { return 1; }
    using CGameRuntimeExporter::Export;

    void Clear() override;
    // Grows the working extents by the batch's box and its children's.
    void ComputeExtents(STreeGeometryBatch* pBatch);

    // The model-space box of all batches, then the same box in file coordinates.
    ZizBox3 m_cExtents;

protected:
    void LodsPrepared(bool bBillboard) override;
    void BeginMaterials() override;
    void CompleteMaterial(CMaterialWriter& cMaterial) override;
    void PrepareGeometry() override;
    uint32_t PackVertices(const STreeGeometryBatch& sBatch, CLodWriter& cLod, size_t uiBase) override;
    void SetDrawCallTag(SDrawCall& sDrawCall, uint32_t uiTag) override
    {
        sDrawCall.m_bCameraFacing = static_cast<uint8_t>(uiTag);
    }

private:
    bool m_bFlipBacksideNormals = false;
};

extern CTreeGeometryGameExporter9 STATIC_CTreeGeometryGameExporter9;
