#pragma once

#include <string>

// Uploads DirectDraw Surface files as OpenGL 2D textures without decoding them: DXT1, DXT3
// and DXT5 levels go to the card compressed, luminance and BGR(A) levels as plain texels.
// With bFlip each level is turned upside down on the way, so row 0 is the bottom row as
// everywhere else. Results are OpenGL texture names (GLuint), 0 on failure.
class CKvoDDS
{
public:
    static unsigned int LoadFromFile(const std::string& strPath, unsigned uMinFilter, unsigned uMagFilter,
                                     unsigned short& uWidth, unsigned short& uHeight, bool bFlip);
    // Flipping rewrites pData in place.
    static unsigned int LoadFromData(unsigned char* pData, int nSize, unsigned uMinFilter, unsigned uMagFilter,
                                     unsigned short& uWidth, unsigned short& uHeight, bool bFlip);
};
