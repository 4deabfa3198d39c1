#include "export/game/RuntimeExportCommon.h"

#include "assets/SAssetMaterial.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "generators/root/CStartNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"

#include <cfloat>
#include <cmath>

namespace
{
struct SUnit
{
    float m_fManHeight;
    float m_fMetersPerUnit;
};
// Kilometer, Meter, Centimeter, Mile, Yard, Foot, Inch.
const SUnit c_aUnits[7] = {{0.0018288f, 1000.0f}, {1.8288f, 1.0f}, {182.88f, 0.01f}, {0.00113636f, 1609.344f},
                           {2.0f, 0.9144f},       {6.0f, 0.3048f}, {72.0f, 0.0254f}};
constexpr int c_nFoot = 5;

int NearestUnit(float fManHeight)
{
    float fBest = std::fabs(fManHeight - c_aUnits[0].m_fManHeight);
    if (!(fBest < FLT_MAX))
        return c_nFoot;
    int nBest = 0;
    for (int i = 1; i < 7; ++i)
    {
        const float fDistance = std::fabs(fManHeight - c_aUnits[i].m_fManHeight);
        if (fDistance < fBest)
        {
            fBest = fDistance;
            nBest = i;
        }
    }
    return nBest;
}

void DeleteBatch(STreeGeometryBatch* pBatch)
{
    pBatch->Clear();
    delete pBatch;
}
} // namespace

float RuntimeMetersPerUnit(float fManHeight, int nConvertUnit)
{
    if (nConvertUnit == 0)
        return c_aUnits[NearestUnit(fManHeight)].m_fMetersPerUnit;
    if (nConvertUnit >= 1 && nConvertUnit <= 7)
        return c_aUnits[nConvertUnit - 1].m_fMetersPerUnit;
    return c_aUnits[c_nFoot].m_fMetersPerUnit;
}

void FillRuntimeTreeInfo(VerdeluneDataBuffer::Shared::CTreeInfoWriter& cTreeInfo, const CTreeGeometry& cGeometry)
{
    const float fManHeight = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetManHeight() : 6.0f;
    cTreeInfo.m_fMetersPerUnit = RuntimeMetersPerUnit(fManHeight, cGeometry.m_sOptions.m_nTransformConvertUnit);
    cTreeInfo.m_uiSwapYZ = cGeometry.m_sOptions.m_bTransformSwapYZ ? 1u : 0u;
    const auto* pStart =
        cGeometry.m_pModel ? dynamic_cast<const CStartNode*>(cGeometry.m_pModel->m_pStartNode) : nullptr;
    if (!pStart)
        return;
    for (const auto& [strKey, strValue] : pStart->m_mapTreeInfo)
    {
        VerdeluneDataBuffer::Shared::CTreeInfoItemWriter& cItem = cTreeInfo.m_vItems.emplace_back();
        cItem.m_strKey = strKey;
        cItem.m_strValue = strValue;
    }
}

std::string RuntimeBaseName(const std::string& strPath)
{
    return ZizNoExtension(ZizNoPath(strPath, "/\\"), '.');
}

bool PrepareRuntimeLods(CTreeGeometry& cGeometry, const std::string& strBaseName)
{
    const int nLod = cGeometry.m_sOptions.m_nGroupingLod;
    std::vector<STreeGeometryBatch*>& vLods = cGeometry.m_sRootBatch.m_vChildren;
    const bool bBillboard = nLod == SExportOptions::LOD_ALL_AND_BILLBOARD || nLod == SExportOptions::LOD_BILLBOARD_ONLY;
    if (bBillboard)
    {
        std::vector<EMapLayer> vLayers;
        for (int i = 0; i < MAP_LAYER_COUNT; ++i)
            vLayers.push_back(static_cast<EMapLayer>(i));
        cGeometry.GenerateBillboardLOD(strBaseName, vLayers);
    }
    if (nLod == SExportOptions::LOD_HIGHEST_ONLY)
        while (vLods.size() > 1)
        {
            DeleteBatch(vLods.back());
            vLods.pop_back();
        }
    if (nLod == SExportOptions::LOD_BILLBOARD_ONLY)
        while (vLods.size() > 1)
        {
            DeleteBatch(vLods.front());
            vLods.erase(vLods.begin());
        }
    return bBillboard;
}

bool IsRuntimeBillboardMaterial(const std::string& strName)
{
    return strName.find("_Billboard_Mat") != std::string::npos;
}

bool ExportsRuntimeMaterial(const std::string& strName, int nGroupingLod)
{
    if (IsRuntimeBillboardMaterial(strName))
        return nGroupingLod == SExportOptions::LOD_ALL_AND_BILLBOARD ||
               nGroupingLod == SExportOptions::LOD_BILLBOARD_ONLY;
    return nGroupingLod != SExportOptions::LOD_BILLBOARD_ONLY;
}

