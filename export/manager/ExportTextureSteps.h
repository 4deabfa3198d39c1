#pragma once

#include "export/geometry/SAtlasTransform.h"

#include <map>
#include <string>
#include <vector>

class CTreeGeometry;

// The texture steps of an export run that the texture baking provides: lightmap texture
// coordinates packed into a square of the given size, and the unwrap of the geometry (or of all
// the given geometries) into atlases or tiles.
void ComputeExportLightmapUVs(CTreeGeometry& cGeometry, int& nLightmapSize);
void UnwrapExportGeometry(CTreeGeometry& cGeometry, const std::string& strPath, std::vector<CTreeGeometry*>* pGeometries,
                          std::map<std::string, SAtlasTransform>& mapAtlasTransforms);
