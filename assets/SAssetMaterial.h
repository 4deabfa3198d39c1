#pragma once

#include "assets/SAssetImages.h"
#include "assets/SGenerateMap.h"
#include "model/SMessageReporterObject.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <string>
#include <vector>

// The twelve texture maps of a material, in file order.
enum EMapLayer : int32_t
{
    MAP_LAYER_COLOR = 0,
    MAP_LAYER_OPACITY,
    MAP_LAYER_NORMAL,
    MAP_LAYER_GLOSS,
    MAP_LAYER_SPECULAR,
    MAP_LAYER_METALLIC,
    MAP_LAYER_SUBSURFACE_COLOR,
    MAP_LAYER_SUBSURFACE_AMOUNT,
    MAP_LAYER_AO,
    MAP_LAYER_HEIGHT,
    MAP_LAYER_CUSTOM,
    MAP_LAYER_CUSTOM2,
    MAP_LAYER_COUNT
};

// What a map reads from its image.
enum EMapChannel : int32_t
{
    MAP_CHANNEL_RGB = 0,
    MAP_CHANNEL_RED,
    MAP_CHANNEL_GREEN,
    MAP_CHANNEL_BLUE,
    MAP_CHANNEL_ALPHA,
    MAP_CHANNEL_GRAY
};

// A named area of a texture, its corners in order around it.
struct SUVArea
{
    std::string m_strName;
    ZizVec2 m_vecCorner0;
    ZizVec2 m_vecCorner1;
    ZizVec2 m_vecCorner2;
    ZizVec2 m_vecCorner3;
};

// A material of the asset library, or a group of materials.
struct SAssetMaterial : SMessageReporterObject
{
    struct SMap
    {
        SMap() = default;
        SMap(const SMap&) = default;
        // Copies the settings and the measured values, keeps this map's image size and marks it
        // for a background reload.
        SMap& operator=(const SMap& other);
        ~SMap() = default;

        // Whether the map, read as a map of eLayer, differs from the neutral state a bake leaves.
        bool HasTextureAdjustmentsToBake(EMapLayer eLayer) const;
        // Whether both maps, unbaked, bake to the same image.
        bool IsIdenticalForBake(SMap* pOther, EMapLayer eLayer);
        // Points the map at its baked image and gives it the neutral state of eLayer.
        void ResetTextureAdjustmentsForBake(EMapLayer eLayer, const std::string& strBakedFilename);

        ZizVec3 m_vecColor{1.0f, 1.0f, 1.0f};
        std::string m_strFilename;
        EMapChannel m_eChannel = MAP_CHANNEL_RGB;
        float m_fBrightness = 0.0f;
        float m_fContrast = 0.0f;
        float m_fSaturation = 0.0f;
        float m_fRed = 0.0f;
        float m_fGreen = 0.0f;
        float m_fBlue = 0.0f;
        float m_fMinimum = 0.0f;
        float m_fMaximum = 1.0f;
        bool m_bEnabled : 1 = true;
        bool m_bToLinear : 1 = false;
        bool m_bNormalize : 1 = false;
        bool m_bInvert : 1 = false;
        bool m_bInvertRed : 1 = false;
        bool m_bInvertGreen : 1 = false;
        bool m_bInvertBlue : 1 = false;
        SGenerateMap m_cGenerate;
        bool m_bNeedsReload : 1 = true;
        bool m_bLoadFailed : 1 = false;
        bool m_bLoadImmediately : 1 = true;
        float m_fMinValue = 0.0f;
        float m_fMaxValue = 1.0f;
        float m_fAverageValue = 0.5f;
        ZizVec2 m_vecTextureSize{0.0f, 0.0f};
        // The file name an export writes the map under, and the export's flag bits for the map.
        std::string m_strExportFilename;
        uint32_t m_uiExportFlags = 0;
    };

    // One member of a group as stored.
    struct SChild
    {
        int m_nId = -1;
        float m_fWeight = 1.0f;
    };

    SAssetMaterial();
    // Copies everything, the OpenGL texture names included, which the copy does not own.
    SAssetMaterial(const SAssetMaterial& other);
    // Copies the settings but keeps this material's own textures; maps reload, heights are read again.
    SAssetMaterial& operator=(const SAssetMaterial& other);
    ~SAssetMaterial() override = default;

    static std::string GetMapName(EMapLayer eLayer);
    // Whether the two can be exported as one material.
    bool CanMergeWith(const SAssetMaterial& other) const;
    void CopyGLFrom(const SAssetMaterial& other);
    // Whether any map has adjustments only a bake can carry into a plain image.
    bool HasTextureAdjustmentsToBake() const;
    // A file name for one map: the name less its last four characters, the map's suffix, the extension.
    std::string GetVqeMapFilename(EMapLayer eLayer, const std::string& strExtension) const;

    std::string m_strName;
    int32_t m_nID = -1;
    bool m_bTwoSided = false;
    ZizVec3 m_vecVariationColor1{0.28f, 0.37f, 0.0f};
    ZizVec3 m_vecVariationColor2{0.59f, 0.72f, 0.32f};
    ZizVec3 m_vecVariationColor3{0.46f, 0.55f, 0.46f};
    float m_fVariationAmount = 0.0f;
    float m_fUnwrapScale = 1.0f;
    std::string m_strUserData;
    ZizBezierSpline m_cSeasonCurve;
    int32_t m_nCutoutMeshID = -1;
    int32_t m_nBackMaterialID = -1;
    float m_fBackSpacing = 0.001f;
    std::vector<int32_t> m_vSupplementalCutoutMeshIDs;
    int32_t m_nUnwrapAction = 0;
    int32_t m_nResolution = 0;
    int32_t m_nAtlas = 0;
    std::string m_strAtlasName;
    std::vector<SUVArea> m_vUVAreas;
    SMap m_aMaps[MAP_LAYER_COUNT];
    uint32_t m_auiGlTextures[6] = {};
    ZizVec2 m_avecGlTextureSizes[6] = {};
    std::vector<unsigned char> m_vPreview;
    ZizVec2 m_vecPlaceholderSize{0.0f, 0.0f};
    std::vector<unsigned char> m_vPlaceholderData;
    uint32_t m_uiPlaceholderSpecularMetal = 0xffffffff;
    uint32_t m_uiPlaceholderSubsurface = 0xffffffff;
    uint32_t m_uiPlaceholderNormalGloss = 0xff8080ff;
    bool m_bIsGroup = false;
    bool m_bOverrideSeason = false;
    std::vector<SChild> m_vMembers;
    SAssetRoughness m_cHeight;
    bool m_bHeightDirty = true;
    float m_fAtlasWeight = 0.5f;
    bool m_bAtlasFullHeight = false;
    bool m_bAtlasUpdateMeshes = true;
    bool m_bAtlasMakeUvArea = false;
    ZizVec2 m_vecAtlasTranslation{0.0f, 0.0f};
    ZizVec2 m_vecAtlasScale{1.0f, 1.0f};
    float m_fAtlasRotation = 0.0f;
    // How a tile or blend capture renders the material (1 is the capture's own setting).
    int32_t m_nCaptureSetting = 0;
    // An export copy whose name was already made file-safe.
    bool m_bNameSanitized = false;

private:
    void CopySettings(const SAssetMaterial& other);
};
