#pragma once

#include "assets/SAssetImages.h"
#include "assets/SAssetMaterial.h"
#include "assets/SMeshInfo.h"
#include "assets/textures/EGlTextures.h"
#include "model/SMessageReporterObject.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec4.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CTreeModel;
class CSkin;
class CTextureStreamerAPI;
enum ERenderStage : int;
class ZizXMLInterface;
struct SAssetImportRemap;
struct SAssetPackageOptions;
struct SImportOptions;
struct STextureLoad;

// One asset of the library as listed for the model, the property enumerations and the panes.
struct SAssetInfo
{
    std::string m_strName;
    int m_nId = -1;
    // For a new entry of the panes' add dialog: the asset it duplicates.
    int m_nSourceId = -1;
};

// The asset library of one tree model: materials, mesh assets, displacement images and masks,
// each found by an id that stays fixed while the asset lives. Creating operations return an
// index into the kind's collection, deleting operations take one, lookups take ids.
class CAssets : public ZizDisplayObject
{
public:
    using SMaterial = SAssetMaterial;
    using SMask = SAssetMask;
    using SRoughness = SAssetRoughness;

    // A mesh asset: its geometry and the settings that only the library keeps.
    struct SMesh : SMeshInfo, SMessageReporterObject
    {
        SMesh() = default;
        SMesh(const SMesh& other);
        SMesh& operator=(const SMesh& other);
        ~SMesh() override;

        // Gives each level that has none the default cut-out: a square outline, a full mask, white paint.
        void InitializeCutout();

        int m_nId = -1;
        bool m_bFixWinding = false;
        bool m_bFlipNormals = false;
        bool m_bEmbedded = false;
        bool m_bCollection = false;
        int m_nCollectionSavedVertexCount = 0;
        int m_nCollectionSavedIndexCount = 0;
        ZizVec3 m_vecCollectionOrigin{0.0f, 0.0f, 0.0f};
        int m_nCutoutMaterialId = -1;
        int m_nMoreLodsMeshId = -1;
        SMeshInfo* m_pCombinedLods = nullptr;
    };

    // One member of a material group as expanded for use.
    struct SGroupEntry
    {
        int m_nId = -1;
        float m_fWeight = 1.0f;
        ZizBezierSpline* m_pSeasonCurve = nullptr;
    };

    explicit CAssets(CTreeModel* pModel);
    CAssets(const CAssets&) = delete;
    CAssets& operator=(const CAssets&) = delete;
    ~CAssets() override;

    void Clear();
    void ComputeMapping();

    int MakeNewMaterial(std::string strName, int nId);
    int MakeNewMesh(std::string strName, int nId);
    int MakeNewMask(std::string strName, int nId);
    int MakeNewRoughness(std::string strName, int nId);

    void DeleteMaterial(unsigned int uiIndex);
    void DeleteMesh(unsigned int uiIndex);
    void DeleteMask(unsigned int uiIndex);
    void DeleteRoughness(unsigned int uiIndex);

    void GetMaterialAssets(std::vector<SAssetInfo>& vAssets) const;
    void GetMeshAssets(std::vector<SAssetInfo>& vAssets) const;
    void GetMaskAssets(std::vector<SAssetInfo>& vAssets) const;
    void GetRoughnessAssets(std::vector<SAssetInfo>& vAssets) const;

    void KeepOnlyTheseAssets(std::set<unsigned int>& setMaterials, std::set<unsigned int>& setMeshes,
                             std::set<unsigned int>& setRoughness, std::set<unsigned int>& setMasks);

    // A display list of a built-in text mesh file; 0 (after a message) when it cannot be read.
    static unsigned int MakeDisplayListFromVQMFile(const std::string& strPath);
    // The geometry of mesh asset uiId (its combined levels when it has them), or null.
    SMeshInfo* GetMesh(unsigned int uiId);
    // Fills every stale distance-scale list, so that parallel readers of GetMesh never write.
    void PrepareMeshesForReading();
    void GetUnreconciledMeshes(std::vector<std::string>& vFiles);
    void UpgradeMeshToV8AndAssignToMaterial(int nMaterialId, int nMeshId, bool bConvertMesh);

    // Material lookups by id; null for an id that names no material.
    SMaterial* GetMaterial(int nId);
    const SMaterial* GetMaterial(int nId) const;

    // Cut-out selectors a mesh property may hold in place of a mesh id.
    static constexpr int c_nAnyMesh = -10;
    static constexpr int c_nPrimaryMesh = -9;
    static constexpr int c_nNotPrimaryMesh = -8;
    static constexpr int c_nSimpleLeaf = -3;

