#include "platform/fbx/FbxBinary.h"

#include <zlib.h>

#include <cstring>
#include <new>

namespace fbxio
{

namespace
{
constexpr size_t c_nHeaderSize = 27;
// Nesting in real files is a handful of levels; the limit keeps a crafted file from exhausting the stack.
constexpr int c_nMaxDepth = 64;

// Inflates zlib data that must come to exactly nExpected bytes. The output grows with what the
// stream really yields, so a count that lies costs no more memory than the data behind it.
bool Inflate(const uint8_t* pIn, size_t nIn, uint64_t nExpected, std::vector<uint8_t>& vOut)
{
    z_stream cStream{};
    if (inflateInit(&cStream) != Z_OK)
        return false;
    cStream.next_in = const_cast<Bytef*>(pIn);
    cStream.avail_in = static_cast<uInt>(nIn);
    int nResult = Z_OK;
    uint8_t aChunk[65536];
    while (nResult == Z_OK)
    {
        cStream.next_out = aChunk;
        cStream.avail_out = sizeof(aChunk);
        nResult = inflate(&cStream, Z_NO_FLUSH);
        const size_t nGot = sizeof(aChunk) - cStream.avail_out;
        if (vOut.size() + nGot > nExpected)
        {
            nResult = Z_DATA_ERROR;
            break;
        }
        vOut.insert(vOut.end(), aChunk, aChunk + nGot);
        if (nResult == Z_OK && nGot == 0 && cStream.avail_in == 0)
            nResult = Z_BUF_ERROR; // the data ends before the stream does
    }
    inflateEnd(&cStream);
    return nResult == Z_STREAM_END && vOut.size() == nExpected;
}

class CDecoder
{
public:
    CDecoder(const uint8_t* pData, size_t nSize, bool bWide) : m_pData(pData), m_nSize(nSize), m_bWide(bWide) {}

    std::string m_strError;

    bool Fail(const std::string& strWhat, size_t nAt)
    {
        if (m_strError.empty())
            m_strError = strWhat + " at byte " + std::to_string(nAt);
        return false;
    }

    template <class T> bool Get(size_t& nPos, T& value)
    {
        if (nPos > m_nSize || m_nSize - nPos < sizeof(T))
            return Fail("unexpected end of file", nPos);
        std::memcpy(&value, m_pData + nPos, sizeof(T));
        nPos += sizeof(T);
        return true;
    }

    bool GetHeaderField(size_t& nPos, uint64_t& n)
    {
        if (m_bWide)
            return Get<uint64_t>(nPos, n);
        uint32_t n32 = 0;
        if (!Get<uint32_t>(nPos, n32))
            return false;
        n = n32;
        return true;
    }

    size_t NullLength() const { return m_bWide ? 25 : 13; }

    bool IsNull(size_t nPos) const
    {
        if (nPos > m_nSize || m_nSize - nPos < NullLength())
            return false;
        for (size_t i = 0; i < NullLength(); ++i)
            if (m_pData[nPos + i] != 0)
                return false;
        return true;
    }

    template <class T> bool GetArray(size_t& nPos, std::vector<T>& vOut)
    {
        const size_t nAt = nPos;
        uint32_t nCount = 0, nEncoding = 0, nStored = 0;
        if (!Get(nPos, nCount) || !Get(nPos, nEncoding) || !Get(nPos, nStored))
            return false;
        if (m_nSize - nPos < nStored)
            return Fail("array data runs past the end of the file", nAt);
        const uint64_t nBytes = uint64_t(nCount) * sizeof(T);
        if (nEncoding == 0)
        {
            if (nBytes != nStored)
                return Fail("array length does not match its element count", nAt);
            vOut.resize(nCount);
            if (nBytes)
                std::memcpy(vOut.data(), m_pData + nPos, nBytes);
        }
        else if (nEncoding == 1)
        {
            // zlib cannot expand by more than about 1032:1, so a larger claim is a lie.
            if (nBytes > uint64_t(nStored) * 1032 + 64)
                return Fail("compressed array claims more elements than its data can hold", nAt);
            std::vector<uint8_t> vBytes;
            if (!Inflate(m_pData + nPos, nStored, nBytes, vBytes))
                return Fail("bad compressed array", nAt);
            vOut.resize(nCount);
            if (nBytes)
                std::memcpy(vOut.data(), vBytes.data(), nBytes);
        }
        else
            return Fail("unknown array encoding " + std::to_string(nEncoding), nAt);
        nPos += nStored;
        return true;
    }

    bool GetValue(size_t& nPos, SFbxValue& rValue)
    {
        const size_t nAt = nPos;
        char cType = 0;
        if (!Get(nPos, cType))
            return false;
        rValue.m_cType = cType;
        switch (cType)
        {
        case 'Y':
        {
            int16_t n = 0;
            if (!Get(nPos, n))
                return false;
            rValue.m_value = int64_t(n);
            return true;
        }
        case 'C':
        {
            uint8_t n = 0;
            if (!Get(nPos, n))
                return false;
            rValue.m_value = int64_t(n);
            return true;
        }
        case 'I':
        {
            int32_t n = 0;
            if (!Get(nPos, n))
                return false;
            rValue.m_value = int64_t(n);
            return true;
        }
        case 'L':
        {
            int64_t n = 0;
            if (!Get(nPos, n))
                return false;
            rValue.m_value = n;
            return true;
        }
        case 'F':
        {
            float f = 0;
            if (!Get(nPos, f))
                return false;
            rValue.m_value = double(f);
            return true;
        }
        case 'D':
        {
            double d = 0;
            if (!Get(nPos, d))
                return false;
            rValue.m_value = d;
            return true;
        }
        case 'S':
        case 'R':
        {
            uint32_t nLength = 0;
            if (!Get(nPos, nLength))
                return false;
            if (m_nSize - nPos < nLength)
                return Fail("text runs past the end of the file", nAt);
            rValue.m_value = std::string(reinterpret_cast<const char*>(m_pData + nPos), nLength);
            nPos += nLength;
            return true;
        }
        case 'f':
            return GetArrayInto<float>(nPos, rValue);
        case 'd':
            return GetArrayInto<double>(nPos, rValue);
        case 'l':
            return GetArrayInto<int64_t>(nPos, rValue);
        case 'i':
            return GetArrayInto<int32_t>(nPos, rValue);
        case 'b':
        case 'c':
            return GetArrayInto<uint8_t>(nPos, rValue);
        default:
            return Fail(std::string("unknown property type code 0x") + "0123456789abcdef"[(cType >> 4) & 15] +
                            "0123456789abcdef"[cType & 15],
                        nAt);
        }
    }

