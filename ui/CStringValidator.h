#pragma once

#include <string>

// Matches names against a user's wildcard pattern: '*' stands for any run of characters and '?'
// for one character; every other character matches only itself. The pattern is never handed
// to a regular-expression engine, so text typed into a filter cannot change what is matched.
class CStringValidator
{
public:
    CStringValidator(const std::string& pattern, bool caseInsensitive, bool wholeName);

    bool Matches(const std::string& name) const;

private:
    // The pattern as matched against the whole name.
    std::string m_strPattern;
    bool m_bCaseInsensitive;
};
