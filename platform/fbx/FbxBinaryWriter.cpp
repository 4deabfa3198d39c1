#include "platform/fbx/FbxBinary.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fbxio
{

namespace
{
// The creation time, file id and footer code are tied together; this fixed triple is accepted by
// readers that check them.
const uint8_t c_aFooterCode[16] = {0xfa, 0xbc, 0xab, 0x09, 0xd0, 0xc8, 0xd4, 0x66,
                                   0xb1, 0x76, 0xfb, 0x83, 0x1c, 0xf7, 0x26, 0x7e};
const uint8_t c_aFooterTrailer[16] = {0xf8, 0x5a, 0x8c, 0x6a, 0xde, 0xf5, 0xd9, 0x7e,
                                      0xec, 0xe9, 0x0c, 0xe3, 0x75, 0x8f, 0x29, 0x0b};
constexpr size_t c_nCompressAbove = 128;

class CEncoder
{
public:
    explicit CEncoder(uint32_t nVersion) : m_bWide(nVersion >= c_nFbxVersion75) {}

    std::vector<uint8_t> m_vOut;

    template <class T> void Put(T value)
    {
        uint8_t a[sizeof(T)];
        std::memcpy(a, &value, sizeof(T));
        m_vOut.insert(m_vOut.end(), a, a + sizeof(T));
    }
    void PutBytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        m_vOut.insert(m_vOut.end(), b, b + n);
    }
    template <class T> void PatchOffset(size_t nAt, T value) { std::memcpy(&m_vOut[nAt], &value, sizeof(T)); }

    void PutHeaderField(uint64_t n)
    {
        if (m_bWide)
            Put<uint64_t>(n);
        else
            Put<uint32_t>(static_cast<uint32_t>(n));
    }
    void PatchHeaderField(size_t nAt, uint64_t n)
    {
        if (m_bWide)
            PatchOffset<uint64_t>(nAt, n);
        else
            PatchOffset<uint32_t>(nAt, static_cast<uint32_t>(n));
    }
    size_t NullLength() const { return m_bWide ? 25 : 13; }
    void PutNull() { m_vOut.insert(m_vOut.end(), NullLength(), 0); }

    template <class T> void PutArray(char cType, const std::vector<T>& v)
    {
        Put<char>(cType);
        const size_t nBytes = v.size() * sizeof(T);
        Put<uint32_t>(static_cast<uint32_t>(v.size()));
        if (nBytes > c_nCompressAbove)
        {
            uLongf nPacked = compressBound(static_cast<uLong>(nBytes));
            std::vector<uint8_t> vPacked(nPacked);
            if (compress2(vPacked.data(), &nPacked, reinterpret_cast<const Bytef*>(v.data()),
                          static_cast<uLong>(nBytes), 1) == Z_OK)
            {
                Put<uint32_t>(1);
                Put<uint32_t>(static_cast<uint32_t>(nPacked));
                PutBytes(vPacked.data(), nPacked);
                return;
            }
        }
        Put<uint32_t>(0);
        Put<uint32_t>(static_cast<uint32_t>(nBytes));
        PutBytes(v.data(), nBytes);
    }

    // Writes the array as stored when it already has the element type, converting only otherwise.
    template <class T>
    void PutStoredArray(char cType, const SFbxValue& rValue, std::vector<T> (SFbxValue::*fnConvert)() const)
    {
        if (const auto* p = std::get_if<std::vector<T>>(&rValue.m_value))
            PutArray(cType, *p);
        else
            PutArray(cType, (rValue.*fnConvert)());
    }

    void PutValue(const SFbxValue& rValue)
    {
        switch (rValue.m_cType)
        {
        case 'Y':
            Put<char>('Y');
            Put<int16_t>(static_cast<int16_t>(rValue.AsLong()));
            break;
        case 'C':
            Put<char>('C');
            Put<uint8_t>(static_cast<uint8_t>(rValue.AsLong()));
            break;
        case 'I':
            Put<char>('I');
            Put<int32_t>(static_cast<int32_t>(rValue.AsLong()));
            break;
        case 'L':
            Put<char>('L');
            Put<int64_t>(rValue.AsLong());
            break;
        case 'F':
            Put<char>('F');
            Put<float>(static_cast<float>(rValue.AsDouble()));
            break;
        case 'D':
            Put<char>('D');
            Put<double>(rValue.AsDouble());
            break;
        case 'S':
        case 'R':
            Put<char>(rValue.m_cType);
            Put<uint32_t>(static_cast<uint32_t>(rValue.AsString().size()));
            PutBytes(rValue.AsString().data(), rValue.AsString().size());
            break;
        case 'f':
            PutStoredArray<float>('f', rValue, &SFbxValue::AsFloats);
            break;
        case 'd':
            PutStoredArray<double>('d', rValue, &SFbxValue::AsDoubles);
            break;
        case 'l':
            PutStoredArray<int64_t>('l', rValue, &SFbxValue::AsLongs);
            break;
        case 'i':
            PutStoredArray<int32_t>('i', rValue, &SFbxValue::AsInts);
            break;
        default: // 'b' and anything else: bytes
        {
            std::vector<uint8_t> v;
            for (int64_t n : rValue.AsLongs())
                v.push_back(static_cast<uint8_t>(n));
            PutArray('b', v);
        }
        }
    }

    void PutRecord(const SFbxRecord& rRecord)
    {
        const size_t nStart = m_vOut.size();
        PutHeaderField(0); // end offset, patched below
        PutHeaderField(rRecord.m_vValues.size());
        const size_t nListLenAt = m_vOut.size();
        PutHeaderField(0);
        const std::string strName = rRecord.m_strName.substr(0, 255);
        Put<uint8_t>(static_cast<uint8_t>(strName.size()));
        PutBytes(strName.data(), strName.size());
        const size_t nValuesStart = m_vOut.size();
        for (const SFbxValue& rValue : rRecord.m_vValues)
            PutValue(rValue);
        PatchHeaderField(nListLenAt, m_vOut.size() - nValuesStart);
        for (const SFbxRecord& rChild : rRecord.m_vChildren)
            PutRecord(rChild);
        if (!rRecord.m_vChildren.empty() || rRecord.m_bScope || rRecord.m_vValues.empty())
            PutNull();
        PatchHeaderField(nStart, m_vOut.size());
    }

private:
    bool m_bWide;
};
} // namespace

