// Point caches and Maya caches: what is written reads back, by frame and by time.
#include "FbxSampleScene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
// Three points over four frames; point i at frame f is (f, i, f * i).
std::vector<float> Frame(int f)
{
    std::vector<float> v;
    for (int i = 0; i < 3; ++i)
        v.insert(v.end(), {float(f), float(i), float(f * i)});
    return v;
}
} // namespace

TEST(FbxCacheFiles, PointCacheReadsItsHeaderAndFrames)
{
    SFbxTempDir cDir;
    const std::string strPath = cDir.File("b.pc2");
    {
        std::ofstream cFile(strPath, std::ios::binary);
        char aHeader[32] = "POINTCACHE2";
        const int32_t nVersion = 1, nPoints = 3, nSamples = 4;
        const float fStart = 0.0f, fRate = 1.0f;
        std::memcpy(aHeader + 12, &nVersion, 4);
        std::memcpy(aHeader + 16, &nPoints, 4);
        std::memcpy(aHeader + 20, &fStart, 4);
        std::memcpy(aHeader + 24, &fRate, 4);
        std::memcpy(aHeader + 28, &nSamples, 4);
        cFile.write(aHeader, 32);
        for (int f = 0; f < 4; ++f)
            cFile.write(reinterpret_cast<const char*>(Frame(f).data()), 36);
    }
    FbxManager* pManager = FbxManager::Create();
    FbxScene* pScene = FbxScene::Create(pManager, "");
    FbxCache* pCache = FbxCache::Create(pScene, "b");
    pCache->SetCacheFileName("b.pc2", strPath.c_str());
    pCache->SetCacheFileFormat(FbxCache::eMaxPointCacheV2);
    ASSERT_TRUE(pCache->OpenFileForRead());
    FbxTime tStart, tStop;
    ASSERT_TRUE(pCache->GetAnimationRange(0, tStart, tStop));
    EXPECT_EQ(tStart.Get(), 0);
    const double dRate = FbxTime::GetFrameRate(FbxTime::eDefaultMode);
    EXPECT_NEAR(tStop.GetSecondDouble(), 3.0 / dRate, 1e-9);
    double aPoints[9];
    ASSERT_TRUE(pCache->Read(2u, aPoints, 3u));
    EXPECT_EQ(aPoints[6], 2.0);
    EXPECT_EQ(aPoints[8], 4.0);
    EXPECT_FALSE(pCache->Read(4u, aPoints, 3u));
    EXPECT_TRUE(pCache->CloseFile());
    pManager->Destroy();
}

TEST(FbxCacheFiles, MayaCacheWritesReadsAndConvertsToAPointCache)
{
    struct SCase
    {
        FbxCache::EMCFileCount m_eCount;
        FbxCache::EMCBinaryFormat m_eBinary;
    };
    for (const SCase& c : {SCase{FbxCache::eMCOneFile, FbxCache::eMCX}, SCase{FbxCache::eMCOneFilePerFrame, FbxCache::eMCC}})
    {
        SFbxTempDir cDir;
        const std::string strXml = cDir.File("Trunk.xml");
        FbxManager* pManager = FbxManager::Create();
        FbxScene* pScene = FbxScene::Create(pManager, "");
        FbxCache* pCache = FbxCache::Create(pScene, "Trunk");
        pCache->SetCacheFileName("Trunk.xml", strXml.c_str());
        pCache->SetCacheFileFormat(FbxCache::eMayaCache);
        ASSERT_TRUE(pCache->OpenFileForWrite(c.m_eCount, 30.0, "Trunk", c.m_eBinary, FbxCache::eFloatVectorArray));
        const int nChannel = pCache->GetChannelIndex("Trunk");
        ASSERT_EQ(nChannel, 0);
        FbxTime t(0), tFrame;
        tFrame.SetTime(0, 0, 0, 1, 0, FbxTime::eFrames30);
        for (int f = 0; f < 4; ++f, t += tFrame)
        {
            ASSERT_TRUE(pCache->BeginWriteAt(t));
            ASSERT_TRUE(pCache->Write(nChannel, t, Frame(f).data(), 3u));
            ASSERT_TRUE(pCache->EndWriteAt());
        }
        ASSERT_TRUE(pCache->CloseFile());
        EXPECT_TRUE(std::filesystem::exists(strXml));
        EXPECT_TRUE(std::filesystem::exists(c.m_eCount == FbxCache::eMCOneFile ? cDir.File("Trunk.mcx")
                                                                                 : cDir.File("TrunkFrame3.mcc")));

        ASSERT_TRUE(pCache->OpenFileForRead());
        FbxTime tStart, tStop;
        ASSERT_TRUE(pCache->GetAnimationRange(0, tStart, tStop));
        EXPECT_NEAR(tStop.GetSecondDouble(), 0.1, 1e-9);
        double aPoints[9];
        FbxTime tTwo;
        tTwo.SetTime(0, 0, 0, 2, 0, FbxTime::eFrames30);
        ASSERT_TRUE(pCache->Read(0, tTwo, aPoints, 3u));
        EXPECT_EQ(aPoints[8], 4.0);
        pCache->CloseFile();

        ASSERT_TRUE(pCache->ConvertFromMCToPC2(30.0, 0));
        EXPECT_EQ(pCache->GetCacheFileFormat(), FbxCache::eMaxPointCacheV2);
        FbxString strRelative, strAbsolute;
        pCache->GetCacheFileName(strRelative, strAbsolute);
        EXPECT_EQ(strRelative, "Trunk.pc2");
        ASSERT_TRUE(pCache->OpenFileForRead());
        ASSERT_TRUE(pCache->Read(3u, aPoints, 3u));
        EXPECT_EQ(aPoints[3], 3.0);
        EXPECT_EQ(aPoints[5], 3.0);
        pManager->Destroy();
    }
}

TEST(FbxCacheFiles, AMayaCacheInAFolderThatDoesNotExistDoesNotOpen)
{
    FbxManager* pManager = FbxManager::Create();
    FbxCache* pCache = FbxCache::Create(pManager, "c");
    pCache->SetCacheFileName("c.xml", "/nonexistent-folder-for-fbx-test/c.xml");
    pCache->SetCacheFileFormat(FbxCache::eMayaCache);
    EXPECT_FALSE(pCache->OpenFileForWrite(FbxCache::eMCOneFile, 30.0, "c"));
    pManager->Destroy();
}
