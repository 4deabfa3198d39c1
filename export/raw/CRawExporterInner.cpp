#include "export/raw/CRawExporterInner.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "export/raw/RawLists.h"
#include "export/raw/RawVertexWind.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"

#include <cmath>

namespace
{
ZizVec3 NormalizedOrZero(const ZizVec3& v)
{
    return v.LengthSquared() > 0.0f ? v / v.Length() : v;
}

void WriteLists(ZizFastXMLWriter& w, const char* const* aszNames, const SRawVec3Lists& sLists)
{
    for (int i = 0; i < 3; ++i)
        w.WriteValueInTag(aszNames[i], sLists.m_astrLists[i]);
}
} // namespace

void WriteRawVec3Attributes(ZizFastXMLWriter& w, const char* szPrefix, const char* szSuffix, const ZizVec3& v)
{
    static const char* const c_aszAxes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
        w.WriteAttribute((std::string(szPrefix) + c_aszAxes[i] + szSuffix).c_str(), v[i]);
}

void CRawExporterInner::StartRoot(CTreeGeometry* pGeometry, const std::string* pSource)
{
    m_cWriter.StartTag("VerdeluneRaw");
    m_cWriter.WriteAttribute("VersionMajor", 10);
    m_cWriter.WriteAttribute("VersionMinor", 1);
    m_cWriter.WriteAttribute("UserData", pGeometry->m_pModel ? pGeometry->m_pModel->GetUserData() : std::string());
    if (pSource)
        m_cWriter.WriteAttribute("Source", *pSource);
}

void CRawExporterInner::ExportBatchRecursive(STreeGeometryBatch* pBatch, STreeGeometryBatch* pParent,
                                             CTreeGeometryExporter* pExporter, CTreeGeometry* pGeometry, bool bExtended,
                                             bool bBones)
{
    if (ExporterCancelled())
        return;
    if (m_bProgress)
    {
        ExporterSetProgress("Exporting geometry",
                            static_cast<float>(m_nBatchCounter) / static_cast<float>(pGeometry->m_nBatchCount));
        ++m_nBatchCounter;
    }
    const ZizMatrix3& m = pGeometry->m_matTransform;
    const SExportOptions& o = pGeometry->m_sOptions;
    ZizFastXMLWriter& w = m_cWriter;
    w.StartTag("Object");
    w.WriteAttribute("ID", pBatch->m_nIndex);
    if (pParent)
        w.WriteAttribute("ParentID", pParent->m_nIndex);
    w.WriteAttribute("Name", pBatch->m_strName);
    WriteRawVec3Attributes(w, "Abs", "", m * pBatch->m_vecAnchor);
    WriteRawVec3Attributes(w, "Rel", "", m * pBatch->m_vecRelativeAnchor);
    bool bComplete = true;
    if (o.m_bInclude3dGeometry && !pBatch->m_vVertices.empty())
    {
        WriteRawVec3Attributes(w, "BoundsMin", "", m * pBatch->m_cExtents.m_vecMin);
        WriteRawVec3Attributes(w, "BoundsMax", "", m * pBatch->m_cExtents.m_vecMax);
        WritePoints(*pBatch, pGeometry, bExtended);
        WriteVertices(*pBatch, pGeometry, bExtended, bBones);
        bComplete = WritePolygons(*pBatch);
    }
    if (bComplete && o.m_bIncludeLeafReferences)
        WriteLeafReferences(*pBatch, pGeometry, bBones);
    if (bComplete && o.m_bIncludeBranchSpines && !pBatch->m_vSpine.empty())
        WriteSpine(*pBatch, pGeometry);
    w.EndTag();
    if (!bComplete)
        return;
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        if (ExporterCancelled())
            break;
        ExportBatchRecursive(pChild, pBatch, pExporter, pGeometry, bExtended, bBones);
    }
}

void CRawExporterInner::WritePoints(const STreeGeometryBatch& sBatch, CTreeGeometry* pGeometry, bool bExtended)
{
    static const char* const c_aszPoints[3] = {"X", "Y", "Z"};
    static const char* const c_aszLod[3] = {"LodX", "LodY", "LodZ"};
    const ZizMatrix3& m = pGeometry->m_matTransform;
    SRawVec3Lists sPoints, sLod;
    for (unsigned uiVertex : sBatch.m_vPoints)
    {
        const SExportVertex& v = sBatch.m_vVertices[uiVertex];
        sPoints.Append(m * (v.GetPosition() - sBatch.m_vecAnchor));
        if (bExtended)
            sLod.Append(m * (v.m_vecAnchor + v.m_vecLodOffset - sBatch.m_vecAnchor));
    }
    m_cWriter.StartTag("Points");
    m_cWriter.WriteAttribute("Count", static_cast<int>(sBatch.m_vPoints.size()));
    WriteLists(m_cWriter, c_aszPoints, sPoints);
    if (bExtended)
        WriteLists(m_cWriter, c_aszLod, sLod);
    m_cWriter.EndTag();
}

