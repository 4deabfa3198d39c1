#pragma once

#include <string>

class QImage;

// Images used as data: grids of one float per pixel, row-major, that generators sample with
// wrap-around bilinear interpolation (masks, displacement images, material heights).
namespace FloatGrid
{
// The grid's value at texture coordinates (u, v), wrapping in both directions; a non-finite
// coordinate samples as 0.
float BilinearInterpolation(const float* pGrid, unsigned uiWidth, unsigned uiHeight, float fU, float fV);
// Blurs the grid in place with a separable Gaussian of standard deviation fSigma pixels; the blur
// wraps at the edges, so a tiling image keeps tiling.
void GaussianBlur(float* pGrid, unsigned uiWidth, unsigned uiHeight, float fSigma);
// Fills the grid from an image file (channel 0 grey, 1 red, 2 green, 3 blue, 4 alpha, row 0 at the
// bottom), or from pImage's alpha when given (row 0 its first scan line). A positive fSmooth
// shrinks a file image (never below 32 pixels on a side) and blurs the grid by that many pixels.
// False, with no grid, when no image of at least 2 by 2 pixels is available.
bool LoadImageIntoData(float*& pGrid, unsigned& uiWidth, unsigned& uiHeight, const std::string& strFile, int nChannel,
                       float fSmooth, const QImage* pImage);
} // namespace FloatGrid
