#pragma once

// The one block of shader constants: 170 four-float registers uploaded as the uniform array
// "CB" of the current program. Drawing code writes into it and commits it before each draw.
class CShaderConstants
{
public:
    static constexpr int c_nRegisters = 170;
    static constexpr int c_nFloats = 4 * c_nRegisters;

    float m_afData[c_nFloats] = {};

    float* Floats() { return m_afData; }
    const float* Floats() const { return m_afData; }

    // Uploads the block to the current program's "CB" (nothing when it has none).
    void Commit() const;
    // Binds texture to unit (making that unit active), optionally sets linear filters, and
    // makes unit 0 active again.
    static void BindTexture(unsigned int uiTexture, unsigned int uiUnit, bool bSetFilters, bool bNoMipmaps);
};

extern CShaderConstants g_cShaderConstants;
