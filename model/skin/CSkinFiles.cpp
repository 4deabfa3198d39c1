#include "model/skin/CSkin.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
enum class EBlob
{
    Missing,
    Read,
    Damaged // shorter than its count says, or not Base64
};

void Report(const char* pFormat, const std::string& strName, unsigned long long uiA = 0, unsigned long long uiB = 0)
{
    ZizPrintToConsole(pFormat, strName.c_str(), uiA, uiB);
}

// Reads a Base64 array of exactly uiBytes bytes. The text length is checked before anything is
// allocated, so a count that lies about the data cannot make the load allocate from it.
template <typename T>
EBlob ReadArray(const ZizXMLInterface* pXml, const char* pName, uint64_t uiCount, std::vector<T>& vOut)
{
    const std::string strText = pXml->ReadString(pName, "");
    if (strText.empty())
        return uiCount == 0 ? EBlob::Read : EBlob::Missing;
    const uint64_t uiBytes = uiCount * sizeof(T);
    if (uint64_t(strText.size()) * 6 / 8 < uiBytes || uiBytes > 0xFFFFFFFFull)
        return EBlob::Damaged;
    vOut.resize(uiCount);
    if (!ZizXMLInterface::Base64Decode(strText, reinterpret_cast<char*>(vOut.data()), unsigned(uiBytes)))
        return EBlob::Damaged;
    return EBlob::Read;
}

template <typename T> void WriteArray(ZizXMLInterface* pXml, const char* pName, const std::vector<T>& vValues)
{
    pXml->WriteData(pName, reinterpret_cast<const char*>(vValues.data()), unsigned(vValues.size() * sizeof(T)));
}

// A loaded array is either missing (empty) or holds an entry for every vertex.
template <typename T> T EntryOrZero(const std::vector<T>& vArray, uint32_t i)
{
    return vArray.empty() ? T() : vArray[i];
}

struct SLoadedSkin
{
    uint32_t m_uiVertices = 0;
    bool m_bHasAmbientOcclusion = false;
    std::vector<ZizVec4> m_vAmbientOcclusion;
    std::vector<ZizVec3> m_vPositions, m_vNormals, m_vBinormals, m_vTangents, m_vLodPositions, m_vWindExtra;
    std::vector<ZizVec2> m_vTexCoords;
    std::vector<ZizVec4> m_vWindData;
    std::vector<uint32_t> m_vBoneIds;
    bool m_bHasWindExtra = false;
    std::vector<uint32_t> m_vIndices;
};

uint8_t CompressOcclusion(float a)
{
    if (a <= 0.0f)
        return 0;
    if (a >= 1.0f)
        return 255;
    return uint8_t(int(a * 255.0f));
}

// The stored occlusion, full or compressed. False when an array is damaged.
bool ReadOcclusion(const ZizXMLInterface* pXml, const std::string& strName, SLoadedSkin& sSkin)
{
    const uint32_t n = sSkin.m_uiVertices;
    EBlob eFull = ReadArray(pXml, "AmbientOcclusion", n, sSkin.m_vAmbientOcclusion);
    if (eFull == EBlob::Read)
    {
        sSkin.m_bHasAmbientOcclusion = true;
        return true;
    }
    std::vector<uint8_t> vBytes;
    const EBlob eCompressed = eFull == EBlob::Missing ? ReadArray(pXml, "CompressedAO", n, vBytes) : EBlob::Damaged;
    if (eCompressed == EBlob::Damaged)
    {
        Report("<error>The skin \"%s\" holds fewer occlusion values than its %llu vertices; it was not loaded.\n",
               strName, n);
        return false;
    }
    if (eCompressed == EBlob::Read)
    {
        sSkin.m_vAmbientOcclusion.resize(n);
        for (uint32_t i = 0; i < n; ++i)
            sSkin.m_vAmbientOcclusion[i] = ZizVec4(0.0f, 0.0f, 0.0f, float(vBytes[i]) / 255.0f);
        sSkin.m_bHasAmbientOcclusion = true;
    }
    return true;
}

