#pragma once

// The adjustments of a material's Height map that the shaders apply, so that geometry displaced
// by the material matches what is drawn.
struct SHeightMapAdjust
{
    bool m_bNormalize = false;
    bool m_bInvert = false;
    float m_fBrightness = 0.0f;
    float m_fContrast = 0.0f;
    float m_fMinimum = 0.0f;
    float m_fMaximum = 1.0f;
    float m_fValue = 1.0f; // the map's value (x of its colour)

    // The adjusted height of an alpha in [0, 1], given the texture's smallest and largest alpha.
    float Apply(float fAlpha, float fSmallest, float fLargest) const;
};

namespace HeightFromTexture
{
// Reads the alpha of level 0 of the texture back, adjusts it and loads it into the grid (blurred
// by fSmooth pixels). False, with the grid as it was, when the texture has no 8-bit alpha or
// cannot be read. Needs a current OpenGL context.
bool Load(unsigned uiTexture, const SHeightMapAdjust& cAdjust, float fSmooth, float*& pGrid, unsigned& uiWidth,
          unsigned& uiHeight);
} // namespace HeightFromTexture
