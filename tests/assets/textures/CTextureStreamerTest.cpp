#include "assets/textures/CTextureStreamer.h"

#include "tests/assets/textures/TextureTestImages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{
uint32_t Texel(const STextureLoad& sLoad, size_t i)
{
    uint32_t v;
    std::memcpy(&v, sLoad.m_pPixels + 4 * i, 4);
    return v;
}

class CTextureStreamerTest : public ::testing::Test
{
protected:
    std::string Solid(const std::string& strName, int w, int h, uint32_t uiBgra)
    {
        return TextureTestImages::WriteSolid(m_cDir.path().toStdString(), strName, w, h, uiBgra);
    }

    static STextureLoad Request(EGlTextures eKind, const std::string& strRgb, const std::string& strAlpha)
    {
        STextureLoad sLoad;
        sLoad.m_eGlTexture = eKind;
        sLoad.m_nMaxResolution = 2048;
        sLoad.m_eRgbLayer = MAP_LAYER_COLOR;
        sLoad.m_eAlphaLayer = MAP_LAYER_OPACITY;
        sLoad.m_strRgbFile = strRgb;
        sLoad.m_strAlphaFile = strAlpha;
        return sLoad;
    }

    QTemporaryDir m_cDir;
};
} // namespace

TEST_F(CTextureStreamerTest, RequestWithNothingToLoadGetsThePlaceholderOfItsKind)
{
    const struct
    {
        EGlTextures eKind;
        uint32_t uiTexel;
    } aCases[] = {
        {GLTEX_COLOR_OPACITY, 0xffffffff}, {GLTEX_NORMAL_GLOSS, 0xff8080ff}, {GLTEX_CUSTOM2_HEIGHT, 0x80ffffff}};
    CTextureStreamer cStreamer;
    for (const auto& c : aCases)
    {
        STextureLoad sLoad = Request(c.eKind, "", "");
        sLoad.m_pPixels = new unsigned char[4]; // replaced and freed
        cStreamer.Load(sLoad, false);
        EXPECT_EQ(sLoad.m_vecSize, ZizVec2(16.0f, 16.0f));
        EXPECT_EQ(Texel(sLoad, 0), c.uiTexel);
        EXPECT_EQ(Texel(sLoad, 255), c.uiTexel);
        EXPECT_FALSE(sLoad.m_bLoaded);
        delete[] sLoad.m_pPixels;
    }
    float fProgress = 0.0f;
    EXPECT_FALSE(cStreamer.IsLoading(&fProgress));
    EXPECT_EQ(fProgress, 1.0f);
}

TEST_F(CTextureStreamerTest, OrderingPutsSmallerKindsAndFewerFilesFirst)
{
    const STextureLoad sColourOne = Request(GLTEX_COLOR_OPACITY, "a.png", "");
    const STextureLoad sColourTwo = Request(GLTEX_COLOR_OPACITY, "a.png", "b.png");
    const STextureLoad sNormal = Request(GLTEX_NORMAL_GLOSS, "", "");
    EXPECT_TRUE(sColourOne < sColourTwo);
    EXPECT_FALSE(sColourTwo < sColourOne);
    EXPECT_TRUE(sColourTwo < sNormal);
    EXPECT_FALSE(sColourOne < sColourOne);
}

