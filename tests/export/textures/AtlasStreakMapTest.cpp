#include "export/textures/AtlasStreakMap.h"
#include "tests/export/textures/TextureTestImages.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
QImage Opacity(int w, int h, const std::vector<std::pair<int, int>>& vPainted, int nGreen = 255)
{
    QImage cImage(w, h, QImage::Format_RGB32);
    cImage.fill(qRgb(0, 0, 0));
    for (const auto& [x, y] : vPainted)
        cImage.setPixel(x, y, qRgb(0, nGreen, 0));
    return cImage;
}

QImage Colours(int w, int h)
{
    QImage cImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            cImage.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
    return cImage;
}
} // namespace

TEST(AtlasStreakMap, TexelsTakeTheColourOfTheNearestPaintedTexel)
{
    // Two painted texels at the ends of a 4 x 1 image share the two between them.
    QImage cOpacity = Opacity(4, 1, {{0, 0}, {3, 0}});
    std::vector<int> vStreak;
    MakeAtlasStreakMap(cOpacity, vStreak);
    QImage cImage = Colours(4, 1);
    const QImage cBefore = cImage;
    ApplyAtlasStreakMap(cImage, vStreak);
    EXPECT_EQ(cImage.pixel(0, 0), cBefore.pixel(0, 0));
    EXPECT_EQ(cImage.pixel(1, 0), cBefore.pixel(0, 0));
    EXPECT_EQ(cImage.pixel(2, 0), cBefore.pixel(3, 0));
    EXPECT_EQ(cImage.pixel(3, 0), cBefore.pixel(3, 0));

    // One painted texel colours a whole 4 x 4 image; a width of 1 follows the same rules.
    for (const QSize& size : {QSize(4, 4), QSize(1, 5)})
    {
        cOpacity = Opacity(size.width(), size.height(), {{0, 2}});
        MakeAtlasStreakMap(cOpacity, vStreak);
        cImage = Colours(size.width(), size.height());
        const QRgb uiSeed = cImage.pixel(0, 2);
        ApplyAtlasStreakMap(cImage, vStreak);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                EXPECT_EQ(cImage.pixel(x, y), uiSeed) << x << "," << y;
    }
}

TEST(AtlasStreakMap, GreenAbove64IsPaintedAndNothingPaintedChangesNothing)
{
    std::vector<int> vStreak;
    for (int nGreen : {64, 65})
    {
        QImage cOpacity = Opacity(3, 3, {{1, 1}}, nGreen);
        MakeAtlasStreakMap(cOpacity, vStreak);
        QImage cImage = Colours(3, 3);
        const QImage cBefore = cImage;
        ApplyAtlasStreakMap(cImage, vStreak);
        if (nGreen == 64)
            EXPECT_EQ(cImage, cBefore);
        else
            EXPECT_EQ(cImage.pixel(0, 0), cBefore.pixel(1, 1));
        EXPECT_EQ(vStreak[3 * 4 + 2], nGreen == 64 ? 2147483647 : 0);
    }
}

TEST(AtlasStreakMap, MatchesABruteForceNearestSeedAndIsTheSameOnAnyThreadCount)
{
    const int w = 150, h = 90;
    std::mt19937 cRandom(7);
    std::vector<std::pair<int, int>> vPainted;
    for (int i = 0; i < 40; ++i)
        vPainted.emplace_back(static_cast<int>(cRandom() % w), static_cast<int>(cRandom() % h));
    QImage cOpacity = Opacity(w, h, vPainted);

    std::vector<int> vSerial, vParallel;
    WithThreads(1, [&] { MakeAtlasStreakMap(cOpacity, vSerial); });
    WithThreads(4, [&] { MakeAtlasStreakMap(cOpacity, vParallel); });
    EXPECT_EQ(vSerial, vParallel);

    int nExact = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int nBest = 2147483647;
            for (const auto& [px, py] : vPainted)
                nBest = std::min(nBest, (px - x) * (px - x) + (py - y) * (py - y));
            const int* e = &vParallel[3 * (y * w + x)];
            // The entry names a painted texel at the distance it stores, never nearer than the nearest.
            ASSERT_EQ((e[0] - x) * (e[0] - x) + (e[1] - y) * (e[1] - y), e[2]);
            ASSERT_GE(e[2], nBest);
            EXPECT_LE(std::sqrt(static_cast<double>(e[2])), std::sqrt(static_cast<double>(nBest)) + 1.5);
            nExact += e[2] == nBest ? 1 : 0;
        }
    EXPECT_GT(nExact, w * h * 98 / 100);

    // Painted texels keep their pixel whatever the layer holds there.
    QImage cImage = Colours(w, h);
    const QImage cBefore = cImage;
    ApplyAtlasStreakMap(cImage, vParallel);
    for (const auto& [px, py] : vPainted)
        EXPECT_EQ(cImage.pixel(px, py), cBefore.pixel(px, py));
}
