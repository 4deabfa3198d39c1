#include "export/obj/CTreeGeometryOBJGameExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "export/obj/CTreeGeometryOBJExporter.h"
#include "ziz/core/ZizString.h"
#include "ziz/xml/ZizFastXMLWriter.h"

CTreeGeometryOBJGameExporter STATIC_CTreeGeometryOBJGameExporter;

void ChooseGameLevels(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    const int nLod = pGeometry->m_sOptions.m_nGroupingLod;
    std::vector<STreeGeometryBatch*>& vLevels = pGeometry->m_sRootBatch.m_vChildren;
    if (nLod == SExportOptions::LOD_ALL_AND_BILLBOARD || nLod == SExportOptions::LOD_BILLBOARD_ONLY)
    {
        std::vector<EMapLayer> vLayers;
        for (int i = 0; i < MAP_LAYER_COUNT; ++i)
            vLayers.push_back(static_cast<EMapLayer>(i));
        pGeometry->GenerateBillboardLOD(ZizNoExtension(ZizNoPath(strFilename, "/\\"), '.'), vLayers);
    }
    while ((nLod == SExportOptions::LOD_HIGHEST_ONLY || nLod == SExportOptions::LOD_BILLBOARD_ONLY) &&
           vLevels.size() > 1)
    {
        const auto it = nLod == SExportOptions::LOD_HIGHEST_ONLY ? vLevels.end() - 1 : vLevels.begin();
        (*it)->Clear();
        delete *it;
        vLevels.erase(it);
    }
    pGeometry->RecomputeBatchCount();
}

bool GameExportWritesMaterial(int nGroupingLod, const std::string& strMaterialName)
{
    if (strMaterialName.find("_Billboard_Mat") != std::string::npos)
        return nGroupingLod == SExportOptions::LOD_ALL_AND_BILLBOARD ||
               nGroupingLod == SExportOptions::LOD_BILLBOARD_ONLY;
    return nGroupingLod != SExportOptions::LOD_BILLBOARD_ONLY;
}

CTreeGeometryOBJGameExporter::CTreeGeometryOBJGameExporter()
{
    Register("obj", this);
}

CTreeGeometryOBJGameExporter::~CTreeGeometryOBJGameExporter()
{
    Unregister("obj", this);
}

bool CTreeGeometryOBJGameExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_strFilename = strFilename;
    m_pGeometry = pGeometry;
    return Export();
}

void CTreeGeometryOBJGameExporter::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    using E = SExportOptions;
    setProperties.insert(E::GROUPING_LOD);
    setProperties.insert(E::TEXTURE_VARIATIONS);
    for (int i = E::SCENE_UNIT; i <= E::TEXTURE_BILLBOARD_RESOLUTION; ++i)
        setProperties.insert(static_cast<E::EExportProperties>(i));
    for (int i = E::ATLAS_INCLUDE; i <= E::BILLBOARD_TOP_DOWN_HEIGHT; ++i)
        setProperties.insert(static_cast<E::EExportProperties>(i));
}

bool CTreeGeometryOBJGameExporter::Export()
{
    m_cInner.m_uiBatchCounter = 0;
    ChooseGameLevels(m_pGeometry, m_strFilename);
    const std::string strBase = ObjBasePath(m_strFilename);
    ZizFastXMLWriter cVqmat;
    m_pGeometry->BeginGameVqmat(cVqmat, strBase + ".vqgmat");
    if (!WriteMaterials(cVqmat, strBase) || ExporterCancelled())
        return false;
    ExporterSetProgress("Exporting geometry", 0.0f);
    const bool bResult = WriteLevels(strBase);
    ExporterSetProgress("Exporting geometry", 1.0f);
    cVqmat.Close();
    return bResult;
}

bool CTreeGeometryOBJGameExporter::WriteMaterials(ZizFastXMLWriter& cVqmat, const std::string& strBase)
{
    FILE* pFile = OpenMtlFile(strBase + ".mtl");
    if (!pFile)
        return false;
    ExporterSetProgress("Packing textures", 0.0f);
    const int nLod = m_pGeometry->m_sOptions.m_nGroupingLod;
    const float fCount = static_cast<float>(m_pGeometry->m_mapMaterials.size());
    int n = 0;
    for (auto& [nId, sMaterial] : m_pGeometry->m_mapMaterials)
    {
        ExporterSetProgress("Packing textures", static_cast<float>(n++) / fCount);
        if (!GameExportWritesMaterial(nLod, sMaterial.m_strName))
            continue;
        std::fprintf(pFile, "newmtl %s\n", sMaterial.m_strName.c_str());
        std::vector<SPackedTexture> vPacked;
        if (m_pGeometry->PackTextures(&sMaterial, m_strFilename, vPacked, true, nullptr))
        {
            const bool bBillboard = sMaterial.m_strName.find("_Billboard_Mat") != std::string::npos;
            m_pGeometry->WriteGamePack(cVqmat, &sMaterial, vPacked, bBillboard);
            vPacked.resize(2);
            // A solid-colour output has no file an MTL statement could name, so it is left out.
            if (vPacked[0].m_bUsed && !vPacked[0].m_strFilename.empty())
                std::fprintf(pFile, "map_Kd %s\n", vPacked[0].m_strFilename.c_str());
            if (vPacked[1].m_bUsed && !vPacked[1].m_strFilename.empty())
                std::fprintf(pFile, "map_bump %s\nbump %s -bm 1\n", vPacked[1].m_strFilename.c_str(),
                             vPacked[1].m_strFilename.c_str());
        }
        std::fputs("\n\n", pFile);
        if (ExporterCancelled())
            break;
    }
    std::fclose(pFile);
    ExporterSetProgress("Packing textures", 1.0f);
    return true;
}

bool CTreeGeometryOBJGameExporter::WriteLevels(const std::string& strBase)
{
    const std::string strLibrary = ObjBaseName(m_strFilename) + ".mtl";
    std::vector<STreeGeometryBatch*>& vLevels = m_pGeometry->m_sRootBatch.m_vChildren;
    for (size_t i = 0; i < vLevels.size(); ++i)
    {
        const std::string strPath =
            i == 0 ? m_strFilename : ZizFormatString("%s_LOD%d.obj", strBase.c_str(), static_cast<int>(i));
        m_cInner.m_pFile = OpenObjFile(strPath, strLibrary);
        if (!m_cInner.m_pFile)
            return false;
        m_cInner.m_nPositionBase = 1;
        m_cInner.m_nVertexBase = 1;
        if (!ExporterCancelled())
            m_cInner.ExportBatchRecursive(vLevels[i], this, m_pGeometry);
        std::fclose(m_cInner.m_pFile);
        m_cInner.m_pFile = nullptr;
    }
    return true;
}
