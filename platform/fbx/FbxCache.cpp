#include "platform/fbx/FbxCache.h"

#include "platform/fbx/FbxManager.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

FBXSDK_OBJECT_IMPLEMENT(FbxCache)

namespace
{
constexpr double c_dMayaTicksPerSecond = 6000.0;

FbxLongLong MayaTicks(const FbxTime& t) { return std::llround(t.GetSecondDouble() * c_dMayaTicksPerSecond); }

// IFF chunks, big-endian: 32-bit sizes and 4-byte alignment (.mcc) or 64-bit and 8 (.mcx).
class CIffWriter
{
public:
    explicit CIffWriter(bool bWide) : m_bWide(bWide) {}
    std::vector<uint8_t> m_v;

    void Tag(const char* p) { m_v.insert(m_v.end(), p, p + 4); }
    void Size(uint64_t n)
    {
        for (int i = (m_bWide ? 7 : 3); i >= 0; --i)
            m_v.push_back(uint8_t(n >> (8 * i)));
    }
    void Chunk(const char* pTag, const std::vector<uint8_t>& vData)
    {
        Tag(pTag);
        Size(vData.size());
        m_v.insert(m_v.end(), vData.begin(), vData.end());
        const size_t nAlign = m_bWide ? 8 : 4;
        while (m_v.size() % nAlign)
            m_v.push_back(0);
    }
    void Group(const char* pType, const CIffWriter& rContents)
    {
        Tag(m_bWide ? "FOR8" : "FOR4");
        Size(rContents.m_v.size() + 4);
        Tag(pType);
        m_v.insert(m_v.end(), rContents.m_v.begin(), rContents.m_v.end());
    }

private:
    bool m_bWide;
};

std::vector<uint8_t> BigEndian32(uint32_t n) { return {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)}; }

std::vector<uint8_t> BigEndianValues(const std::vector<double>& v, bool bDouble)
{
    std::vector<uint8_t> out;
    for (double d : v)
    {
        uint64_t n;
        int nBytes;
        if (bDouble)
        {
            std::memcpy(&n, &d, 8);
            nBytes = 8;
        }
        else
        {
            const float f = float(d);
            uint32_t n32;
            std::memcpy(&n32, &f, 4);
            n = n32;
            nBytes = 4;
        }
        for (int i = nBytes - 1; i >= 0; --i)
            out.push_back(uint8_t(n >> (8 * i)));
    }
    return out;
}

bool WriteBytes(const std::string& strPath, const std::vector<uint8_t>& v)
{
    std::ofstream cFile(strPath, std::ios::binary);
    cFile.write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size()));
    return bool(cFile);
}

std::string Attribute(const std::string& strXml, const std::string& strName)
{
    const size_t n = strXml.find(strName + "=\"");
    if (n == std::string::npos)
        return {};
    const size_t nStart = n + strName.size() + 2, nEnd = strXml.find('"', nStart);
    return nEnd == std::string::npos ? std::string() : strXml.substr(nStart, nEnd - nStart);
}

