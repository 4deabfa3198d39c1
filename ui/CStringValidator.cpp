#include "ui/CStringValidator.h"

#include <cctype>

namespace
{

bool Same(char a, char b, bool caseInsensitive)
{
    if (caseInsensitive)
    {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    }
    return a == b;
}

// Greedy matching with one backtrack point per star: linear in practice, never exponential.
bool Match(const std::string& pattern, const std::string& name, bool caseInsensitive)
{
    size_t p = 0;
    size_t n = 0;
    size_t nStarPattern = std::string::npos;
    size_t nStarName = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && Same(pattern[p], name[n], caseInsensitive))))
        {
            ++p;
            ++n;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            nStarPattern = p++;
            nStarName = n;
        }
        else if (nStarPattern != std::string::npos)
        {
            p = nStarPattern + 1;
            n = ++nStarName;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
    {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

// Matching anywhere in the name is matching the pattern surrounded by stars.
CStringValidator::CStringValidator(const std::string& pattern, bool caseInsensitive, bool wholeName)
    : m_strPattern(wholeName ? pattern : "*" + pattern + "*"), m_bCaseInsensitive(caseInsensitive)
{
}

bool CStringValidator::Matches(const std::string& name) const
{
    return Match(m_strPattern, name, m_bCaseInsensitive);
}
