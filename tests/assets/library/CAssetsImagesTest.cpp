#include "assets/CAssets.h"
#include "assets/images/DefaultRoughness.h"
#include "tests/assets/textures/TextureTestImages.h"
#include "tests/support/TestSysApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class CAssetsImagesTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }

    // A 2 x 1 grid: 0.2 in column 0 and 0.6 in column 1.
    static void GiveGrid(CAssets::SRoughness& sRecord)
    {
        delete[] sRecord.m_pData;
        sRecord.m_pData = new float[2]{0.2f, 0.6f};
        sRecord.m_uiWidth = 2;
        sRecord.m_uiHeight = 1;
    }

    int NewRoughness(const std::string& strName)
    {
        return m_cAssets.m_vRoughness[size_t(m_cAssets.MakeNewRoughness(strName, -1))].m_nId;
    }

    QTemporaryDir m_cDir;
    CAssets m_cAssets{nullptr};
};

} // namespace

TEST_F(CAssetsImagesTest, MasksAreFoundByIdAndSampledFromTheirImage)
{
    const int nId = m_cAssets.m_vMasks[size_t(m_cAssets.MakeNewMask("Red", -1))].m_nId;
    CAssets::SMask* pMask = m_cAssets.GetMask(unsigned(nId));
    ASSERT_NE(pMask, nullptr);
    EXPECT_EQ(pMask->m_strName, "Red");
    EXPECT_EQ(m_cAssets.GetMask(unsigned(nId + 1000)), nullptr);
    EXPECT_EQ(CAssets::GetValueFromMaskImage(nullptr, 0.5f, 0.5f), 0.0f);
    EXPECT_EQ(CAssets::GetValueFromMaskImage(pMask, 0.5f, 0.5f), 0.0f) << "a mask without an image";

    pMask->m_strFilename = TextureTestImages::WriteSolid(m_cDir.path().toStdString(), "red.png", 8, 4, 0xffff0000);
    pMask->m_nChannel = 0;
    ASSERT_TRUE(CAssets::LoadMask(*pMask));
    EXPECT_EQ(pMask->m_uiWidth, 8u);
    EXPECT_EQ(pMask->m_uiHeight, 4u);
    EXPECT_NEAR(CAssets::GetValueFromMaskImage(pMask, 0.3f, 1.7f), 1.0f / 3.0f, 1e-6f);

    pMask->m_strFilename = m_cDir.filePath("missing.png").toStdString();
    EXPECT_FALSE(CAssets::LoadMask(*pMask));
    EXPECT_EQ(pMask->m_pData, nullptr);
    EXPECT_EQ(CAssets::GetValueFromMaskImage(pMask, 0.3f, 0.3f), 0.0f);
}

TEST_F(CAssetsImagesTest, DisplacementLookupsFallBackToTheNeutralLevel)
{
    const int nId = NewRoughness("Bumps");
    ASSERT_NE(m_cAssets.GetRoughness(unsigned(nId)), nullptr);
    EXPECT_EQ(m_cAssets.GetRoughness(unsigned(nId + 1000)), nullptr);
    EXPECT_EQ(m_cAssets.GetRoughness(unsigned(nId + 1000), 0.1f, 0.1f), 0.5f) << "unknown id";
    EXPECT_EQ(m_cAssets.GetRoughness(unsigned(nId), 0.1f, 0.1f), 0.5f) << "no grid yet";
    GiveGrid(*m_cAssets.GetRoughness(unsigned(nId)));
    // Halfway between the columns, and halfway across the wrap from the last back to the first.
    EXPECT_NEAR(m_cAssets.GetRoughness(unsigned(nId), 0.25f, 0.0f), 0.4f, 1e-6f);
    EXPECT_NEAR(m_cAssets.GetRoughness(unsigned(nId), 0.75f, 0.0f), 0.4f, 1e-6f);
    EXPECT_NEAR(m_cAssets.GetRoughness(unsigned(nId), 1.5f, 0.0f), 0.6f, 1e-6f);

    const int nMaterial = m_cAssets.m_vMaterials[size_t(m_cAssets.MakeNewMaterial("Bark", -1))].m_nID;
    EXPECT_EQ(m_cAssets.GetMaterialRoughness(unsigned(nMaterial), 0.0f, 0.0f), 0.5f) << "no height data";
    EXPECT_EQ(m_cAssets.GetMaterialRoughness(unsigned(nMaterial + 1000), 0.0f, 0.0f), 0.5f) << "unknown material";
    GiveGrid(m_cAssets.GetMaterial(nMaterial)->m_cHeight);
    EXPECT_NEAR(m_cAssets.GetMaterialRoughness(unsigned(nMaterial), 0.5f, 0.0f), 0.6f, 1e-6f);
}

