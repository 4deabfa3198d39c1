// Least forms until the texture baking's unwrap and lightmap packing are wired here: the
// geometry keeps its own texture coordinates and gets no lightmap coordinates.
#include "export/manager/ExportTextureSteps.h"

#include "export/geometry/CTreeGeometry.h"

void ComputeExportLightmapUVs(CTreeGeometry& cGeometry, int& nLightmapSize)
{
    cGeometry.m_nLightmapSize = nLightmapSize;
}

void UnwrapExportGeometry(CTreeGeometry&, const std::string&, std::vector<CTreeGeometry*>*,
                          std::map<std::string, SAtlasTransform>&)
{
}
