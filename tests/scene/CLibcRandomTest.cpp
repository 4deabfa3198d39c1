#include "scene/CLibcRandom.h"
#include "scene/CFan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The C library's own rand() % 255 after srand(444), read through Python's ctypes so the
// expected bytes come from the library itself and not from this code's reading of it.
std::vector<int> LibraryBytesWithPython(int nCount)
{
    const std::string strCommand =
        "python3 -c \"import ctypes; c = ctypes.CDLL('libc.so.6'); c.srand(444); print(' '.join(str(c.rand() % 255) "
        "for _ in range(" +
        std::to_string(nCount) + ")))\"";
    std::vector<int> vBytes;
    FILE* pPipe = popen(strCommand.c_str(), "r");
    if (pPipe == nullptr)
        return vBytes;
    std::string strText;
    char acBuffer[4096];
    size_t nRead = 0;
    while ((nRead = fread(acBuffer, 1, sizeof(acBuffer), pPipe)) > 0)
        strText.append(acBuffer, nRead);
    pclose(pPipe);
    std::istringstream cIn(strText);
    int nValue = 0;
    while (cIn >> nValue)
        vBytes.push_back(nValue);
    return vBytes;
}

} // namespace

TEST(CLibcRandomTest, KernelBytesEqualTheLibraryWithPython)
{
    const int n = 64;
    const std::vector<int> vExpected = LibraryBytesWithPython(n * n);
    ASSERT_EQ(size_t(n * n), vExpected.size());
    const std::vector<unsigned char> vBytes = CFan::NoiseKernelBytes(n);
    ASSERT_EQ(size_t(n * n), vBytes.size());
    for (size_t i = 0; i < vBytes.size(); ++i)
        ASSERT_EQ(vExpected[i], int(vBytes[i])) << "byte " << i;
    // The 5 x 5 kernel is the first 25 bytes of the same sequence.
    const std::vector<unsigned char> vSmall = CFan::NoiseKernelBytes(5);
    EXPECT_EQ(std::vector<unsigned char>(vBytes.begin(), vBytes.begin() + 25), vSmall);
}

TEST(CLibcRandomTest, SeedsAsTheLibraryDoes)
{
    for (unsigned int uiSeed : {1u, 0u, 444u, 123456789u, 2147483647u})
    {
        std::srand(uiSeed);
        CLibcRandom cRandom(uiSeed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(std::rand(), cRandom.Next()) << "seed " << uiSeed << " draw " << i;
    }
}

// Making a kernel leaves the process's own sequence where it was.
TEST(CLibcRandomTest, MakingAKernelDoesNotReseedTheProcess)
{
    std::srand(7u);
    std::rand();
    const int nExpected = std::rand();
    std::srand(7u);
    std::rand();
    CFan::NoiseKernelBytes(8);
    EXPECT_EQ(nExpected, std::rand());
}
