#include "export/sdk/CTreeGeometryCustomGameExporter.h"

#include "export/game/CopyWind.h"
#include "export/game/RuntimeExportCommon.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/CTreeGeometryDataPacking.h"
#include "export/geometry/ExporterHost.h"
#include "model/tree/CTreeModel.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <lua.hpp>

CTreeGeometryCustomGameExporter STATIC_CTreeGeometryCustomGameExporter;

CTreeGeometryCustomGameExporter::CTreeGeometryCustomGameExporter()
{
    m_sBudget.m_pszExhausted = "the vertex packer ran out of its instruction budget";
    Register(GetExtension(), this);
}

CTreeGeometryCustomGameExporter::~CTreeGeometryCustomGameExporter()
{
    Unregister(GetExtension(), this);
    CloseLua();
}

void CTreeGeometryCustomGameExporter::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    InsertRuntimeExportOptions(setProperties);
    setProperties.insert(SExportOptions::SDK_VERTEX_PACKING);
    setProperties.insert(SExportOptions::SDK_BILLBOARD_VERTEX_PACKING);
}

void CTreeGeometryCustomGameExporter::Clear()
{
    m_cWriter = VerdeluneDataBuffer::VerdeluneSDK::CTreeWriter();
    m_mapMaterialIndices.clear();
    m_vPackerStreams.clear();
    m_bForce32BitIndices = false;
    m_bLuaError = false;
    m_boxTreeExtents.Reset();
    g_aVertexBatch.clear();
}

void CTreeGeometryCustomGameExporter::CloseLua()
{
    if (m_pLuaState)
        lua_close(m_pLuaState);
    m_pLuaState = nullptr;
}

std::string CTreeGeometryCustomGameExporter::LuaErrorText() const
{
    const char* pszError = m_pLuaState ? lua_tostring(m_pLuaState, -1) : nullptr;
    return pszError ? pszError : "(no error text)";
}

bool CTreeGeometryCustomGameExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_strFilename = strFilename;
    m_pGeometry = pGeometry;
    if (!pGeometry)
        return false;
    Clear();
    if (!CheckTexturePacker())
        return false;
    const bool bResult = RunExport();
    if (m_bLuaError)
        ZizPrintToConsole("<error> LUA: %s\n", LuaErrorText().c_str());
    CloseLua();
    Clear();
    return bResult;
}

bool CTreeGeometryCustomGameExporter::CheckTexturePacker()
{
    // The name comes from option files and the command line: only a file of the folder itself.
    const std::string& strName = m_pGeometry->m_sOptions.m_strTexturePacking;
    if (!IsPlainMeshPackerName(strName))
    {
        ZizPrintToConsole("<error> Refused texture packer \"%s\": only a plain name in texture_packing is accepted\n",
                          strName.c_str());
        return false;
    }
    const std::string strFolder = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetTexturePackingPath() : "";
    ZizMasterXMLInterface cPacker;
    if (!cPacker.LoadDataFromFile(strFolder + "/" + strName + ".xml") ||
        cPacker.GetRootNodeName() != "VerdeluneTexturePacker")
    {
        ZizPrintToConsole("Could not load texture packer %s\n", strName.c_str());
        return false;
    }
    m_cWriter.m_strTexturePacker = WithoutLeadingUnderscores(strName);
    m_cWriter.m_strTexturePackerXml = cPacker.SaveDataToString();
    return true;
}

bool CTreeGeometryCustomGameExporter::RunExport()
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    m_cWriter.m_strUserData = cGeometry.m_pModel ? cGeometry.m_pModel->GetUserData() : std::string();
    FillRuntimeTreeInfo(m_cWriter.m_cTreeInfo, cGeometry);
    if (!PrepareLua(false))
        return false;
    if (PrepareRuntimeLods(cGeometry, RuntimeBaseName(m_strFilename)))
    {
        m_cWriter.m_cBillboardInfo.m_bPresent = true;
        m_cWriter.m_cBillboardInfo.m_bTopDown = cGeometry.m_sOptions.m_bBillboardTopDown;
        m_cWriter.m_cBillboardInfo.m_uiCount = static_cast<uint32_t>(cGeometry.m_sOptions.m_nBillboardCount);
    }
    cGeometry.RecomputeBatchCount();
    if (ExporterCancelled())
        return false;
    ExportMaterials();
    m_cWriter.m_uiLightmapSize = static_cast<uint32_t>(cGeometry.GetLightmapSize());
    CopyWind(RuntimeWindState(cGeometry), m_cWriter.m_cWindConfig, cGeometry.m_sOptions.m_fTransformScale);

    std::vector<STreeGeometryBatch*>& vLods = cGeometry.m_sRootBatch.m_vChildren;
    ExporterSetProgress("Exporting geometry", 0.0f);
    m_cWriter.m_vLodInfo.reserve(vLods.size());
    m_cWriter.m_vLodData.reserve(vLods.size());
    ComputeExtents(&cGeometry.m_sRootBatch);
    // An empty box stays empty: its sentinels would not survive the transform.
    if (m_boxTreeExtents.IsValid())
        m_boxTreeExtents.TransformMaintainingExtents(cGeometry.m_matTransform);
    for (size_t i = 0; i < vLods.size() && !ExporterCancelled() && !m_bLuaError; ++i)
    {
        ExporterSetProgress("Exporting geometry", static_cast<float>(i) / static_cast<float>(vLods.size()));
        if (m_cWriter.m_cBillboardInfo.m_bPresent && i + 1 == vLods.size())
        {
            CloseLua();
            if (!PrepareLua(true))
                break;
        }
        AddLod(vLods[i]);
    }
    bool bSaved = false;
    if (!m_bLuaError)
    {
        m_cWriter.m_boxExtents = m_boxTreeExtents;
        FillRuntimeCollisionObjects(m_cWriter.m_vCollisionObjects, cGeometry);
        for (const auto& [uiId, sBone] : cGeometry.m_mapBones)
            m_cWriter.m_vBones.push_back({sBone.m_uiID, static_cast<int32_t>(sBone.m_nParentID), sBone.m_vecStart,
                                          sBone.m_vecEnd, sBone.m_fRadius, sBone.m_fMass});
        bSaved = m_cWriter.SaveFileReplacing(m_strFilename);
    }
    ExporterSetProgress("Exporting geometry", 1.0f);
    return bSaved;
}

bool CTreeGeometryCustomGameExporter::ExportMaterials()
{
    VisitRuntimeMaterials(*m_pGeometry,
                          [this](int nId, SAssetMaterial& sMaterial)
                          {
                              VerdeluneDataBuffer::VerdeluneSDK::CMaterialWriter& cMaterial =
                                  m_cWriter.m_vMaterials.emplace_back();
                              cMaterial.m_strName = sMaterial.m_strName;
                              cMaterial.m_bBillboard = IsRuntimeBillboardMaterial(sMaterial.m_strName);
                              FillRuntimeMaterialMaps(cMaterial.m_vMaps, *m_pGeometry, sMaterial, m_strFilename);
                              m_mapMaterialIndices[static_cast<unsigned int>(nId)] =
                                  static_cast<unsigned int>(m_cWriter.m_vMaterials.size() - 1);
                          });
    return true;
}

void CTreeGeometryCustomGameExporter::ComputeExtents(STreeGeometryBatch* pBatch)
{
    GrowRuntimeExtents(m_boxTreeExtents, pBatch);
}
