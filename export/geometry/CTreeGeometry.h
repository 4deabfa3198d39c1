#pragma once

#include "assets/CAssets.h"
#include "export/geometry/CTreeGeometryBake.h"
#include "export/geometry/SChunkGroup.h"
#include "export/geometry/SExportOptions.h"
#include "export/geometry/SPackedTexture.h"
#include "export/geometry/STreeGeometryBatch.h"
#include "export/geometry/STreeGeometryBone.h"
#include "export/geometry/STreeGeometryChunk.h"
#include "export/geometry/STreeGeometryCollision.h"
#include "export/textures/STextureData.h"
#include "export/textures/STextureOptions.h"
#include "export/textures/STextureSummary.h"
#include "scene/wind/CWindStateMgr.h"
#include "ziz/math/ZizMatrix3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CBone;
class QTemporaryDir;
class CSkin;
class CNode;
class CTreeModel;
class ZizFastXMLWriter;
struct SAssetMaterial;
struct SAssetPackageOptions;
struct STexturePacker;
struct SBillboardData;
struct FIBITMAP;
struct STimelineData;
enum EMapLayer : int32_t;

// A name not yet in the set (spaces become "_"; a taken name gets "_2", "_3", ...), added to it.
std::string FindUniqueName(std::string strName, std::set<std::string>& setUsed);

// The snapshot one export takes of a computed model: a copy of the options, the coordinate
// transform, the gathered chunks, bones and collision objects, the batch tree, the exported
// materials and the working state of texture baking and animation. Plain data: exporters read the
// members directly. Node, skin, generator and model pointers are borrowed for the export.
class CTreeGeometry
{
public:
    explicit CTreeGeometry(CTreeModel* pModel = nullptr, const SExportOptions& sOptions = SExportOptions());
    ~CTreeGeometry();
    CTreeGeometry(const CTreeGeometry&) = delete;
    CTreeGeometry& operator=(const CTreeGeometry&) = delete;

    // Empties the per-gather state; with bMaterials the exported materials go too.
    void Clear(bool bMaterials);
    int GetLightmapSize() const { return m_nLightmapSize; }
    // Lightmap texture coordinates of every chunk, packed into one lightmap of nSize pixels (raised
    // when there are too many groups for it; the side used is returned in nSize).
    void ComputeLightmapUVs(int& nSize);
    // Places every group of m_mapUnwrapGroups in one lightmap at the largest scale that fits.
    void PackRectanglesLightmap(int& nSize);
    void RecomputeBatchCount();

    // Gathering.
    void AddChunk(const STreeGeometryChunk& sChunk);
    void AddBone(CBone* pBone, CNode* pNode);
    void AddCollisionObject(STreeGeometryCollision& sCollision);
    const std::vector<STreeGeometryChunk>& GetChunks() const { return m_vChunks; }

    // Materials.
    void PreProcessMaterials(std::map<int, CAssets::SMaterial>* pMaterials);
    void SanitizeMaterialNames();
    void ResetCaptureMaterialSettings();

    // Batching and pre-processing.
    void Batch();
    void PreProcessBatchGeometryRecursive(STreeGeometryBatch* pBatch, ZizVec3 vecParentAnchor);
    void PackGameVertexColors(STreeGeometryBatch* pBatch);
    // The wind geometry type (0 to 4) of a chunk type in the model's wind mode.
    int GetWindGeometryType(int eGeometryType) const;
    // The unwrap key of a chunk; with bInsert the chunk is also filed into its group.
    SChunkGroupKey GetUnwrapKey(STreeGeometryChunk* pChunk, bool bInsert, bool bFavorAtlas, int nGroupKind);
    // Whether the application runs inside the host integration, which exports differently.
    static bool IsHostIntegration();
    // The registered mesh (false) or game (true) exporters as a ";;"-separated file-type list.
    static std::string GetExportFilenameFilters(bool bGame);

