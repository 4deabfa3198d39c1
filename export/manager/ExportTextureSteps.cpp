#include "export/manager/ExportTextureSteps.h"

#include "export/geometry/CTreeGeometry.h"

void ComputeExportLightmapUVs(CTreeGeometry& cGeometry, int& nLightmapSize)
{
    cGeometry.ComputeLightmapUVs(nLightmapSize);
}

void UnwrapExportGeometry(CTreeGeometry& cGeometry, const std::string& strPath, std::vector<CTreeGeometry*>* pGeometries,
                          std::map<std::string, SAtlasTransform>& mapAtlasTransforms)
{
    cGeometry.Unwrap(strPath, pGeometries, false, false, &mapAtlasTransforms);
}
