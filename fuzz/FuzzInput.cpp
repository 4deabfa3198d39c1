#include "fuzz/FuzzInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::string WriteFuzzFile(const uint8_t* pData, size_t nSize, const char* pSuffix)
{
    const char* pFolder = std::getenv("TMPDIR");
    const std::string strPath =
        std::string(pFolder ? pFolder : "/tmp") + "/verdelune-fuzz-" + std::to_string(getpid()) + pSuffix;
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile)
        std::abort(); // without its file the harness would test nothing
    if (nSize > 0 && std::fwrite(pData, 1, nSize, pFile) != nSize)
        std::abort();
    std::fclose(pFile);
    return strPath;
}
