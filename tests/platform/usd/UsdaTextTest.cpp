#include "platform/usd/UsdaText.h"
#include "platform/usd/GfTypes.h"
#include "platform/usd/SdfAssetPath.h"

#include "UsdaParser.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>

#include <gtest/gtest.h>

using namespace pxr;

namespace
{

// Reads a written literal back through the test reader (one string attribute default).
std::string ReadBackString(const std::string& strLiteral)
{
    usdatest::Layer layer;
    std::string strError;
    const std::string strText = "#usda 1.0\ndef \"P\"\n{\n    string s = " + strLiteral + "\n}\n";
    EXPECT_TRUE(usdatest::Parse(strText, &layer, &strError)) << strError << "\n" << strText;
    return layer.m_vPrims.empty() ? "" : layer.m_vPrims[0].m_vProperties[0].m_default->m_strText;
}

} // namespace

TEST(UsdaText, NumbersAreShortestAndLocaleFree)
{
    const struct
    {
        float f;
        const char* pText;
    } c_aFloats[] = {{0.0f, "0"},
                     {-0.0f, "-0"},
                     {1.0f, "1"},
                     {0.5f, "0.5"},
                     {1e-7f, "1e-07"},
                     {1e20f, "1e+20"},
                     {0.70710677f, "0.70710677"},
                     {-2.25f, "-2.25"},
                     {123456.0f, "123456"},
                     {0.1f, "0.1"}};
    for (const auto& c : c_aFloats)
    {
        EXPECT_EQ(usda::FormatFloat(c.f), c.pText);
    }
    // The double nearest the float 0.01, as a length unit widened from single precision.
    EXPECT_EQ(usda::FormatDouble(double(0.01f)), "0.009999999776482582");
    EXPECT_EQ(usda::FormatDouble(0.01), "0.01");
    EXPECT_EQ(usda::FormatDouble(60.0), "60");
    EXPECT_EQ(usda::FormatDouble(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(usda::FormatDouble(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(UsdaText, FloatsAndDoublesRoundTripBitExactly)
{
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i)
    {
        const float f = std::bit_cast<float>(uint32_t(random()));
        if (!std::isfinite(f))
        {
            continue;
        }
        const std::string str = usda::FormatFloat(f);
        ASSERT_EQ(std::bit_cast<uint32_t>(std::strtof(str.c_str(), nullptr)), std::bit_cast<uint32_t>(f)) << str;
        const double d = std::bit_cast<double>((uint64_t(random()) << 32) | random());
        if (std::isfinite(d))
        {
            const std::string strD = usda::FormatDouble(d);
            ASSERT_EQ(std::bit_cast<uint64_t>(std::strtod(strD.c_str(), nullptr)), std::bit_cast<uint64_t>(d)) << strD;
        }
    }
    for (float f : {std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()})
    {
        EXPECT_EQ(std::strtof(usda::FormatFloat(f).c_str(), nullptr), f);
    }
}

TEST(UsdaText, StringsAreQuotedAndEscaped)
{
    const struct
    {
        std::string strIn;
        const char* pLiteral;
    } c_aCases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"say \"hi\"", "'say \"hi\"'"},       // double quotes inside: single quotes outside
        {"it's \"x\"", "\"it's \\\"x\\\"\""}, // both kinds: double quotes, escaped
        {"back\\slash", "\"back\\\\slash\""},
        {"tab\there\r", "\"tab\\there\\r\""},
        {"two\nlines", "\"\"\"two\nlines\"\"\""}, // a newline selects triple quotes, written raw
        {std::string("bell\x07", 5), "\"bell\\x07\""},
        {"del\x7f", "\"del\\x7f\""},
        {"B\xc3\xa4ume", "\"B\xc3\xa4ume\""},    // well-formed UTF-8 stays raw
        {"stray\xff", "\"stray\\xff\""},         // a byte that is not UTF-8 is escaped
        {"cut\xc3", "\"cut\\xc3\""},             // a truncated sequence too
        {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""}, // an encoded surrogate is not well-formed
    };
    for (const auto& c : c_aCases)
    {
        const std::string strLiteral = usda::QuoteString(c.strIn);
        EXPECT_EQ(strLiteral, c.pLiteral);
        EXPECT_EQ(ReadBackString(strLiteral), c.strIn) << strLiteral;
    }
}

TEST(UsdaText, AnyBytesSurviveQuotingAndReading)
{
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i)
    {
        std::string str(size_t(random() % 24), ' ');
        for (char& c : str)
        {
            c = char(random() % 255 + 1);
        }
        EXPECT_EQ(ReadBackString(usda::QuoteString(str)), str);
    }
}

TEST(UsdaText, AssetPathsUseTripleAtWhenNeeded)
{
    EXPECT_EQ(usda::QuoteAsset("textures/bark.png"), "@textures/bark.png@");
    EXPECT_EQ(usda::QuoteAsset(""), "@@");
    EXPECT_EQ(usda::QuoteAsset("a@b.png"), "@@@a@b.png@@@");
    EXPECT_EQ(usda::QuoteAsset("x@@@y"), "@@@x\\@@@y@@@");
    EXPECT_EQ(usda::QuoteAsset("C:\\maps\\bark.png"), "@C:\\maps\\bark.png@"); // backslashes are literal
}

TEST(UsdaText, AssetPathsWithControlCharactersOrBrokenUtf8AreRefused)
{
    const std::string c_aBad[] = {"a\nb", "tab\t", std::string("nul\0x", 5), "del\x7f", "c1\xc2\x85", "bad\xff"};
    for (const std::string& str : c_aBad)
    {
        EXPECT_FALSE(SdfAssetPath::IsValidAssetPathString(str)) << str;
        EXPECT_EQ(SdfAssetPath(str).GetAssetPath(), "");
    }
    EXPECT_EQ(SdfAssetPath("maps/\xc3\xa4.png").GetAssetPath(), "maps/\xc3\xa4.png");
}

TEST(GfHalf, RoundsToNearestBinary16)
{
    const struct
    {
        float fIn;
        float fOut;
    } c_aCases[] = {
        {0.7071f, 0.70703125f}, // the value other readers report for 0.7071
        {1.0f, 1.0f},
        {-2.5f, -2.5f},
        {65504.0f, 65504.0f},          // largest half
        {65519.0f, 65504.0f},          // still rounds down
        {65520.0f, INFINITY},          // rounds past the largest half
        {1.0f + 1.0f / 2048.0f, 1.0f}, // a tie goes to the even mantissa
        {1.0f + 3.0f / 2048.0f, 1.0f + 2.0f / 1024.0f},
        {5.9604645e-8f, 5.9604645e-8f}, // smallest subnormal half
        {2.0e-8f, 0.0f},
        {6.1035156e-5f, 6.1035156e-5f}, // smallest normal half
    };
    for (const auto& c : c_aCases)
    {
        EXPECT_EQ(float(GfHalf(c.fIn)), c.fOut) << c.fIn;
    }
    EXPECT_TRUE(std::isnan(float(GfHalf(NAN))));
    // Every half value converts to float and back unchanged.
    for (uint32_t u = 0; u < 0x10000u; ++u)
    {
        const float f = GfHalf::ToFloat(uint16_t(u));
        if (!std::isnan(f))
        {
            ASSERT_EQ(GfHalf::FromFloat(f), uint16_t(u)) << u;
        }
    }
}