// Reads the frames of one IFF data file into the list; false on a malformed file.
bool ParseIff(const std::vector<uint8_t>& v, bool bWide, std::vector<std::pair<FbxLongLong, std::vector<double>>>& rOut)
{
    const size_t nSizeBytes = bWide ? 8 : 4, nAlign = bWide ? 8 : 4;
    auto size = [&](size_t at)
    {
        uint64_t n = 0;
        for (size_t i = 0; i < nSizeBytes; ++i)
            n = (n << 8) | v[at + i];
        return n;
    };
    size_t nPos = 0;
    FbxLongLong nTime = 0;
    while (nPos + 4 + nSizeBytes <= v.size())
    {
        const std::string strTag(reinterpret_cast<const char*>(&v[nPos]), 4);
        const uint64_t nSize = size(nPos + 4);
        nPos += 4 + nSizeBytes;
        if (strTag == "FOR4" || strTag == "FOR8")
        {
            nPos += 4; // the group's type; its chunks follow inline
            continue;
        }
        if (nSize > v.size() - nPos)
            return false;
        if (strTag == "TIME" && nSize >= 4)
            nTime = FbxLongLong(int32_t((uint32_t(v[nPos]) << 24) | (uint32_t(v[nPos + 1]) << 16) |
                                        (uint32_t(v[nPos + 2]) << 8) | v[nPos + 3]));
        if (strTag == "FVCA" || strTag == "DVCA")
        {
            const size_t nStride = strTag == "FVCA" ? 4 : 8;
            std::vector<double> vValues(nSize / nStride);
            for (size_t i = 0; i < vValues.size(); ++i)
            {
                uint64_t n = 0;
                for (size_t b = 0; b < nStride; ++b)
                    n = (n << 8) | v[nPos + i * nStride + b];
                if (nStride == 4)
                {
                    uint32_t n32 = uint32_t(n);
                    float f;
                    std::memcpy(&f, &n32, 4);
                    vValues[i] = f;
                }
                else
                    std::memcpy(&vValues[i], &n, 8);
            }
            rOut.emplace_back(nTime, std::move(vValues));
        }
        nPos += nSize;
        while (nPos % nAlign)
            ++nPos;
    }
    return true;
}
} // namespace

FbxCache::FbxCache(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}

FbxCache::~FbxCache()
{
    if (m_bOpenWrite)
        CloseFile();
}

void FbxCache::SetCacheFileName(const char* pRelative, const char* pAbsolute)
{
    m_strRelative = pRelative ? pRelative : "";
    m_strAbsolute = pAbsolute ? pAbsolute : "";
}

void FbxCache::GetCacheFileName(FbxString& rRelative, FbxString& rAbsolute) const
{
    rRelative = m_strRelative;
    rAbsolute = m_strAbsolute;
}

bool FbxCache::OpenFileForWrite(EMCFileCount eCount, double dFrameRate, const char* pChannelName,
                                EMCBinaryFormat eBinary, EMCDataType eData, const char*)
{
    if (m_eFormat != eMayaCache || m_strAbsolute.empty() || !pChannelName || dFrameRate <= 0 || IsOpen())
        return false;
    // Fail now, not at the end, when the folder cannot take the description file.
    if (!std::ofstream(m_strAbsolute, std::ios::binary))
        return false;
    m_eFileCount = eCount;
    m_dFrameRate = dFrameRate;
    m_strChannel = pChannelName;
    m_eBinary = eBinary;
    m_eData = eData == eDoubleVectorArray ? eDoubleVectorArray : eFloatVectorArray;
    m_vFrames.clear();
    m_bOpenWrite = true;
    return true;
}

int FbxCache::GetChannelIndex(const char* pChannelName) const
{
    return pChannelName && !m_strChannel.empty() && m_strChannel == pChannelName ? 0 : -1;
}

bool FbxCache::GetChannelIndex(const char* pChannelName, int& rIndex) const
{
    rIndex = GetChannelIndex(pChannelName);
    return rIndex >= 0;
}

bool FbxCache::BeginWriteAt(FbxTime& rTime)
{
    if (!m_bOpenWrite || m_bInFrame)
        return false;
    m_cPending = {MayaTicks(rTime), {}};
    m_bInFrame = true;
    return true;
}

bool FbxCache::Write(int nChannel, FbxTime&, const float* pBuffer, unsigned nPointCount)
{
    if (!m_bInFrame || nChannel != 0 || !pBuffer)
        return false;
    m_cPending.m_vValues.assign(pBuffer, pBuffer + size_t(nPointCount) * 3);
    return true;
}

bool FbxCache::Write(int nChannel, FbxTime&, const double* pBuffer, unsigned nPointCount)
{
    if (!m_bInFrame || nChannel != 0 || !pBuffer)
        return false;
    m_cPending.m_vValues.assign(pBuffer, pBuffer + size_t(nPointCount) * 3);
    return true;
}