    // Material queries of the generators; an unknown id gets a fixed answer.
    std::string GetMaterialName(unsigned int uiId) const;
    bool IsMaterialTwoSided(unsigned int uiId) const;
    float GetMaterialUnwrapScale(unsigned int uiId) const;
    int GetMaterialBackMaterial(unsigned int uiId, float& fSpacing) const;
    float EvaluateMaterialSeasonCurve(unsigned int uiId, float fT) const;
    ZizVec2 MaterialTextureSize(unsigned int uiId) const;
    // The largest map size of the material: the colour map's, or a wider map's.
    static ZizVec2 MaterialTextureSize(const SMaterial& sMaterial);
    float GetMaterialAspectRatio(unsigned int uiId, int nUvArea) const;
    SMaterial* GetDefaultMaterial();
    void GetAllMaterialAssignedUVAreas(unsigned int uiId, int, std::vector<SUVArea>& vOut) const;
    // At least one entry: c_nSimpleLeaf when nothing else applies.
    void GetAllMaterialAssignedCutouts(unsigned int uiId, int nSelector, std::vector<int>& vOut) const;
    // The mesh instance uiIndex gets; the primary and supplemental meshes take turns for c_nAnyMesh.
    int GetMaterialAssignedCutout(unsigned int uiId, int nSelector, unsigned int uiIndex) const;
    void GetAllMeshesForMaterial(unsigned int uiId, std::vector<std::string>& vNames, std::vector<int>& vMeshIds) const;
    ZizBox3 GetMeshGroupExtentsForMaterial(unsigned int uiId);
    // The members of a material group with their weights and season curves; a plain material is its own member.
    void ExpandGroup(int nId, std::vector<SGroupEntry>& vOut);

    // Adds a material named after the file, with the file as its colour map and the sibling files
    // that carry a map suffix ("_Normal", "_AO", ...) as its other maps; its id, or -1.
    unsigned int MakeMaterialFromFilename(std::string& strFilename, bool bVertexDisplacement);

    // Mesh loading and preparation of one level of detail, or of all three for nLod -1.
    bool LoadMesh(SMesh& sMesh, int nLod);
    // Reads the level's file as it is, with no preparation and without the library; any thread may
    // call it for a level no other thread uses. True when the level then has triangles.
    static bool LoadMeshSingle(SMeshInfo::SLod& sLod);
    // Per vertex: the length of its position over the largest such length.
    static void ComputeMeshDistanceScales(SMeshInfo::SLod& sLod);
    // Recomputes the distance scales of the asset's own levels whose list does not fit its vertices.
    static void UpdateVertexDistanceScalesIfNecessary(SMesh& sMesh);
    // A tangent frame shorter than 0.1 on either axis is rebuilt around the normal; true when it was.
    static bool CorrectBinormalTangentProblems(SMeshAssetVertex& sVertex);

    // Keeping the levels of a mesh at the first level's scale (or each at its own, when unitized).
    static void ReturnLodMeshToOriginalSize(SMesh& sMesh, SMeshInfo::SLod& sLod);
    static void ScaleLodMeshFromOriginalLikeTheFirstOne(SMesh& sMesh, SMeshInfo::SLod& sLod);
    static void ScaleLodMeshLikeTheFirstOne(SMesh& sMesh, SMeshInfo::SLod& sLod);
    static void UnitizeLodMesh(SMesh& sMesh, SMeshInfo::SLod& sLod);
    static void UnitizeLodMeshes(SMesh& sMesh, bool bUnitized);
    // Rebuilds the combined levels of every mesh asset that names a following asset, and drops them
    // from the others.
    void UpdateMeshCombinedLODs();
    // The library reads no files of this kind; kept so that callers of the old reader still build.
    static void LoadVRTFile(SMesh&, SMeshInfo::SLod&) {}

    // Mesh collections: assets whose first level is gathered from node skins, not read from files.
    // Switching off reloads the levels from their files; switching on empties them.
    void SetCollectionOnMesh(SMesh& sMesh, bool bCollection);
    bool CollectionsInUse() const;
    bool IsMeshACollection(unsigned int uiMeshId) const;
    // Empties the collection assets among uiMeshIds, file names included.
    void ClearDirtyCollections(const std::set<int>& setMeshIds);
    // Deletes every collection asset and announces the mesh assets; true when any was deleted.
    bool DeleteCollections();
    // Appends a node's skin to a collection mesh's first level, relative to the collection origin
    // and rescaled to unit size; stage filtering and the restore of stages 3 and 5 follow the
    // render stage the skin was drawn in.
    void ContributeSkinToCollection(CSkin* pSkin, unsigned int uiMeshId, const ZizVec3& vecOrigin, ERenderStage eStage,
                                    ZizMatrix4* pTransform, bool bRestore, bool bFilterByStage);
    static void PrintCollectionSizes() {}
    static void PrintCollectionTriangleCounts() {}

