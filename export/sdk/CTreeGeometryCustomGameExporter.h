#pragma once

#include "export/databuffer/VerdeluneSDK.h"
#include "export/geometry/CTreeGeometryExporter.h"
#include "export/geometry/PackerLua.h"
#include "export/sdk/VertexPacker.h"
#include "ziz/math/ZizBox3.h"

#include <map>
#include <string>
#include <vector>

class CTreeGeometry;
struct STreeGeometryBatch;
struct lua_State;

// Writes a game export for the runtime SDK, in the fixed game grouping. Each vertex goes through
// the Lua vertex packer the options name; each LOD's triangles are then regrouped by material and
// by the batch type the script chose, and its vertices compacted.
class CTreeGeometryCustomGameExporter : public CTreeGeometryExporter
{
public:
    using CLodInfoWriter = VerdeluneDataBuffer::VerdeluneSDK::CLodInfoWriter;
    using CLodDataWriter = VerdeluneDataBuffer::VerdeluneSDK::CLodDataWriter;

    CTreeGeometryCustomGameExporter();
    ~CTreeGeometryCustomGameExporter() override;

    bool IsGameExporter() override { return true; }
    std::string GetExtension() override { return "vqsdk"; }
    std::string GetName() override { return "   Verdelune Runtime SDK"; }
    int GetWantedWindAlgorithm() override { return 1; }
    bool RequiresFixedGrouping() override { return true; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;

    void Clear();
    // Loads the billboard (true) or the main vertex packer into a new Lua state.
    bool PrepareLua(bool bBillboard);
    bool ExportMaterials();
    void ComputeExtents(STreeGeometryBatch* pBatch);
    void AddLod(STreeGeometryBatch* pBatch);
    void AddBatchGeometry(STreeGeometryBatch* pBatch, CLodInfoWriter* pLodInfo, CLodDataWriter* pLodData);

    CTreeGeometry* m_pGeometry = nullptr;
    VerdeluneDataBuffer::VerdeluneSDK::CTreeWriter m_cWriter;
    std::map<unsigned int, unsigned int> m_mapMaterialIndices;
    lua_State* m_pLuaState = nullptr;
    bool m_bLuaError = false;
    bool m_bForce32BitIndices = false;
    std::vector<SVertexPackerStream> m_vPackerStreams;
    ZizBox3 m_boxTreeExtents;

private:
    bool RunExport();
    bool CheckTexturePacker();
    void CloseLua();
    // The error text on top of the Lua stack.
    std::string LuaErrorText() const;
    // Packs vertex i of the batch into slot uiSlot of every stream; false when the script failed.
    bool PackVertex(const STreeGeometryBatch& sBatch, unsigned uiVertex, size_t uiSlot, CLodDataWriter& cLodData);
    // Steps of AddLod after the batches: regroup by (material, batch type), compact the vertices,
    // narrow the indices.
    void RegroupTriangles(CLodInfoWriter& cLodInfo, CLodDataWriter& cLodData);
    void CompactVertices(CLodInfoWriter& cLodInfo, CLodDataWriter& cLodData);
    void NarrowIndices(CLodInfoWriter& cLodInfo, CLodDataWriter& cLodData);

    SPackerBudget m_sBudget;
};

extern CTreeGeometryCustomGameExporter STATIC_CTreeGeometryCustomGameExporter;
