#pragma once

#include "assets/SAssetMaterial.h"

#include <FreeImage.h>

// Side of the square images generated maps are rendered into.
constexpr int c_nGeneratedMapSize = 1024;

// Renders a gradient or noise map into a new 32-bit image the caller releases. The "Normal" layer
// is rendered as heights and turned into a tangent-space normal map.
FIBITMAP* GenerateMapImage(SGenerateMap& sGenerate, EMapLayer eLayer);

// Turns a float height image into a new 32-bit tangent-space normal map the caller releases.
FIBITMAP* NormalMapFromHeights(FIBITMAP* pHeights);
