#include "model/document/Zip.h"

#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr size_t c_uiBlockSize = 8192;

// Stores one file as one deflated entry, streaming it through a fixed buffer.
bool AddFileToZip(void* pArchive, const fs::path& file, const std::string& strEntryName)
{
    std::ifstream cFile(file, std::ios::binary);
    if (!cFile)
        return false;
    std::error_code ec;
    const uintmax_t uiSize = fs::file_size(file, ec);
    const int nZip64 = !ec && uiSize >= 0xFFFFFFFFu ? 1 : 0;
    zip_fileinfo sInfo = {};
    if (zipOpenNewFileInZip64(pArchive, strEntryName.c_str(), &sInfo, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, nZip64) != ZIP_OK)
        return false;
    std::vector<char> vBlock(c_uiBlockSize);
    bool bOk = true;
    while (bOk && cFile)
    {
        cFile.read(vBlock.data(), static_cast<std::streamsize>(vBlock.size()));
        const std::streamsize nRead = cFile.gcount();
        if (nRead > 0)
            bOk = zipWriteInFileInZip(pArchive, vBlock.data(), static_cast<unsigned>(nRead)) == ZIP_OK;
    }
    // A read error (not the end of the file) is a failure too.
    bOk = bOk && cFile.eof();
    return zipCloseFileInZip(pArchive) == ZIP_OK && bOk;
}

// Stores every file of folder and its subfolders under prefix. Links to folders are followed;
// vAncestors holds the canonical paths of the folders being walked, so a link back into one of
// them is not entered again and a link loop ends.
bool ZipDirectoryRecursive(void* pArchive, const fs::path& folder, const std::string& strPrefix,
                           std::set<fs::path>& setAncestors)
{
    std::error_code ec;
    const fs::path canonical = fs::canonical(folder, ec);
    if (ec)
        return false;
    if (!setAncestors.insert(canonical).second)
        return true;
    fs::directory_iterator it(folder, ec);
    bool bOk = !ec;
    for (; bOk && it != fs::directory_iterator(); it.increment(ec))
    {
        const fs::path entry = it->path();
        const std::u8string strFile = entry.filename().generic_u8string();
        std::string strName(strFile.begin(), strFile.end());
        if (!strPrefix.empty())
            strName = strPrefix + "/" + strName;
        std::error_code ecType;
        if (fs::is_directory(entry, ecType))
            bOk = ZipDirectoryRecursive(pArchive, entry, strName, setAncestors);
        else
            bOk = AddFileToZip(pArchive, entry, strName);
    }
    // An error while listing ends the walk as a failure rather than as an early success.
    bOk = bOk && !ec;
    setAncestors.erase(canonical);
    return bOk;
}

// A name beside the target that no other file has, for the archive while it is being written.
fs::path TemporaryBeside(const fs::path& target)
{
    for (int i = 0;; ++i)
    {
        fs::path candidate = target;
        candidate += ".part" + std::to_string(i);
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec)
            return candidate;
        if (ec || i > 9999)
            return {};
    }
}

} // namespace

bool Zip::ZipDirectory(const std::string& sourceFolder, const std::string& archivePath)
{
    const fs::path target = fs::u8path(archivePath);
    const fs::path temporary = TemporaryBeside(target);
    if (temporary.empty())
        return false;
    zipFile pArchive = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
    if (pArchive == nullptr)
        return false;
    std::error_code ec;
    const fs::path source = fs::u8path(sourceFolder);
    bool bOk = fs::is_directory(source, ec);
    if (bOk)
    {
        std::set<fs::path> setAncestors;
        bOk = ZipDirectoryRecursive(pArchive, source, "", setAncestors);
    }
    bOk = zipClose(pArchive, nullptr) == ZIP_OK && bOk;
    if (bOk)
    {
        fs::rename(temporary, target, ec);
        bOk = !ec;
    }
    if (!bOk)
        fs::remove(temporary, ec);
    return bOk;
}
