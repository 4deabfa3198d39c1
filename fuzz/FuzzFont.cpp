// A bitmap font file: header, glyph records and coverage, up to the texture upload.
#include "fuzz/FuzzGLStubs.h"
#include "ziz/gl/ZizTextureText.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const bool s_bStubs = (InstallFuzzGLStubs(), true);
    (void)s_bStubs;
    // The font is process-wide and read once; each input starts without one.
    ZizTextureTextDef::m_sFontAttributes = ZizTextureTextDef::SFontAttributes();
    std::vector<char> vData(pData, pData + nSize);
    ZizTextureText cText;
    cText.Initialize(vData.data(), unsigned(vData.size()));
    return 0;
}
