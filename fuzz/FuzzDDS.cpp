// A DDS texture held in memory, flipped and not, up to the upload.
#include "fuzz/FuzzGLStubs.h"
#include "ziz/gl/CKvoDDS.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const bool s_bStubs = (InstallFuzzGLStubs(), true);
    (void)s_bStubs;
    for (bool bFlip : {false, true})
    {
        std::vector<unsigned char> vData(pData, pData + nSize);
        unsigned short uWidth = 0, uHeight = 0;
        CKvoDDS::LoadFromData(vData.data(), int(vData.size()), 0x2703, 0x2601, uWidth, uHeight, bFlip);
    }
    return 0;
}
