// The binary program cache file: the program binaries of a run, kept for the next run so that
// unchanged programs are uploaded instead of compiled. Layout: the 20-byte token, a one-item
// offset table, then a table of records (key, timestamp, binary, format), each item padded to 4.
#include "render/CShader.h"

#include "ziz/gl/ZizOpenGL.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdint>
#include <cstring>

namespace
{

constexpr char c_szToken[] = "VerdeluneShaderCache";
constexpr size_t c_nTokenSize = sizeof(c_szToken) - 1;

void AppendU32(std::vector<char>& v, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(char((u >> (8 * i)) & 0xFF));
}

void PadTo4(std::vector<char>& v)
{
    while (v.size() % 4 != 0)
        v.push_back('\0');
}

// A table: item count, one offset per item counted from the table's first byte, the items.
std::vector<char> MakeTable(const std::vector<std::vector<char>>& vItems)
{
    std::vector<char> vTable;
    AppendU32(vTable, uint32_t(vItems.size()));
    uint32_t uiOffset = uint32_t(4 + 4 * vItems.size());
    for (const std::vector<char>& vItem : vItems)
    {
        AppendU32(vTable, uiOffset);
        uiOffset += uint32_t(vItem.size());
    }
    for (const std::vector<char>& vItem : vItems)
        vTable.insert(vTable.end(), vItem.begin(), vItem.end());
    return vTable;
}

std::vector<char> MakeRecord(const std::string& strKey, const SCachedShader& sEntry)
{
    std::vector<char> vKey;
    AppendU32(vKey, uint32_t(strKey.size() + 1));
    vKey.insert(vKey.end(), strKey.begin(), strKey.end());
    vKey.push_back('\0');
    PadTo4(vKey);
    std::vector<char> vTime;
    const uint64_t uiTime = uint64_t(sEntry.m_dtTimestamp.isValid() ? sEntry.m_dtTimestamp.toMSecsSinceEpoch() : 0);
    AppendU32(vTime, uint32_t(uiTime & 0xFFFFFFFFu));
    AppendU32(vTime, uint32_t(uiTime >> 32));
    std::vector<char> vBinary;
    AppendU32(vBinary, uint32_t(sEntry.m_vBinary.size()));
    vBinary.insert(vBinary.end(), sEntry.m_vBinary.begin(), sEntry.m_vBinary.end());
    PadTo4(vBinary);
    std::vector<char> vFormat;
    AppendU32(vFormat, uint32_t(sEntry.m_eBinaryFormat));
    return MakeTable({vKey, vTime, vBinary, vFormat});
}

// Reads a 32-bit value at an offset; false when it lies outside the data.
bool ReadU32(const QByteArray& aData, size_t nAt, uint32_t& uiOut)
{
    if (nAt + 4 > size_t(aData.size()))
        return false;
    uiOut = 0;
    for (int i = 0; i < 4; ++i)
        uiOut |= uint32_t(uint8_t(aData[qsizetype(nAt + i)])) << (8 * i);
    return true;
}

// One record at nRecord; the offsets inside the file are checked against its size, so a damaged
// file loads what it can instead of reading past its end.
void LoadRecord(const QByteArray& aData, size_t nRecord)
{
    uint32_t uiCount = 0;
    uint32_t auiOffsets[4] = {};
    if (!ReadU32(aData, nRecord, uiCount) || uiCount != 4)
        return;
    for (int i = 0; i < 4; ++i)
        if (!ReadU32(aData, nRecord + 4 + 4 * size_t(i), auiOffsets[i]))
            return;
    uint32_t uiKeyLength = 0;
    uint32_t uiLow = 0;
    uint32_t uiHigh = 0;
    uint32_t uiBinaryLength = 0;
    uint32_t uiFormat = 0;
    const size_t nKey = nRecord + auiOffsets[0];
    const size_t nBinary = nRecord + auiOffsets[2];
    if (!ReadU32(aData, nKey, uiKeyLength) || !ReadU32(aData, nRecord + auiOffsets[1], uiLow) ||
        !ReadU32(aData, nRecord + auiOffsets[1] + 4, uiHigh) || !ReadU32(aData, nBinary, uiBinaryLength) ||
        !ReadU32(aData, nRecord + auiOffsets[3], uiFormat))
        return;
    if (uiBinaryLength == 0 || uiKeyLength == 0 || nKey + 4 + uiKeyLength > size_t(aData.size()) ||
        nBinary + 4 + uiBinaryLength > size_t(aData.size()))
        return;
    const std::string strKey(aData.constData() + nKey + 4);
    SCachedShader& sEntry = g_mapShaderCache[strKey];
    sEntry.m_dtTimestamp = QDateTime::fromMSecsSinceEpoch(qint64((uint64_t(uiHigh) << 32) | uiLow), Qt::UTC);
    sEntry.m_eBinaryFormat = uiFormat;
    sEntry.m_vBinary.assign(aData.constData() + nBinary + 4, aData.constData() + nBinary + 4 + uiBinaryLength);
}

} // namespace

QString ShaderCachePath()
{
    const QString strFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(strFolder);
    const QByteArray aDigest =
        QCryptographicHash::hash(QCoreApplication::applicationDirPath().toUtf8(), QCryptographicHash::Md5);
    // Base64 may hold "/", which would name a subfolder: the file-name-safe alphabet keeps the
    // name one file.
    const QString strName = QString::fromLatin1(aDigest.toBase64(QByteArray::Base64UrlEncoding));
    return strFolder + QString("/%1.bin").arg(strName);
}

void LoadShaderCache()
{
    if (!ProgramBinariesAvailable())
        return;
    QFile cFile(ShaderCachePath());
    if (!cFile.open(QIODevice::ReadOnly))
        return;
    const QByteArray aData = cFile.readAll();
    if (size_t(aData.size()) <= c_nTokenSize || std::memcmp(aData.constData(), c_szToken, c_nTokenSize) != 0)
        return;
    uint32_t uiTopOffset = 0;
    uint32_t uiCount = 0;
    if (!ReadU32(aData, 24, uiTopOffset) || !ReadU32(aData, c_nTokenSize + uiTopOffset, uiCount))
        return;
    const size_t nList = c_nTokenSize + uiTopOffset;
    for (uint32_t i = 0; i < uiCount; ++i)
    {
        uint32_t uiOffset = 0;
        if (!ReadU32(aData, nList + 4 + 4 * size_t(i), uiOffset))
            return;
        LoadRecord(aData, nList + uiOffset);
    }
}

void CShader::FlushCache(bool bWrite)
{
    if (!bWrite)
        QFile::remove(ShaderCachePath());
    else if (ProgramBinariesAvailable())
    {
        std::vector<std::vector<char>> vRecords;
        for (const auto& [strKey, sEntry] : g_mapShaderCache)
            vRecords.push_back(MakeRecord(strKey, sEntry));
        std::vector<char> vFile(c_szToken, c_szToken + c_nTokenSize);
        const std::vector<char> vTop = MakeTable({MakeTable(vRecords)});
        vFile.insert(vFile.end(), vTop.begin(), vTop.end());
        QFile cFile(ShaderCachePath());
        if (cFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            cFile.write(vFile.data(), qint64(vFile.size()));
    }
    for (auto& [strKey, sEntry] : g_mapShaderCache)
        if (sEntry.m_uiProgram != 0)
            DeleteCachedProgram(sEntry);
    g_mapShaderCache.clear();
}
