#include "ziz/curves/CRandom.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(CRandom, TableStartsWithTheKnownValuesAndIsSpreadOverUnitInterval)
{
    const float afFirst[10] = {0.548814f, 0.592845f, 0.715189f, 0.844266f, 0.602763f,
                               0.857946f, 0.544883f, 0.847252f, 0.423655f, 0.623564f};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(g_afRandomTable[i], afFirst[i]) << i;
    }
    const float* pEnd = g_afRandomTable + CRandom::c_uiTableSize;
    const float fMin = *std::min_element(g_afRandomTable, pEnd);
    const float fMax = *std::max_element(g_afRandomTable, pEnd);
    const double fMean = std::accumulate(g_afRandomTable, pEnd, 0.0) / CRandom::c_uiTableSize;
    EXPECT_GT(fMin, 0.0f);
    EXPECT_LT(fMin, 0.0002f);
    EXPECT_LT(fMax, 1.0f);
    EXPECT_GT(fMax, 0.9998f);
    EXPECT_NEAR(fMean, 0.4987, 0.001);

    // Uniform spread: each tenth of [0, 1) holds close to a tenth of the entries.
    std::vector<int> vBins(10, 0);
    std::for_each(g_afRandomTable, pEnd, [&](float f) { ++vBins[int(f * 10.0f)]; });
    for (int nCount : vBins)
    {
        EXPECT_NEAR(nCount, 1000, 100);
    }
    EXPECT_EQ(CRandom::m_pTable, g_afRandomTable);
}

TEST(CRandom, SeedsPickTheStartAndDrawsWrap)
{
    struct SCase
    {
        unsigned int m_uiSeed;
        unsigned int m_uiFirstIndex;
    };
    for (const SCase& c : {SCase{0, 1}, SCase{9999, 1}, SCase{9998, 9999}, SCase{5, 6}, SCase{19999, 2}})
    {
        CRandom cRandom(c.m_uiSeed);
        EXPECT_EQ(cRandom.GetUniform(), g_afRandomTable[c.m_uiFirstIndex]) << c.m_uiSeed;
        EXPECT_EQ(cRandom.m_uiIndex, c.m_uiFirstIndex);
    }
    CRandom cLast(9998);
    EXPECT_EQ(cLast.GetUniform(), g_afRandomTable[9999]);
    EXPECT_EQ(cLast.GetUniform(), g_afRandomTable[0]);
}

TEST(CRandom, GaussianIsStandardNormalAndCostsOneStep)
{
    CRandom cRandom(17);
    const int nCount = 20000;
    double fSum = 0.0;
    double fSquares = 0.0;
    int nWithinTwo = 0;
    for (int i = 0; i < nCount; ++i)
    {
        const unsigned int uiBefore = cRandom.m_uiIndex;
        const float fDeviate = cRandom.GetGaussian();
        ASSERT_TRUE(std::isfinite(fDeviate));
        ASSERT_EQ(cRandom.m_uiIndex, uiBefore >= 9999 ? 0u : uiBefore + 1);
        fSum += fDeviate;
        fSquares += double(fDeviate) * fDeviate;
        nWithinTwo += std::fabs(fDeviate) < 2.0f;
    }
    const double fMean = fSum / nCount;
    EXPECT_NEAR(fMean, 0.0, 0.05);
    EXPECT_NEAR(std::sqrt(fSquares / nCount - fMean * fMean), 1.0, 0.05);
    EXPECT_NEAR(double(nWithinTwo) / nCount, 0.954, 0.02);
}

// Swaps a test table in for the shared one for the lifetime of the fixture.
class CRandomWithTable : public ::testing::Test
{
protected:
    CRandomWithTable() : m_vTable(CRandom::c_uiTableSize, 0.5f) { CRandom::m_pTable = m_vTable.data(); }
    ~CRandomWithTable() override { CRandom::m_pTable = g_afRandomTable; }
    std::vector<float> m_vTable;
};

// A pair at the origin (both entries 0.5) has no direction; it must be skipped like a pair
// outside the unit disc instead of giving NaN.
TEST_F(CRandomWithTable, GaussianSkipsPairsAtTheOriginAndOutsideTheDisc)
{
    // The first pair (entries 1 and 528) sits at the origin; the pair for k = 134 is outside
    // the disc; the pair for k = 135 (entries 136 and 530) is (0.6, 0): deviate 0.6·sqrt(-2 ln 0.36 / 0.36).
    m_vTable[135] = 1.0f;
    m_vTable[529] = 1.0f;
    m_vTable[136] = 0.8f;
    CRandom cRandom(0);
    const float fDeviate = cRandom.GetGaussian();
    EXPECT_NEAR(fDeviate, 0.6f * std::sqrt(-2.0f * std::log(0.36f) / 0.36f), 1e-5f);
    EXPECT_EQ(cRandom.m_uiIndex, 1u);
}

TEST_F(CRandomWithTable, GaussianOverATableWithoutUsablePairsIsZero)
{
    CRandom cRandom(3);
    EXPECT_EQ(cRandom.GetGaussian(), 0.0f);
}

// Past the end, companion entries fold back by 9999: from index 9999 the companion 527
// further on is entry 527.
TEST_F(CRandomWithTable, GaussianCompanionEntriesWrapBy9999)
{
    m_vTable[9999] = 0.75f;
    m_vTable[527] = 0.75f;
    CRandom cRandom(9998);
    const float s = 0.5f;
    EXPECT_NEAR(cRandom.GetGaussian(), 0.5f * std::sqrt(-2.0f * std::log(s) / s), 1e-5f);
}

// The committed table is exactly what the generator script writes.
TEST(CRandom, CommittedTableMatchesItsGenerator)
{
    const QString strRoot = QStringLiteral(VERDELUNE_TEST_DATA_DIR "/../..");
    QTemporaryDir cDir;
    ASSERT_TRUE(cDir.isValid());
    const QString strOut = cDir.filePath("CRandomTable.cpp");
    QProcess cProcess;
    cProcess.start("python3", {strRoot + "/scripts/generate_random_table.py", strOut});
    ASSERT_TRUE(cProcess.waitForFinished(60000));
    ASSERT_EQ(cProcess.exitCode(), 0) << cProcess.readAllStandardError().toStdString();
    QFile cGenerated(strOut);
    QFile cCommitted(strRoot + "/ziz/curves/CRandomTable.cpp");
    ASSERT_TRUE(cGenerated.open(QIODevice::ReadOnly));
    ASSERT_TRUE(cCommitted.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cGenerated.readAll() == cCommitted.readAll());
}

} // namespace
