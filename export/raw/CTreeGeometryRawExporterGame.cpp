#include "export/raw/CTreeGeometryRawExporterGame.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "export/geometry/PackedTextureMap.h"
#include "export/obj/CTreeGeometryOBJGameExporter.h"
#include "export/raw/CTreeGeometryRawExporter.h"
#include "export/raw/RawLists.h"
#include "model/document/CTreeDocument.h"
#include "model/skin/CSkinVertex.h"

CTreeGeometryRawExporterGame STATIC_CTreeGeometryRawExporterGame;

CTreeGeometryRawExporterGame::CTreeGeometryRawExporterGame()
{
    Register("xml", this);
}

CTreeGeometryRawExporterGame::~CTreeGeometryRawExporterGame()
{
    Unregister("xml", this);
    m_cInner.m_mapMeshMaterials.clear();
}

bool CTreeGeometryRawExporterGame::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_strFilename = strFilename;
    m_pGeometry = pGeometry;
    return Export();
}

void CTreeGeometryRawExporterGame::SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties)
{
    using E = SExportOptions;
    for (int i : {E::GROUPING_LOD, E::GROUPING_HIERARCHY_LEVEL, E::INCLUDE_BONES, E::TEXTURE_VARIATIONS})
        setProperties.insert(static_cast<E::EExportProperties>(i));
    for (int i = E::INCLUDE_LIGHTMAP_UVS; i <= E::TEXTURE_BILLBOARD_RESOLUTION; ++i)
        setProperties.insert(static_cast<E::EExportProperties>(i));
    for (int i = E::ATLAS_INCLUDE; i <= E::BILLBOARD_TOP_DOWN_HEIGHT; ++i)
        setProperties.insert(static_cast<E::EExportProperties>(i));
}

bool CTreeGeometryRawExporterGame::Export()
{
    CRawExporterInner& r = m_cInner;
    r.m_bProgress = false;
    ChooseGameLevels(m_pGeometry, m_strFilename);
    if (!r.m_cWriter.Open(m_strFilename, "Generated using Verdelune tools", false))
        return false;
    ExporterSetProgress("Packing textures", 0.0f);
    CTreeDocument* pDocument = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetActiveTreeDocument() : nullptr;
    r.StartRoot(m_pGeometry, pDocument ? &pDocument->m_strCurrentFilename : nullptr);
    WriteMaterials();
    if (m_pGeometry->m_sOptions.m_bIncludeLeafReferences)
        r.ExportLeafRefMeshes(m_pGeometry, true);
    if (ExporterCancelled())
        return false;
    ExportWind();
    if (ExporterCancelled())
        return false;
    ExporterSetProgress("Exporting geometry", 0.0f);
    WriteObjects();
    ExporterSetProgress("Exporting geometry", 1.0f);
    WriteCollisionObjects();
    r.ExportBones(m_pGeometry);
    WriteSpines();
    r.m_cWriter.Close();
    ExporterSetProgress("Packing textures", 1.0f);
    return true;
}

void CTreeGeometryRawExporterGame::WriteMaterials()
{
    ZizFastXMLWriter& w = m_cInner.m_cWriter;
    const int nLod = m_pGeometry->m_sOptions.m_nGroupingLod;
    std::map<int, CAssets::SMaterial>& mapMaterials = m_pGeometry->m_mapMaterials;
    w.StartTag("Materials");
    int n = 0, nCount = 0;
    for (const auto& [nId, sMaterial] : mapMaterials)
    {
        ExporterSetProgress("Packing textures", static_cast<float>(n++) / static_cast<float>(mapMaterials.size()));
        nCount += GameExportWritesMaterial(nLod, sMaterial.m_strName) ? 1 : 0;
    }
    w.WriteAttribute("Count", nCount);
    for (auto& [nId, sMaterial] : mapMaterials)
    {
        if (!GameExportWritesMaterial(nLod, sMaterial.m_strName))
            continue;
        w.StartTag("Material");
        w.WriteAttribute("ID", nId < 0 ? 0 : nId);
        w.WriteAttribute("Name", sMaterial.m_strName);
        w.WriteAttribute("TwoSided", sMaterial.m_bTwoSided ? 1 : 0);
        w.WriteAttribute("UserData", sMaterial.m_strUserData);
        w.WriteAttribute("VertexOpacity", m_pGeometry->m_sOptions.m_nIncludeVertexBlends != 0 ? 1 : 0);
        std::vector<SPackedTexture> vPacked;
        if (m_pGeometry->PackTextures(&sMaterial, m_strFilename, vPacked, false, nullptr))
            for (size_t i = 0; i < vPacked.size(); ++i)
                if (vPacked[i].m_bUsed)
                    WritePackedTextureMap(w, static_cast<int>(i), vPacked[i]);
        w.StartTag("SourceAssets");
        for (int nLayer = 0; nLayer < MAP_LAYER_COUNT; ++nLayer)
        {
            const std::string& strSource = sMaterial.m_aMaps[nLayer].m_strFilename;
            if (strSource.empty())
                continue;
            w.StartTag("Map");
            w.WriteAttribute("Name", SAssetMaterial::GetMapName(static_cast<EMapLayer>(nLayer)));
            w.WriteAttribute("Source", strSource);
            w.EndTag();
        }
        w.EndTag();
        w.EndTag();
        if (ExporterCancelled())
            break;
    }
    w.EndTag();
}

