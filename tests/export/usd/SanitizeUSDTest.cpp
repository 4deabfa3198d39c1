#include "export/usd/SanitizeUSD.h"
#include "export/usd/USDStageCommon.h"

#include <gtest/gtest.h>

TEST(SanitizeUSD, PrimNamesBecomeValidIdentifiers)
{
    const struct
    {
        const char* szName;
        const char* szExpected;
    } aCases[] = {
        {"Big Branch", "Big_Branch"},
        {"Leaf Card-A", "Leaf_Card_A"},
        {"two  blanks", "two_blanks"}, // a run of whitespace gives one "_"
        {"a - b", "a__b"},             // a hyphen is never dropped
        {" lead", "_lead"},
        {"1st.branch", "_1st_branch"}, // leading digit and dot
        {"B\xC3\xA4ume", "B_ume"},     // one "_" per non-ASCII character
        {"", "_"},
        {"Already_Valid_2", "Already_Valid_2"},
    };
    for (const auto& c : aCases)
    {
        const std::string strName = SanitizeUSDName(c.szName);
        EXPECT_EQ(strName, c.szExpected) << c.szName;
        EXPECT_TRUE(pxr::SdfPath::IsValidIdentifier(strName)) << c.szName;
        EXPECT_EQ(SanitizeUSDName(strName), strName) << "not idempotent: " << c.szName;
    }
}

TEST(SanitizeUSD, UniqueNamesCountUpAndStayFixedOnASecondPass)
{
    std::set<std::string> setFirst;
    const std::vector<std::string> vNames = {"a-b", "a.b", "a b", "Materials"};
    std::vector<std::string> vFirst;
    for (const std::string& strName : vNames)
        vFirst.push_back(UniqueUSDName(strName, setFirst));
    EXPECT_EQ(vFirst, (std::vector<std::string>{"a_b", "a_b_2", "a_b_3", "Materials"}));

    std::set<std::string> setSecond;
    for (const std::string& strName : vFirst)
        EXPECT_EQ(UniqueUSDName(strName, setSecond), strName);
}

TEST(SanitizeUSD, PathsKeepValidTextAndRepairEachPart)
{
    EXPECT_EQ(SanitizeUSDPath("/Tree/Trunk").GetString(), "/Tree/Trunk");
    EXPECT_EQ(SanitizeUSDPath("/Tree/1 word").GetString(), "/Tree/_1_word");
    EXPECT_EQ(SanitizeUSDPath("\\Tree\\Old-Oak").GetString(), "/Tree/Old_Oak");
}

TEST(SanitizeUSD, OutputFileNamesKeepInnerDotsAndTheFolder)
{
    EXPECT_EQ(USDOutputPath("/tmp/out/Old-Oak.final.usd"), "/tmp/out/Old_Oak.final.usd");
    EXPECT_EQ(USDOutputPath("C:\\trees\\My Tree.USDA"), "C:\\trees\\My_Tree.usd");
    EXPECT_EQ(USDOutputPath("tree"), "tree.usd");
}

TEST(SanitizeUSD, MetersPerUnitByUnitCode)
{
    EXPECT_EQ(USDMetersPerUnit(1), 1.0);
    EXPECT_EQ(USDMetersPerUnit(2), static_cast<double>(0.01f));
    EXPECT_EQ(USDMetersPerUnit(5), static_cast<double>(0.3048f));
    EXPECT_EQ(USDMetersPerUnit(9), static_cast<double>(0.3048f));
}
