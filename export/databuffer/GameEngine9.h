#pragma once

#include "export/databuffer/SharedWriters.h"
#include "export/databuffer/WindConfigWriters.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizVec2.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The newer game runtime file: the tree's extents, LODs with a 36-word vertex carrying two
// branch wind levels and ripple, billboard information, materials, the texture packer's name,
// the runtime wind table and bones. Pad items keep the reader's positions.
namespace VerdeluneDataBuffer::GameEngine9
{

using Shared::CBillboardInfoWriter;
using Shared::CCollisionObjectWriter;
using Shared::CMaterialMapWriter;
using Shared::CTreeInfoItemWriter;
using Shared::CTreeInfoWriter;
using Shared::SBone;
using CWindConfigCommonWriter = Shared::CWindConfigCommonWriterWithStrength;
using CWindConfigSDKWriter = Shared::TWindConfigSDKWriter<CWindConfigCommonWriter>;

struct SVertex
{
    ZizVec3 m_vecAnchor;
    ZizVec3 m_vecOffset;
    ZizVec3 m_vecLodOffset;
    ZizVec3 m_vecNormal;
    ZizVec3 m_vecTangent;
    ZizVec3 m_vecBinormal;
    ZizVec2 m_vecTexcoord;
    ZizVec2 m_vecLightmapTexcoord;
    ZizVec3 m_vecColor;
    float m_fAmbientOcclusion = 0.0f;
    float m_fBlend = 0.0f;
    // Positions as grid cells over the extents (in 256ths), directions as packed unit vectors.
    float m_fWindBranch1Position = 0.0f;
    float m_fWindBranch1Direction = 0.0f;
    float m_fWindBranch1Weight = 0.0f;
    float m_fWindBranch2Position = 0.0f;
    float m_fWindBranch2Direction = 0.0f;
    float m_fWindBranch2Weight = 0.0f;
    float m_fWindRipple = 0.0f;
    uint8_t m_bCameraFacing = 0;
    uint8_t m_auiZero[3] = {};
    uint32_t m_uiBoneId = 0;
};
static_assert(sizeof(SVertex) == 144);
static_assert(offsetof(SVertex, m_fAmbientOcclusion) == 100);
static_assert(offsetof(SVertex, m_bCameraFacing) == 136);

struct SDrawCall
{
    uint32_t m_uiMaterial = 0;
    uint8_t m_bCameraFacing = 0;
    uint8_t m_auiZero[3] = {};
    uint32_t m_uiFirstIndex = 0;
    uint32_t m_uiNumIndices = 0;
};
static_assert(sizeof(SDrawCall) == 16);

using CLodWriter = Shared::TLodWriter<SVertex, SDrawCall>;

class CMaterialWriter : public CTableWriter
{
public:
    void Write() override;

    std::string m_strName;
    bool m_bTwoSided = false;
    bool m_bFlipBacksideNormals = false;
    bool m_bBillboard = false;
    std::vector<CMaterialMapWriter> m_vMaps;
};

class CTreeWriter : public CWriter
{
public:
    const char* FileToken() const override { return "Verdelune9______"; }
    void Write() override;

    uint32_t m_uiVersionMajor = 9;
    uint32_t m_uiVersionMinor = 0;
    ZizBox3 m_boxExtents{ZizVec3(), ZizVec3()};
    CTreeInfoWriter m_cTreeInfo;
    std::vector<CLodWriter> m_vLods;
    CBillboardInfoWriter m_cBillboardInfo;
    std::vector<CCollisionObjectWriter> m_vCollisionObjects;
    std::vector<CMaterialWriter> m_vMaterials;
    uint32_t m_uiLightmapSize = 0;
    std::string m_strTexturePacker;
    CWindConfigSDKWriter m_cWindConfig;
    std::vector<SBone> m_vBones;
};

} // namespace VerdeluneDataBuffer::GameEngine9