void CTreeGeometryRawExporterGame::WriteObjects()
{
    ZizFastXMLWriter& w = m_cInner.m_cWriter;
    const ZizMatrix3& m = m_pGeometry->m_matTransform;
    // The billboards are made from the box of the whole model.
    const ZizBox3& cBox = m_pGeometry->m_sRootBatch.m_cExtentsWithChildren;
    const ZizBox3 cValid = cBox.IsValid() ? cBox : ZizBox3(ZizVec3::kZero, ZizVec3::kZero);
    const float d = (m * cValid.m_vecMin).DistanceTo(m * cValid.m_vecMax);
    w.StartTag("Objects");
    w.WriteAttribute("Count", m_pGeometry->m_nBatchCount);
    w.WriteAttribute("LodNear", 2.0f * d);
    w.WriteAttribute("LodFar", 8.0f * d);
    WriteRawObjectsBounds(w, m_pGeometry, cValid);
    const std::vector<STreeGeometryBatch*>& vLevels = m_pGeometry->m_sRootBatch.m_vChildren;
    for (size_t i = 0; i < vLevels.size(); ++i)
    {
        if (ExporterCancelled())
            break;
        ExporterSetProgress("Exporting geometry", static_cast<float>(i) / static_cast<float>(vLevels.size()));
        m_cInner.ExportBatchRecursive(vLevels[i], nullptr, this, m_pGeometry, true, true);
    }
    w.EndTag();
}

void CTreeGeometryRawExporterGame::WriteCollisionObjects()
{
    ZizFastXMLWriter& w = m_cInner.m_cWriter;
    w.StartTag("CollisionObjects");
    w.WriteAttribute("Count", static_cast<int>(m_pGeometry->m_vCollisionObjects.size()));
    for (const STreeGeometryCollision& s : m_pGeometry->m_vCollisionObjects)
    {
        w.StartTag("CollisionObject");
        w.WriteAttribute("Type", s.m_vecPosition.DistanceSquaredTo(s.m_vecPosition2) < 0.00001f ? "Sphere" : "Capsule");
        WriteRawVec3Attributes(w, "Pos1", "", s.m_vecPosition);
        WriteRawVec3Attributes(w, "Pos2", "", s.m_vecPosition2);
        w.WriteAttribute("Radius", s.m_fRadius);
        w.WriteAttribute("UserData", s.m_strName);
        w.EndTag();
    }
    w.EndTag();
}

void CTreeGeometryRawExporterGame::WriteSpines()
{
    ZizFastXMLWriter& w = m_cInner.m_cWriter;
    const float fScale = m_pGeometry->m_sOptions.m_fTransformScale;
    w.StartTag("Spines");
    for (const STreeGeometryChunk& s : m_pGeometry->m_vChunks)
    {
        if (s.m_nLod != 0 || !s.m_pSpine ||
            (s.m_eGeometryType != EXPORT_GEOMETRY_BRANCHES && s.m_eGeometryType != EXPORT_GEOMETRY_SUBDIV_BRANCHES))
            continue;
        SRawVec3Lists sPoints;
        std::string strRadius;
        for (const CSpineVertex& v : *s.m_pSpine)
        {
            sPoints.Append(m_pGeometry->m_matTransform * v.m_vecPosition);
            AppendRawFloat(strRadius, v.GetRadius() * fScale);
        }
        w.StartTag("Spine");
        w.WriteAttribute("Count", static_cast<int>(s.m_pSpine->size()));
        w.WriteValueInTag("X", sPoints.m_astrLists[0]);
        w.WriteValueInTag("Y", sPoints.m_astrLists[1]);
        w.WriteValueInTag("Z", sPoints.m_astrLists[2]);
        w.WriteValueInTag("Radius", strRadius);
        w.EndTag();
    }
    w.EndTag();
}
