#pragma once

#include <string>

// One output of a texture packer: a packed image file, or a solid colour when the file is empty.
struct SPackedTexture
{
    bool m_bUsed = false;
    std::string m_strFilename;
    float m_afColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};