    // Displacement sources that name no displacement asset.
    static constexpr int c_nNoise = -2;
    static constexpr int c_nUseMaterial = -3;

    // Reads the displacement image's file into its value grid.
    bool LoadRoughness(SRoughness& sRoughness);
    // Reads the mask's file into its value grid; false, with no grid, when it cannot.
    static bool LoadMask(SMask& sMask);
    SMask* GetMask(unsigned int uiId);
    // The mask's value at (u, v), wrapping; 0 for no mask or a mask without an image.
    static float GetValueFromMaskImage(const SMask* pMask, float fU, float fV);
    SRoughness* GetRoughness(unsigned int uiId);
    // Samplers of displacement data; 0.5, which displaces nothing, where there is no data.
    float GetRoughness(unsigned int uiId, float fU, float fV);
    float GetMaterialRoughness(unsigned int uiMaterialId, float fU, float fV);
    // nSource is a displacement asset's id, c_nNoise or c_nUseMaterial (the height of nMaterialId).
    float GetCompositeRoughness(int nSource, int nMaterialId, float fU, float fV);
    // The built-in noise, in [0.25, 0.75], repeating every 1 in u and every 0.25 in v.
    static float GetNoise(float fU, float fV);
    // The alpha of the texture, adjusted as sMap's shader would, into sRecord's grid; false, with
    // the grid unchanged, when the texture has no 8-bit alpha. Needs a current OpenGL context.
    static bool LoadRoughnessFromTexture(unsigned int uiTexture, const SMaterial::SMap& sMap, SRoughness& sRecord);
    // Reads back the height of every material whose height texture changed since.
    void LoadAllMaterialHeights();
    static void FindRoughnessInterestPoints(SRoughness*) {}

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override;
    void Calculate() override;
    virtual bool HasChanged() const { return m_bChanged; }
    virtual void SaveSpecial(ZizXMLInterface* pXml, const SAssetPackageOptions& sOptions);
    virtual void LoadSpecial(ZizXMLInterface* pXml, SAssetImportRemap* pRemap, const SImportOptions* pOptions);

    // The text written for file strPath: relative to the model, or the name of its packaged copy.
    std::string ConvertSaveFilename(std::string& strPath, bool bCopy, std::map<std::string, std::string>& mapCopied,
                                    const SAssetPackageOptions& sOptions);

    // Texture streaming.
    void SetTextureStreamer(std::unique_ptr<CTextureStreamerAPI> pStreamer);
    bool IsLoadingTextures(float* pProgress);
    void StreamInTextures();

    // Binding materials for drawing.
    void InitOpenGL() override;
    static unsigned int LoadSolidRGBATexture(unsigned int uiColour);
    void GenerateGlTexture(SMaterial* pMaterial, EGlTextures eKind, EMapLayer eRgbLayer, EMapLayer eAlphaLayer);
    void EnsureMaterialMapsLoaded(SMaterial* pMaterial);
    ZizVec4 ApplyMaterial(unsigned int uiId);
    ZizVec4 ApplyBranchPassThroughMaterial(bool bTranslucent);
    static void PackMapToConstant(const SMaterial::SMap& sMap, ZizMatrix4& mOut, bool bSingleMap, bool bFromAlpha);
    void ReloadMaterialMaps(unsigned int uiId);

    static std::string GetImageFilters();
    void ReportAsset(SMessageReporterObject*) {}
    static void ReportAllAssets() {}
    static void ResetLightmapScalars() {}

    CTreeModel* m_pModel = nullptr;
    bool m_bChanged = false;
    std::unique_ptr<CTextureStreamerAPI> m_pTextureStreamer;
    std::vector<SMaterial> m_vMaterials;
    std::map<int, int> m_mapMaterialIndices;
    unsigned int m_uiWhiteTexture = 0;
    unsigned int m_uiFlatNormalTexture = 0;
    unsigned int m_uiClearWhiteTexture = 0;
    unsigned int m_uiClearBlackTexture = 0;
    unsigned int m_uiBlackTexture = 0;
    unsigned int m_uiDarkGreyTexture = 0;
    unsigned int m_uiHalfWhiteTexture = 0;
    SMaterial m_sErrorMaterial;
    SMaterial m_sDefaultMaterial;
    std::vector<SMesh> m_vMeshes;
    std::map<int, int> m_mapMeshIndices;
    std::vector<SRoughness> m_vRoughness;
    std::map<int, int> m_mapRoughnessIndices;
    std::vector<SMask> m_vMasks;
    std::map<int, int> m_mapMaskIndices;
    ZizTexture m_texLightmapGrid;
    unsigned int m_uiLightmapGridTexture = 0;