    // Export. Batches and pre-processes the gathered snapshot and hands it to the exporter
    // registered for the target's extension (its result; false when there is none), or writes
    // the engine stub for a ".vqe" target. bPrepareOnly gathers and prepares everything without
    // writing the target and answers false.
    bool Export(const std::string& strFilename, bool bPrepareOnly);

    SExportOptions m_sOptions;
    ZizMatrix3 m_matTransform;
    int m_nBatchCount = 0;
    int m_nPolygonCount = 0;
    int m_nAnimationFrame = 0;
    int m_nExportState = 1;
    STreeGeometryBatch m_sRootBatch;
    std::map<int, CAssets::SMaterial> m_mapMaterials;
    std::map<std::string, CAssets::SMaterial*> m_mapMaterialsByName;
    std::map<unsigned, STreeGeometryBone> m_mapBones;
    std::vector<STreeGeometryCollision> m_vCollisionObjects;
    CTreeModel* m_pModel = nullptr;
    std::vector<STreeGeometryChunk> m_vChunks;
    Verdelune::CWindStateMgr m_cWindStateMgr;
    Verdelune::CWindStateMgr m_cLoopWindStateMgr;
    Verdelune::CWindStateMgr m_cExportWindStateMgr;
    float m_fAnimationStartTime = 0.0f;
    // The groups of the last unwrap or lightmap packing.
    std::map<SChunkGroupKey, SChunkGroup> m_mapUnwrapGroups;
    std::map<int, int> m_mapMovedMaterials;
    std::string m_strUnwrapBasePath;
    std::vector<std::string> m_vTemporaryFiles;
    std::unique_ptr<QTemporaryDir> m_pTemporaryDir;
    bool m_bPackingTextures = false;
    int m_nLightmapSize = 0;
    // Lightmap coordinates of the triangle set aside for the billboards.
    ZizVec2 m_aBillboardLightmapTriangle[3];
    // The lightmap view: one coordinate per triangle corner, one owner identity per triangle.
    std::vector<ZizVec2> m_vLightmapViewTexCoords;
    std::vector<uint64_t> m_vLightmapViewOwners;
    float m_afUnwrapExtents[6] = {};
    bool m_bCaptureMode = false;
    bool m_bCaptureBlendedMaterial = false;
    bool m_bCaptureExtra = false;
    bool m_bAtlasMakerMode = false;
    ZizVec2 m_vecCaptureSize;
    // Tile mode: the largest number of UDIM tiles of one atlas.
    int m_nMaxUdimTiles = 0;
    // Atlas name -> atlas index, in order of first appearance; the default atlas is "".
    std::map<std::string, int> m_mapAtlasIndices;
    // Material id -> atlas name (when separate atlases are allowed) and -> unwrap action.
    std::map<int, std::string> m_mapMaterialAtlasNames;
    std::map<int, int> m_mapUnwrapActions;
    std::map<int, int> m_mapMaterialRemap;
    std::vector<STextureSummary> m_vTextureSummaries;
    float m_afAoValues[4] = {};
    float m_afGroundEffectValues[4] = {};
    std::map<int, int> m_mapCaptureSettings;
    std::map<std::string, std::string> m_mapCombinedNames;
    std::map<int, int> m_mapUnwrapIds;
    float m_fBrenvoAnimationStartTime = 0.0f;