// The vertex arrays of the full form; a missing array stays empty, and its fields load as zero.
// Only arrays present in the data take memory: the stored count alone sizes nothing.
bool ReadGeometry(const ZizXMLInterface* pXml, const std::string& strName, SLoadedSkin& sSkin)
{
    const uint32_t n = sSkin.m_uiVertices;
    bool bAnyRead = sSkin.m_bHasAmbientOcclusion;
    bool bDamaged = false;
    auto fnRead = [&](const char* pName, auto& vArray)
    {
        const EBlob eResult = ReadArray(pXml, pName, n, vArray);
        bAnyRead |= eResult == EBlob::Read;
        bDamaged |= eResult == EBlob::Damaged;
        if (eResult != EBlob::Read)
            vArray.clear();
        return eResult == EBlob::Read;
    };
    fnRead("Positions", sSkin.m_vPositions);
    fnRead("Normals", sSkin.m_vNormals);
    fnRead("Binormals", sSkin.m_vBinormals);
    fnRead("Tangents", sSkin.m_vTangents);
    fnRead("BaseTexCoords", sSkin.m_vTexCoords);
    fnRead("LodPositions", sSkin.m_vLodPositions);
    fnRead("WindData", sSkin.m_vWindData);
    fnRead("BoneIDs", sSkin.m_vBoneIds);
    sSkin.m_bHasWindExtra = fnRead("WindExtra", sSkin.m_vWindExtra);
    if (bDamaged)
    {
        Report("<error>The skin \"%s\" holds fewer values than its %llu vertices; it was not loaded.\n", strName, n);
        return false;
    }
    if (n > 0 && !bAnyRead)
    {
        Report("<warning>The skin \"%s\" claims %llu vertices but carries none of their data; it loads empty.\n",
               strName, n);
        sSkin.m_uiVertices = 0;
    }
    return true;
}

bool ReadIndices(const ZizXMLInterface* pXml, const std::string& strName, SLoadedSkin& sSkin)
{
    const int nIndices = pXml->ReadInt("m_uiNumIndices", 0);
    if (nIndices < 0)
    {
        Report("<error>The skin \"%s\" has a negative index count; it was not loaded.\n", strName);
        return false;
    }
    const EBlob eResult = ReadArray(pXml, "m_pIndices", uint64_t(nIndices), sSkin.m_vIndices);
    if (eResult == EBlob::Damaged)
    {
        Report("<error>The skin \"%s\" holds fewer than its %llu indices; it was not loaded.\n", strName,
               uint64_t(nIndices));
        return false;
    }
    if (eResult == EBlob::Missing)
    {
        Report("<warning>The skin \"%s\" claims %llu indices but carries none; it loads without triangles.\n", strName,
               uint64_t(nIndices));
        sSkin.m_vIndices.clear();
    }
    for (uint32_t uiIndex : sSkin.m_vIndices)
        if (uiIndex >= sSkin.m_uiVertices)
        {
            Report("<error>The skin \"%s\" refers to vertex %llu of %llu; it was not loaded.\n", strName, uiIndex,
                   sSkin.m_uiVertices);
            return false;
        }
    return true;
}
} // namespace

void CSkin::Save(bool bFull, ZizXMLInterface* pXml, std::string strPrefix, int nMaterial, bool bWindExtra, bool)
{
    if (!bFull)
    {
        SaveCompressedAO(pXml, strPrefix);
        return;
    }
    if (!pXml || !pXml->AddAndMoveToChildNode(strPrefix + "Skin"))
        return;
    const uint32_t n = m_uiNumVertices;
    pXml->WriteInt("Material", nMaterial);
    pXml->WriteFloat("AnchorX", m_vecPositionOffset.x);
    pXml->WriteFloat("AnchorY", m_vecPositionOffset.y);
    pXml->WriteFloat("AnchorZ", m_vecPositionOffset.z);
    pXml->WriteInt("m_uiNumVertices", int(n));
    if (n > 0)
    {
        const ZizVec3 vecOffset = m_bUsePositionOffset ? m_vecPositionOffset : ZizVec3::kZero;
        std::vector<ZizVec3> vVectors(n);
        auto fnWriteVectors = [&](const char* pName, auto fnValue)
        {
            for (uint32_t i = 0; i < n; ++i)
                vVectors[i] = fnValue(m_pVertices[i]);
            WriteArray(pXml, pName, vVectors);
        };
        fnWriteVectors("Positions", [&](const CSkinVertex& v) { return v.m_vecPosition + vecOffset; });
        fnWriteVectors("Normals", [](const CSkinVertex& v) { return v.m_vecNormal; });
        fnWriteVectors("Binormals", [](const CSkinVertex& v) { return v.m_vecBinormal; });
        fnWriteVectors("Tangents", [](const CSkinVertex& v) { return v.m_vecTangent; });
        std::vector<ZizVec2> vTexCoords(n);
        for (uint32_t i = 0; i < n; ++i)
            vTexCoords[i] = m_pVertices[i].m_vecTexCoord;
        WriteArray(pXml, "BaseTexCoords", vTexCoords);
        fnWriteVectors("LodPositions", [&](const CSkinVertex& v) { return v.m_vecLodPosition + vecOffset; });
        std::vector<ZizVec4> vFour(n);
        for (uint32_t i = 0; i < n; ++i)
            vFour[i] = m_pVertexExtras[i].m_vecAmbientOcclusion;
        WriteArray(pXml, "AmbientOcclusion", vFour);
        std::vector<uint32_t> vBones(n);
        for (uint32_t i = 0; i < n; ++i)
            vBones[i] = m_pVertexExtras[i].m_uiBoneId;
        WriteArray(pXml, "BoneIDs", vBones);
        for (uint32_t i = 0; i < n; ++i)
        {
            const SBranchWindData& w = m_pVertices[i].m_sBranchWindData;
            vFour[i] = ZizVec4(std::trunc(w[0]) / 1000.0f, w[1], std::trunc(w[2]) / 1000.0f, w[3]);
        }
        WriteArray(pXml, "WindData", vFour);
        if (bWindExtra)
            fnWriteVectors("WindExtra", [](const CSkinVertex& v)
                           { return ZizVec3(v.m_vecWindExtraXY.x, v.m_vecWindExtraXY.y, v.m_fWindExtraZ); });
    }
    pXml->WriteInt("m_uiNumIndices", int(m_uiNumIndices));
    if (m_uiNumIndices > 0)
        pXml->WriteData("m_pIndices", reinterpret_cast<const char*>(m_pIndices), m_uiNumIndices * 4u);
    pXml->MoveToParent();
}