TEST_F(CTextureStreamerTest, ActualLoadSizesPacksAndMeasures)
{
    // 300 x 200 red with a uniform alpha of 128 read from a second, smaller file.
    STextureLoad sLoad =
        Request(GLTEX_COLOR_OPACITY, Solid("c.png", 300, 200, 0xffff0000), Solid("o.png", 64, 32, 0xff808080));
    CTextureStreamer cStreamer;
    cStreamer.ActualLoad(sLoad);
    EXPECT_TRUE(sLoad.m_bLoaded);
    EXPECT_EQ(sLoad.m_vecSize, ZizVec2(512.0f, 256.0f));
    EXPECT_EQ(sLoad.m_vecRgbSize, ZizVec2(300.0f, 200.0f));
    EXPECT_EQ(sLoad.m_vecAlphaSize, ZizVec2(64.0f, 32.0f));
    EXPECT_FLOAT_EQ(sLoad.m_fAlphaMin, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(sLoad.m_fAlphaMax, 128.0f / 255.0f);
    EXPECT_NEAR(sLoad.m_fAlphaAverage, 128.0f / 255.0f, 1e-5f);
    EXPECT_EQ(Texel(sLoad, 0), 0x80ff0000u); // red, alpha 128
    // The smallest level (32 x 16) sits after 512x256 + 256x128 + 128x64 + 64x32 texels.
    EXPECT_EQ(Texel(sLoad, 131072 + 32768 + 8192 + 2048 + 511), 0x80ff0000u);
    delete[] sLoad.m_pPixels;
}

TEST_F(CTextureStreamerTest, AlphaChannelChoiceAndFailedFiles)
{
    const std::string strRed = Solid("r.png", 16, 16, 0xffff0000);
    const struct
    {
        EMapChannel eChannel;
        uint32_t uiAlpha;
    } aCases[] = {{MAP_CHANNEL_RED, 255},
                  {MAP_CHANNEL_GREEN, 0},
                  {MAP_CHANNEL_GRAY, 54},
                  {MAP_CHANNEL_RGB, 54},
                  {MAP_CHANNEL_ALPHA, 255}};
    CTextureStreamer cStreamer;
    for (const auto& c : aCases)
    {
        STextureLoad sLoad = Request(GLTEX_COLOR_OPACITY, "", strRed);
        sLoad.m_eAlphaChannel = c.eChannel;
        cStreamer.ActualLoad(sLoad);
        EXPECT_EQ(Texel(sLoad, 0) >> 24, c.uiAlpha) << c.eChannel;
        delete[] sLoad.m_pPixels;
    }
    // A file that is not an image fails its map; the other map still loads.
    const std::string strBad = m_cDir.filePath("bad.png").toStdString();
    FILE* pFile = fopen(strBad.c_str(), "w");
    fputs("not an image", pFile);
    fclose(pFile);
    STextureLoad sLoad = Request(GLTEX_COLOR_OPACITY, strBad, strRed);
    cStreamer.ActualLoad(sLoad);
    EXPECT_TRUE(sLoad.m_bRgbFailed);
    EXPECT_FALSE(sLoad.m_bAlphaFailed);
    EXPECT_EQ(Texel(sLoad, 0), 0xffffffffu);
    delete[] sLoad.m_pPixels;
}

TEST_F(CTextureStreamerTest, RecolouringReadsSixteenBitImagesAsGrey)
{
    // A 16-bit grey image at full value recoloured fully towards a blue high colour.
    STextureLoad sLoad = Request(
        GLTEX_COLOR_OPACITY, TextureTestImages::WriteGrey16(m_cDir.path().toStdString(), "g.png", 32, 32, 65535), "");
    sLoad.m_cRgbGenerate.m_fRemap = 1.0f;
    sLoad.m_cRgbGenerate.m_uiFileColorHigh = 0xff0000ff;
    CTextureStreamer cStreamer;
    cStreamer.ActualLoad(sLoad);
    ASSERT_FALSE(sLoad.m_bRgbFailed);
    EXPECT_EQ(sLoad.m_vecSize, ZizVec2(32.0f, 32.0f));
    for (size_t i : {size_t(0), size_t(500), size_t(1023)})
        EXPECT_EQ(Texel(sLoad, i), 0xff0000ffu) << i;
    delete[] sLoad.m_pPixels;
}

TEST_F(CTextureStreamerTest, GeneratedNormalMapFromALinearGradient)
{
    STextureLoad sLoad = Request(GLTEX_NORMAL_GLOSS, "", "");
    sLoad.m_cRgbGenerate.m_eType = GENERATE_MAP_LINEAR;
    sLoad.m_cRgbGenerate.m_fLinearAngle = 0.0f; // rising along x
    sLoad.m_cRgbGenerate.m_cLinearCurve = ZizBezierSpline::Curve(0.0f, 0.0f, 1.0f, 0.0f);
    sLoad.m_nMaxResolution = 1024;
    CTextureStreamer cStreamer;
    cStreamer.ActualLoad(sLoad);
    EXPECT_EQ(sLoad.m_vecRgbSize, ZizVec2(1024.0f, 1024.0f));
    const uint32_t v = Texel(sLoad, 512 * 1024 + 512);
    EXPECT_LT((v >> 16) & 0xff, 128u); // red: the height falls towards -x
    EXPECT_GT(v & 0xff, 200u);         // blue: a gentle slope
    delete[] sLoad.m_pPixels;
}

TEST_F(CTextureStreamerTest, ThinTextureUnderTheCapKeepsOneLevel)
{
    STextureLoad sLoad = Request(GLTEX_COLOR_OPACITY, Solid("t.png", 4096, 16, 0xff00ff00), "");
    sLoad.m_nMaxResolution = 1024;
    CTextureStreamer cStreamer;
    cStreamer.ActualLoad(sLoad);
    EXPECT_EQ(sLoad.m_vecSize, ZizVec2(1024.0f, 4.0f));
    EXPECT_EQ(Texel(sLoad, 4095), 0xff00ff00u);
    delete[] sLoad.m_pPixels;
}

// Each request is queued just as the thread finishes the one before, the moment at which the
// thread decides whether to end; every one of them must still be loaded.
TEST_F(CTextureStreamerTest, RequestQueuedWhileTheThreadEndsIsLoaded)
{
    const std::string strFile = Solid("s.png", 16, 16, 0xffffffff);
    CTextureStreamer cStreamer;
    for (int i = 0; i < 100; ++i)
    {
        STextureLoad sLoad = Request(GLTEX_COLOR_OPACITY, strFile, "");
        sLoad.m_nMaterialId = i;
        cStreamer.Load(sLoad, false);
        delete[] sLoad.m_pPixels;
        STextureLoad sDone;
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cStreamer.CheckLoad(sDone) && std::chrono::steady_clock::now() < tEnd)
            std::this_thread::yield();
        ASSERT_EQ(sDone.m_nMaterialId, i) << "request " << i << " was never loaded";
        delete[] sDone.m_pPixels;
        // Staggered pauses let the next request meet the thread at every point of its ending.
        const auto tResume = std::chrono::steady_clock::now() + std::chrono::microseconds(i % 40);
        while (std::chrono::steady_clock::now() < tResume)
        {
        }
    }
}