bool FbxCache::EndWriteAt()
{
    if (!m_bInFrame)
        return false;
    m_bInFrame = false;
    m_vFrames.push_back(std::move(m_cPending));
    return true;
}

std::string FbxCache::DataFileName(int nFrameTick) const
{
    std::string strBase = m_strAbsolute;
    if (strBase.size() > 4 && strBase.compare(strBase.size() - 4, 4, ".xml") == 0)
        strBase.resize(strBase.size() - 4);
    const char* pExtension = m_eBinary == eMCX ? ".mcx" : ".mcc";
    if (m_eFileCount == eMCOneFilePerFrame)
        return strBase + "Frame" + std::to_string(int(std::lround(nFrameTick * m_dFrameRate / c_dMayaTicksPerSecond))) +
               pExtension;
    return strBase + pExtension;
}

bool FbxCache::FlushFrame()
{
    const bool bWide = m_eBinary == eMCX, bDouble = m_eData == eDoubleVectorArray;
    const FbxLongLong nStart = m_vFrames.empty() ? 0 : m_vFrames.front().m_nTicks;
    const FbxLongLong nStop = m_vFrames.empty() ? 0 : m_vFrames.back().m_nTicks;
    const int nPerFrame = int(std::lround(c_dMayaTicksPerSecond / m_dFrameRate));
    std::ostringstream cXml;
    cXml << "<?xml version=\"1.0\"?>\n<Autodesk_Cache_File>\n"
         << "  <cacheType Type=\"" << (m_eFileCount == eMCOneFile ? "OneFile" : "OneFilePerFrame") << "\" Format=\""
         << (bWide ? "mcx" : "mcc") << "\"/>\n"
         << "  <time Range=\"" << nStart << "-" << nStop << "\"/>\n"
         << "  <cacheTimePerFrame TimePerFrame=\"" << nPerFrame << "\"/>\n"
         << "  <cacheVersion Version=\"2.0\"/>\n  <Channels>\n"
         << "    <channel0 ChannelName=\"" << m_strChannel << "\" ChannelType=\""
         << (bDouble ? "DoubleVectorArray" : "FloatVectorArray")
         << "\" ChannelInterpretation=\"positions\" SamplingType=\"Regular\" SamplingRate=\"" << nPerFrame
         << "\" StartTime=\"" << nStart << "\" EndTime=\"" << nStop << "\"/>\n  </Channels>\n</Autodesk_Cache_File>\n";
    const std::string strXml = cXml.str();
    bool bOk = WriteBytes(m_strAbsolute, std::vector<uint8_t>(strXml.begin(), strXml.end()));

    auto header = [&](CIffWriter& rOut, FbxLongLong nFrom, FbxLongLong nTo)
    {
        CIffWriter cHeader(bWide);
        cHeader.Chunk("VRSN", {'0', '.', '1', 0});
        cHeader.Chunk("STIM", BigEndian32(uint32_t(nFrom)));
        cHeader.Chunk("ETIM", BigEndian32(uint32_t(nTo)));
        rOut.Group("CACH", cHeader);
    };
    auto frame = [&](CIffWriter& rOut, const SFrame& rFrame, bool bWithTime)
    {
        CIffWriter cFrame(bWide);
        if (bWithTime)
            cFrame.Chunk("TIME", BigEndian32(uint32_t(rFrame.m_nTicks)));
        std::vector<uint8_t> vName(m_strChannel.begin(), m_strChannel.end());
        vName.push_back(0);
        cFrame.Chunk("CHNM", vName);
        cFrame.Chunk("SIZE", BigEndian32(uint32_t(rFrame.m_vValues.size() / 3)));
        cFrame.Chunk(bDouble ? "DVCA" : "FVCA", BigEndianValues(rFrame.m_vValues, bDouble));
        rOut.Group("MYCH", cFrame);
    };
    if (m_eFileCount == eMCOneFile)
    {
        CIffWriter cOut(bWide);
        header(cOut, nStart, nStop);
        for (const SFrame& rFrame : m_vFrames)
            frame(cOut, rFrame, true);
        bOk = WriteBytes(DataFileName(0), cOut.m_v) && bOk;
    }
    else
        for (const SFrame& rFrame : m_vFrames)
        {
            CIffWriter cOut(bWide);
            header(cOut, rFrame.m_nTicks, rFrame.m_nTicks);
            frame(cOut, rFrame, true);
            bOk = WriteBytes(DataFileName(int(rFrame.m_nTicks)), cOut.m_v) && bOk;
        }
    return bOk;
}

