#include "tests/support/ReferenceTable.h"

#include <fstream>

std::vector<std::string> SplitReferenceLine(const std::string& strLine)
{
    std::vector<std::string> vCells(1);
    bool bQuoted = false;
    for (size_t i = 0; i < strLine.size(); ++i)
    {
        const char c = strLine[i];
        if (c == '"' && bQuoted && i + 1 < strLine.size() && strLine[i + 1] == '"')
            vCells.back() += strLine[++i];
        else if (c == '"')
            bQuoted = !bQuoted;
        else if (c == ',' && !bQuoted)
            vCells.emplace_back();
        else if (c != '\r')
            vCells.back() += c;
    }
    return vCells;
}

std::vector<SReferenceRow> ReadReferenceTable(const std::string& strFileName)
{
    std::ifstream cFile(std::string(VERDELUNE_TEST_DATA_DIR) + "/" + strFileName);
    std::string strLine;
    std::getline(cFile, strLine);
    const std::vector<std::string> vHeader = SplitReferenceLine(strLine);
    std::vector<SReferenceRow> vRows;
    while (std::getline(cFile, strLine))
    {
        const std::vector<std::string> vCells = SplitReferenceLine(strLine);
        SReferenceRow sRow;
        for (size_t i = 0; i < vHeader.size(); ++i)
            sRow.m_mapCells[vHeader[i]] = i < vCells.size() ? vCells[i] : std::string();
        vRows.push_back(sRow);
    }
    return vRows;
}

std::string JoinReferenceCells(const std::vector<std::string>& vItems)
{
    std::string s;
    for (size_t i = 0; i < vItems.size(); ++i)
        s += (i ? "|" : "") + vItems[i];
    return s;
}