    // ---- Animation bake (CTreeGeometryBake*.cpp).
    // What baked positions are computed for.
    enum EAnimationType
    {
        ANIMATION_VERTICES = 0, // every vertex of the batch
        ANIMATION_POINTS = 1,   // every welded point, at its first vertex
        ANIMATION_SPINE = 2     // every spine point
    };
    // Prepares growth and wind baking; true when either is on.
    bool StartAnimation(float fStart, float fWarmUp, const float* pWindDirection, void* pWindState,
                        const Verdelune::CWindStateMgr* pWindStateMgr, const STimelineData* pTimeline);
    // Moves to the next frame; false when the animation is over.
    bool StepAnimation();
    // Seconds since animation time 0.
    float AnimationTime();
    // This frame's positions of a batch, blended into the loop's start in the last fifth of a looped bake.
    void ComputeAnimation(EAnimationType eType, const STreeGeometryBatch* pBatch, int nThreads, int& nBuffersUsed,
                          const Verdelune::SWindInstance& sInstance, std::vector<ZizVec3>& vPositions,
                          std::vector<SNBTs>* pNBTs, std::vector<ZizVec3>* pPreviousPositions);
    // The positions of a batch in the given wind state.
    void ComputeAnimationInner(Verdelune::CWindStateMgr* pState, EAnimationType eType, const STreeGeometryBatch* pBatch,
                               int nThreads, int& nBuffersUsed, const Verdelune::SWindInstance& sInstance,
                               std::vector<ZizVec3>& vPositions, std::vector<SNBTs>* pNBTs,
                               std::vector<ZizVec3>* pPreviousPositions);
    // The loop state's positions while a looped bake blends; one geometry's caches, so two
    // geometries may bake at once.
    std::vector<ZizVec3> m_vPositionCache;
    std::vector<ZizVec3> m_vPreviousPositionCache;

    // ---- Texture work (export/textures/).
    // How the mip levels of a DDS file are filtered (and whether an alpha-tested TIFF gets its side file).
    enum EMipHandling
    {
        MIP_PLAIN = 0,
        MIP_ALPHA_COVERAGE = 1,
        MIP_NORMAL_MAP = 2
    };

    // Loads the maps of a material as adjusted three-channel float images of one common size.
    // False when a map had no image and fFill was not given; that output is left untouched.
    bool LoadTexturesToSameSize(SAssetMaterial* pMaterial, std::vector<EMapLayer> vLayers, bool bFill,
                                const std::vector<STextureData*>& vOutputs);
    bool LoadTexture(SAssetMaterial* pMaterial, EMapLayer eLayer, bool bFill, STextureData& sOut);
    // Loads two maps to one size and merges them into one four-channel image: colour plus alpha.
    bool LoadMergedTexture(SAssetMaterial* pMaterial, EMapLayer eColorLayer, EMapLayer eAlphaLayer, bool bFill,
                           STextureData& sOut);
    // Writes a float image in the format the path's extension names; DDS files get their mip levels.
    bool SaveTexture(std::string strPath, bool bGrey, const STextureData& sData, bool bToSrgb,
                     STextureSummary* pSummary, EMipHandling eMips, SAssetPackageOptions* pPackage);