bool FbxCache::ReadMayaCache()
{
    std::ifstream cFile(m_strAbsolute, std::ios::binary);
    if (!cFile)
        return false;
    const std::string strXml((std::istreambuf_iterator<char>(cFile)), std::istreambuf_iterator<char>());
    if (strXml.find("Autodesk_Cache_File") == std::string::npos)
        return false;
    m_eBinary = Attribute(strXml, "Format") == "mcc" ? eMCC : eMCX;
    m_eFileCount = Attribute(strXml, "Type") == "OneFilePerFrame" ? eMCOneFilePerFrame : eMCOneFile;
    m_strChannel = Attribute(strXml, "ChannelName");
    const int nPerFrame = std::atoi(Attribute(strXml, "TimePerFrame").c_str());
    m_dFrameRate = nPerFrame > 0 ? c_dMayaTicksPerSecond / nPerFrame : 30.0;
    const FbxLongLong nStart = std::atoll(Attribute(strXml, "StartTime").c_str());
    const FbxLongLong nStop = std::atoll(Attribute(strXml, "EndTime").c_str());
    std::vector<std::pair<FbxLongLong, std::vector<double>>> vFrames;
    auto parse = [&](const std::string& strPath)
    {
        std::ifstream cData(strPath, std::ios::binary);
        if (!cData)
            return false;
        const std::vector<uint8_t> v((std::istreambuf_iterator<char>(cData)), std::istreambuf_iterator<char>());
        return ParseIff(v, m_eBinary == eMCX, vFrames);
    };
    if (m_eFileCount == eMCOneFile)
    {
        if (!parse(DataFileName(0)))
            return false;
    }
    else if (nPerFrame > 0)
        for (FbxLongLong t = nStart; t <= nStop; t += nPerFrame)
            if (!parse(DataFileName(int(t))))
                return false;
    m_vFrames.clear();
    for (auto& rFrame : vFrames)
        m_vFrames.push_back({rFrame.first, std::move(rFrame.second)});
    return true;
}

bool FbxCache::OpenFileForRead()
{
    if (IsOpen())
        return false;
    if (m_eFormat == eMayaCache)
    {
        m_bOpenRead = ReadMayaCache();
        return m_bOpenRead;
    }
    if (m_eFormat != eMaxPointCacheV2)
        return false;
    std::ifstream cFile(m_strAbsolute, std::ios::binary);
    char aHeader[32];
    if (!cFile.read(aHeader, 32) || std::memcmp(aHeader, "POINTCACHE2", 12) != 0)
        return false;
    std::memcpy(&m_nPoints, aHeader + 16, 4);
    std::memcpy(&m_fStartFrame, aHeader + 20, 4);
    std::memcpy(&m_fSampleRate, aHeader + 24, 4);
    std::memcpy(&m_nSamples, aHeader + 28, 4);
    m_bOpenRead = true;
    return true;
}