std::vector<uint8_t> EncodeFbxBinary(const std::vector<SFbxRecord>& vTopLevel, uint32_t nVersion)
{
    CEncoder cEncoder(nVersion);
    static const char c_aMagic[23] = "Kaydara FBX Binary  \0\x1a";
    cEncoder.PutBytes(c_aMagic, 23);
    cEncoder.Put<uint32_t>(nVersion);
    for (const SFbxRecord& rRecord : vTopLevel)
        cEncoder.PutRecord(rRecord);
    cEncoder.PutNull();

    cEncoder.PutBytes(c_aFooterCode, 16);
    const size_t nPad = 16 - (cEncoder.m_vOut.size() % 16);
    cEncoder.m_vOut.insert(cEncoder.m_vOut.end(), nPad, 0);
    cEncoder.Put<uint32_t>(0);
    cEncoder.Put<uint32_t>(nVersion);
    cEncoder.m_vOut.insert(cEncoder.m_vOut.end(), 120, 0);
    cEncoder.PutBytes(c_aFooterTrailer, 16);
    return std::move(cEncoder.m_vOut);
}

bool ReadFileBytes(const std::string& strPath, std::vector<uint8_t>& vBytes)
{
    vBytes.clear();
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile)
        return false;
    uint8_t aBuffer[65536];
    size_t nRead;
    while ((nRead = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0)
        vBytes.insert(vBytes.end(), aBuffer, aBuffer + nRead);
    const bool bOk = !std::ferror(pFile);
    std::fclose(pFile);
    return bOk;
}

bool WriteFileBytes(const std::string& strPath, const std::vector<uint8_t>& vBytes)
{
    const std::string strTemp = strPath + ".part";
    FILE* pFile = std::fopen(strTemp.c_str(), "wb");
    if (!pFile)
        return false;
    bool bOk = std::fwrite(vBytes.data(), 1, vBytes.size(), pFile) == vBytes.size();
    bOk = (std::fclose(pFile) == 0) && bOk;
    std::error_code ec;
    if (bOk)
        std::filesystem::rename(strTemp, strPath, ec);
    if (!bOk || ec)
    {
        std::filesystem::remove(strTemp, ec);
        return false;
    }
    return true;
}

} // namespace fbxio