TEST_F(CAssetsImagesTest, CompositeLookupChoosesNoiseMaterialOrAsset)
{
    const int nId = NewRoughness("Bumps");
    GiveGrid(*m_cAssets.GetRoughness(unsigned(nId)));
    const int nMaterial = m_cAssets.m_vMaterials[size_t(m_cAssets.MakeNewMaterial("Bark", -1))].m_nID;
    CAssets::SRoughness& sHeight = m_cAssets.GetMaterial(nMaterial)->m_cHeight;
    GiveGrid(sHeight);
    sHeight.m_pData[1] = 0.9f;

    struct SCase
    {
        int m_nSource;
        int m_nMaterial;
        float m_fExpected;
    };
    const SCase aCases[] = {
        {nId, nMaterial, 0.6f},                          // the asset, whatever the material
        {CAssets::c_nUseMaterial, nMaterial, 0.9f},      // the material's own height
        {CAssets::c_nUseMaterial, nMaterial + 99, 0.5f}, // a material that is not there
        {nId + 99, nMaterial, 0.5f},                     // an asset that is not there
        {-1, nMaterial, 0.5f},                           // "Generated" names no asset
    };
    for (const SCase& c : aCases)
        EXPECT_NEAR(m_cAssets.GetCompositeRoughness(c.m_nSource, c.m_nMaterial, 0.5f, 0.0f), c.m_fExpected, 1e-6f)
            << "source " << c.m_nSource;

    // The noise source repeats every 1 in u and every 0.25 in v and stays within [0.25, 0.75].
    for (float u = -1.0f; u < 1.0f; u += 0.137f)
    {
        const float f = m_cAssets.GetCompositeRoughness(CAssets::c_nNoise, nMaterial, u, 0.3f);
        EXPECT_EQ(f, CAssets::GetNoise(u, 0.3f));
        EXPECT_NEAR(f, CAssets::GetNoise(u + 1.0f, 0.55f), 1e-4f);
        EXPECT_GE(f, 0.25f);
        EXPECT_LE(f, 0.75f);
    }
    EXPECT_NEAR(CAssets::GetNoise(0.0f, 0.0f), 0.5f + 0.5f * DefaultRoughness::Table()[0], 1e-6f);
}

TEST_F(CAssetsImagesTest, MaterialHeightsWithoutATextureOnlyLoseTheirDirtyFlag)
{
    const int nIndex = m_cAssets.MakeNewMaterial("Bark", -1);
    CAssets::SMaterial& sMaterial = m_cAssets.m_vMaterials[size_t(nIndex)];
    sMaterial.m_aMaps[MAP_LAYER_HEIGHT].m_strFilename = "bark_height.png";
    GiveGrid(sMaterial.m_cHeight);
    float* pKept = sMaterial.m_cHeight.m_pData;
    ASSERT_TRUE(sMaterial.m_bHeightDirty);
    m_cAssets.LoadAllMaterialHeights();
    EXPECT_FALSE(sMaterial.m_bHeightDirty);
    EXPECT_EQ(sMaterial.m_cHeight.m_nChannel, 4);
    EXPECT_EQ(sMaterial.m_cHeight.m_strFilename, "bark_height.png");
    EXPECT_EQ(sMaterial.m_cHeight.m_pData, pKept) << "no texture: the old height data stays";
}
