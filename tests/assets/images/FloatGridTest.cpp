#include "assets/images/FloatGrid.h"
#include "assets/images/DefaultRoughness.h"
#include "assets/images/RoughnessAdjust.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace
{

// 2 x 2 grid: row 0 is 0, 1; row 1 is 2, 3.
const float c_afGrid[4] = {0.0f, 1.0f, 2.0f, 3.0f};

TEST(FloatGridTest, BilinearSamplerWrapsAround)
{
    const struct
    {
        float m_fU;
        float m_fV;
        float m_fExpected;
    } aCases[] = {
        {0.0f, 0.0f, 0.0f},    {0.5f, 0.0f, 1.0f},
        {0.25f, 0.0f, 0.5f},   {0.0f, 0.5f, 2.0f},
        {0.25f, 0.25f, 1.5f},  {0.75f, 0.0f, 0.5f}, // halfway from the last column back to the first
        {1.0f, 0.0f, 0.0f},    {-0.5f, 0.0f, 1.0f},
        {3.25f, -1.75f, 1.5f}, {0.99999999f, 0.0f, 0.0f}, // rounds up to 1, which counts as 0
        {NAN, 0.0f, 0.0f},     {INFINITY, 0.5f, 2.0f},    // non-finite coordinates sample as 0
    };
    for (const auto& c : aCases)
        EXPECT_FLOAT_EQ(FloatGrid::BilinearInterpolation(c_afGrid, 2, 2, c.m_fU, c.m_fV), c.m_fExpected)
            << c.m_fU << ", " << c.m_fV;
}

TEST(FloatGridTest, GaussianBlurKeepsTheSumAndWraps)
{
    const unsigned w = 16, h = 8;
    std::vector<float> vConstant(w * h, 0.3f);
    FloatGrid::GaussianBlur(vConstant.data(), w, h, 2.0f);
    for (float f : vConstant)
        EXPECT_NEAR(f, 0.3f, 1e-5f);

    std::vector<float> vImpulse(w * h, 0.0f);
    vImpulse[0] = 1.0f; // a corner: the blur must wrap to the opposite edges
    FloatGrid::GaussianBlur(vImpulse.data(), w, h, 1.5f);
    EXPECT_NEAR(std::accumulate(vImpulse.begin(), vImpulse.end(), 0.0f), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(vImpulse[1], vImpulse[w - 1]);
    EXPECT_FLOAT_EQ(vImpulse[w], vImpulse[(h - 1) * w]);
    EXPECT_GT(vImpulse[0], vImpulse[1]);
    EXPECT_GT(vImpulse[w - 1], 0.0f);
    // The weights follow the normal density: one pixel over, exp(-1 / (2 sigma^2)) of the centre.
    EXPECT_NEAR(vImpulse[1] / vImpulse[0], std::exp(-1.0f / (2.0f * 1.5f * 1.5f)), 1e-4f);
}

TEST(FloatGridTest, LoadsChannelsFromFilesAndAlphaFromImages)
{
    QTemporaryDir cDir;
    QImage cImage(4, 2, QImage::Format_ARGB32);
    cImage.fill(qRgba(30, 60, 90, 255));
    cImage.setPixel(1, 0, qRgba(255, 0, 0, 51)); // top row in the file
    const std::string strPath = cDir.filePath("m.png").toStdString();
    ASSERT_TRUE(cImage.save(QString::fromStdString(strPath)));

    float* pGrid = nullptr;
    unsigned w = 0, h = 0;
    const struct
    {
        int m_nChannel;
        float m_fPlain;
        float m_fMarked;
    } aCases[] = {{0, 60 / 255.0f, 85 / 255.0f}, {1, 30 / 255.0f, 1.0f}, {2, 60 / 255.0f, 0.0f},
                  {3, 90 / 255.0f, 0.0f},        {4, 1.0f, 0.2f},        {9, 0.0f, 0.0f}};
    for (const auto& c : aCases)
    {
        ASSERT_TRUE(FloatGrid::LoadImageIntoData(pGrid, w, h, strPath, c.m_nChannel, 0.0f, nullptr));
        ASSERT_EQ(w, 4u);
        ASSERT_EQ(h, 2u);
        EXPECT_NEAR(pGrid[0], c.m_fPlain, 1e-6f) << c.m_nChannel;
        EXPECT_NEAR(pGrid[1 + w], c.m_fMarked, 1e-6f) << c.m_nChannel << ": row 0 is the bottom of the picture";
    }
    ASSERT_TRUE(FloatGrid::LoadImageIntoData(pGrid, w, h, "", 0, 0.0f, &cImage));
    EXPECT_NEAR(pGrid[1], 0.2f, 1e-6f) << "a QImage's first scan line is row 0";

    EXPECT_FALSE(FloatGrid::LoadImageIntoData(pGrid, w, h, cDir.filePath("none.png").toStdString(), 0, 0.0f, nullptr));
    EXPECT_EQ(pGrid, nullptr);
    EXPECT_EQ(w, 0u);
    const QImage cThin(1, 5, QImage::Format_ARGB32);
    EXPECT_FALSE(FloatGrid::LoadImageIntoData(pGrid, w, h, "", 0, 0.0f, &cThin));
    EXPECT_EQ(pGrid, nullptr);
    EXPECT_EQ(h, 5u);
}

TEST(RoughnessAdjustTest, BrightnessContrastAndNormalisation)
{
    const struct
    {
        SRoughnessAdjust m_cAdjust;
        float m_fIn;
        float m_fOut;
    } aCases[] = {{{0.2f, 0.0f, false}, 0.5f, 0.7f},  {{0.0f, 0.25f, false}, 0.6f, 0.7f},
                  {{0.0f, -0.5f, false}, 0.9f, 0.7f}, {{0.9f, 0.0f, false}, 0.5f, 1.0f},
                  {{-0.9f, 0.0f, false}, 0.5f, 0.0f}, {{0.0f, 0.0f, false}, NAN, 1.0f}};
    for (const auto& c : aCases)
    {
        float f = c.m_fIn;
        c.m_cAdjust.Apply(&f, 1);
        EXPECT_NEAR(f, c.m_fOut, 1e-6f) << c.m_fIn;
    }
    float afValues[3] = {0.4f, 0.5f, 0.6f};
    SRoughnessAdjust{0.0f, 0.0f, true}.Apply(afValues, 3);
    EXPECT_NEAR(afValues[0], 0.0f, 1e-6f);
    EXPECT_NEAR(afValues[1], 0.5f, 1e-5f);
    EXPECT_NEAR(afValues[2], 1.0f, 1e-6f);
}

TEST(DefaultRoughnessTest, TileableNoiseInItsRange)
{
    const float* pTable = DefaultRoughness::Table();
    float fMin = 1.0f, fMax = -1.0f;
    for (int i = 0; i < 64 * 64; ++i)
    {
        fMin = std::min(fMin, pTable[i]);
        fMax = std::max(fMax, pTable[i]);
        EXPECT_NEAR(std::round((pTable[i] + 0.5f) * 255.0f), (pTable[i] + 0.5f) * 255.0f, 1e-3f) << "8-bit levels";
    }
    EXPECT_FLOAT_EQ(fMin, -0.5f);
    EXPECT_NEAR(fMax, 0.5f, 1e-6f);
    // Opposite edges continue into each other: neighbours across the seam differ like neighbours inside.
    float fSeam = 0.0f, fInside = 0.0f;
    for (int y = 0; y < 64; ++y)
    {
        fSeam += std::abs(pTable[63 + 64 * y] - pTable[64 * y]);
        fInside += std::abs(pTable[31 + 64 * y] - pTable[32 + 64 * y]);
    }
    EXPECT_LT(fSeam, 3.0f * fInside);
    for (float u : {0.0f, 0.3f, 0.77f})
    {
        const float f = DefaultRoughness::GetNoise(u, 0.1f);
        EXPECT_GE(f, 0.25f);
        EXPECT_LE(f, 0.75f);
    }
}

} // namespace
