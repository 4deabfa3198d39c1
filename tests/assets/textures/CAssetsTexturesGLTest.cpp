#include "ziz/gl/ZizOpenGL.h"

#include "assets/CAssets.h"
#include "assets/textures/CTextureStreamer.h"
#include "render/CShaderConstants.h"
#include "tests/assets/textures/TextureTestImages.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Records what the library asks for and answers as the real streamer does, without a thread.
class CRecordingStreamer : public CTextureStreamerAPI
{
public:
    bool IsLoading(float*) override { return false; }
    void Load(STextureLoad& sLoad, bool bImmediate) override
    {
        m_vRequests.push_back(sLoad);
        if (bImmediate)
            ActualLoad(sLoad);
        else if (!sLoad.m_pPixels)
            CTextureStreamer::MakePlaceholder(sLoad);
    }
    bool CheckLoad(STextureLoad&) override { return false; }

    std::vector<STextureLoad> m_vRequests;
};

class CAssetsTexturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        TestSysApp::Get().m_bFullExportMode = true;
    }
    void TearDown() override { TestSysApp::Get().m_bFullExportMode = false; }

    std::string Solid(const std::string& strName, int w, int h, uint32_t uiBgra)
    {
        return TextureTestImages::WriteSolid(m_cDir.path().toStdString(), strName, w, h, uiBgra);
    }

    // A material whose colour map reads the file; its other maps stay empty.
    CAssets::SMaterial& ColourMaterial(CAssets& cAssets, const std::string& strFile, bool bImmediate)
    {
        CAssets::SMaterial& sMaterial = cAssets.m_vMaterials[cAssets.MakeNewMaterial("Bark", -1)];
        sMaterial.m_aMaps[MAP_LAYER_COLOR].m_strFilename = strFile;
        for (CAssets::SMaterial::SMap& sMap : sMaterial.m_aMaps)
            sMap.m_bLoadImmediately = bImmediate;
        return sMaterial;
    }

    static GLint Parameter(GLuint uiName, int nLevel, GLenum eParameter)
    {
        glBindTexture(GL_TEXTURE_2D, uiName);
        GLint n = 0;
        if (nLevel < 0)
            glGetTexParameteriv(GL_TEXTURE_2D, eParameter, &n);
        else
            glGetTexLevelParameteriv(GL_TEXTURE_2D, nLevel, eParameter, &n);
        return n;
    }

    static uint32_t ReadTexel(GLuint uiName, int nLevel)
    {
        const int w = Parameter(uiName, nLevel, GL_TEXTURE_WIDTH), h = Parameter(uiName, nLevel, GL_TEXTURE_HEIGHT);
        std::vector<uint32_t> v(static_cast<size_t>(w) * h);
        glGetTexImage(GL_TEXTURE_2D, nLevel, GL_BGRA, GL_UNSIGNED_BYTE, v.data());
        return v.empty() ? 0 : v[v.size() / 2];
    }

    GLTestContext m_cContext;
    QTemporaryDir m_cDir;
};
} // namespace

TEST_F(CAssetsTexturesTest, ImmediateLoadsUploadEveryLevel)
{
    const struct
    {
        int w, h;
        int nResolution; // material cap code
        int nLevels, nW0, nH0, nWLast, nHLast;
    } aCases[] = {
        {300, 200, 0, 5, 512, 256, 32, 16},   // 2048 from the preference
        {2048, 512, 0, 6, 2048, 512, 64, 16}, //
        {4096, 16, 4, 1, 1024, 4, 1024, 4},   // thin after the 1024 cap: level 0 alone
    };
    for (const auto& c : aCases)
    {
        CAssets cAssets(nullptr);
        cAssets.SetTextureStreamer(std::make_unique<CTextureStreamer>());
        CAssets::SMaterial& sMaterial = ColourMaterial(cAssets, Solid("c.png", c.w, c.h, 0xff20a040), true);
        sMaterial.m_nResolution = c.nResolution;
        cAssets.EnsureMaterialMapsLoaded(&sMaterial);
        const GLuint uiName = sMaterial.m_auiGlTextures[GLTEX_COLOR_OPACITY];
        ASSERT_NE(uiName, 0u);
        EXPECT_EQ(Parameter(uiName, -1, GL_TEXTURE_MAX_LEVEL), c.nLevels - 1) << c.w;
        EXPECT_EQ(Parameter(uiName, 0, GL_TEXTURE_WIDTH), c.nW0) << c.w;
        EXPECT_EQ(Parameter(uiName, 0, GL_TEXTURE_HEIGHT), c.nH0) << c.w;
        EXPECT_EQ(Parameter(uiName, c.nLevels - 1, GL_TEXTURE_WIDTH), c.nWLast) << c.w;
        EXPECT_EQ(Parameter(uiName, c.nLevels - 1, GL_TEXTURE_HEIGHT), c.nHLast) << c.w;
        EXPECT_EQ(ReadTexel(uiName, c.nLevels - 1), 0xff20a040u) << c.w;
        EXPECT_EQ(sMaterial.m_avecGlTextureSizes[0], ZizVec2(float(c.nW0), float(c.nH0)));
        EXPECT_EQ(sMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize, ZizVec2(float(c.w), float(c.h)));
    }
}