void CSkin::SaveCompressedAO(ZizXMLInterface* pXml, std::string strPrefix)
{
    if (!pXml || !pXml->AddAndMoveToChildNode(strPrefix + "Skin"))
        return;
    pXml->WriteInt("m_uiNumVertices", int(m_uiNumVertices));
    if (m_uiNumVertices > 0)
    {
        std::vector<uint8_t> vBytes(m_uiNumVertices);
        for (uint32_t i = 0; i < m_uiNumVertices; ++i)
            vBytes[i] = CompressOcclusion(m_pVertexExtras[i].m_vecAmbientOcclusion.w);
        WriteArray(pXml, "CompressedAO", vBytes);
    }
    pXml->MoveToParent();
}

bool CSkin::Load(ZizXMLInterface* pXml, std::string strPrefix, std::string strAltPrefix, bool bFull)
{
    if (!pXml)
        return false;
    std::string strName = strPrefix + "Skin";
    if (!pXml->MoveToChildNode(strName))
    {
        strName = strAltPrefix + "Skin";
        if (strAltPrefix.empty() || !pXml->MoveToChildNode(strName))
            return true;
    }
    // Everything is read and checked first, so a damaged element leaves the skin as it was.
    SLoadedSkin sSkin;
    const int nVertices = pXml->ReadInt("m_uiNumVertices", 0);
    bool bOk = nVertices >= 0;
    if (!bOk)
        Report("<error>The skin \"%s\" has a negative vertex count; it was not loaded.\n", strName);
    sSkin.m_uiVertices = uint32_t(std::max(nVertices, 0));
    bOk = bOk && ReadOcclusion(pXml, strName, sSkin);
    if (bOk && !bFull)
    {
        if (sSkin.m_bHasAmbientOcclusion)
            m_vAmbientOcclusion = std::move(sSkin.m_vAmbientOcclusion);
        else if (sSkin.m_uiVertices > 0)
            Report("<warning>The skin \"%s\" carries no occlusion for its %llu vertices.\n", strName,
                   sSkin.m_uiVertices);
        pXml->MoveToParent();
        return true;
    }
    bOk = bOk && ReadGeometry(pXml, strName, sSkin) && ReadIndices(pXml, strName, sSkin);
    pXml->MoveToParent();
    if (!bOk)
        return false;

    const uint32_t n = sSkin.m_uiVertices;
    if (sSkin.m_bHasAmbientOcclusion)
        m_vAmbientOcclusion = std::move(sSkin.m_vAmbientOcclusion);
    m_vAmbientOcclusion.resize(n, ZizVec4::kZero);
    SetNumVertices(n);
    for (uint32_t i = 0; i < n; ++i)
    {
        CSkinVertex& v = m_pVertices[i];
        v.m_vecPosition = EntryOrZero(sSkin.m_vPositions, i);
        v.m_vecNormal = EntryOrZero(sSkin.m_vNormals, i);
        v.m_vecBinormal = EntryOrZero(sSkin.m_vBinormals, i);
        v.m_vecTangent = EntryOrZero(sSkin.m_vTangents, i);
        v.m_vecTexCoord = EntryOrZero(sSkin.m_vTexCoords, i);
        v.m_vecLodPosition = EntryOrZero(sSkin.m_vLodPositions, i);
        const ZizVec4 vecWind = EntryOrZero(sSkin.m_vWindData, i);
        for (int w = 0; w < 4; ++w)
            v.m_sBranchWindData[w] = vecWind[w];
        m_pVertexExtras[i].m_uiBoneId = EntryOrZero(sSkin.m_vBoneIds, i);
        m_pVertexExtras[i].m_vecAmbientOcclusion = m_vAmbientOcclusion[i];
        if (sSkin.m_bHasWindExtra)
        {
            v.m_vecWindExtraXY = ZizVec2(sSkin.m_vWindExtra[i].x, sSkin.m_vWindExtra[i].y);
            v.m_fWindExtraZ = sSkin.m_vWindExtra[i].z;
        }
    }
    m_bHasWindExtra = sSkin.m_bHasWindExtra;
    SetNumIndices(uint32_t(sSkin.m_vIndices.size()));
    std::copy(sSkin.m_vIndices.begin(), sSkin.m_vIndices.end(), m_pIndices);
    return true;
}

