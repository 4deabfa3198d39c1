#include "export/raw/RawVertexWind.h"

#include "export/geometry/CTreeGeometry.h"
#include "model/skin/WindPacking.h"
#include "model/tree/CTreeModel.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <cmath>

// Slots of the export vertex's wind block (filled by batching from the skin vertex):
// runtime SDK: 0-2 branch-1 position, 3-5 branch-1 direction, 6 branch-1 weight, 7-9 branch-2
// position, 10-12 branch-2 direction, 13 branch-2 weight, 14 ripple weight; the two branch
// origins are the chunk data 0-2 and 3-5.
// Legacy modes: 0 branch value, 1 packed branch direction, 4-6 and 7, 8 the frond vector and
// values, 9 the leaf value, 10-12 and 13-15 the two leaf vectors.
namespace
{
ZizVec3 Slots(const float* af, int nFirst)
{
    return ZizVec3(af[nFirst], af[nFirst + 1], af[nFirst + 2]);
}

ZizVec3 NormalizedOrZero(const ZizVec3& v)
{
    return v.LengthSquared() > 0.0f ? v / v.Length() : v;
}

void WriteVec3(ZizFastXMLWriter& w, const std::string& strPrefix, const SRawVec3Lists& s)
{
    static const char* const c_aszAxes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
        w.WriteValueInTag((strPrefix + c_aszAxes[i]).c_str(), s.m_astrLists[i]);
}
} // namespace

Verdelune::EWindMode RawWindModeOf(const CTreeGeometry* pGeometry)
{
    return pGeometry->m_pModel ? pGeometry->m_pModel->m_cWindStateMgr.m_eMode : pGeometry->m_cWindStateMgr.m_eMode;
}

void CRawWindLists::Append(const SExportVertex& v, const ZizVec3& vecBatchOrigin)
{
    const float* w = v.m_afWindData;
    if (m_eMode == Verdelune::VFX)
        return;
    if (m_eMode == Verdelune::SDK)
    {
        for (int b = 0; b < 2; ++b)
        {
            m_asBranchPos[b].Append(m_mat * Slots(w, 7 * b));
            m_asBranchOrigin[b].Append(m_mat * Slots(v.m_aChunkData, 3 * b));
            m_asBranchDir[b].Append(NormalizedOrZero(m_mat * Slots(w, 7 * b + 3)));
            AppendRawFloat(m_astrBranchWeight[b], w[7 * b + 6]);
        }
        AppendRawFloat(m_strRipple, w[14]);
        return;
    }
    m_sAnchor.Append(m_mat * (v.m_vecAnchor - vecBatchOrigin));
    AppendRawFloat(m_strBranchX, std::floor(w[0]) * 0.001f);
    AppendRawFloat(m_strBranchY, PackNormalizedFloatSDK(NormalizedOrZero(UnpackNormalizedFloat(w[1]))));
    float afNonBranch[3] = {0.0f, 0.0f, 0.0f};
    if (v.m_eGeometryType == EXPORT_GEOMETRY_LEAVES || v.m_eGeometryType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES)
    {
        afNonBranch[0] = w[9];
        afNonBranch[1] = PackNormalizedFloatSDK(Slots(w, 10));
        afNonBranch[2] = PackNormalizedFloatSDK(Slots(w, 13));
    }
    else if (v.m_eGeometryType == EXPORT_GEOMETRY_FRONDS)
    {
        afNonBranch[0] = PackNormalizedFloatSDK(Slots(w, 4));
        afNonBranch[1] = w[7];
        afNonBranch[2] = w[8];
    }
    for (int i = 0; i < 3; ++i)
        AppendRawFloat(m_astrNonBranch[i], afNonBranch[i]);
    m_strLeaf2 += v.m_bChunkFlag ? "1 " : "0 ";
}

void CRawWindLists::Write(ZizFastXMLWriter& w) const
{
    if (m_eMode == Verdelune::VFX)
        return;
    if (m_eMode == Verdelune::SDK)
    {
        for (int b = 0; b < 2; ++b)
        {
            const std::string strBranch = b == 0 ? "WindBranch1" : "WindBranch2";
            WriteVec3(w, strBranch + "Pos", m_asBranchPos[b]);
            WriteVec3(w, strBranch + "Origin", m_asBranchOrigin[b]);
            WriteVec3(w, strBranch + "Dir", m_asBranchDir[b]);
            w.WriteValueInTag((strBranch + "Weight").c_str(), m_astrBranchWeight[b]);
        }
        w.WriteValueInTag("WindRippleWeight", m_strRipple);
        return;
    }
    WriteVec3(w, "WindAnchor", m_sAnchor);
    w.WriteValueInTag("WindBranchX", m_strBranchX);
    w.WriteValueInTag("WindBranchY", m_strBranchY);
    w.WriteValueInTag("WindNonBranchX", m_astrNonBranch[0]);
    w.WriteValueInTag("WindNonBranchY", m_astrNonBranch[1]);
    w.WriteValueInTag("WindNonBranchZ", m_astrNonBranch[2]);
    w.WriteValueInTag("WindLeaf2", m_strLeaf2);
}
