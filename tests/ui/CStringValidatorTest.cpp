#include "ui/CStringValidator.h"

#include <gtest/gtest.h>

TEST(CStringValidator, WildcardsMatchAndEverythingElseIsLiteral)
{
    struct SCase
    {
        const char* m_pPattern;
        const char* m_pName;
        bool m_bMatches;
    };
    const SCase aCases[] = {
        {"Branch*", "Branch 2", true},
        {"Branch*", "Leaf", false},
        {"*eaf?", "Leafs", true},
        {"?", "", false},
        {"*", "", true},
        {"", "Leaf", false},
        {"leaf", "LEAF", true},         // case does not matter
        {"a.c", "abc", false},          // a dot is a dot
        {"a.c", "a.c", true},
        {"(Trunk", "(Trunk", true},     // would be an invalid regular expression
        {"[ab]", "a", false},           // brackets are literal
        {"x+", "xx", false},
        {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}, // no exponential backtracking
    };
    for (const SCase& c : aCases)
    {
        EXPECT_EQ(CStringValidator(c.m_pPattern, true, true).Matches(c.m_pName), c.m_bMatches)
            << c.m_pPattern << " / " << c.m_pName;
    }
    EXPECT_TRUE(CStringValidator("ran", true, false).Matches("Branch"));
    EXPECT_FALSE(CStringValidator("leaf", false, true).Matches("Leaf"));
}
