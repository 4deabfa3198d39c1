#include "export/obj/CTreeGeometryOBJExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "ziz/core/ZizString.h"

CTreeGeometryOBJExporter STATIC_CTreeGeometryOBJExporter;

std::string ObjBasePath(const std::string& strFilename)
{
    return ZizNoExtension(strFilename, '.');
}

std::string ObjBaseName(const std::string& strFilename)
{
    return ZizNoPath(ObjBasePath(strFilename), "/\\");
}

FILE* OpenObjFile(const std::string& strPath, const std::string& strLibraryName)
{
    FILE* pFile = std::fopen(strPath.c_str(), "w");
    if (pFile)
        std::fprintf(pFile, "# Wavefront Object File\n# Generated using Verdelune tools\n\nmtllib %s\n\n",
                     strLibraryName.c_str());
    return pFile;
}

FILE* OpenMtlFile(const std::string& strPath)
{
    FILE* pFile = std::fopen(strPath.c_str(), "w");
    if (pFile)
        std::fputs("# Wavefront Object Material File\n# Generated using Verdelune tools\n\n", pFile);
    return pFile;
}

CTreeGeometryOBJExporter::CTreeGeometryOBJExporter()
{
    Register("obj", this);
}

CTreeGeometryOBJExporter::~CTreeGeometryOBJExporter()
{
    GetRegistry(false).erase("obj");
}

bool CTreeGeometryOBJExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_strFilename = strFilename;
    m_pGeometry = pGeometry;
    return Export();
}

void CTreeGeometryOBJExporter::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    using E = SExportOptions;
    for (int i : {E::GROUPING, E::GROUPING_HIERARCHY_LEVEL, E::TEXTURE_SAVE_FORMAT, E::TEXTURE_MAX_RESOLUTION})
        setProperties.insert(static_cast<E::EExportProperties>(i));
    for (int i = E::SCENE_UNIT; i <= E::TRANSFORM_FLIP_V; ++i)
        setProperties.insert(static_cast<E::EExportProperties>(i));
    for (int i = E::TEXTURE_UNWRAP_UVS; i <= E::TEXTURE_FLIP_NORMAL_G; ++i)
        setProperties.insert(static_cast<E::EExportProperties>(i));
}

bool CTreeGeometryOBJExporter::Export()
{
    m_cInner.m_uiBatchCounter = 0;
    if (!ExportMaterialFile() || ExporterCancelled())
        return false;
    ExporterSetProgress("Exporting geometry", 0.0f);
    m_cInner.m_pFile = OpenObjFile(m_strFilename, ObjBaseName(m_strFilename) + ".mtl");
    if (!m_cInner.m_pFile)
        return false;
    m_cInner.m_nPositionBase = 1;
    m_cInner.m_nVertexBase = 1;
    if (!ExporterCancelled())
        m_cInner.ExportBatchRecursive(&m_pGeometry->m_sRootBatch, this, m_pGeometry);
    std::fclose(m_cInner.m_pFile);
    m_cInner.m_pFile = nullptr;
    return true;
}

bool CTreeGeometryOBJExporter::ExportMaterialFile()
{
    const std::string strBase = ObjBasePath(m_strFilename);
    if (!m_pGeometry->ExportMaterials(strBase + ".vqmat", m_strFilename, true, nullptr, false))
        return false;
    FILE* pFile = OpenMtlFile(strBase + ".mtl");
    if (!pFile)
        return false;
    for (const auto& [strKey, pMaterial] : m_pGeometry->m_mapMaterialsByName)
    {
        std::fprintf(pFile, "newmtl %s\n", pMaterial->m_strName.c_str());
        // The material description export left enabled maps pointing at their written textures.
        const auto InUse = [&](int nLayer)
        { return pMaterial->m_aMaps[nLayer].m_bEnabled && !pMaterial->m_aMaps[nLayer].m_strFilename.empty(); };
        const auto File = [&](int nLayer) { return pMaterial->m_aMaps[nLayer].m_strFilename.c_str(); };
        if (InUse(MAP_LAYER_COLOR))
            std::fprintf(pFile, "map_Kd %s\n", File(MAP_LAYER_COLOR));
        if (InUse(MAP_LAYER_OPACITY))
            std::fprintf(pFile, "map_d %s\n", File(MAP_LAYER_OPACITY));
        if (InUse(MAP_LAYER_NORMAL))
            std::fprintf(pFile, "map_bump %s\nbump %s -bm 1\n", File(MAP_LAYER_NORMAL), File(MAP_LAYER_NORMAL));
        std::fputs("Ns ", pFile);
        WriteObjNumber(pFile, ObjSpecularExponent(pMaterial->m_aMaps[MAP_LAYER_GLOSS].m_vecColor.x));
        std::fputs("\nillum 2\n\n\n", pFile);
        if (ExporterCancelled())
            break;
    }
    std::fclose(pFile);
    return true;
}