bool CSkin::SaveBinarySkin(const std::string& strPath)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pFile(std::fopen(strPath.c_str(), "wb"), &std::fclose);
    if (!pFile)
        return false;
    const uint32_t n = m_uiNumVertices;
    const uint32_t k = m_uiNumIndices;
    bool bOk = std::fwrite(&n, 4, 1, pFile.get()) == 1;
    bOk = bOk && (n == 0 || std::fwrite(m_pVertices, sizeof(CSkinVertex), n, pFile.get()) == n);
    bOk = bOk && std::fwrite(&k, 4, 1, pFile.get()) == 1;
    bOk = bOk && (k == 0 || std::fwrite(m_pIndices, 4, k, pFile.get()) == k);
    return bOk;
}

bool CSkin::LoadBinarySkin(const std::string& strPath)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pFile(std::fopen(strPath.c_str(), "rb"), &std::fclose);
    if (!pFile)
        return false;
    // The counts are checked against the bytes the file really holds before anything is allocated.
    std::fseek(pFile.get(), 0, SEEK_END);
    const long nSize = std::ftell(pFile.get());
    std::fseek(pFile.get(), 0, SEEK_SET);
    uint32_t n = 0;
    uint32_t k = 0;
    bool bOk = nSize >= 8 && std::fread(&n, 4, 1, pFile.get()) == 1;
    const uint64_t uiVertexBytes = uint64_t(n) * sizeof(CSkinVertex);
    bOk = bOk && uint64_t(nSize) >= 8 + uiVertexBytes;
    std::vector<CSkinVertex> vVertices;
    if (bOk)
    {
        vVertices.resize(n);
        bOk = n == 0 || std::fread(vVertices.data(), sizeof(CSkinVertex), n, pFile.get()) == n;
    }
    bOk = bOk && std::fread(&k, 4, 1, pFile.get()) == 1 && uint64_t(nSize) == 8 + uiVertexBytes + uint64_t(k) * 4;
    std::vector<uint32_t> vIndices;
    if (bOk)
    {
        vIndices.resize(k);
        bOk = k == 0 || std::fread(vIndices.data(), 4, k, pFile.get()) == k;
    }
    for (size_t i = 0; bOk && i < vIndices.size(); ++i)
        bOk = vIndices[i] < n;
    if (!bOk)
    {
        Report("<error>The binary skin \"%s\" is damaged: its counts do not match its %llu bytes.\n", strPath,
               uint64_t(std::max(nSize, 0L)));
        return false;
    }
    Clear();
    SetNumVertices(n);
    SetNumIndices(k);
    std::copy(vVertices.begin(), vVertices.end(), m_pVertices);
    std::copy(vIndices.begin(), vIndices.end(), m_pIndices);
    m_boxExtents = ZizBox3();
    // An empty skin has no extras array at all, and memset may not be handed null.
    if (n > 0)
        std::memset(static_cast<void*>(m_pVertexExtras), 0, size_t(n) * sizeof(CSkinVertexExtra));
    for (uint32_t i = 0; i < n; ++i)
    {
        m_pVertexExtras[i].m_vecAmbientOcclusion.w = m_pVertices[i].m_fAmbientOcclusion;
        m_boxExtents.ExpandAround(m_pVertices[i].m_vecPosition);
    }
    return true;
}