TEST_F(CAssetsTexturesTest, StreamedMaterialShowsItsPlaceholderThenItsTexture)
{
    CAssets cAssets(nullptr);
    cAssets.SetTextureStreamer(std::make_unique<CTextureStreamer>());
    CAssets::SMaterial& sMaterial = ColourMaterial(cAssets, Solid("c.png", 300, 200, 0xff2040a0), false);
    const int nId = sMaterial.m_nID;
    cAssets.ApplyMaterial(static_cast<unsigned>(nId));
    const GLuint uiName = sMaterial.m_auiGlTextures[GLTEX_COLOR_OPACITY];
    ASSERT_NE(uiName, 0u);
    EXPECT_EQ(Parameter(uiName, 0, GL_TEXTURE_WIDTH), 16);
    EXPECT_EQ(ReadTexel(uiName, 0), 0xffffffffu);

    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (cAssets.IsLoadingTextures(nullptr) && std::chrono::steady_clock::now() < tEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    cAssets.StreamInTextures();
    QCoreApplication::processEvents();
    EXPECT_EQ(sMaterial.m_auiGlTextures[GLTEX_COLOR_OPACITY], uiName);
    EXPECT_EQ(Parameter(uiName, 0, GL_TEXTURE_WIDTH), 512);
    EXPECT_EQ(ReadTexel(uiName, 0), 0xff2040a0u);
    // The smallest level stays with the material as its next placeholder.
    EXPECT_EQ(sMaterial.m_vecPlaceholderSize, ZizVec2(32.0f, 16.0f));
    EXPECT_EQ(sMaterial.m_vPlaceholderData.size(), 32u * 16u * 4u);
}

TEST_F(CAssetsTexturesTest, StoredPlaceholderLargerThanItsDataIsNotUsed)
{
    CAssets cAssets(nullptr);
    auto pStreamer = std::make_unique<CRecordingStreamer>();
    CRecordingStreamer* pRecorder = pStreamer.get();
    cAssets.SetTextureStreamer(std::move(pStreamer));
    CAssets::SMaterial& sMaterial = ColourMaterial(cAssets, "missing.png", false);
    sMaterial.m_vecPlaceholderSize = ZizVec2(64.0f, 64.0f);
    sMaterial.m_vPlaceholderData.assign(16, 0x7f);
    cAssets.GenerateGlTexture(&sMaterial, GLTEX_COLOR_OPACITY, MAP_LAYER_COLOR, MAP_LAYER_OPACITY);
    ASSERT_EQ(pRecorder->m_vRequests.size(), 1u);
    EXPECT_EQ(pRecorder->m_vRequests[0].m_pPixels, nullptr);
    EXPECT_EQ(Parameter(sMaterial.m_auiGlTextures[GLTEX_COLOR_OPACITY], 0, GL_TEXTURE_WIDTH), 16);
}

TEST_F(CAssetsTexturesTest, ApplyMaterialWritesTheGoldenConstantBlock)
{
    CAssets cAssets(nullptr);
    cAssets.SetTextureStreamer(std::make_unique<CRecordingStreamer>());
    cAssets.InitOpenGL();
    CAssets::SMaterial& sMaterial = cAssets.m_vMaterials[cAssets.MakeNewMaterial("Leaf", -1)];
    for (CAssets::SMaterial::SMap& sMap : sMaterial.m_aMaps)
        sMap.m_bNeedsReload = false;
    sMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecColor = ZizVec3(0.5f, 0.04f, 1.0f);
    sMaterial.m_aMaps[MAP_LAYER_NORMAL].m_vecColor = ZizVec3(0.5f, 1.0f, 1.0f);
    sMaterial.m_fVariationAmount = 0.3f;
    sMaterial.m_avecGlTextureSizes[0] = ZizVec2(256.0f, 128.0f);
    CAssets::SMaterial::SMap& sGloss = sMaterial.m_aMaps[MAP_LAYER_GLOSS];
    sGloss.m_strFilename = "gloss.png";
    sGloss.m_fContrast = -0.5f;
    sGloss.m_bInvert = sGloss.m_bInvertGreen = sGloss.m_bToLinear = true;
    sGloss.m_bNormalize = true;
    sGloss.m_fMinValue = 0.2f;
    sGloss.m_fMaxValue = 0.7f;
    sGloss.m_fBrightness = 0.1f;
    std::memset(static_cast<void*>(g_cShaderConstants.Floats()), 0, sizeof(CShaderConstants));
    g_cShaderConstants.Floats()[162] = g_cShaderConstants.Floats()[177] = 7.0f; // never written

    cAssets.ApplyMaterial(static_cast<unsigned>(sMaterial.m_nID));
    const float* f = g_cShaderConstants.Floats();
    const std::vector<std::pair<int, float>> vGolden = {{139, 0.0f},
                                                        {140, 0.21404114f},
                                                        {141, 0.0030959751f},
                                                        {142, 1.0f},
                                                        {143, 1.0f},
                                                        {144, 2.0f},
                                                        {145, 0.25f},
                                                        {146, 0.52252155f},
                                                        {149, 0.0f},
                                                        {153, 0.0f},
                                                        {157, 1.0f},
                                                        {161, 0.5f},
                                                        {162, 7.0f},
                                                        {163, 0.3f},
                                                        {164, 0.0637238f},
                                                        {173, 1.0f},
                                                        {174, 1.0f},
                                                        {175, 256.0f},
                                                        {176, 128.0f},
                                                        {177, 7.0f},
                                                        {406, 0.0f},
                                                        {418, 0.0f},
                                                        {430, 0.0f},
                                                        {437, 0.0f},
                                                        // Gloss is slot 3: floats 226..241.
                                                        {226, 2.0f},
                                                        {230, -0.2f},
                                                        {231, 0.5f},
                                                        {235, 0.1f},
                                                        {236, 1.0f},
                                                        {238, 13.0f},
                                                        {240, 0.0f},
                                                        {241, 1.0f},
                                                        {234, 0.0f},
                                                        // The colour map names no file: its slot stays the identity.
                                                        {178, 1.0f},
                                                        {183, 1.0f},
                                                        {184, 0.0f},
                                                        {193, 1.0f}};
    for (const auto& [nAt, fValue] : vGolden)
        EXPECT_NEAR(f[nAt], fValue, 1e-6f) << "float " << nAt;
    GLint nCull = 0;
    glGetIntegerv(GL_CULL_FACE, &nCull);
    EXPECT_EQ(nCull, GL_TRUE);

    // An unknown id: the default material with solid textures, no culling, floats 175-176 kept.
    g_cShaderConstants.Floats()[175] = 9.0f;
    cAssets.ApplyMaterial(9999);
    EXPECT_EQ(f[175], 9.0f);
    EXPECT_EQ(f[139], 1.0f);
    EXPECT_NEAR(f[140], 0.60382736f, 1e-6f);
    glGetIntegerv(GL_CULL_FACE, &nCull);
    EXPECT_EQ(nCull, GL_FALSE);
    GLint nBound = 0;
    glActiveTexture(GL_TEXTURE5);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(static_cast<GLuint>(nBound), cAssets.m_uiHalfWhiteTexture);
}