    // ---- Texture services of the exporters (export/geometry/CTreeGeometryTextureServices.cpp).
    // Names the exported maps of every material and describes the materials: into the writer when
    // one is given, else (with bWrite) into the material description file strMaterialFile.
    bool ExportMaterials(const std::string& strMaterialFile, const std::string& strExportPath, bool bWrite,
                         ZizFastXMLWriter* pWriter, bool bRebuild);
    // ---- Unwrapping (export/textures/CTreeGeometryUnwrap*.cpp).
    // Groups the chunks of this geometry (or of all the given ones) into unwrap groups, lays them
    // out in atlases or on UDIM tiles, renders their maps and points the materials at the images.
    void Unwrap(const std::string& strPath, std::vector<CTreeGeometry*>* pGeometries, bool bDisplacement,
                bool bLayoutOnly, std::map<std::string, SAtlasTransform>* pAdjustments);
    // Copies the adjustments named by the groups' key names into the groups.
    static void ApplyAdjustments(std::map<SChunkGroupKey, SChunkGroup>& mapGroups,
                                 std::map<std::string, SAtlasTransform>& mapAdjustments);
    // Lays out the groups of one atlas in the unit square; vecOut is (1, 1).
    void PackRectangles(ZizVec2& vecOut, int nAtlasIndex);
    // Bakes every map layer of the groups of one atlas: into one canvas of vecSize pixels (bAtlas)
    // or one tile per group, streaks the empty texels and writes the images.
    void RenderUnwrapped(bool bAtlas, ZizVec2 vecSize, const std::string& strPath, int nAtlasIndex, bool bDisplacement);
    // This export's own temporary folder for baked images, made on first use and removed with the
    // geometry; empty when it cannot be made.
    std::string TemporaryFolder();
    // The file the unwrap renderer bakes a material's layer into; tile -1 gives the "<UDIM>" pattern.
    // Empty when no unwrap base path is set.
    std::string GetUnwrapTexturePath(CAssets::SMaterial* pMaterial, EMapLayer eLayer, int nTile) const;
    // Enters the billboard material and appends the billboard level as the root batch's last child.
    void GenerateBillboardLOD(const std::string& strName, const std::vector<EMapLayer>& vLayers);
    // Sets up and fits the billboard views, packs them into the atlas, computes their outlines and
    // fills the billboard material; false when cancelled on entry or the geometry has no extent.
    bool ExportBillboardData(const std::string& strName, std::vector<EMapLayer> vLayers, CAssets::SMaterial& sMaterial,
                             std::vector<SBillboardData>& vViews);
    // Opens the game material file and starts its root element.
    bool BeginGameVqmat(ZizFastXMLWriter& cWriter, const std::string& strPath);
    // Packs a material's maps with the export's texture packer: one record per packer output.
    bool PackTextures(CAssets::SMaterial* pMaterial, const std::string& strExportPath,
                      std::vector<SPackedTexture>& vPacked, bool bForce, std::vector<std::string>* pNames);
    // Writes one material entry of the game material file.
    void WriteGamePack(ZizFastXMLWriter& cWriter, CAssets::SMaterial* pMaterial, std::vector<SPackedTexture>& vPacked,
                       bool bBillboard);

