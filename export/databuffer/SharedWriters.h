#pragma once

#include "export/databuffer/VerdeluneDataBuffer.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <cstdint>
#include <string>
#include <vector>

// The tables whose items are the same in every runtime dialect; each dialect's namespace names
// them as its own.
namespace VerdeluneDataBuffer::Shared
{

// One descriptive entry of the model: key, value.
class CTreeInfoItemWriter : public CTableWriter
{
public:
    void Write() override;

    std::string m_strKey;
    std::string m_strValue;
};

// Units, axis convention and the model's descriptive entries.
class CTreeInfoWriter : public CTableWriter
{
public:
    void Write() override;

    uint32_t m_uiSwapYZ = 0;
    float m_fMetersPerUnit = 1.0f;
    std::vector<CTreeInfoItemWriter> m_vItems;
};

// A collision sphere (both positions equal) or capsule.
class CCollisionObjectWriter : public CTableWriter
{
public:
    void Write() override;

    ZizVec3 m_vecPosition;
    ZizVec3 m_vecPosition2;
    float m_fRadius = 0.0f;
    std::string m_strUserData;
};

// One output slot of the texture packer: a packed texture file, or a constant colour.
class CMaterialMapWriter : public CTableWriter
{
public:
    void Write() override;

    bool m_bUsed = false;
    std::string m_strFile;
    ZizVec4 m_vecColor;
};

// Whether the last LOD is a billboard LOD, and how it was made.
class CBillboardInfoWriter : public CTableWriter
{
public:
    void Write() override;

    bool m_bPresent = false;
    bool m_bTopDown = false;
    uint32_t m_uiCount = 0;
};

// A bone record of the game dialects: id, parent id, start, end, radius.
struct SBone
{
    uint32_t m_uiId = 0;
    int32_t m_nParentId = 0;
    ZizVec3 m_vecStart;
    ZizVec3 m_vecEnd;
    float m_fRadius = 0.0f;
};
static_assert(sizeof(SBone) == 36);

// A draw call of the older game and runtime-SDK dialects: a material position, a batch type and
// a range of the LOD's indices.
struct SDrawCall
{
    uint32_t m_uiMaterial = 0;
    uint32_t m_uiBatchType = 0;
    uint32_t m_uiFirstIndex = 0;
    uint32_t m_uiNumIndices = 0;
};
static_assert(sizeof(SDrawCall) == 16);

// A LOD of the game dialects: its vertices, a triangle list indexing them and the draw calls.
template <class TVertex, class TDrawCall> class TLodWriter : public CTableWriter
{
public:
    void Write() override
    {
        AddArray(m_vVertices);
        AddArray(m_vIndices);
        AddArray(m_vDrawCalls);
    }

    std::vector<TVertex> m_vVertices;
    std::vector<uint32_t> m_vIndices;
    std::vector<TDrawCall> m_vDrawCalls;
};

} // namespace VerdeluneDataBuffer::Shared
