#pragma once

#include "export/databuffer/SharedWriters.h"
#include "export/databuffer/WindConfigWriters.h"
#include "ziz/math/ZizBox3.h"

#include <cstdint>
#include <string>
#include <vector>

// The runtime-SDK file. Its vertex layout is the vertex packer's: the file carries the packer's
// description (as text and as attribute tables) and splits each LOD into a description table
// (streams and draw calls) and a data table (stream bytes and the index block).
namespace VerdeluneDataBuffer::VerdeluneSDK
{

using Shared::CBillboardInfoWriter;
using Shared::CCollisionObjectWriter;
using Shared::CMaterialMapWriter;
using Shared::CTreeInfoItemWriter;
using Shared::CTreeInfoWriter;
using CWindConfigCommonWriter = Shared::CWindConfigCommonWriter;
using CWindConfigSDKWriter = Shared::TWindConfigSDKWriter<CWindConfigCommonWriter>;

// Attribute storage types; the code is the position in the tables below.
enum EDataType : uint32_t
{
    DATA_TYPE_BYTE = 0,
    DATA_TYPE_UBYTE,
    DATA_TYPE_SHORT,
    DATA_TYPE_USHORT,
    DATA_TYPE_INT,
    DATA_TYPE_UINT,
    DATA_TYPE_HALF,
    DATA_TYPE_FLOAT,
    DATA_TYPE_DOUBLE,
    DATA_TYPE_COUNT
};
extern const char* const g_aDataTypeName[DATA_TYPE_COUNT];
extern const uint32_t g_aDataTypeSize[DATA_TYPE_COUNT];

struct SBone
{
    uint32_t m_uiId = 0;
    int32_t m_nParentId = 0;
    ZizVec3 m_vecStart;
    ZizVec3 m_vecEnd;
    float m_fRadius = 0.0f;
    float m_fMass = 0.0f;
};
static_assert(sizeof(SBone) == 40);

using Shared::SDrawCall;

class CMaterialWriter : public CTableWriter
{
public:
    void Write() override;

    std::string m_strName;
    bool m_bBillboard = false;
    std::vector<CMaterialMapWriter> m_vMaps;
};

class CVertexAttributeWriter : public CTableWriter
{
public:
    void Write() override;

    EDataType m_eType = DATA_TYPE_BYTE;
    uint32_t m_uiCount = 1;
    bool m_bNormalize = false;
    uint32_t m_uiStream = 0;
    std::string m_strStream;
    std::string m_strDescription;
};

class CVertexStreamInfoWriter : public CTableWriter
{
public:
    void Write() override;

    std::string m_strName;
    uint32_t m_uiVertexSize = 0;
    uint32_t m_uiNumVertices = 0;
};

class CLodInfoWriter : public CTableWriter
{
public:
    void Write() override;

    std::vector<CVertexStreamInfoWriter> m_vStreams;
    std::vector<SDrawCall> m_vDrawCalls;
};

class CVertexStreamDataWriter : public CTableWriter
{
public:
    void Write() override;

    std::string m_strName;
    std::vector<uint8_t> m_vVertexBytes;
    uint32_t m_uiVertexSize = 0;
};

class CLodDataWriter : public CTableWriter
{
public:
    void Write() override;

    std::vector<CVertexStreamDataWriter> m_vStreams;
    // 2-byte or 4-byte indices; 0 while the LOD has none.
    std::vector<uint8_t> m_vIndexBytes;
    uint32_t m_uiIndexSize = 0;
};

class CTreeWriter : public CWriter
{
public:
    const char* FileToken() const override { return "VerdeluneSDK____"; }
    void Write() override;

    uint32_t m_uiVersionMajor = 10;
    uint32_t m_uiVersionMinor = 1;
    std::string m_strUserData;
    ZizBox3 m_boxExtents;
    CTreeInfoWriter m_cTreeInfo;
    uint32_t m_uiLightmapSize = 0;
    std::vector<CMaterialWriter> m_vMaterials;
    CWindConfigSDKWriter m_cWindConfig;
    std::vector<CCollisionObjectWriter> m_vCollisionObjects;
    std::vector<SBone> m_vBones;
    std::string m_strVertexPacker;
    std::string m_strVertexPackerXml;
    std::vector<CVertexAttributeWriter> m_vVertexAttributes;
    std::string m_strBillboardVertexPacker;
    std::string m_strBillboardVertexPackerXml;
    std::vector<CVertexAttributeWriter> m_vBillboardVertexAttributes;
    std::string m_strTexturePacker;
    std::string m_strTexturePackerXml;
    CBillboardInfoWriter m_cBillboardInfo;
    std::vector<CLodInfoWriter> m_vLodInfo;
    std::vector<CLodDataWriter> m_vLodData;
};

} // namespace VerdeluneDataBuffer::VerdeluneSDK
