#include "assets/CAssets.h"

#include "assets/FindUniqueName.h"
#include "assets/textures/CTextureStreamerAPI.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <QFileInfo>
#include <QOpenGLContext>
#include <omp.h>

#include <algorithm>

namespace
{

// Fresh ids come from program-wide counters, one per kind, so ids never repeat within a run.
int g_nNextMaterialId = 1;
int g_nNextMeshId = 1;
int g_nNextMaskId = 1;
int g_nNextRoughnessId = 1;

template <class T> int RecordId(const T& sRecord)
{
    return sRecord.m_nId;
}

template <> int RecordId(const SAssetMaterial& sRecord)
{
    return sRecord.m_nID;
}

template <class T> void SetRecordId(T& sRecord, int nId)
{
    sRecord.m_nId = nId;
}

template <> void SetRecordId(SAssetMaterial& sRecord, int nId)
{
    sRecord.m_nID = nId;
}

template <class T> int FreshId(const std::vector<T>& vRecords, int& nCounter)
{
    int nId = nCounter;
    while (std::any_of(vRecords.begin(), vRecords.end(), [&](const T& s) { return RecordId(s) == nId; }))
        ++nId;
    nCounter = nId + 1;
    return nId;
}

template <class T> void MapIds(const std::vector<T>& vRecords, std::map<int, int>& mapIndices)
{
    mapIndices.clear();
    for (size_t i = 0; i < vRecords.size(); ++i)
        mapIndices[RecordId(vRecords[i])] = static_cast<int>(i);
}

// Finds the record named strName or carrying nId; -1 when a new record is to be appended, with
// strName made unique when only the name collided.
template <class T> int FindOrRename(std::vector<T>& vRecords, std::string& strName, int nId)
{
    for (size_t i = 0; i < vRecords.size(); ++i)
    {
        const bool bSameName = vRecords[i].m_strName == strName;
        const bool bSameId = RecordId(vRecords[i]) == nId;
        if (bSameName && bSameId)
            return static_cast<int>(i);
        if (bSameName)
        {
            strName = FindUniqueName(strName, vRecords);
            return -1;
        }
        if (bSameId)
        {
            vRecords[i].m_strName = FindUniqueName(strName, vRecords);
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <class T> void ListAssets(const std::vector<T>& vRecords, std::vector<SAssetInfo>& vAssets)
{
    vAssets.resize(vRecords.size());
    for (size_t i = 0; i < vRecords.size(); ++i)
    {
        vAssets[i].m_strName = vRecords[i].m_strName;
        vAssets[i].m_nId = RecordId(vRecords[i]);
    }
}

void ResetEmptyExtents(SMeshInfo& sMesh)
{
    for (SMeshInfo::SLod& sLod : sMesh.m_vLods)
    {
        sLod.m_boxExtents = ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 0.0f));
        sLod.m_boxOrigExtents = sLod.m_boxExtents;
    }
}

template <class T> void ReleaseData(T& sRecord)
{
    delete[] sRecord.m_pData;
    sRecord.m_pData = nullptr;
}

bool HasCurrentContext()
{
    return QOpenGLContext::currentContext() != nullptr;
}

// A material moved down one place takes its textures, load state and heights along, so that
// every material keeps drawing its own textures and none of them is left without an owner.
void MoveMaterial(SAssetMaterial& sTarget, SAssetMaterial& sSource)
{
    sTarget = sSource;
    sTarget.CopyGLFrom(sSource);
    for (int i = 0; i < MAP_LAYER_COUNT; ++i)
    {
        sTarget.m_aMaps[i].m_vecTextureSize = sSource.m_aMaps[i].m_vecTextureSize;
        sTarget.m_aMaps[i].m_bNeedsReload = sSource.m_aMaps[i].m_bNeedsReload;
        sTarget.m_aMaps[i].m_bLoadFailed = sSource.m_aMaps[i].m_bLoadFailed;
        sTarget.m_aMaps[i].m_bLoadImmediately = sSource.m_aMaps[i].m_bLoadImmediately;
    }
    sTarget.m_cHeight = sSource.m_cHeight;
    sTarget.m_bHeightDirty = sSource.m_bHeightDirty;
    sSource.m_cHeight.m_pData = nullptr;
    for (uint32_t& uiName : sSource.m_auiGlTextures)
        uiName = 0;
}

} // namespace

CAssets::SMesh::SMesh(const SMesh& other)
    : SMeshInfo(other), SMessageReporterObject(other), m_nId(other.m_nId), m_bFixWinding(other.m_bFixWinding),
      m_bFlipNormals(other.m_bFlipNormals), m_bEmbedded(other.m_bEmbedded), m_bCollection(other.m_bCollection),
      m_nCollectionSavedVertexCount(other.m_nCollectionSavedVertexCount),
      m_nCollectionSavedIndexCount(other.m_nCollectionSavedIndexCount),
      m_vecCollectionOrigin(other.m_vecCollectionOrigin), m_nCutoutMaterialId(other.m_nCutoutMaterialId),
      m_nMoreLodsMeshId(other.m_nMoreLodsMeshId),
      m_pCombinedLods(other.m_pCombinedLods ? new SMeshInfo(*other.m_pCombinedLods) : nullptr)
{
}

CAssets::SMesh& CAssets::SMesh::operator=(const SMesh& other)
{
    if (this == &other)
        return *this;
    SMeshInfo::operator=(other);
    m_nId = other.m_nId;
    m_bFixWinding = other.m_bFixWinding;
    m_bFlipNormals = other.m_bFlipNormals;
    m_bEmbedded = other.m_bEmbedded;
    m_bCollection = other.m_bCollection;
    m_nCollectionSavedVertexCount = other.m_nCollectionSavedVertexCount;
    m_nCollectionSavedIndexCount = other.m_nCollectionSavedIndexCount;
    m_vecCollectionOrigin = other.m_vecCollectionOrigin;
    m_nCutoutMaterialId = other.m_nCutoutMaterialId;
    m_nMoreLodsMeshId = other.m_nMoreLodsMeshId;
    delete m_pCombinedLods;
    m_pCombinedLods = other.m_pCombinedLods ? new SMeshInfo(*other.m_pCombinedLods) : nullptr;
    return *this;
}

CAssets::SMesh::~SMesh()
{
    delete m_pCombinedLods;
}

void CAssets::SMesh::InitializeCutout()
{
    for (SLod& sLod : m_vLods)
    {
        if (sLod.m_bCutout)
            continue;
        sLod.m_fTessellation = 0.0f;
        sLod.m_fEdgeTessellation = 0.0f;
        sLod.m_nCutoutStyle = 0;
        sLod.m_bTwoSided = false;
        sLod.m_vecPivot = ZizVec2(0.5f, 0.25f);
        sLod.m_vPoints = {ZizVec2(0.1f, 0.1f), ZizVec2(0.9f, 0.1f), ZizVec2(0.9f, 0.9f), ZizVec2(0.1f, 0.9f)};
        sLod.m_vMask.assign(65536, true);
        sLod.m_vColors.assign(65536, ZizVecColor{});
        sLod.m_vCutoutLayers.clear();
        sLod.m_vAnchorPoints.clear();
        sLod.m_bCutout = true;
    }
}

CAssets::CAssets(CTreeModel* pModel) : m_pModel(pModel)
{
    MakeNewMask("Terrain", -1);
    m_vMaterials.reserve(32);
    m_sErrorMaterial.m_bTwoSided = true;
    m_sErrorMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecColor = ZizVec3(1.0f, 0.0f, 0.0f);
    if (ZizSysApp::m_pZizSysApp)
        m_sErrorMaterial.m_aMaps[MAP_LAYER_COLOR].m_strFilename =
            ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/MaterialError.png";
    m_sErrorMaterial.m_aMaps[MAP_LAYER_GLOSS].m_vecColor = ZizVec3(1.0f, 0.0f, 0.0f);
    m_sErrorMaterial.m_aMaps[MAP_LAYER_SPECULAR].m_vecColor = ZizVec3(1.0f, 1.0f, 0.0f);
    m_sDefaultMaterial.m_strName = "Default";
    m_sDefaultMaterial.m_bTwoSided = true;
    m_sDefaultMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecColor = ZizVec3(0.8f, 0.8f, 0.8f);
    m_sDefaultMaterial.m_aMaps[MAP_LAYER_GLOSS].m_vecColor.x = 0.25f;
}

// The streamer goes before the materials whose ids its requests carry.
CAssets::~CAssets()
{
    m_pTextureStreamer.reset();
    Clear();
}

void CAssets::Clear()
{
    for (SRoughness& sRoughness : m_vRoughness)
        ReleaseData(sRoughness);
    for (SMask& sMask : m_vMasks)
        ReleaseData(sMask);
    for (SMesh& sMesh : m_vMeshes)
        for (SMeshInfo::SLod& sLod : sMesh.m_vLods)
            sLod.EndRayCast();
    for (SMaterial& sMaterial : m_vMaterials)
    {
        DeleteMaterialTextures(sMaterial, true);
        ReleaseData(sMaterial.m_cHeight);
    }
    m_vMaterials.clear();
    m_vMeshes.clear();
    m_vRoughness.clear();
    m_vMasks.clear();
}

void CAssets::DeleteMaterialTextures(SMaterial& sMaterial, bool bFinishEach)
{
    const bool bAnyTexture = std::any_of(std::begin(sMaterial.m_auiGlTextures), std::end(sMaterial.m_auiGlTextures),
                                         [](uint32_t uiName) { return uiName != 0; });
    if (bAnyTexture && !bFinishEach && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    for (uint32_t& uiName : sMaterial.m_auiGlTextures)
    {
        if (uiName == 0)
            continue;
        if (bFinishEach && ZizSysApp::m_pZizSysApp)
            ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
        // Without a context (batch runs, tests) the names are only forgotten; nothing was uploaded.
        if (HasCurrentContext())
        {
            glDeleteTextures(1, &uiName);
            if (bFinishEach)
                glFinish();
        }
        uiName = 0;
    }
}

void CAssets::ComputeMapping()
{
    MapIds(m_vMaterials, m_mapMaterialIndices);
    MapIds(m_vMeshes, m_mapMeshIndices);
    MapIds(m_vRoughness, m_mapRoughnessIndices);
    MapIds(m_vMasks, m_mapMaskIndices);
}

int CAssets::MakeNewMaterial(std::string strName, int nId)
{
    return MakeNewRecord(m_vMaterials, std::move(strName), nId, g_nNextMaterialId, [](SMaterial&) {});
}

int CAssets::MakeNewMesh(std::string strName, int nId)
{
    return MakeNewRecord(m_vMeshes, std::move(strName), nId, g_nNextMeshId,
                         [](SMesh& sMesh)
                         {
                             sMesh.m_vecWind = ZizVec3(0.0f, 1.0f, 0.0f);
                             sMesh.m_bRippleDirectionIsNormal = true;
                             sMesh.m_vecRippleDir = ZizVec3(0.0f, 0.0f, 1.0f);
                             ResetEmptyExtents(sMesh);
                         });
}

int CAssets::MakeNewMask(std::string strName, int nId)
{
    return MakeNewRecord(m_vMasks, std::move(strName), nId, g_nNextMaskId, [](SMask&) {});
}

int CAssets::MakeNewRoughness(std::string strName, int nId)
{
    return MakeNewRecord(m_vRoughness, std::move(strName), nId, g_nNextRoughnessId, [](SRoughness&) {});
}

template <class T, class F>
int CAssets::MakeNewRecord(std::vector<T>& vRecords, std::string strName, int nId, int& nCounter, F fnDefaults)
{
    if (nId == -1)
        nId = FreshId(vRecords, nCounter);
    const int nFound = FindOrRename(vRecords, strName, nId);
    if (nFound >= 0)
        return nFound;
    vRecords.emplace_back();
    vRecords.back().m_strName = strName;
    SetRecordId(vRecords.back(), nId);
    fnDefaults(vRecords.back());
    ComputeMapping();
    return static_cast<int>(vRecords.size() - 1);
}

void CAssets::DeleteMaterial(unsigned int uiIndex)
{
    if (uiIndex >= m_vMaterials.size())
        return;
    const int nDeletedId = m_vMaterials[uiIndex].m_nID;
    bool bBackChanged = false;
    for (SMaterial& sMaterial : m_vMaterials)
    {
        if (sMaterial.m_nBackMaterialID == nDeletedId)
        {
            sMaterial.m_nBackMaterialID = 0;
            bBackChanged = true;
        }
    }
    DeleteMaterialTextures(m_vMaterials[uiIndex], false);
    ReleaseData(m_vMaterials[uiIndex].m_cHeight);
    for (size_t i = uiIndex; i + 1 < m_vMaterials.size(); ++i)
        MoveMaterial(m_vMaterials[i], m_vMaterials[i + 1]);
    m_vMaterials.pop_back();
    ComputeMapping();
    if (bBackChanged && m_pModel)
        m_pModel->MeshAssetsChanged(true, true, false);
}

void CAssets::DeleteMesh(unsigned int uiIndex)
{
    if (uiIndex >= m_vMeshes.size())
        return;
    SMesh& sMesh = m_vMeshes[uiIndex];
    delete sMesh.m_pCombinedLods;
    sMesh.m_pCombinedLods = nullptr;
    for (SMeshInfo::SLod& sLod : sMesh.m_vLods)
        sLod.ReleaseRayCast();
    m_vMeshes.erase(m_vMeshes.begin() + uiIndex);
    ComputeMapping();
    ForgetMissingCutoutMeshes();
}

void CAssets::ForgetMissingCutoutMeshes()
{
    auto forget = [&](int32_t& nId)
    {
        if (nId >= 0 && m_mapMeshIndices.count(nId) == 0)
            nId = -1;
    };
    for (SMaterial& sMaterial : m_vMaterials)
    {
        if (sMaterial.m_bIsGroup)
            continue;
        forget(sMaterial.m_nCutoutMeshID);
        for (int32_t& nId : sMaterial.m_vSupplementalCutoutMeshIDs)
            forget(nId);
    }
}

void CAssets::DeleteMask(unsigned int uiIndex)
{
    if (uiIndex >= m_vMasks.size())
        return;
    ReleaseData(m_vMasks[uiIndex]);
    m_vMasks.erase(m_vMasks.begin() + uiIndex);
    ComputeMapping();
}

void CAssets::DeleteRoughness(unsigned int uiIndex)
{
    if (uiIndex >= m_vRoughness.size())
        return;
    ReleaseData(m_vRoughness[uiIndex]);
    m_vRoughness.erase(m_vRoughness.begin() + uiIndex);
    ComputeMapping();
}

void CAssets::GetMaterialAssets(std::vector<SAssetInfo>& vAssets) const
{
    ListAssets(m_vMaterials, vAssets);
}

void CAssets::GetMeshAssets(std::vector<SAssetInfo>& vAssets) const
{
    ListAssets(m_vMeshes, vAssets);
}

void CAssets::GetMaskAssets(std::vector<SAssetInfo>& vAssets) const
{
    ListAssets(m_vMasks, vAssets);
}

void CAssets::GetRoughnessAssets(std::vector<SAssetInfo>& vAssets) const
{
    ListAssets(m_vRoughness, vAssets);
}

void CAssets::KeepOnlyTheseAssets(std::set<unsigned int>& setMaterials, std::set<unsigned int>& setMeshes,
                                  std::set<unsigned int>& setRoughness, std::set<unsigned int>& setMasks)
{
    auto kept = [](const std::set<unsigned int>& setIds, int nId)
    { return setIds.count(static_cast<unsigned int>(nId)) != 0; };
    for (unsigned int i = 0; i < m_vMaterials.size();)
        kept(setMaterials, m_vMaterials[i].m_nID) ? void(++i) : DeleteMaterial(i);
    for (unsigned int i = 0; i < m_vMeshes.size();)
        kept(setMeshes, m_vMeshes[i].m_nId) ? void(++i) : DeleteMesh(i);
    for (unsigned int i = 0; i < m_vRoughness.size();)
        kept(setRoughness, m_vRoughness[i].m_nId) ? void(++i) : DeleteRoughness(i);
    for (unsigned int i = 0; i < m_vMasks.size();)
        kept(setMasks, m_vMasks[i].m_nId) ? void(++i) : DeleteMask(i);
    ComputeMapping();
    if (m_pModel)
    {
        m_pModel->MaterialAssetsChanged(true, true, false);
        m_pModel->MeshAssetsChanged(true, true, false);
        m_pModel->RoughnessAssetsChanged(true, true, false);
        m_pModel->MaskAssetsChanged(true);
    }
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RefreshAssetPanes();
}

SMeshInfo* CAssets::GetMesh(unsigned int uiId)
{
    const auto it = m_mapMeshIndices.find(static_cast<int>(uiId));
    if (it == m_mapMeshIndices.end())
        return nullptr;
    SMesh& sMesh = m_vMeshes[it->second];
    SMeshInfo* pInfo = sMesh.m_pCombinedLods ? sMesh.m_pCombinedLods : &sMesh;
    // The computation's parallel loops only read: their scales were made when the meshes were
    // loaded (PrepareMeshesForReading), so only a serial caller may fill a stale list here.
    if (!omp_in_parallel())
        for (SMeshInfo::SLod& sLod : pInfo->m_vLods)
            if (sLod.m_vDistanceScales.size() != sLod.m_vVertices.size())
                ComputeMeshDistanceScales(sLod);
    return pInfo;
}

void CAssets::PrepareMeshesForReading()
{
    for (SMesh& sMesh : m_vMeshes)
    {
        SMeshInfo* pInfo = sMesh.m_pCombinedLods ? sMesh.m_pCombinedLods : &sMesh;
        for (SMeshInfo::SLod& sLod : pInfo->m_vLods)
            if (sLod.m_vDistanceScales.size() != sLod.m_vVertices.size())
                ComputeMeshDistanceScales(sLod);
    }
}

void CAssets::GetUnreconciledMeshes(std::vector<std::string>& vFiles)
{
    for (const SMesh& sMesh : m_vMeshes)
    {
        if (sMesh.m_bEmbedded)
            continue;
        for (const SMeshInfo::SLod& sLod : sMesh.m_vLods)
            if (!sLod.m_bLoaded && !sLod.m_strFilename.empty() &&
                !QFileInfo::exists(QString::fromStdString(sLod.m_strFilename)))
                vFiles.push_back(sMesh.m_strName + ": " + sLod.m_strFilename);
    }
}

void CAssets::UpgradeMeshToV8AndAssignToMaterial(int nMaterialId, int nMeshId, bool bConvertMesh)
{
    if (SMaterial* pMaterial = GetMaterial(nMaterialId))
        pMaterial->m_nCutoutMeshID = nMeshId;
    const auto it = m_mapMeshIndices.find(nMeshId);
    if (!bConvertMesh || it == m_mapMeshIndices.end())
        return;
    SMesh& sMesh = m_vMeshes[it->second];
    static const int c_anToggledFlipY[8] = {2, 4, 0, 6, 1, 7, 3, 5};
    if (sMesh.m_nFlip >= 0 && sMesh.m_nFlip <= 7)
        sMesh.m_nFlip = c_anToggledFlipY[sMesh.m_nFlip];
    sMesh.m_vecWind = ZizVec3(0.0f, 1.0f, 0.0f);
    LoadMesh(sMesh, -1);
}

CAssets::SMaterial* CAssets::GetMaterial(int nId)
{
    const auto it = m_mapMaterialIndices.find(nId);
    return it == m_mapMaterialIndices.end() ? nullptr : &m_vMaterials[it->second];
}

const CAssets::SMaterial* CAssets::GetMaterial(int nId) const
{
    const auto it = m_mapMaterialIndices.find(nId);
    return it == m_mapMaterialIndices.end() ? nullptr : &m_vMaterials[it->second];
}

ZIZ_GUID CAssets::GetClassID() const
{
    return ZIZ_GUID{{0x34CC16BDu, 0x4939A54Fu, 0x5726F5A3u, 0xF18FE50Du}};
}

std::string CAssets::GetType() const
{
    return "Assets";
}

void CAssets::Calculate()
{
    ZizDisplayObject::Calculate();
}

std::string CAssets::GetImageFilters()
{
    return "Images (*.bmp *.exr *.gif *.hdr *.jpg *.jpeg *.png *.tga *.tif *.tiff);;Bitmap (*.bmp);;Direct Draw "
           "Surface (*.dds);;OpenEXR (*.exr);;Compuserve GIF (*.gif);;Radiance RGBE (*.hdr);;JPEG (*.jpg "
           "*.jpeg);;PNG (*.png);;Targa (*.tga);;TIFF (*.tif *.tiff);;All (*.*);;";
}
