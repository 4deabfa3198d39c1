#include "ui/export/ExportOptionTable.h"

// The enumeration field of option 2 has int as its fixed underlying type and is reached as one.
#define FIELD_B(f) [](SExportOptions& o) { return &o.f; }, nullptr, nullptr, nullptr
#define FIELD_I(f) nullptr, [](SExportOptions& o) { return &o.f; }, nullptr, nullptr
#define FIELD_E(f) nullptr, [](SExportOptions& o) { return reinterpret_cast<int*>(&o.f); }, nullptr, nullptr
#define FIELD_F(f) nullptr, nullptr, [](SExportOptions& o) { return &o.f; }, nullptr
#define FIELD_S(f) nullptr, nullptr, nullptr, [](SExportOptions& o) { return &o.f; }

namespace
{
// clang-format off
const SExportOptionEntry c_aEntries[SExportOptions::EXPORT_PROPERTY_COUNT] = {
    {"Combine:Combine all open trees", ZIZ_BOOL, TRANSFER_BOOL, "CombinedExport", FIELD_B(m_bCombinedExport)},
    {"Combine:Atlas filename", ZIZ_STRING, TRANSFER_STRING, "CombinedAtlasFilename", FIELD_S(m_strCombinedAtlasFilename)},
    {"Combine:Tree filenames", ZIZ_INT, TRANSFER_INT, "CombinedTreeFilenames", FIELD_E(m_eCombinedTreeFilenames)},
    {"Grouping:Only selected", ZIZ_BOOL, TRANSFER_BOOL, "GroupingOnlySelected", FIELD_B(m_bGroupingOnlySelected)},
    {"Grouping:By", ZIZ_INT, TRANSFER_INT, "Grouping", FIELD_I(m_nGrouping)},
    {"Grouping:LOD", ZIZ_INT, TRANSFER_INT, "GroupingLod", FIELD_I(m_nGroupingLod)},
    {"Grouping:Hierarchy level", ZIZ_INT, TRANSFER_INT, "GroupingHierarchyLevel", FIELD_I(m_nGroupingHierarchyLevel)},
    {"Include:Geometry", ZIZ_BOOL, TRANSFER_BOOL, "Include3dGeometry", FIELD_B(m_bInclude3dGeometry)},
    {"Include:Bones/Skeleton", ZIZ_BOOL, TRANSFER_BOOL, "IncludeBones", FIELD_B(m_bIncludeBones)},
    {"Include:Leaf references", ZIZ_BOOL, TRANSFER_BOOL, "IncludeLeafReferences", FIELD_B(m_bIncludeLeafReferences)},
    {"Include:Branch spines", ZIZ_BOOL, TRANSFER_BOOL, "IncludeBranchSpines", FIELD_B(m_bIncludeBranchSpines)},
    {"Include:Lightmap UVs", ZIZ_BOOL, TRANSFER_BOOL, "IncludeLightmapUVs", FIELD_B(m_bIncludeLightmapUVs)},
    {"Include:Vertex blends", ZIZ_INT, TRANSFER_INT, "IncludeVertexBlends", FIELD_I(m_nIncludeVertexBlends)},
    {"Include:Vertex color", ZIZ_STRING, TRANSFER_NONE, "", FIELD_B(m_bIncludeVertexColor)},
    {"Transform:Scene unit", ZIZ_STRING, TRANSFER_STRING, "", FIELD_S(m_strSceneUnit)},
    {"Transform:Convert to unit", ZIZ_INT, TRANSFER_INT, "TransformConvertUnit", FIELD_I(m_nTransformConvertUnit)},
    {"Transform:+Scale", ZIZ_REAL, TRANSFER_REAL, "TransformScale", FIELD_F(m_fTransformScale)},
    {"Transform:Swap YZ", ZIZ_BOOL, TRANSFER_BOOL, "TransformSwapYZ", FIELD_B(m_bTransformSwapYZ)},
    {"Transform:Flip X", ZIZ_BOOL, TRANSFER_BOOL, "TransformFlipX", FIELD_B(m_bTransformFlipX)},
    {"Transform:Flip Y", ZIZ_BOOL, TRANSFER_BOOL, "TransformFlipY", FIELD_B(m_bTransformFlipY)},
    {"Transform:Flip Z", ZIZ_BOOL, TRANSFER_BOOL, "TransformFlipZ", FIELD_B(m_bTransformFlipZ)},
    {"Transform:Flip V texcoord", ZIZ_BOOL, TRANSFER_BOOL, "TransformFlipV", FIELD_B(m_bTransformFlipV)},
    {"Textures:Packing", ZIZ_INT, TRANSFER_NAME, "TexturePacking", FIELD_S(m_strTexturePacking)},
    {"Textures:Format", ZIZ_INT, TRANSFER_NAME, "TextureSaveFormat", FIELD_S(m_strTextureSaveFormat)},
    {"Textures:Max resolution", ZIZ_INT, TRANSFER_INT, "TextureMaxResolution", FIELD_I(m_nTextureMaxResolution)},
    {"Textures:Atlas resolution", ZIZ_INT, TRANSFER_INT, "TextureAtlasResolution", FIELD_I(m_nTextureAtlasResolution)},
    {"Textures:Billboard atlas resolution", ZIZ_INT, TRANSFER_INT, "TextureBillboardResolution", FIELD_I(m_nTextureBillboardResolution)},
    {"Textures:Unwrap UVs", ZIZ_BOOL, TRANSFER_BOOL, "TextureUnwrapUVs", FIELD_B(m_bTextureUnwrapUVs)},
    {"Textures:Include variations", ZIZ_BOOL, TRANSFER_BOOL, "TextureVariations", FIELD_B(m_bTextureVariations)},
    {"Textures:Flip opacity", ZIZ_BOOL, TRANSFER_BOOL, "TextureFlipOpacity", FIELD_B(m_bTextureFlipOpacity)},
    {"Textures:Flip normal G", ZIZ_BOOL, TRANSFER_BOOL, "TextureFlipNormalG", FIELD_B(m_bTextureFlipNormalG)},
    {"Atlas:Include", ZIZ_INT, TRANSFER_INT, "AtlasInclude", FIELD_I(m_nAtlasInclude)},
    {"Textures:Allow separate atlases", ZIZ_BOOL, TRANSFER_BOOL, "AtlasAllowSeparate", FIELD_B(m_bAtlasAllowSeparate)},
    {"Atlas:Allow V wrapping", ZIZ_BOOL, TRANSFER_BOOL, "AtlasAllowVWrapping", FIELD_B(m_bAtlasAllowVWrapping)},
    {"Atlas:Separate materials", ZIZ_BOOL, TRANSFER_BOOL, "AtlasMaterialSeparate", FIELD_B(m_bAtlasMaterialSeparate)},
    {"Atlas:Ignore smooth LOD", ZIZ_BOOL, TRANSFER_BOOL, "AtlasMaterialIgnoreSmoothLOD", FIELD_B(m_bAtlasMaterialIgnoreSmoothLOD)},
    {"Billboard:Faces", ZIZ_INT, TRANSFER_INT, "BillboardCount", FIELD_I(m_nBillboardCount)},
    {"Billboard:Top down", ZIZ_BOOL, TRANSFER_BOOL, "BillboardTopDown", FIELD_B(m_bBillboardTopDown)},
    {"Billboard:Top down height %", ZIZ_REAL, TRANSFER_REAL, "BillboardTopDownHeight", FIELD_F(m_fBillboardTopDownHeight)},
    {"Animation:Growth", ZIZ_BOOL, TRANSFER_BOOL, "AnimationGrowth", FIELD_B(m_bAnimationGrowth)},
    {"Animation:Wind", ZIZ_BOOL, TRANSFER_BOOL, "AnimationWind", FIELD_B(m_bAnimationWind)},
    {"Animation:Wind looping", ZIZ_BOOL, TRANSFER_BOOL, "AnimationWindLoop", FIELD_B(m_bAnimationWindLoop)},
    {"Animation:Wind gusting", ZIZ_BOOL, TRANSFER_BOOL, "AnimationWindGusting", FIELD_B(m_bAnimationWindGusting)},
    {"Animation:Wind strength from", ZIZ_INT, TRANSFER_INT, "AnimationWindStrengthFrom", FIELD_I(m_nAnimationWindStrengthFrom)},
    {"Animation:Wind strength", ZIZ_REAL, TRANSFER_REAL, "AnimationWindStrength", FIELD_F(m_fAnimationWindStrength)},
    {"Animation:Frame rate (fps)", ZIZ_REAL, TRANSFER_REAL, "AnimationFPS", FIELD_F(m_fAnimationFPS)},
    {"Animation:Length (sec)", ZIZ_REAL, TRANSFER_REAL, "AnimationLength", FIELD_F(m_fAnimationLength)},
    {"Animation:Total frames", ZIZ_STRING, TRANSFER_STRING, "", FIELD_S(m_strAnimationTotalFrames)},
    {"Format-specific:Extra attributes", ZIZ_BOOL, TRANSFER_BOOL, "CacheExtraAttributes", FIELD_B(m_bCacheExtraAttributes)},
    {"Format-specific:Compute velocity", ZIZ_BOOL, TRANSFER_BOOL, "CacheVelocities", FIELD_B(m_bCacheVelocities)},
    {"Format-specific:Leaf references", ZIZ_INT, TRANSFER_INT, "CacheAlembicLeafRefs", FIELD_I(m_nCacheAlembicLeafRefs)},
    {"Format-specific:Axis", ZIZ_INT, TRANSFER_INT, "FBXAxis", FIELD_I(m_nFBXAxis)},
    {"Format-specific:Cache format", ZIZ_INT, TRANSFER_INT, "FBXCacheFormat", FIELD_I(m_nFBXCacheFormat)},
    {"Format-specific:Compatible", ZIZ_BOOL, TRANSFER_BOOL, "FBXCacheCompatible", FIELD_B(m_bFBXCacheCompatible)},
    {"Format-specific:File per frame", ZIZ_BOOL, TRANSFER_BOOL, "FBXCacheFilePerFrame", FIELD_B(m_bFBXCacheFilePerFrame)},
    {"Format-specific:Smooth bones", ZIZ_BOOL, TRANSFER_BOOL, "FBXBonesSmooth", FIELD_B(m_bFBXBonesSmooth)},
    {"Format-specific:Root object", ZIZ_INT, TRANSFER_INT, "FBXRootObject", FIELD_I(m_nFBXRootObject)},
    {"Format-specific:Vertex packing", ZIZ_INT, TRANSFER_NAME, "SDKVertexPacking", FIELD_S(m_strSDKVertexPacking)},
    {"Format-specific:Billboard vertex packing", ZIZ_INT, TRANSFER_NAME, "SDKBillboardVertexPacking", FIELD_S(m_strSDKBillboardVertexPacking)},
    {"Format-specific:Mesh packing", ZIZ_INT, TRANSFER_NAME, "MeshPacking", FIELD_S(m_strMeshPacking)},
    {"Extra:Show summary", ZIZ_BOOL, TRANSFER_BOOL, "ShowSummary", FIELD_B(m_bShowSummary)},
    {"Extra:Skip texture save", ZIZ_BOOL, TRANSFER_BOOL, "TextureSkipWriting", FIELD_B(m_bTextureSkipWriting)},
};
// clang-format on
} // namespace

const SExportOptionEntry& ExportOptionEntry(int nIndex)
{
    return c_aEntries[nIndex];
}
