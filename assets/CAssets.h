#pragma once

#include "assets/textures/CTextureStreamerAPI.h"
#include "assets/textures/EGlTextures.h"
#include "assets/textures/SGenerateMap.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CTreeModel;

// One asset of the library as listed for the model.
struct SAssetInfo
{
    std::string m_strName;
    int m_nId = 0;
};

// The model's asset library: meshes, materials, masks and displacement maps.
class CAssets
{
public:
    // A material with its twelve maps: only the fields that texture streaming and binding use
    // exist so far; the full record comes with the library itself.
    struct SMaterial
    {
        struct SMap
        {
            ZizVec3 m_vecColor = ZizVec3(1.0f, 1.0f, 1.0f);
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
            bool m_bEnabled = true;
            bool m_bToLinear = false;
            bool m_bNormalize = false;
            bool m_bInvert = false;
            bool m_bInvertRed = false;
            bool m_bInvertGreen = false;
            bool m_bInvertBlue = false;
            SGenerateMap m_cGenerate;
            bool m_bNeedsReload = true;
            bool m_bLoadFailed = false;
            bool m_bLoadImmediately = true;
            float m_fMinValue = 0.0f;
            float m_fMaxValue = 1.0f;
            float m_fAverageValue = 0.5f;
            ZizVec2 m_vecTextureSize = ZizVec2(0.0f, 0.0f);
        };

        SMaterial();

        std::string m_strName;
        int m_nID = -1;
        bool m_bTwoSided = false;
        ZizVec3 m_vecVariationColor1 = ZizVec3(0.28f, 0.37f, 0.0f);
        ZizVec3 m_vecVariationColor2 = ZizVec3(0.59f, 0.72f, 0.32f);
        ZizVec3 m_vecVariationColor3 = ZizVec3(0.46f, 0.55f, 0.46f);
        float m_fVariationAmount = 0.0f;
        int m_nResolution = 0;
        SMap m_aMaps[MAP_LAYER_COUNT];
        unsigned int m_auiGlTextures[GLTEX_COUNT] = {};
        ZizVec2 m_avecGlTextureSizes[GLTEX_COUNT];
        ZizVec2 m_vecPlaceholderSize = ZizVec2(0.0f, 0.0f);
        std::vector<unsigned char> m_vPlaceholderData;
        unsigned int m_uiPlaceholderSpecularMetal = 0xffffffff;
        unsigned int m_uiPlaceholderSubsurface = 0xffffffff;
        unsigned int m_uiPlaceholderNormalGloss = 0xff8080ff;
        bool m_bHeightDirty = true;
    };

    explicit CAssets(CTreeModel* pModel = nullptr);
    ~CAssets();
    CAssets(const CAssets&) = delete;
    CAssets& operator=(const CAssets&) = delete;

    void GetMaterialAssets(std::vector<SAssetInfo>& vAssets) const;
    void GetMeshAssets(std::vector<SAssetInfo>& vAssets) const { vAssets = m_vMeshes; }
    void GetRoughnessAssets(std::vector<SAssetInfo>& vAssets) const { vAssets = m_vRoughness; }
    void GetMaskAssets(std::vector<SAssetInfo>& vAssets) const { vAssets = m_vMasks; }

    // Appends a material with the next id (or nId) and returns its index.
    int MakeNewMaterial(std::string strName, int nId);
    void ComputeMapping();

    // Texture streaming.
    void SetTextureStreamer(std::unique_ptr<CTextureStreamerAPI> pStreamer);
    bool IsLoadingTextures(float* pProgress);
    void StreamInTextures();

    // Binding materials for drawing.
    void InitOpenGL();
    static unsigned int LoadSolidRGBATexture(unsigned int uiColour);
    void GenerateGlTexture(SMaterial* pMaterial, EGlTextures eKind, EMapLayer eRgbLayer, EMapLayer eAlphaLayer);
    void EnsureMaterialMapsLoaded(SMaterial* pMaterial);
    ZizVec4 ApplyMaterial(unsigned int uiId);
    ZizVec4 ApplyBranchPassThroughMaterial(bool bTranslucent);
    static void PackMapToConstant(const SMaterial::SMap& sMap, ZizMatrix4& mOut, bool bSingleMap, bool bFromAlpha);
    void ReloadMaterialMaps(unsigned int uiId);

    CTreeModel* m_pModel = nullptr;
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
    ZizTexture m_texLightmapGrid;
    unsigned int m_uiLightmapGridTexture = 0;

    // Until the rest of the library exists, these lists are filled directly.
    std::vector<SAssetInfo> m_vMeshes;
    std::vector<SAssetInfo> m_vRoughness;
    std::vector<SAssetInfo> m_vMasks;

private:
    void BindSolidTextures();
    void WriteLightConstants();
    void WriteMaterialConstants(const SMaterial& sMaterial);
    void WriteCommonTail(const SMaterial& sMaterial);
};

// Uploads one finished (or placeholder) texture into the material's GL texture and records the
// load's results in the material; never frees the request's pixels.
void StreamInTexture(CAssets::SMaterial* pMaterial, STextureLoad& sLoad);
