#pragma once

#include "ziz/math/ZizVec4.h"

#include <string>

// Every setting of one export. Exports take a copy; only the copy held by the export geometry
// changes while exporting (the scale takes the unit conversion, the current level follows gathering).
struct SExportOptions
{
    enum ETreeCombine : int
    {
        TREE_COMBINE_SEQUENTIAL = 0,
        TREE_COMBINE_TREE_NAME = 1
    };

    // The index of each option's property in the export dialog; exporters name the options they
    // support by these values.
    enum EExportProperties : int
    {
        COMBINED_EXPORT = 0,
        COMBINED_ATLAS_FILENAME,
        COMBINED_TREE_FILENAMES,
        GROUPING_ONLY_SELECTED,
        GROUPING,
        GROUPING_LOD,
        GROUPING_HIERARCHY_LEVEL,
        INCLUDE_3D_GEOMETRY,
        INCLUDE_BONES,
        INCLUDE_LEAF_REFERENCES,
        INCLUDE_BRANCH_SPINES,
        INCLUDE_LIGHTMAP_UVS,
        INCLUDE_VERTEX_BLENDS,
        INCLUDE_VERTEX_COLOR,
        SCENE_UNIT,
        TRANSFORM_CONVERT_UNIT,
        TRANSFORM_SCALE,
        TRANSFORM_SWAP_YZ,
        TRANSFORM_FLIP_X,
        TRANSFORM_FLIP_Y,
        TRANSFORM_FLIP_Z,
        TRANSFORM_FLIP_V,
        TEXTURE_PACKING,
        TEXTURE_SAVE_FORMAT,
        TEXTURE_MAX_RESOLUTION,
        TEXTURE_ATLAS_RESOLUTION,
        TEXTURE_BILLBOARD_RESOLUTION,
        TEXTURE_UNWRAP_UVS,
        TEXTURE_VARIATIONS,
        TEXTURE_FLIP_OPACITY,
        TEXTURE_FLIP_NORMAL_G,
        ATLAS_INCLUDE,
        ATLAS_ALLOW_SEPARATE,
        ATLAS_ALLOW_V_WRAPPING,
        ATLAS_MATERIAL_SEPARATE,
        ATLAS_MATERIAL_IGNORE_SMOOTH_LOD,
        BILLBOARD_COUNT,
        BILLBOARD_TOP_DOWN,
        BILLBOARD_TOP_DOWN_HEIGHT,
        ANIMATION_GROWTH,
        ANIMATION_WIND,
        ANIMATION_WIND_LOOP,
        ANIMATION_WIND_GUSTING,
        ANIMATION_WIND_STRENGTH_FROM,
        ANIMATION_WIND_STRENGTH,
        ANIMATION_FPS,
        ANIMATION_LENGTH,
        ANIMATION_TOTAL_FRAMES,
        CACHE_EXTRA_ATTRIBUTES,
        CACHE_VELOCITIES,
        CACHE_ALEMBIC_LEAF_REFS,
        FBX_AXIS,
        FBX_CACHE_FORMAT,
        FBX_CACHE_COMPATIBLE,
        FBX_CACHE_FILE_PER_FRAME,
        FBX_BONES_SMOOTH,
        FBX_ROOT_OBJECT,
        SDK_VERTEX_PACKING,
        SDK_BILLBOARD_VERTEX_PACKING,
        MESH_PACKING,
        SHOW_SUMMARY,
        TEXTURE_SKIP_WRITING,
        EXPORT_PROPERTY_COUNT
    };

    // Grouping modes; the last one is only ever forced by exporters that need a fixed grouping.
    enum EGrouping : int
    {
        GROUPING_BY_HIERARCHY = 0,
        GROUPING_BY_MATERIAL = 1,
        GROUPING_BY_GEOMETRY_TYPE = 2,
        GROUPING_BY_GENERATOR = 3,
        GROUPING_BY_GAME_GEOMETRY_TYPE = 4
    };
    enum EGroupingLod : int
    {
        LOD_HIGHEST_ONLY = 0,
        LOD_ALL = 1,
        LOD_ALL_AND_BILLBOARD = 2,
        LOD_BILLBOARD_ONLY = 3
    };
    enum EVertexBlends : int
    {
        VERTEX_BLENDS_EXCLUDE = 0,
        VERTEX_BLENDS_INCLUDE = 1,
        VERTEX_BLENDS_SEPARATE = 2
    };
    enum EFbxRootObject : int
    {
        FBX_ROOT_NONE = 0,
        FBX_ROOT_TRANSFORM = 1,
        FBX_ROOT_LOD_GROUP = 2
    };

