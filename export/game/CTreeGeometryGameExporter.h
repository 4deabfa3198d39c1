#pragma once

#include "export/game/CGameRuntimeExporter.h"

// Writes a game export as an older runtime binary file, in the fixed game grouping, with the
// legacy wind record and a 35-word vertex.
class CTreeGeometryGameExporter : public CGameRuntimeExporter<VerdeluneDataBuffer::GameEngine8::CTreeWriter>
{
public:
    CTreeGeometryGameExporter();
    ~CTreeGeometryGameExporter() override;

    std::string GetExtension() override { return "vq"; }
    std::string GetName() override { return "     Ormel / UnrealEngine"; }
    int GetWantedWindAlgorithm() override { return 2; }
    bool RequiresFixedGrouping() override { return true; }
    using CGameRuntimeExporter::Export;

    void Clear() override;

protected:
    void LodsPrepared(bool bBillboard) override;
    void PrepareGeometry() override;
    uint32_t PackVertices(const STreeGeometryBatch& sBatch, CLodWriter& cLod, size_t uiBase) override;
    void SetDrawCallTag(SDrawCall& sDrawCall, uint32_t uiTag) override { sDrawCall.m_uiBatchType = uiTag; }
};

extern CTreeGeometryGameExporter STATIC_CTreeGeometryGameExporter;