    // The export options texture work reads.
    STextureOptions m_sTextureOptions;
    // Material keys whose maps were rendered into an atlas, with the material's two-sided flag.
    std::map<unsigned int, bool> m_mapAtlasMaterials;

private:
    void BuildTransform();
    // Pieces of the billboard level.
    void SetUpBillboardViews(std::vector<SBillboardData>& vViews) const;
    bool FitBillboardViews(std::vector<SBillboardData>& vViews);
    void PackBillboardViews(std::vector<SBillboardData>& vViews) const;
    void AddBillboardView(STreeGeometryBatch& sBatch, const SBillboardData& s, int i, bool bFlipWinding);
    // Pieces of the unwrap.
    struct SUnwrapMaxima
    {
        float m_fExtent = 0.001f;     // largest side of a group's texture box
        float m_fArea = 0.001f;       // largest surface area of a group
        float m_fMaterialSide = 1.0f; // largest real-world side of a grouped material
    };
    CAssets::SMaterial& UnwrapMaterial(int nId);
    void EnterUnwrapMaterials(CTreeGeometry& cGeometry);
    void GroupUnwrapChunks(std::vector<CTreeGeometry*>& vGeometries);
    void MeasureUnwrapGroups(SUnwrapMaxima& sMaxima);
    void SizeUnwrapGroups(const SUnwrapMaxima& sMaxima, bool bAtlas, int nSize);
    static float TileSide(float fSide);
    void LayOutAtlases(const std::string& strPath, int nSize, std::map<std::string, SAtlasTransform>* pAdjustments,
                       bool bLayoutOnly);
    bool LayOutSingleGroup(const std::string& strPath, int nSize, std::map<std::string, SAtlasTransform>* pAdjustments,
                           bool bLayoutOnly, bool bDisplacement);
    void LayOutTiles(const std::string& strPath, bool bRender, bool bLayoutOnly, bool bDisplacement);
    void PointMaterialsAtBakedMaps();
    std::string AtlasLayerFile(const std::string& strPath, const std::string& strAtlas, int nLayer);
    void ReplaceByAtlasMaterials(CTreeGeometry& cGeometry, const std::string& strPath);
    // Pieces of the lightmap coordinates.
    void MeasureLightmapGroups(const uint32_t*& pBillboardCorners, const CSkin*& pBillboardSkin);
    void SetLightmapBaseSizes();
    static ZizVec2 LightmapTexCoord(const STreeGeometryChunk& sChunk, const SChunkGroup& g, uint32_t uiVertex);
    void WriteLightmapTexCoords();
    // Pieces of the material description export.
    void SyncTextureOptions();
    void RebuildExportMaterials();
    std::vector<CAssets::SMaterial*> MaterialsByName();
    void NameExportMaps();
    bool ExportMap(CAssets::SMaterial* pMaterial, EMapLayer eLayer, const std::string& strFolder,
                   const SExportOptions& sOptions, STextureSummary* pSummary);
    void ExportAtlasedMap(CAssets::SMaterial* pMaterial, EMapLayer eLayer, const std::string& strFolder,
                          STextureSummary* pSummary, std::set<std::string>& setHandled);
    bool IsAtlasedMaterial(int nId) const;
    void WriteMaterialDescription(ZizFastXMLWriter& w, CAssets::SMaterial* pMaterial, const std::string& strFolder,
                                  std::set<std::string>& setHandled);
    void WriteMapElement(ZizFastXMLWriter& w, CAssets::SMaterial::SMap& sMap, EMapLayer eLayer);
    // Starts a "Material" element of a material file with the attributes every material carries.
    void StartMaterialElement(ZizFastXMLWriter& w, const CAssets::SMaterial& sMaterial) const;
    // Pieces of the game texture packing.
    bool RenderPackedSlots(const std::string& strShader, const std::vector<bool>& vRender,
                           CAssets::SMaterial* pMaterial, STextureData (&aInputs)[6], std::vector<FIBITMAP*>& vImages);
    void SavePackedSlots(CAssets::SMaterial* pMaterial, const std::string& strFolder, const STexturePacker& sPacker,
                         bool bForce, const STextureData& sColorOpacity, std::vector<FIBITMAP*>& vImages,
                         std::vector<SPackedTexture>& vPacked);
    // Pieces of the bake.
    void StartWindAnimation(float fStart, float fWarmUp, const float* pWindDirection, void* pWindState,
                            const Verdelune::CWindStateMgr* pWindStateMgr, const STimelineData* pTimeline);
    bool StepGrowth();
    void StepWind();
    void TransformBonesForFrame();
    void ComputeVfxAnimation(Verdelune::CWindStateMgr& cState, EAnimationType eType, const STreeGeometryBatch* pBatch,
                             int nThreads, int& nBuffersUsed, const Verdelune::SWindInstance& sInstance,
                             std::vector<ZizVec3>& vPositions, std::vector<SNBTs>* pNBTs);
    // Steps of Export.
    void BatchAndPreProcess();
    void TransformBonesAndCollisionObjects();
    int FramesToExport() const;
    bool WriteEngineStub(const std::string& strStemPath, const std::string& strStem, const std::string& strFilename);
    void AssignChunkToBatch(STreeGeometryChunk* pChunk, std::set<std::string>& setUsed,
                            std::map<STreeGeometryBatch*, std::vector<STreeGeometryChunk*>>& mapPending);
    STreeGeometryBatch* FindLodBatch(int nLod);
    STreeGeometryBatch* FindHierarchyBatch(STreeGeometryBatch* pParent, STreeGeometryChunk* pChunk,
                                           std::set<std::string>& setUsed);
    STreeGeometryBatch* FindGroupBatch(STreeGeometryBatch* pParent, STreeGeometryChunk* pChunk,
                                       std::set<std::string>& setUsed);
    void PrepareMaterial(int nId, std::map<int, CAssets::SMaterial>* pMaterials);
    // Adds the three variants (ids + 1000, 2000, 3000, each with one variation colour) of a material.
    void AddVariationMaterials(int nId);
    void PointChunkAtVariation(int& nMaterialId, CSkin* pSkin, uint32_t uiFirstIndex);
};