void FillRuntimeMaterialMaps(std::vector<VerdeluneDataBuffer::Shared::CMaterialMapWriter>& vMaps,
                             CTreeGeometry& cGeometry, SAssetMaterial& sMaterial, const std::string& strPath)
{
    std::vector<SPackedTexture> vPacked;
    if (!cGeometry.PackTextures(&sMaterial, strPath, vPacked, false, nullptr))
        return;
    for (const SPackedTexture& sPacked : vPacked)
    {
        VerdeluneDataBuffer::Shared::CMaterialMapWriter& cMap = vMaps.emplace_back();
        cMap.m_bUsed = sPacked.m_bUsed;
        cMap.m_strFile = sPacked.m_strFilename;
        cMap.m_vecColor =
            ZizVec4(sPacked.m_afColor[0], sPacked.m_afColor[1], sPacked.m_afColor[2], sPacked.m_afColor[3]);
    }
}

void FillRuntimeCollisionObjects(std::vector<VerdeluneDataBuffer::Shared::CCollisionObjectWriter>& vObjects,
                                 const CTreeGeometry& cGeometry)
{
    for (const STreeGeometryCollision& sCollision : cGeometry.m_vCollisionObjects)
    {
        VerdeluneDataBuffer::Shared::CCollisionObjectWriter& cObject = vObjects.emplace_back();
        cObject.m_vecPosition = sCollision.m_vecPosition;
        cObject.m_vecPosition2 = sCollision.m_vecPosition2;
        cObject.m_fRadius = sCollision.m_fRadius;
        cObject.m_strUserData = sCollision.m_strName;
    }
}

std::string WithoutLeadingUnderscores(const std::string& strName)
{
    const size_t nFirst = strName.find_first_not_of('_');
    return nFirst == std::string::npos ? std::string() : strName.substr(nFirst);
}

void GrowRuntimeExtents(ZizBox3& cBox, const STreeGeometryBatch* pBatch)
{
    if (!pBatch->m_vVertices.empty() && pBatch->m_cExtents.IsValid())
    {
        cBox.ExpandAround(pBatch->m_cExtents.m_vecMin);
        cBox.ExpandAround(pBatch->m_cExtents.m_vecMax);
    }
    for (const STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        if (ExporterCancelled())
            return;
        GrowRuntimeExtents(cBox, pChild);
    }
}

ZizVec3 NormalisedOrZero(const ZizVec3& vec)
{
    const float fLength = vec.Length();
    return fLength == 0.0f ? vec : vec / fLength;
}

void InsertRuntimeExportOptions(std::set<SExportOptions::EExportProperties>& setProperties)
{
    using E = SExportOptions;
    for (const E::EExportProperties e : {E::GROUPING_LOD,
                                         E::INCLUDE_LIGHTMAP_UVS,
                                         E::INCLUDE_VERTEX_BLENDS,
                                         E::INCLUDE_VERTEX_COLOR,
                                         E::SCENE_UNIT,
                                         E::TRANSFORM_CONVERT_UNIT,
                                         E::TRANSFORM_SCALE,
                                         E::TRANSFORM_SWAP_YZ,
                                         E::TRANSFORM_FLIP_X,
                                         E::TRANSFORM_FLIP_Y,
                                         E::TRANSFORM_FLIP_Z,
                                         E::TRANSFORM_FLIP_V,
                                         E::TEXTURE_PACKING,
                                         E::TEXTURE_SAVE_FORMAT,
                                         E::TEXTURE_MAX_RESOLUTION,
                                         E::TEXTURE_ATLAS_RESOLUTION,
                                         E::TEXTURE_BILLBOARD_RESOLUTION,
                                         E::TEXTURE_VARIATIONS,
                                         E::ATLAS_INCLUDE,
                                         E::ATLAS_ALLOW_SEPARATE,
                                         E::ATLAS_ALLOW_V_WRAPPING,
                                         E::ATLAS_MATERIAL_SEPARATE,
                                         E::ATLAS_MATERIAL_IGNORE_SMOOTH_LOD,
                                         E::BILLBOARD_COUNT,
                                         E::BILLBOARD_TOP_DOWN,
                                         E::BILLBOARD_TOP_DOWN_HEIGHT})
        setProperties.insert(e);
}

Verdelune::CWindStateMgr& RuntimeWindState(CTreeGeometry& cGeometry)
{
    return cGeometry.m_pModel ? cGeometry.m_pModel->m_cWindStateMgr : cGeometry.m_cWindStateMgr;
}

void VisitRuntimeMaterials(CTreeGeometry& cGeometry, const std::function<void(int, SAssetMaterial&)>& fnMaterial)
{
    ExporterSetProgress("Packing textures", 0.0f);
    const size_t nCount = cGeometry.m_mapMaterials.size();
    size_t nVisited = 0;
    for (auto& [nId, sMaterial] : cGeometry.m_mapMaterials)
    {
        ExporterSetProgress("Packing textures", static_cast<float>(nVisited++) / static_cast<float>(nCount));
        if (ExportsRuntimeMaterial(sMaterial.m_strName, cGeometry.m_sOptions.m_nGroupingLod))
            fnMaterial(nId, sMaterial);
    }
    ExporterSetProgress("Packing textures", 1.0f);
}
