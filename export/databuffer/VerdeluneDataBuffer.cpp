#include "export/databuffer/VerdeluneDataBuffer.h"

#include "ziz/core/ZizSysApp.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>
#include <limits>

namespace VerdeluneDataBuffer
{

namespace
{
constexpr uint64_t c_uiMaxTableBytes = std::numeric_limits<uint32_t>::max();

uint64_t PaddedToFour(uint64_t uiBytes)
{
    return (uiBytes + 3u) & ~uint64_t(3u);
}
} // namespace

CTableWriter::CTableWriter()
{
    ResetTable();
}

void CTableWriter::ResetTable()
{
    m_vData.clear();
    m_vOffsets.clear();
    m_vOffsets.push_back(0);
}

void CTableWriter::FinalizeTable()
{
    const uint64_t uiSlots = m_vOffsets.size();
    if (uiSlots * 4u + m_vData.size() > c_uiMaxTableBytes)
        m_bOverflow = true;
    const uint32_t uiTableBytes = static_cast<uint32_t>(uiSlots * 4u);
    m_vOffsets[0] = static_cast<uint32_t>(uiSlots - 1u);
    for (size_t i = 1; i < m_vOffsets.size(); ++i)
        m_vOffsets[i] += uiTableBytes;
}

void CTableWriter::BuildTable()
{
    ResetTable();
    m_bOverflow = false;
    Write();
    FinalizeTable();
}

void CTableWriter::AppendItem(const void* pHead, uint64_t uiHeadBytes, const void* pBody, uint64_t uiBodyBytes)
{
    const uint64_t uiStart = m_vData.size();
    const uint64_t uiItemBytes = uiHeadBytes + uiBodyBytes;
    if (PaddedToFour(uiStart + uiItemBytes) > c_uiMaxTableBytes)
    {
        // The item cannot be addressed; the save refuses the table.
        m_bOverflow = true;
        return;
    }
    const uint64_t uiEnd = uiStart + uiItemBytes;
    if (m_vData.empty())
        m_vData.reserve(uiEnd);
    else if (m_vData.capacity() < uiEnd)
    {
        uint64_t uiCapacity = m_vData.capacity();
        while (uiCapacity < uiEnd)
            uiCapacity *= 2u;
        m_vData.reserve(uiCapacity);
    }
    m_vData.resize(uiEnd);
    m_vOffsets.push_back(static_cast<uint32_t>(uiStart));
    if (uiHeadBytes)
        std::memcpy(m_vData.data() + uiStart, pHead, uiHeadBytes);
    if (uiBodyBytes)
        std::memcpy(m_vData.data() + uiStart + uiHeadBytes, pBody, uiBodyBytes);
    m_vData.resize(PaddedToFour(uiEnd));
}

void CTableWriter::AppendCounted(uint64_t uiCount, const void* pElements, uint64_t uiBytes)
{
    if (uiCount > c_uiMaxTableBytes)
    {
        m_bOverflow = true;
        return;
    }
    const uint32_t uiCount32 = static_cast<uint32_t>(uiCount);
    AppendItem(&uiCount32, sizeof(uiCount32), pElements, uiBytes);
}

void CTableWriter::AddValue(const std::string& strValue)
{
    // The characters with a zero appended, so that zeros inside the string are kept.
    std::vector<char> vChars(strValue.begin(), strValue.end());
    vChars.push_back('\0');
    AppendCounted(vChars.size(), vChars.data(), vChars.size());
}

void CTableWriter::AppendTable(const CTableWriter& cTable)
{
    if (cTable.m_bOverflow)
        m_bOverflow = true;
    else
        AppendItem(cTable.m_vOffsets.data(), cTable.m_vOffsets.size() * 4u, cTable.m_vData.data(),
                   cTable.m_vData.size());
}

void CTableWriter::AddTable(CTableWriter& cChild)
{
    cChild.BuildTable();
    AppendTable(cChild);
    cChild.ResetTable();
}

void CTableWriter::Pad()
{
    const uint32_t uiZero = 0;
    AppendItem(&uiZero, sizeof(uiZero), nullptr, 0);
}

void CTableWriter::AddSizedBlock(const std::vector<uint8_t>& vBytes, uint32_t uiElementSize)
{
    const uint64_t uiCount = uiElementSize ? vBytes.size() / uiElementSize : vBytes.size();
    const uint64_t uiBytes = uiElementSize ? uiCount * uiElementSize : 0u;
    if (uiCount > c_uiMaxTableBytes)
    {
        m_bOverflow = true;
        return;
    }
    const uint32_t auiHead[2] = {static_cast<uint32_t>(uiCount), uiElementSize};
    AppendItem(auiHead, sizeof(auiHead), vBytes.data(), uiBytes);
}

bool CWriter::SaveFile(const char* pszPath)
{
    FILE* pFile = std::fopen(pszPath, "wb");
    if (!pFile)
        return false;
    BuildTable();
    bool bWritten = !Overflowed();
    if (bWritten)
    {
        const char* pszToken = FileToken();
        const size_t nToken = std::strlen(pszToken);
        bWritten = std::fwrite(pszToken, 1, nToken, pFile) == nToken &&
                   std::fwrite(m_vOffsets.data(), 4, m_vOffsets.size(), pFile) == m_vOffsets.size() &&
                   std::fwrite(m_vData.data(), 1, m_vData.size(), pFile) == m_vData.size();
    }
    else
        ZizPrintToConsole("<error> \"%s\" would exceed 4 GiB, the most a runtime file's 32-bit offsets address\n",
                          pszPath);
    ResetTable();
    if (std::fclose(pFile) != 0)
        bWritten = false;
    return bWritten;
}

bool CWriter::SaveFileReplacing(const std::string& strPath)
{
    const QFileInfo cTarget(QString::fromStdString(strPath));
    QTemporaryFile cTemporary(cTarget.absolutePath() + "/." + cTarget.fileName() + ".XXXXXX");
    if (!cTemporary.open())
        return false;
    // A temporary file is private to its owner; the saved file is not.
    cTemporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther);
    const std::string strTemporary = cTemporary.fileName().toStdString();
    cTemporary.close();
    if (!SaveFile(strTemporary.c_str()))
        return false;
    // rename() replaces the target in one step; the temporary object then has nothing to remove.
    if (std::rename(strTemporary.c_str(), strPath.c_str()) != 0)
        return false;
    cTemporary.setAutoRemove(false);
    return true;
}

} // namespace VerdeluneDataBuffer
