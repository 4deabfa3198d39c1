#include "export/sdk/CTreeGeometryCustomGameExporter.h"

#include "export/game/RuntimeExportCommon.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/CTreeGeometryDataPacking.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <lua.hpp>

#include <fstream>
#include <iterator>

namespace
{
// The program as text, "\r\n" line ends read as "\n"; false when it cannot be opened.
bool ReadProgram(const std::string& strPath, std::string& strText)
{
    std::ifstream cFile(strPath, std::ios::binary);
    if (!cFile)
        return false;
    const std::string strRaw((std::istreambuf_iterator<char>(cFile)), std::istreambuf_iterator<char>());
    strText.clear();
    strText.reserve(strRaw.size());
    for (size_t i = 0; i < strRaw.size(); ++i)
        if (!(strRaw[i] == '\r' && i + 1 < strRaw.size() && strRaw[i + 1] == '\n'))
            strText += strRaw[i];
    return true;
}

bool IsTrueText(std::string strValue)
{
    ZizConvertToLower(strValue);
    return strValue == "true";
}
} // namespace

bool CTreeGeometryCustomGameExporter::PrepareLua(bool bBillboard)
{
    const SExportOptions& sOptions = m_pGeometry->m_sOptions;
    const std::string& strName = bBillboard ? sOptions.m_strSDKBillboardVertexPacking : sOptions.m_strSDKVertexPacking;
    // Names come from option files and the command line: only a file of the folder itself.
    if (!IsPlainMeshPackerName(strName))
    {
        ZizPrintToConsole("<error> Refused vertex packer \"%s\": only a plain name in vertex_packing is accepted\n",
                          strName.c_str());
        return false;
    }
    const std::string strFolder = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetVertexPackingPath() : "";
    ZizMasterXMLInterface cDescription;
    if (!cDescription.LoadDataFromFile(strFolder + strName + ".xml") ||
        cDescription.GetRootNodeName() != "VerdeluneVertexPacker")
    {
        ZizPrintToConsole("Could not load vertex packer \"%s\"\n", strName.c_str());
        return false;
    }
    std::vector<SVertexPackerStream> vStreams;
    if (!ReadVertexPackerStreams(cDescription, strName, vStreams))
        return false;
    const std::string strProgram = cDescription.ReadStringAttribute("Program", "");
    if (!IsPlainMeshPackerName(strProgram))
    {
        ZizPrintToConsole("<error> Vertex packer \"%s\": refused program \"%s\": only a plain name in vertex_packing "
                          "is accepted\n",
                          strName.c_str(), strProgram.c_str());
        return false;
    }

    (bBillboard ? m_cWriter.m_strBillboardVertexPacker : m_cWriter.m_strVertexPacker) =
        WithoutLeadingUnderscores(strName);
    (bBillboard ? m_cWriter.m_strBillboardVertexPackerXml : m_cWriter.m_strVertexPackerXml) =
        cDescription.SaveDataToString();
    m_bForce32BitIndices = IsTrueText(cDescription.ReadStringAttribute("Force32bitIndices", ""));
    m_vPackerStreams = std::move(vStreams);
    std::vector<VerdeluneDataBuffer::VerdeluneSDK::CVertexAttributeWriter>& vAttributes =
        bBillboard ? m_cWriter.m_vBillboardVertexAttributes : m_cWriter.m_vVertexAttributes;
    int32_t nIndex = 0;
    for (size_t s = 0; s < m_vPackerStreams.size(); ++s)
    {
        SVertexPackerStream& sStream = m_vPackerStreams[s];
        sStream.m_uiStride = 0;
        for (SVertexPackerAttribute& sAttribute : sStream.m_vAttributes)
        {
            VerdeluneDataBuffer::VerdeluneSDK::CVertexAttributeWriter& cAttribute = vAttributes.emplace_back();
            cAttribute.m_eType = static_cast<VerdeluneDataBuffer::VerdeluneSDK::EDataType>(sAttribute.m_eType);
            cAttribute.m_uiCount = static_cast<uint32_t>(sAttribute.m_nCount);
            cAttribute.m_bNormalize = sAttribute.m_bNormalize;
            cAttribute.m_uiStream = static_cast<uint32_t>(s);
            cAttribute.m_strStream = sStream.m_strName;
            cAttribute.m_strDescription = sAttribute.m_strDescription;
            sStream.m_uiStride += VerdeluneDataBuffer::VerdeluneSDK::g_aDataTypeSize[sAttribute.m_eType] *
                                  static_cast<uint32_t>(sAttribute.m_nCount);
            sAttribute.m_nIndex = nIndex++;
        }
    }

    m_bLuaError = false;
    std::string strText;
    if (!ReadProgram(strFolder + strProgram, strText))
    {
        ZizPrintToConsole("Could not open lua file \"%s\"\n", strProgram.c_str());
        return false;
    }
    const std::string strChunk = c_pszPackerFunctionHeader + strText + "\n\nend";
    std::string strError;
    m_pLuaState = NewPackerState(&m_sBudget, aLuaFunctions, strError);
    if (!m_pLuaState)
    {
        ZizPrintToConsole("<error> LUA: %s\n", strError.c_str());
        return false;
    }
    lua_State* L = m_pLuaState;
    // Named by its own text, as a chunk loaded from a string is; only source text is accepted.
    if (luaL_loadbufferx(L, strChunk.data(), strChunk.size(), strChunk.c_str(), "t") != LUA_OK ||
        CallPacker(L, &m_sBudget, 0) != LUA_OK)
    {
        m_bLuaError = true;
        return false;
    }
    // The packer's functions stand over anything the program defined under their names.
    lua_pushglobaltable(L);
    luaL_setfuncs(L, aLuaFunctions, 0);
    lua_pop(L, 1);
    return true;
}

bool CTreeGeometryCustomGameExporter::PackVertex(const STreeGeometryBatch& sBatch, unsigned uiVertex, size_t uiSlot,
                                                 CLodDataWriter& cLodData)
{
    lua_State* L = m_pLuaState;
    ResetAttributeCells();
    g_aVertexBatch.emplace_back();
    lua_getglobal(L, "process_vertex");
    PushPackerVertexArguments(L, sBatch, uiVertex, m_pGeometry->m_matTransform, m_boxTreeExtents);
    if (CallPacker(L, &m_sBudget, 25) != LUA_OK)
    {
        m_bLuaError = true;
        return false;
    }
    for (size_t s = 0; s < m_vPackerStreams.size(); ++s)
    {
        const SVertexPackerStream& sStream = m_vPackerStreams[s];
        PackAttributeCells(sStream, cLodData.m_vStreams[s].m_vVertexBytes.data() + uiSlot * sStream.m_uiStride);
    }
    return true;
}