namespace
{

// Holds its first load until the test opens the gate, so that requests queue up behind it.
class CGatedStreamer : public CTextureStreamer
{
public:
    void ActualLoad(STextureLoad& sLoad) override
    {
        if (!m_bEntered.exchange(true))
            while (!m_bOpen.load())
                std::this_thread::yield();
        CTextureStreamer::ActualLoad(sLoad);
    }

    std::atomic<bool> m_bEntered{false};
    std::atomic<bool> m_bOpen{false};
};

} // namespace

TEST_F(CTextureStreamerTest, QueuedRequestsLoadByKindThenFileCountAndProgressCountsThem)
{
    const std::string strA = Solid("a.png", 16, 16, 0xffffffff);
    const std::string strB = Solid("b.png", 16, 16, 0xff808080);
    CGatedStreamer cStreamer;
    auto queue = [&](EGlTextures eKind, bool bTwoFiles, int nId)
    {
        STextureLoad sLoad = Request(eKind, strA, bTwoFiles ? strB : "");
        sLoad.m_nMaterialId = nId;
        cStreamer.Load(sLoad, false);
        delete[] sLoad.m_pPixels;
    };
    auto progress = [&]
    {
        float f = -1.0f;
        EXPECT_TRUE(cStreamer.IsLoading(&f));
        return f;
    };
    queue(GLTEX_COLOR_OPACITY, false, 0);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cStreamer.m_bEntered.load() && std::chrono::steady_clock::now() < tEnd)
        std::this_thread::yield();
    ASSERT_TRUE(cStreamer.m_bEntered.load());
    EXPECT_EQ(progress(), 1.0f) << "the request being loaded is not pending";

    // Queued against their order of loading; 6 and 5 are alike, so they keep their arrival order.
    queue(GLTEX_CUSTOM2_HEIGHT, false, 1);
    EXPECT_FLOAT_EQ(progress(), 1.0f - 2.0f / 101.0f);
    queue(GLTEX_NORMAL_GLOSS, true, 2);
    queue(GLTEX_NORMAL_GLOSS, false, 3);
    queue(GLTEX_COLOR_OPACITY, true, 4);
    queue(GLTEX_COLOR_OPACITY, false, 5);
    queue(GLTEX_COLOR_OPACITY, false, 6);
    EXPECT_FLOAT_EQ(progress(), 1.0f - 12.0f / 106.0f);

    cStreamer.m_bOpen = true;
    std::vector<int> vOrder;
    while (vOrder.size() < 7 && std::chrono::steady_clock::now() < tEnd + std::chrono::seconds(60))
    {
        STextureLoad sDone;
        if (!cStreamer.CheckLoad(sDone))
        {
            std::this_thread::yield();
            continue;
        }
        EXPECT_TRUE(sDone.m_bLoaded);
        vOrder.push_back(sDone.m_nMaterialId);
        delete[] sDone.m_pPixels;
    }
    EXPECT_EQ(vOrder, (std::vector<int>{0, 5, 6, 4, 3, 2, 1}));
    while (cStreamer.IsLoading(nullptr) && std::chrono::steady_clock::now() < tEnd + std::chrono::seconds(65))
        std::this_thread::yield();
    float fDone = -1.0f;
    EXPECT_FALSE(cStreamer.IsLoading(&fDone));
    EXPECT_EQ(fDone, 1.0f);
}
