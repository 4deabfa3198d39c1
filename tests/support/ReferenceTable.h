#pragma once

#include <map>
#include <string>
#include <vector>

// One row of a reference table kept as CSV under tests/data, its cells keyed by column name.
struct SReferenceRow
{
    std::map<std::string, std::string> m_mapCells;
    const std::string& operator[](const char* szColumn) const { return m_mapCells.at(szColumn); }
    int Int(const char* szColumn) const { return std::stoi((*this)[szColumn]); }
    float Float(const char* szColumn) const { return std::stof((*this)[szColumn]); }
    bool Has(const char* szColumn, char c) const { return (*this)[szColumn].find(c) != std::string::npos; }
};

// The cells of one CSV line; a quoted cell may hold commas, and "" stands for a quote.
std::vector<std::string> SplitReferenceLine(const std::string& strLine);
// The rows of a CSV file in tests/data; its first line names the columns.
std::vector<SReferenceRow> ReadReferenceTable(const std::string& strFileName);
// The items joined with '|', as the tables write lists in one cell.
std::string JoinReferenceCells(const std::vector<std::string>& vItems);
