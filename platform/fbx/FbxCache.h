#pragma once

#include "platform/fbx/FbxObject.h"

#include <cstdio>
#include <string>
#include <vector>

// Per-frame point positions in a file beside the scene: a 3ds Max point cache (.pc2) or a Maya
// cache (an XML description with IFF data files, .mcc with 32-bit or .mcx with 64-bit chunk sizes).
class FbxCache : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxCache, FbxObject)
public:
    enum EFileFormat
    {
        eUnknownFileFormat,
        eMaxPointCacheV2,
        eMayaCache
    };
    enum EMCFileCount
    {
        eMCOneFile,
        eMCOneFilePerFrame
    };
    enum EMCBinaryFormat
    {
        eMCC,
        eMCX
    };
    enum EMCDataType
    {
        eUnknownData,
        eDouble,
        eDoubleArray,
        eDoubleVectorArray,
        eInt32Array,
        eFloatArray,
        eFloatVectorArray
    };
    ~FbxCache() override;

    void SetCacheFileName(const char* pRelative, const char* pAbsolute);
    void GetCacheFileName(FbxString& rRelative, FbxString& rAbsolute) const;
    void SetCacheFileFormat(EFileFormat e) { m_eFormat = e; }
    EFileFormat GetCacheFileFormat() const { return m_eFormat; }

    // Maya cache writing: the description names one channel of float or double vectors.
    bool OpenFileForWrite(EMCFileCount eCount, double dFrameRate, const char* pChannelName,
                          EMCBinaryFormat eBinary = eMCX, EMCDataType eData = eDoubleVectorArray,
                          const char* pInterpretation = "points");
    int GetChannelCount() const { return m_strChannel.empty() ? 0 : 1; }
    int GetChannelIndex(const char* pChannelName) const;
    bool GetChannelIndex(const char* pChannelName, int& rIndex) const;
    bool BeginWriteAt(FbxTime& rTime);
    bool Write(int nChannel, FbxTime& rTime, const float* pBuffer, unsigned nPointCount);
    bool Write(int nChannel, FbxTime& rTime, const double* pBuffer, unsigned nPointCount);
    bool EndWriteAt();

    // Reading either format.
    bool OpenFileForRead();
    bool IsOpen() const { return m_bOpenRead || m_bOpenWrite; }
    bool GetAnimationRange(int nChannel, FbxTime& rStart, FbxTime& rStop) const;
    // Positions of one frame: PC2 by sample index, Maya caches by time.
    bool Read(unsigned nFrame, double* pBuffer, unsigned nPointCount);
    bool Read(int nChannel, FbxTime& rTime, double* pBuffer, unsigned nPointCount);
    bool CloseFile();

    // Rewrites a Maya cache as a point cache beside it and switches this cache to that file.
    bool ConvertFromMCToPC2(double dFrameRate, unsigned nChannel);

private:
    struct SFrame
    {
        FbxLongLong m_nTicks; // in 1/6000 s
        std::vector<double> m_vValues;
    };
    std::string DataFileName(int nFrameTick) const;
    bool FlushFrame();
    bool ReadMayaCache();

    std::string m_strRelative, m_strAbsolute;
    EFileFormat m_eFormat = eUnknownFileFormat;
    bool m_bOpenWrite = false, m_bOpenRead = false;
    EMCFileCount m_eFileCount = eMCOneFile;
    EMCBinaryFormat m_eBinary = eMCX;
    EMCDataType m_eData = eDoubleVectorArray;
    double m_dFrameRate = 30.0;
    std::string m_strChannel;
    std::vector<SFrame> m_vFrames; // written frames, or the frames read
    SFrame m_cPending;
    bool m_bInFrame = false;
    // Point-cache reading.
    unsigned m_nPoints = 0;
    float m_fStartFrame = 0, m_fSampleRate = 1;
    unsigned m_nSamples = 0;
};
