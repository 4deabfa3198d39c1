// The library's side of mesh and image loading: the mesh asset's own settings are handed to the
// mesh loader, and displacement and mask images become the float grids the generators sample.
#include "assets/CAssets.h"

#include "assets/images/FloatGrid.h"
#include "assets/images/RoughnessAdjust.h"
#include "assets/mesh/MeshLoading.h"

bool CAssets::LoadMesh(SMesh& sMesh, int nLod)
{
    SMeshLoadSettings cSettings;
    cSettings.m_bEmbedded = sMesh.m_bEmbedded;
    cSettings.m_bFixWinding = sMesh.m_bFixWinding;
    cSettings.m_bFlipNormals = sMesh.m_bFlipNormals;
    cSettings.m_nCutoutMaterialId = sMesh.m_nCutoutMaterialId;
    return MeshLoading::LoadMesh(&sMesh, cSettings, nLod);
}

void CAssets::ComputeMeshDistanceScales(SMeshInfo::SLod& sLod)
{
    MeshLoading::ComputeMeshDistanceScales(&sLod);
}

bool CAssets::LoadRoughness(SRoughness& sRoughness)
{
    if (!FloatGrid::LoadImageIntoData(sRoughness.m_pData, sRoughness.m_uiWidth, sRoughness.m_uiHeight,
                                      sRoughness.m_strFilename, sRoughness.m_nChannel, sRoughness.m_fSmooth, nullptr))
        return false;
    SRoughnessAdjust cAdjust;
    cAdjust.m_fBrightness = sRoughness.m_fBrightness;
    cAdjust.m_fContrast = sRoughness.m_fContrast;
    cAdjust.m_bNormalize = sRoughness.m_bNormalize;
    cAdjust.Apply(sRoughness.m_pData, size_t(sRoughness.m_uiWidth) * sRoughness.m_uiHeight);
    return true;
}

void CAssets::LoadMaskImage(SMask& sMask)
{
    // A mask whose image cannot be read keeps no grid, and sampling it then gives 0.
    FloatGrid::LoadImageIntoData(sMask.m_pData, sMask.m_uiWidth, sMask.m_uiHeight, sMask.m_strFilename,
                                 sMask.m_nChannel, 0.0f, nullptr);
}
