#pragma once

#include "export/databuffer/GameEngine8.h"
#include "export/databuffer/GameEngine9.h"
#include "export/geometry/CTreeGeometryExporter.h"

#include <map>
#include <string>

class CTreeGeometry;
struct STreeGeometryBatch;

// The export both game runtime files follow: units and tree information, the LODs the options
// ask for, materials with packed textures, wind, the geometry of every LOD batch walked depth
// first, collision objects and bones, saved through a file beside the target. The dialects fill
// their own records through the hooks.
template <class TTreeWriter> class CGameRuntimeExporter : public CTreeGeometryExporter
{
public:
    using CLodWriter = typename decltype(TTreeWriter::m_vLods)::value_type;
    using CMaterialWriter = typename decltype(TTreeWriter::m_vMaterials)::value_type;
    using SDrawCall = typename decltype(CLodWriter::m_vDrawCalls)::value_type;

    bool IsGameExporter() override { return true; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;

    bool Export();
    void AddLod(STreeGeometryBatch* pBatch);
    void AddBatchGeometry(STreeGeometryBatch* pBatch, CLodWriter* pLod);
    bool ExportMaterials();
    // Drops the state of the last export.
    virtual void Clear();

    CTreeGeometry* m_pGeometry = nullptr;
    TTreeWriter m_cWriter;
    std::map<unsigned int, int> m_mapMaterialIndices;

protected:
    // The billboard LOD was or was not generated, and the LOD list is final.
    virtual void LodsPrepared(bool bBillboard) = 0;
    // Before the first material.
    virtual void BeginMaterials() {}
    virtual void CompleteMaterial(CMaterialWriter&) {}
    // After the materials: lightmap size, wind and whatever the vertices need.
    virtual void PrepareGeometry() = 0;
    // Packs the batch's vertices into the LOD from vertex uiBase on; the answer goes into every
    // draw call of the batch (SetDrawCallTag).
    virtual uint32_t PackVertices(const STreeGeometryBatch& sBatch, CLodWriter& cLod, size_t uiBase) = 0;
    virtual void SetDrawCallTag(SDrawCall& sDrawCall, uint32_t uiTag) = 0;
};

extern template class CGameRuntimeExporter<VerdeluneDataBuffer::GameEngine8::CTreeWriter>;
extern template class CGameRuntimeExporter<VerdeluneDataBuffer::GameEngine9::CTreeWriter>;
