#include "ui/widgets/CStringValidator.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
struct SCase
{
    const char* m_pPattern;
    const char* m_pName;
    bool m_bMatches;
};

void ExpectCases(const std::vector<SCase>& vCases, bool bCaseSensitive, bool bPathWildcards)
{
    for (const SCase& c : vCases)
    {
        const CStringValidator validator(QString::fromUtf8(c.m_pPattern), bCaseSensitive, bPathWildcards);
        ASSERT_TRUE(validator.isValid()) << c.m_pPattern << ": " << validator.errorString().toStdString();
        EXPECT_EQ(validator.match(QString::fromUtf8(c.m_pName)).hasMatch(), c.m_bMatches)
            << "pattern [" << c.m_pPattern << "] name [" << c.m_pName << "]";
    }
}
} // namespace

TEST(CStringValidatorTest, WorkedExamples)
{
    ExpectCases(
        {
            {"bark", "Oak_Bark_01", true},
            {"bark", "Oak", false},
            {"=bark", "BARK", true},
            {"=bark", "barks", false},
            {"==Bark", "Bark", true},
            {"==Bark", "bark", false},
            {"=*_LOD?", "Leaf_LOD1", true},
            {"=*_LOD?", "Leaf_LOD12", false},
            {"=*_LOD?", "a/b_LOD1", false},
            {"Trunk/*/Leaves", "Tree/Trunk/Branch/Leaves", true},
            {"Trunk/*/Leaves", "Trunk/A/B/Leaves", false},
            {"!leaf", "Branch", true},
            {"!leaf", "BigLeaf", false},
            {"!leaf", "", false},
            {"leaf | frond", "Frond_2", true},
            {"leaf | frond", "Bark", false},
            {"leaf & !big", "SmallLeaf", true},
            {"leaf & !big", "BigLeaf", false},
            {"!(leaf | frond)", "Bark", true},
            {"!(leaf | frond)", "frond", false},
            {"!(leaf | frond)", "", false},
            {"\"a|b\"", "xa|by", true},
            {"\"a|b\"", "a", false},
            {"  =  oak  ", "OAK", true},
            {"  =  oak  ", "oaks", false},
            {"", "anything", true},
            {"()", "any/thing", true},
        },
        false, true);
}

TEST(CStringValidatorTest, OperatorsGroupingQuotesAndNegation)
{
    ExpectCases(
        {
            {"a|b&c", "a", true}, // reads a|(b&c)
            {"a|b&c", "b", false},
            {"a|b&c", "cb", true},
            {"a&b|c", "ac", true}, // reads a&(b|c)
            {"a&b|c", "c", false},
            {"oak (leaf)", "leaf", false}, // only the first term counts
            {"oak (leaf)", "oak", true},
            {"leaf)|oak", "oak", true}, // an unbalanced ")" collapses what is pending
            {"(leaf|oak", "oak", true}, // an unclosed "(" closes at the end
            {"|&!)", "x", true},        // no term: every name
            {"!!oak", "Oak", true},
            {"!!oak", "elm", false},
            {"\"a*b", "xa*b|c", true}, // an unclosed quote: the rest is literal
            {"\"a*b", "ab", false},
            {"“a|b”", "a|b", true}, // typographic quotes toggle too
            {"“a|b”", "a", false},
            {"\"*\"", "a*", true},
            {"\"*\"", "a", false},
        },
        false, true);
}

TEST(CStringValidatorTest, EveryOtherCharacterIsLiteral)
{
    ExpectCases(
        {
            {"a.c", "abc", false},
            {"a.c", "A.C", true},
            {"[ab]", "a", false},
            {"[ab]", "x[ab]", true},
            {"x+", "xx", false},
            {"{2}", "a{2}", true},
            {"a]b", "a]b", true},
            {"$^\\", "$^\\", true},
            {"#x", "#x", true},
            {"(?i)", "?i", true}, // "(" and ")" are operators; ?i inside stays a wildcard
        },
        false, true);
    // Without the path option the wildcards are literal characters too.
    ExpectCases({{"a?c", "abc", false}, {"a?c", "a?c", true}, {"*", "x", false}, {"*", "*", true}}, false, false);
}

TEST(CStringValidatorTest, CaseOptionLeavesTermsTheirOwnCase)
{
    ExpectCases({{"leaf", "LEAF", true}, {"==Leaf", "leaf", false}}, true, true);
    ExpectCases({{"leaf", "LEAF", true}, {"==Leaf", "leaf", false}}, false, true);
}

TEST(CStringValidatorTest, ManyWildcardsStayFast)
{
    const auto start = std::chrono::steady_clock::now();
    const CStringValidator validator("=*a*a*a*a*a*b", true, true);
    EXPECT_FALSE(validator.match(QString(30, 'a')).hasMatch());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}
