#pragma once

#include "export/databuffer/SWindConfig.h"
#include "export/databuffer/SharedWriters.h"
#include "ziz/math/ZizVec2.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The older game runtime file: LODs with a fixed 35-word vertex and legacy wind, materials,
// collision objects, the legacy wind record, bones and the model's information entries.
namespace VerdeluneDataBuffer::GameEngine8
{

using Shared::CCollisionObjectWriter;
using Shared::CMaterialMapWriter;
using Shared::CTreeInfoItemWriter;
using Shared::CTreeInfoWriter;
using Shared::SBone;

// Positions and directions in the file's coordinate system; packed values as the Parts of the
// wind layout describe.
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
    ZizVec2 m_vecWindBranch;
    ZizVec3 m_vecWindNonBranch;
    uint32_t m_uiReserved = 0;
    float m_fAmbientOcclusion = 0.0f;
    float m_fBlend = 0.0f;
    uint32_t m_uiBoneId = 0;
    uint8_t m_bWindLeaf2 = 0;
    uint8_t m_auiZero[3] = {};
};
static_assert(sizeof(SVertex) == 140);
static_assert(offsetof(SVertex, m_vecWindBranch) == 100);
static_assert(offsetof(SVertex, m_bWindLeaf2) == 136);

using Shared::SDrawCall;
using CLodWriter = Shared::TLodWriter<SVertex, SDrawCall>;

class CMaterialWriter : public CTableWriter
{
public:
    void Write() override;

    std::string m_strName;
    bool m_bTwoSided = false;
    bool m_bBillboard = false;
    std::vector<CMaterialMapWriter> m_vMaps;
};

class CTreeWriter : public CWriter
{
public:
    const char* FileToken() const override { return "Verdelune___"; }
    void Write() override;

    uint32_t m_uiVersionMajor = 8;
    uint32_t m_uiVersionMinor = 0;
    bool m_bHasBillboard = false;
    std::vector<CLodWriter> m_vLods;
    std::vector<CCollisionObjectWriter> m_vCollisionObjects;
    std::vector<CMaterialWriter> m_vMaterials;
    uint32_t m_uiLightmapSize = 0;
    SWindConfig m_cWindConfig = {};
    std::vector<SBone> m_vBones;
    CTreeInfoWriter m_cTreeInfo;
};

} // namespace VerdeluneDataBuffer::GameEngine8