void CRawExporterInner::WriteVertices(const STreeGeometryBatch& sBatch, CTreeGeometry* pGeometry, bool bExtended,
                                      bool bBones)
{
    const ZizMatrix3& m = pGeometry->m_matTransform;
    SRawVec3Lists sNormals, sBinormals, sTangents;
    std::string strU, strV, strLightU, strLightV, strAo, strBlend, astrColor[4], strType, strBones;
    CRawWindLists cWind(RawWindModeOf(pGeometry), m);
    for (const SExportVertex& v : sBatch.m_vVertices)
    {
        sNormals.Append(NormalizedOrZero(m * v.m_vecNormal));
        AppendRawFloat(strU, v.m_vecTexCoords.x);
        AppendRawFloat(strV, v.m_vecTexCoords.y);
        AppendRawFloat(strAo, v.m_fAmbientOcclusion);
        AppendRawFloat(strBlend, v.m_fBlend);
        for (int i = 0; i < 4; ++i)
            AppendRawFloat(astrColor[i], v.m_vecColor[i]);
        AppendRawInt(strType, v.m_eGeometryType);
        if (bBones)
            AppendRawInt(strBones, static_cast<int>(v.m_uiBoneId) - 1);
        if (!bExtended)
            continue;
        sBinormals.Append(NormalizedOrZero(m * v.m_vecBinormal));
        sTangents.Append(NormalizedOrZero(m * v.m_vecTangent));
        AppendRawFloat(strLightU, v.m_vecTexCoords2.x);
        AppendRawFloat(strLightV, v.m_vecTexCoords2.y);
        cWind.Append(v, sBatch.m_vecAnchor);
    }

    static const char* const c_aszNormal[3] = {"NormalX", "NormalY", "NormalZ"};
    static const char* const c_aszBinormal[3] = {"BinormalX", "BinormalY", "BinormalZ"};
    static const char* const c_aszTangent[3] = {"TangentX", "TangentY", "TangentZ"};
    static const char* const c_aszColor[4] = {"VertexColorR", "VertexColorG", "VertexColorB", "VertexColorA"};
    ZizFastXMLWriter& w = m_cWriter;
    w.StartTag("Vertices");
    w.WriteAttribute("Count", static_cast<int>(sBatch.m_vVertices.size()));
    WriteLists(w, c_aszNormal, sNormals);
    if (bExtended)
    {
        WriteLists(w, c_aszBinormal, sBinormals);
        WriteLists(w, c_aszTangent, sTangents);
    }
    w.WriteValueInTag("TexcoordU", strU);
    w.WriteValueInTag("TexcoordV", strV);
    if (bExtended)
    {
        w.WriteValueInTag("LightmapU", strLightU);
        w.WriteValueInTag("LightmapV", strLightV);
    }
    w.WriteValueInTag("AO", strAo);
    w.WriteValueInTag("Blend", strBlend);
    for (int i = 0; i < 4; ++i)
        w.WriteValueInTag(c_aszColor[i], astrColor[i]);
    w.WriteValueInTag("GeometryType", strType);
    if (bExtended)
        cWind.Write(w);
    if (bBones)
        w.WriteValueInTag("BoneID", strBones);
    w.EndTag();
}

bool CRawExporterInner::WritePolygons(const STreeGeometryBatch& sBatch)
{
    for (const auto& [uiMaterial, vPolygons] : sBatch.m_mapPolygons)
        for (bool bQuads : {false, true})
        {
            std::string strPoints, strVertices;
            int nCount = 0;
            for (const STreeGeometryBatch::SPolygon& s : vPolygons)
            {
                if (s.IsQuad() != bQuads)
                    continue;
                for (int k = 0; k < (bQuads ? 4 : 3); ++k)
                {
                    AppendRawInt(strPoints, static_cast<int>(s.m_auiPoints[k]));
                    AppendRawInt(strVertices, static_cast<int>(s.m_auiVertices[k]));
                }
                ++nCount;
                if (ExporterCancelled())
                    return false;
            }
            if (strVertices.empty())
                continue;
            m_cWriter.StartTag(bQuads ? "Quads" : "Triangles");
            m_cWriter.WriteAttribute("Material", static_cast<int>(uiMaterial));
            m_cWriter.WriteAttribute("Count", nCount);
            m_cWriter.WriteValueInTag("PointIndices", strPoints);
            m_cWriter.WriteValueInTag("VertexIndices", strVertices);
            m_cWriter.EndTag();
        }
    return true;
}

void CRawExporterInner::WriteSpine(const STreeGeometryBatch& sBatch, CTreeGeometry* pGeometry)
{
    static const char* const c_aszPoints[3] = {"X", "Y", "Z"};
    SRawVec3Lists sPoints;
    std::string strRadius;
    for (const SExportSpinePoint& s : sBatch.m_vSpine)
    {
        sPoints.Append(pGeometry->m_matTransform * (s.m_vecPosition - sBatch.m_vecAnchor));
        AppendRawFloat(strRadius, s.m_fRadius);
    }
    m_cWriter.StartTag("Spine");
    m_cWriter.WriteAttribute("Count", static_cast<int>(sBatch.m_vSpine.size()));
    WriteLists(m_cWriter, c_aszPoints, sPoints);
    m_cWriter.WriteValueInTag("Radius", strRadius);
    m_cWriter.EndTag();
}