    // The size a packaged texture is clamped to when its longer side exceeds nMax.
    static void ClampedTextureSize(int nWidth, int nHeight, int nMax, int& nNewWidth, int& nNewHeight);
    // The legacy transmission colour brought to the current brightness scale.
    static uint32_t ConvertLegacyTransmission(uint32_t uiColor);

private:
    // A colour set of an old model file; its colours hold red in the lowest byte.
    struct SLegacyColorSet
    {
        int m_nId = 0;
        uint32_t m_uiDiffuse = 0xffffffff;
        uint32_t m_uiSpecular = 0xff191919;
        float m_fShininess = 13.7f;
        int m_nCulling = 0;
        bool m_bUseSpecular = true;
        bool m_bUseTransmission = true;
        uint32_t m_uiTransmission = 0xff545454;
    };

    // What one read of the section has met so far.
    struct SLoadState
    {
        SAssetImportRemap* m_pRemap = nullptr;
        std::set<int> m_setMaterials;
        std::set<int> m_setMeshes;
        std::set<int> m_setRoughness;
        std::set<int> m_setMasks;
        std::vector<SLegacyColorSet> m_vColorSets;
        bool m_bLegacyMaterial = false;
    };

    void BindSolidTextures();
    void WriteLightConstants();
    void WriteMaterialConstants(const SMaterial& sMaterial);
    void WriteCommonTail(const SMaterial& sMaterial);
    void DeleteMaterialTextures(SMaterial& sMaterial, bool bFinishEach);
    const SMaterial* FindMaterial(unsigned int uiId) const;
    template <class T, class F>
    int MakeNewRecord(std::vector<T>& vRecords, std::string strName, int nId, int& nCounter, F fnDefaults);
    // Cut-out mesh ids of plain materials that name no mesh asset any more become -1.
    void ForgetMissingCutoutMeshes();
    void DecidePackageCopies(const SAssetPackageOptions& sOptions);
    void SaveMaterial(ZizXMLInterface* pXml, SMaterial& sMaterial, const SAssetPackageOptions& sOptions,
                      std::map<std::string, std::string>& mapCopied);
    void SaveMap(ZizXMLInterface* pXml, SMaterial::SMap& sMap, EMapLayer eLayer, const SAssetPackageOptions& sOptions,
                 std::map<std::string, std::string>& mapCopied);
    void SaveMesh(ZizXMLInterface* pXml, SMesh& sMesh, const SAssetPackageOptions& sOptions,
                  std::map<std::string, std::string>& mapCopied);
    void SaveMask(ZizXMLInterface* pXml, SMask& sMask, bool bCopy, const SAssetPackageOptions& sOptions,
                  std::map<std::string, std::string>& mapCopied);
    void LoadSectionChild(ZizXMLInterface* pXml, const SImportOptions* pOptions, SLoadState& sState);
    static bool ReadIdentity(ZizXMLInterface* pXml, int nLeastId, std::string& strName, int& nId);
    static void Remember(std::map<unsigned int, unsigned int>* pRemap, std::set<int>& setIds, int nFileId, int nId);
    void LoadMaterial(ZizXMLInterface* pXml, SLoadState& sState);
    void LoadMeshElement(ZizXMLInterface* pXml, SLoadState& sState);
    void LoadRoughnessElement(ZizXMLInterface* pXml, SLoadState& sState);
    void LoadMaskElement(ZizXMLInterface* pXml, SLoadState& sState);
    void LoadLegacyColorSet(ZizXMLInterface* pXml, SLoadState& sState);
    void LoadLegacyMaterial(ZizXMLInterface* pXml, SLoadState& sState);
    static void ApplyLegacyColorSet(SMaterial& sMaterial, const SLegacyColorSet& sSet);
    void FinishLoad(SLoadState& sState);
    void RemapImportedIds(SLoadState& sState);

    // Files the user declined, or a batch run may not, copy into the package of the running save.
    std::set<std::string> m_setRefusedCopies;
};

// Gives the material's map of eLayer the sibling file stem + strSuffix + extension when it exists.
bool FindMap(const std::string& strFilename, const std::string& strSuffix, CAssets::SMaterial* pMaterial,
             EMapLayer eLayer);

// Uploads one finished (or placeholder) texture into the material's GL texture and records the
// load's results in the material; never frees the request's pixels.
void StreamInTexture(CAssets::SMaterial* pMaterial, STextureLoad& sLoad);
