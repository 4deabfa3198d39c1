#include "export/game/GameVertexPacking.h"

#include "export/game/RuntimeExportCommon.h"
#include "export/geometry/STreeGeometryBatch.h"
#include "export/raw/RawLists.h"
#include "model/skin/WindPacking.h"

#include <algorithm>
#include <cmath>

namespace
{
ZizVec3 Slots(const float* af)
{
    return ZizVec3(af[0], af[1], af[2]);
}

// The game files' packed unit vector (x in 17 steps as the whole part, y and z in 16 steps each as
// the hexadecimal fraction digits) of the direction carried into file coordinates.
float Repacked(const ZizVec3& vecUnit, const ZizMatrix3& M)
{
    return PackNormalizedFloatSDK(NormalisedOrZero(M * vecUnit));
}

// Words 0 to 24, which both game dialects share.
template <class TVertex> void PackSharedWords(TVertex& o, const SExportVertex& v, const ZizMatrix3& M)
{
    o.m_vecAnchor = M * v.m_vecAnchor;
    o.m_vecOffset = M * v.m_vecOffset;
    o.m_vecLodOffset = M * v.m_vecLodOffset;
    o.m_vecNormal = NormalisedOrZero(M * v.m_vecNormal);
    o.m_vecTangent = NormalisedOrZero(M * v.m_vecTangent);
    o.m_vecBinormal = NormalisedOrZero(M * v.m_vecBinormal);
    o.m_vecTexcoord = v.m_vecTexCoords;
    o.m_vecLightmapTexcoord = v.m_vecTexCoords2;
    o.m_vecColor = ZizVec3(v.m_vecColor.x, v.m_vecColor.y, v.m_vecColor.z);
    o.m_fAmbientOcclusion = v.m_fAmbientOcclusion;
    o.m_fBlend = v.m_fBlend;
    o.m_uiBoneId = v.m_uiBoneId;
}
} // namespace

// Legacy wind block: 0 branch value, 1 packed branch direction, 4-6 frond vector with values 7
// and 8, 9 leaf value with leaf vectors 10-12 and 13-15.
VerdeluneDataBuffer::GameEngine8::SVertex PackGameVertex8(const SExportVertex& v, const ZizMatrix3& M)
{
    VerdeluneDataBuffer::GameEngine8::SVertex o;
    PackSharedWords(o, v, M);
    const float* w = v.m_afWindData;
    o.m_vecWindBranch = ZizVec2(std::floor(w[0]) * 0.001f, Repacked(UnpackNormalizedFloat(w[1]), M));
    if (v.m_eGeometryType == EXPORT_GEOMETRY_FRONDS)
        o.m_vecWindNonBranch = ZizVec3(Repacked(Slots(w + 4), M), w[7], w[8]);
    else if (v.m_eGeometryType == EXPORT_GEOMETRY_LEAVES || v.m_eGeometryType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES)
        o.m_vecWindNonBranch = ZizVec3(w[9], Repacked(Slots(w + 10), M), Repacked(Slots(w + 13), M));
    o.m_bWindLeaf2 = v.m_bChunkFlag ? 1 : 0;
    return o;
}

CWindPositionGrid::CWindPositionGrid(const ZizBox3& cExtents, const ZizMatrix3& M)
{
    if (cExtents.IsValid())
    {
        m_vecMin = cExtents.m_vecMin;
        m_vecSize = cExtents.m_vecMax - cExtents.m_vecMin;
    }
    const ZizVec3 vecAxes = M * ZizVec3(6.0f, 6.0f, 7.0f);
    const ZizVec3 vecAbs(std::fabs(vecAxes.x), std::fabs(vecAxes.y), std::fabs(vecAxes.z));
    const float fLargest = std::max({vecAbs.x, vecAbs.y, vecAbs.z});
    // Grid points are whole numbers; rounding keeps a scaled transform from giving 5.9999995.
    for (int i = 0; i < 3; ++i)
        m_vecResolution[i] = fLargest > 0.0f ? std::round(vecAbs[i] * (7.0f / fLargest)) : 1.0f;
}

float CWindPositionGrid::Cell(const ZizVec3& p) const
{
    float afIndex[3];
    for (int i = 0; i < 3; ++i)
        afIndex[i] = m_vecSize[i] > 0.0f
                         ? std::floor((p[i] - m_vecMin[i]) / m_vecSize[i] * (m_vecResolution[i] - 1.0f) + 0.5f)
                         : 0.0f;
    const ZizVec3& R = m_vecResolution;
    return std::floor(afIndex[0] + afIndex[1] * R.x + afIndex[2] * R.x * R.y) / 256.0f;
}

// Runtime-SDK wind block: 0-2 branch 1 position, 3-5 its direction, 6 its weight, 7-13 the same
// for branch 2, 14 the ripple weight.
VerdeluneDataBuffer::GameEngine9::SVertex PackGameVertex9(const SExportVertex& v, const ZizMatrix3& M,
                                                          const CWindPositionGrid& cGrid)
{
    VerdeluneDataBuffer::GameEngine9::SVertex o;
    PackSharedWords(o, v, M);
    const float* w = v.m_afWindData;
    o.m_fWindBranch1Position = cGrid.Cell(M * Slots(w));
    o.m_fWindBranch1Direction = Repacked(Slots(w + 3), M);
    o.m_fWindBranch1Weight = w[6];
    o.m_fWindBranch2Position = cGrid.Cell(M * Slots(w + 7));
    o.m_fWindBranch2Direction = Repacked(Slots(w + 10), M);
    o.m_fWindBranch2Weight = w[13];
    o.m_fWindRipple = w[14];
    o.m_bCameraFacing = v.m_eGeometryType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES ? 1 : 0;
    return o;
}