    template <class T> bool GetArrayInto(size_t& nPos, SFbxValue& rValue)
    {
        std::vector<T> v;
        if (!GetArray(nPos, v))
            return false;
        rValue.m_value = std::move(v);
        return true;
    }

    // Reads one record at nPos. bEnd is set when it is the null record that closes a list.
    bool GetRecord(size_t& nPos, SFbxRecord& rRecord, bool& bEnd, int nDepth)
    {
        const size_t nStart = nPos;
        if (nDepth > c_nMaxDepth)
            return Fail("records nested too deeply", nStart);
        uint64_t nEnd = 0, nCount = 0, nListLength = 0;
        uint8_t nNameLength = 0;
        if (!GetHeaderField(nPos, nEnd) || !GetHeaderField(nPos, nCount) || !GetHeaderField(nPos, nListLength) ||
            !Get(nPos, nNameLength))
            return false;
        bEnd = nEnd == 0;
        if (bEnd)
        {
            if (nCount != 0 || nListLength != 0 || nNameLength != 0)
                return Fail("null record is not all zero", nStart);
            return true;
        }
        if (nEnd > m_nSize || nEnd < nPos)
            return Fail("record end offset lies outside the file", nStart);
        if (nEnd - nPos < nNameLength)
            return Fail("record name runs past the record's end", nStart);
        rRecord.m_strName.assign(reinterpret_cast<const char*>(m_pData + nPos), nNameLength);
        nPos += nNameLength;
        if (nListLength > nEnd - nPos)
            return Fail("property list runs past the record's end", nStart);
        // Each property takes at least two bytes, which bounds a believable count.
        if (nCount > nListLength)
            return Fail("property count does not fit its list", nStart);
        const size_t nValuesStart = nPos;
        rRecord.m_vValues.resize(nCount);
        for (SFbxValue& rValue : rRecord.m_vValues)
            if (!GetValue(nPos, rValue))
                return false;
        if (nPos - nValuesStart != nListLength)
            return Fail("property list length does not match its properties", nStart);
        if (nPos < nEnd)
        {
            rRecord.m_bScope = true;
            // The child list normally ends with a null record; some writers leave it out, so the
            // record's end offset alone may close the list.
            const size_t nNull = NullLength();
            while (nPos < nEnd)
            {
                if (nEnd - nPos == nNull && IsNull(nPos))
                {
                    nPos += nNull;
                    break;
                }
                SFbxRecord cChild;
                bool bChildEnd = false;
                const size_t nChildAt = nPos;
                if (!GetRecord(nPos, cChild, bChildEnd, nDepth + 1))
                    return false;
                if (bChildEnd)
                    return Fail("null record inside a child list", nChildAt);
                if (nPos > nEnd)
                    return Fail("child record runs past its parent's end", nChildAt);
                rRecord.m_vChildren.push_back(std::move(cChild));
            }
        }
        if (nPos != nEnd)
            return Fail("record end offset does not match its contents", nStart);
        return true;
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    bool m_bWide;
};
} // namespace

bool HasFbxBinaryMagic(const uint8_t* pData, size_t nSize)
{
    static const char c_aMagic[21] = "Kaydara FBX Binary  ";
    return nSize >= 23 && std::memcmp(pData, c_aMagic, 21) == 0 && pData[21] == 0x1a && pData[22] == 0;
}

bool DecodeFbxBinary(const uint8_t* pData, size_t nSize, std::vector<SFbxRecord>& vTopLevel, uint32_t& nVersion,
                     std::string& strError)
{
    vTopLevel.clear();
    strError.clear();
    if (!pData || nSize < c_nHeaderSize)
    {
        strError = "file too short for a binary FBX header";
        return false;
    }
    if (!HasFbxBinaryMagic(pData, nSize))
    {
        strError = "not a binary FBX file (bad magic)";
        return false;
    }
    std::memcpy(&nVersion, pData + 23, 4);
    if (nVersion < 7000 || nVersion >= 10000)
    {
        strError = "unsupported binary FBX version " + std::to_string(nVersion);
        return false;
    }
    CDecoder cDecoder(pData, nSize, nVersion >= c_nFbxVersion75);
    size_t nPos = c_nHeaderSize;
    std::vector<SFbxRecord> vRecords;
    for (;;)
    {
        SFbxRecord cRecord;
        bool bEnd = false;
        bool bOk = false;
        try
        {
            bOk = cDecoder.GetRecord(nPos, cRecord, bEnd, 0);
        }
        catch (const std::bad_alloc&)
        {
            strError = "file needs more memory than is available at byte " + std::to_string(nPos);
            return false;
        }
        if (!bOk)
        {
            strError = cDecoder.m_strError;
            return false;
        }
        if (bEnd)
            break;
        vRecords.push_back(std::move(cRecord));
    }
    vTopLevel = std::move(vRecords);
    return true;
}

} // namespace fbxio
