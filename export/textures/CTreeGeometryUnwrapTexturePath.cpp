#include "export/geometry/CTreeGeometry.h"
#include "ui/dialogs/CUnwrappedMeshDialog.h"

std::string CTreeGeometry::GetUnwrapTexturePath(CAssets::SMaterial* pMaterial, EMapLayer eLayer, int nTile) const
{
    if (m_strUnwrapBasePath.empty())
        return m_strUnwrapBasePath;
    std::string strPath = m_strUnwrapBasePath + pMaterial->m_strAtlasName;
    if (eLayer > 0)
        strPath += "_" + CAssets::SMaterial::GetMapName(eLayer);
    if (!CUnwrappedMeshDialog::Get(false)->IsAtlas())
        strPath += nTile == -1 ? std::string(".<UDIM>") : "." + std::to_string(nTile);
    return strPath + ".tif";
}