bool FbxCache::GetAnimationRange(int nChannel, FbxTime& rStart, FbxTime& rStop) const
{
    if (!m_bOpenRead || nChannel != 0)
        return false;
    if (m_eFormat == eMayaCache)
    {
        if (m_vFrames.empty())
            return false;
        rStart.SetSecondDouble(m_vFrames.front().m_nTicks / c_dMayaTicksPerSecond);
        rStop.SetSecondDouble(m_vFrames.back().m_nTicks / c_dMayaTicksPerSecond);
        return true;
    }
    if (m_nSamples == 0)
        return false;
    const double dRate = FbxTime::GetFrameRate(FbxTime::eDefaultMode);
    rStart.SetSecondDouble(m_fStartFrame / dRate);
    rStop.SetSecondDouble((m_fStartFrame + (m_nSamples - 1) * m_fSampleRate) / dRate);
    return true;
}

bool FbxCache::Read(unsigned nFrame, double* pBuffer, unsigned nPointCount)
{
    if (!m_bOpenRead || m_eFormat != eMaxPointCacheV2 || nFrame >= m_nSamples || nPointCount > m_nPoints || !pBuffer)
        return false;
    std::ifstream cFile(m_strAbsolute, std::ios::binary);
    cFile.seekg(32 + std::streamoff(nFrame) * m_nPoints * 12);
    std::vector<float> v(size_t(nPointCount) * 3);
    if (!cFile.read(reinterpret_cast<char*>(v.data()), std::streamsize(v.size() * 4)))
        return false;
    for (size_t i = 0; i < v.size(); ++i)
        pBuffer[i] = v[i];
    return true;
}

bool FbxCache::Read(int nChannel, FbxTime& rTime, double* pBuffer, unsigned nPointCount)
{
    if (!m_bOpenRead || m_eFormat != eMayaCache || nChannel != 0 || !pBuffer)
        return false;
    const FbxLongLong nTicks = MayaTicks(rTime);
    for (const SFrame& rFrame : m_vFrames)
        if (rFrame.m_nTicks == nTicks && rFrame.m_vValues.size() >= size_t(nPointCount) * 3)
        {
            std::copy(rFrame.m_vValues.begin(), rFrame.m_vValues.begin() + size_t(nPointCount) * 3, pBuffer);
            return true;
        }
    return false;
}

bool FbxCache::CloseFile()
{
    bool bOk = true;
    if (m_bOpenWrite)
        bOk = FlushFrame();
    m_bOpenWrite = m_bOpenRead = m_bInFrame = false;
    return bOk;
}

bool FbxCache::ConvertFromMCToPC2(double dFrameRate, unsigned nChannel)
{
    if (m_eFormat != eMayaCache || nChannel != 0 || dFrameRate <= 0 || IsOpen() || !ReadMayaCache() ||
        m_vFrames.empty())
        return false;
    const uint32_t nPoints = uint32_t(m_vFrames.front().m_vValues.size() / 3);
    std::vector<uint8_t> v(32, 0);
    std::memcpy(v.data(), "POINTCACHE2", 12);
    const int32_t nVersion = 1;
    const float fStart = float(m_vFrames.front().m_nTicks / c_dMayaTicksPerSecond * dFrameRate), fRate = 1.0f;
    const uint32_t nSamples = uint32_t(m_vFrames.size());
    std::memcpy(&v[12], &nVersion, 4);
    std::memcpy(&v[16], &nPoints, 4);
    std::memcpy(&v[20], &fStart, 4);
    std::memcpy(&v[24], &fRate, 4);
    std::memcpy(&v[28], &nSamples, 4);
    for (const SFrame& rFrame : m_vFrames)
        for (uint32_t i = 0; i < nPoints * 3; ++i)
        {
            const float f = i < rFrame.m_vValues.size() ? float(rFrame.m_vValues[i]) : 0.0f;
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&f);
            v.insert(v.end(), p, p + 4);
        }
    auto replace = [](std::string s)
    {
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".xml") == 0)
            s.resize(s.size() - 4);
        return s + ".pc2";
    };
    if (!WriteBytes(replace(m_strAbsolute), v))
        return false;
    m_vFrames.clear();
    SetCacheFileName(replace(m_strRelative).c_str(), replace(m_strAbsolute).c_str());
    m_eFormat = eMaxPointCacheV2;
    return true;
}
