#include "assets/FindUniqueName.h"

#include <climits>
#include <cstdint>

namespace
{

// The value of an optionally signed decimal word, computed in 64 bits so that a long word is
// refused instead of wrapping; false when the word is no number or leaves the 32-bit range.
bool ParseWordNumber(const std::string& strWord, int64_t& nValue)
{
    size_t i = 0;
    bool bNegative = false;
    if (i < strWord.size() && (strWord[i] == '+' || strWord[i] == '-'))
        bNegative = strWord[i++] == '-';
    if (i == strWord.size())
        return false;
    int64_t nMagnitude = 0;
    for (; i < strWord.size(); ++i)
    {
        if (strWord[i] < '0' || strWord[i] > '9')
            return false;
        nMagnitude = nMagnitude * 10 + (strWord[i] - '0');
        if (nMagnitude > static_cast<int64_t>(INT_MAX) + 1)
            return false;
    }
    nValue = bNegative ? -nMagnitude : nMagnitude;
    return nValue >= INT_MIN && nValue <= INT_MAX;
}

std::vector<std::string> SplitWords(const std::string& strName)
{
    std::vector<std::string> vWords(1);
    for (char ch : strName)
    {
        if (ch == ' ')
            vWords.emplace_back();
        else
            vWords.back() += ch;
    }
    return vWords;
}

std::string JoinWords(const std::vector<std::string>& vWords)
{
    std::string strName;
    for (size_t i = 0; i < vWords.size(); ++i)
        strName += (i == 0 ? "" : " ") + vWords[i];
    return strName;
}

} // namespace

std::string FindUniqueNameAmong(const std::string& strName, const std::vector<const std::string*>& vTaken)
{
    std::vector<std::string> vWords = SplitWords(strName);
    std::string strCandidate = strName;
    for (size_t i = 0; i < vTaken.size(); ++i)
    {
        if (*vTaken[i] != strCandidate)
            continue;
        int64_t nValue = 0;
        if (ParseWordNumber(vWords.back(), nValue))
            vWords.back() = std::to_string(nValue + 1);
        else
            vWords.push_back("2");
        strCandidate = JoinWords(vWords);
        i = static_cast<size_t>(-1);
    }
    return strCandidate;
}