    SExportOptions() = default;
    // A record for a game export: LODs, billboards and atlases, no texture variations.
    static SExportOptions GameDefaults();

    // "." and the save format in lower case.
    std::string GetTextureExtension() const;

    bool m_bCombinedExport = false;
    std::string m_strCombinedAtlasFilename = "Atlas";
    ETreeCombine m_eCombinedTreeFilenames = TREE_COMBINE_SEQUENTIAL;
    bool m_bGroupingOnlySelected = false;
    int m_nGrouping = GROUPING_BY_HIERARCHY;
    int m_nGroupingLod = LOD_ALL;
    int m_nGroupingHierarchyLevel = 0;
    bool m_bInclude3dGeometry = true;
    bool m_bIncludeBones = false;
    bool m_bIncludeLeafReferences = false;
    bool m_bIncludeBranchSpines = false;
    bool m_bIncludeLightmapUVs = true;
    int m_nIncludeVertexBlends = VERTEX_BLENDS_INCLUDE;
    bool m_bIncludeVertexColor = false;
    std::string m_strSceneUnit = "Foot";
    int m_nTransformConvertUnit = 0;
    float m_fTransformScale = 1.0f;
    bool m_bTransformSwapYZ = false;
    bool m_bTransformFlipX = false;
    bool m_bTransformFlipY = false;
    bool m_bTransformFlipZ = false;
    bool m_bTransformFlipV = false;
    std::string m_strTexturePacking;
    std::string m_strTextureSaveFormat = "PNG";
    int m_nTextureMaxResolution = -1;
    int m_nTextureAtlasResolution = 2048;
    int m_nTextureBillboardResolution = 2048;
    bool m_bTextureUnwrapUVs = false;
    bool m_bTextureVariations = true;
    bool m_bTextureFlipOpacity = false;
    bool m_bTextureFlipNormalG = false;
    int m_nAtlasInclude = 1;
    bool m_bAtlasAllowSeparate = true;
    bool m_bAtlasAllowVWrapping = false;
    bool m_bAtlasMaterialSeparate = false;
    bool m_bAtlasMaterialIgnoreSmoothLOD = false;
    int m_nBillboardCount = 8;
    bool m_bBillboardTopDown = true;
    float m_fBillboardTopDownHeight = 0.5f;
    bool m_bAnimationGrowth = false;
    bool m_bAnimationWind = false;
    bool m_bAnimationWindLoop = false;
    bool m_bAnimationWindGusting = true;
    int m_nAnimationWindStrengthFrom = 0;
    float m_fAnimationWindStrength = 0.25f;
    float m_fAnimationFPS = 30.0f;
    float m_fAnimationLength = 5.0f;
    std::string m_strAnimationTotalFrames = "0";
    bool m_bCacheExtraAttributes = false;
    bool m_bCacheVelocities = false;
    int m_nCacheAlembicLeafRefs = 0;
    int m_nFBXAxis = 0;
    int m_nFBXCacheFormat = 0;
    bool m_bFBXCacheCompatible = false;
    bool m_bFBXCacheFilePerFrame = false;
    bool m_bFBXBonesSmooth = true;
    int m_nFBXRootObject = FBX_ROOT_LOD_GROUP;
    std::string m_strSDKVertexPacking;
    std::string m_strSDKBillboardVertexPacking;
    std::string m_strMeshPacking = "Default";
    bool m_bShowSummary = false;
    bool m_bTextureSkipWriting = false;

    bool m_bGameExport = false;
    int m_nCurrentLod = 0;
    bool m_bGameDefaults = false;
    int m_nVertexColorRed = 2;
    int m_nVertexColorGreen = 3;
    int m_nVertexColorBlue = 4;
    int m_nVertexColorAlpha = 1;
    ZizVec4 m_avBakeParameters[4] = {ZizVec4(0.0f, 0.0f, 0.0f, 1.0f), ZizVec4(0.0f, 0.0f, 1.0f, 1.0f),
                                     ZizVec4(0.0f, 0.0f, 1.0f, 1.0f), ZizVec4(0.0f, 0.0f, 0.0f, 0.0f)};
    bool m_bBakeFlagA = false;
    bool m_bBakeTickWind = true;
    bool m_bBakeWindOption = false;
    std::string m_strBakeTag;
};
