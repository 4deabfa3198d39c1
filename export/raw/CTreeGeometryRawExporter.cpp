#include "export/raw/CTreeGeometryRawExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "ziz/core/ZizString.h"

CTreeGeometryRawExporter STATIC_CTreeGeometryRawExporter;

void WriteRawObjectsBounds(ZizFastXMLWriter& w, CTreeGeometry* pGeometry, const ZizBox3& cBox)
{
    const ZizBox3 cValid = cBox.IsValid() ? cBox : ZizBox3(ZizVec3::kZero, ZizVec3::kZero);
    WriteRawVec3Attributes(w, "BoundsMin", "", pGeometry->m_matTransform * cValid.m_vecMin);
    WriteRawVec3Attributes(w, "BoundsMax", "", pGeometry->m_matTransform * cValid.m_vecMax);
}

CTreeGeometryRawExporter::CTreeGeometryRawExporter()
{
    Register("xml", this);
}

CTreeGeometryRawExporter::~CTreeGeometryRawExporter()
{
    GetRegistry(false).erase("xml");
    m_cInner.m_mapMeshMaterials.clear();
}

bool CTreeGeometryRawExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_strFilename = strFilename;
    m_pGeometry = pGeometry;
    return Export();
}

void CTreeGeometryRawExporter::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    using E = SExportOptions;
    for (int i : {E::GROUPING, E::GROUPING_HIERARCHY_LEVEL, E::INCLUDE_VERTEX_BLENDS, E::TEXTURE_SAVE_FORMAT,
                  E::TEXTURE_MAX_RESOLUTION})
        setProperties.insert(static_cast<E::EExportProperties>(i));
    for (int i = E::INCLUDE_3D_GEOMETRY; i <= E::INCLUDE_BRANCH_SPINES; ++i)
        setProperties.insert(static_cast<E::EExportProperties>(i));
    for (int i = E::SCENE_UNIT; i <= E::TRANSFORM_FLIP_V; ++i)
        setProperties.insert(static_cast<E::EExportProperties>(i));
    for (int i = E::TEXTURE_UNWRAP_UVS; i <= E::TEXTURE_FLIP_NORMAL_G; ++i)
        setProperties.insert(static_cast<E::EExportProperties>(i));
}

bool CTreeGeometryRawExporter::Export()
{
    CRawExporterInner& r = m_cInner;
    r.m_bProgress = true;
    r.m_nBatchCounter = 0;
    if (!r.m_cWriter.Open(m_strFilename, "Generated using Verdelune tools", false))
        return false;
    const std::string strSource =
        ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetOriginalFilename(m_pGeometry->m_pModel) : std::string();
    r.StartRoot(m_pGeometry, strSource.empty() ? nullptr : &strSource);
    m_pGeometry->ExportMaterials(ZizNoExtension(m_strFilename, '.') + ".vqmat", m_strFilename, true, &r.m_cWriter,
                                 false);
    if (ExporterCancelled())
        return false;
    const SExportOptions& o = m_pGeometry->m_sOptions;
    if (o.m_bIncludeLeafReferences)
        r.ExportLeafRefMeshes(m_pGeometry, true);
    if (ExporterCancelled())
        return false;
    ExporterSetProgress("Exporting geometry", 0.0f);
    r.m_cWriter.StartTag("Objects");
    r.m_cWriter.WriteAttribute("Count", m_pGeometry->m_nBatchCount);
    WriteRawObjectsBounds(r.m_cWriter, m_pGeometry, m_pGeometry->m_sRootBatch.m_cExtentsWithChildren);
    r.ExportBatchRecursive(&m_pGeometry->m_sRootBatch, nullptr, this, m_pGeometry, false, o.m_bIncludeBones);
    r.m_cWriter.EndTag();
    if (o.m_bIncludeBones)
        r.ExportBones(m_pGeometry);
    r.m_cWriter.Close();
    return true;
}
