#pragma once

#include <string>
#include <vector>

// A name no record of the list carries: a taken name ending in a number counts it up, any
// other taken name gains the word "2".
std::string FindUniqueNameAmong(const std::string& strName, const std::vector<const std::string*>& vTaken);

template <class T> std::string FindUniqueName(const std::string& strName, const std::vector<T>& vRecords)
{
    std::vector<const std::string*> vTaken;
    vTaken.reserve(vRecords.size());
    for (const T& sRecord : vRecords)
        vTaken.push_back(&sRecord.m_strName);
    return FindUniqueNameAmong(strName, vTaken);
}
