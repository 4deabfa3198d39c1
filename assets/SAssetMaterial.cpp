#include "assets/SAssetMaterial.h"

#include <cmath>

namespace
{

const char* const s_aMapNames[MAP_LAYER_COUNT] = {"Color",    "Opacity",  "Normal",          "Gloss",
                                                  "Specular", "Metallic", "SubsurfaceColor", "SubsurfaceAmount",
                                                  "AO",       "Height",   "Custom",          "Custom2"};

struct SLayerDefault
{
    ZizVec3 m_vecColor;
    EMapChannel m_eChannel;
    bool m_bToLinear;
};

const SLayerDefault c_aLayerDefaults[MAP_LAYER_COUNT] = {
    {{1.0f, 1.0f, 1.0f}, MAP_CHANNEL_RGB, true},    {{1.0f, 1.0f, 1.0f}, MAP_CHANNEL_RED, false},
    {{1.0f, 1.0f, 1.0f}, MAP_CHANNEL_RGB, false},   {{0.25f, 1.0f, 1.0f}, MAP_CHANNEL_RED, false},
    {{0.75f, 0.75f, 0.75f}, MAP_CHANNEL_RGB, true}, {{0.0f, 0.0f, 0.0f}, MAP_CHANNEL_RED, false},
    {{1.0f, 1.0f, 1.0f}, MAP_CHANNEL_RGB, true},    {{0.0f, 0.0f, 0.0f}, MAP_CHANNEL_RED, false},
    {{1.0f, 1.0f, 1.0f}, MAP_CHANNEL_RED, false},   {{0.5f, 1.0f, 1.0f}, MAP_CHANNEL_RED, false},
    {{0.0f, 0.0f, 0.0f}, MAP_CHANNEL_RGB, true},    {{0.0f, 0.0f, 0.0f}, MAP_CHANNEL_RGB, false}};

// The Normal map's gradients ease into the flat end, so its curves differ from the common ramp.
ZizBezierSpline NormalCurve()
{
    ZizBezierSpline cCurve;
    cCurve.AddControlPoint(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 0.0f), 0.5f);
    const float fLength = std::sqrt(0.25f * 0.25f + 1.0f);
    cCurve.AddControlPoint(ZizVec2(1.0f, 1.0f), ZizVec2(0.25f / fLength, 1.0f / fLength), 0.75f);
    return cCurve;
}

bool Near(float a, float b)
{
    return std::fabs(a - b) <= 0.00001f;
}

bool Near(const ZizVec3& a, const ZizVec3& b)
{
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

bool MapsMerge(const SAssetMaterial::SMap& a, const SAssetMaterial::SMap& b)
{
    return Near(a.m_vecColor, b.m_vecColor) && a.m_strFilename == b.m_strFilename && a.m_eChannel == b.m_eChannel &&
           Near(a.m_fBrightness, b.m_fBrightness) && Near(a.m_fContrast, b.m_fContrast) &&
           Near(a.m_fSaturation, b.m_fSaturation) && Near(a.m_fRed, b.m_fRed) && Near(a.m_fGreen, b.m_fGreen) &&
           Near(a.m_fBlue, b.m_fBlue) && Near(a.m_fMinimum, b.m_fMinimum) && Near(a.m_fMaximum, b.m_fMaximum) &&
           a.m_bEnabled == b.m_bEnabled && a.m_bToLinear == b.m_bToLinear && a.m_bNormalize == b.m_bNormalize &&
           a.m_bInvert == b.m_bInvert && a.m_bInvertRed == b.m_bInvertRed && a.m_bInvertGreen == b.m_bInvertGreen &&
           a.m_bInvertBlue == b.m_bInvertBlue;
}

// A curve copy turns an empty curve into a full one; a season curve must stay empty instead.
void CopyCurve(ZizBezierSpline& cTarget, const ZizBezierSpline& cSource)
{
    if (cSource.m_vControlPoints.empty())
        cTarget.Reset();
    else
        cTarget = cSource;
}

} // namespace

SAssetMaterial::SMap& SAssetMaterial::SMap::operator=(const SMap& other)
{
    if (this == &other)
        return *this;
    const ZizVec2 vecTextureSize = m_vecTextureSize;
    m_vecColor = other.m_vecColor;
    m_strFilename = other.m_strFilename;
    m_eChannel = other.m_eChannel;
    m_fBrightness = other.m_fBrightness;
    m_fContrast = other.m_fContrast;
    m_fSaturation = other.m_fSaturation;
    m_fRed = other.m_fRed;
    m_fGreen = other.m_fGreen;
    m_fBlue = other.m_fBlue;
    m_fMinimum = other.m_fMinimum;
    m_fMaximum = other.m_fMaximum;
    m_bEnabled = other.m_bEnabled;
    m_bToLinear = other.m_bToLinear;
    m_bNormalize = other.m_bNormalize;
    m_bInvert = other.m_bInvert;
    m_bInvertRed = other.m_bInvertRed;
    m_bInvertGreen = other.m_bInvertGreen;
    m_bInvertBlue = other.m_bInvertBlue;
    m_cGenerate = other.m_cGenerate;
    m_fMinValue = other.m_fMinValue;
    m_fMaxValue = other.m_fMaxValue;
    m_fAverageValue = other.m_fAverageValue;
    m_strExportFilename = other.m_strExportFilename;
    m_uiExportFlags = other.m_uiExportFlags;
    m_vecTextureSize = vecTextureSize;
    m_bNeedsReload = true;
    m_bLoadFailed = false;
    m_bLoadImmediately = false;
    return *this;
}

SAssetMaterial::SAssetMaterial()
{
    for (int i = 0; i < MAP_LAYER_COUNT; ++i)
    {
        m_aMaps[i].m_vecColor = c_aLayerDefaults[i].m_vecColor;
        m_aMaps[i].m_eChannel = c_aLayerDefaults[i].m_eChannel;
        m_aMaps[i].m_bToLinear = c_aLayerDefaults[i].m_bToLinear;
    }
    SGenerateMap& sNormal = m_aMaps[MAP_LAYER_NORMAL].m_cGenerate;
    std::swap(sNormal.m_uiRadialColorLow, sNormal.m_uiRadialColorHigh);
    sNormal.m_cLinearCurve = NormalCurve();
    sNormal.m_cRadialCurve = NormalCurve();
    sNormal.m_cNoiseCurve = NormalCurve();
}

SAssetMaterial::SAssetMaterial(const SAssetMaterial& other)
    : SMessageReporterObject(other), m_cHeight(other.m_cHeight), m_bHeightDirty(other.m_bHeightDirty)
{
    CopySettings(other);
    for (int i = 0; i < MAP_LAYER_COUNT; ++i)
    {
        SMap& sMap = m_aMaps[i];
        sMap = other.m_aMaps[i];
        sMap.m_vecTextureSize = other.m_aMaps[i].m_vecTextureSize;
        sMap.m_bNeedsReload = other.m_aMaps[i].m_bNeedsReload;
        sMap.m_bLoadFailed = other.m_aMaps[i].m_bLoadFailed;
        sMap.m_bLoadImmediately = other.m_aMaps[i].m_bLoadImmediately;
    }
    CopyGLFrom(other);
}

SAssetMaterial& SAssetMaterial::operator=(const SAssetMaterial& other)
{
    if (this == &other)
        return *this;
    CopySettings(other);
    for (int i = 0; i < MAP_LAYER_COUNT; ++i)
        m_aMaps[i] = other.m_aMaps[i];
    m_bHeightDirty = true;
    return *this;
}

void SAssetMaterial::CopySettings(const SAssetMaterial& other)
{
    m_strName = other.m_strName;
    m_nID = other.m_nID;
    m_bTwoSided = other.m_bTwoSided;
    m_vecVariationColor1 = other.m_vecVariationColor1;
    m_vecVariationColor2 = other.m_vecVariationColor2;
    m_vecVariationColor3 = other.m_vecVariationColor3;
    m_fVariationAmount = other.m_fVariationAmount;
    m_fUnwrapScale = other.m_fUnwrapScale;
    m_strUserData = other.m_strUserData;
    CopyCurve(m_cSeasonCurve, other.m_cSeasonCurve);
    m_nCutoutMeshID = other.m_nCutoutMeshID;
    m_nBackMaterialID = other.m_nBackMaterialID;
    m_fBackSpacing = other.m_fBackSpacing;
    m_vSupplementalCutoutMeshIDs = other.m_vSupplementalCutoutMeshIDs;
    m_nUnwrapAction = other.m_nUnwrapAction;
    m_nResolution = other.m_nResolution;
    m_nAtlas = other.m_nAtlas;
    m_strAtlasName = other.m_strAtlasName;
    m_vUVAreas = other.m_vUVAreas;
    m_vPreview = other.m_vPreview;
    m_vecPlaceholderSize = other.m_vecPlaceholderSize;
    m_vPlaceholderData = other.m_vPlaceholderData;
    m_uiPlaceholderSpecularMetal = other.m_uiPlaceholderSpecularMetal;
    m_uiPlaceholderSubsurface = other.m_uiPlaceholderSubsurface;
    m_uiPlaceholderNormalGloss = other.m_uiPlaceholderNormalGloss;
    m_bIsGroup = other.m_bIsGroup;
    m_bOverrideSeason = other.m_bOverrideSeason;
    m_vMembers = other.m_vMembers;
    m_fAtlasWeight = other.m_fAtlasWeight;
    m_bAtlasFullHeight = other.m_bAtlasFullHeight;
    m_bAtlasUpdateMeshes = other.m_bAtlasUpdateMeshes;
    m_bAtlasMakeUvArea = other.m_bAtlasMakeUvArea;
    m_vecAtlasTranslation = other.m_vecAtlasTranslation;
    m_vecAtlasScale = other.m_vecAtlasScale;
    m_fAtlasRotation = other.m_fAtlasRotation;
    m_nCaptureSetting = other.m_nCaptureSetting;
    m_bNameSanitized = other.m_bNameSanitized;
}

std::string SAssetMaterial::GetMapName(EMapLayer eLayer)
{
    if (eLayer < 0 || eLayer >= MAP_LAYER_COUNT)
        return "";
    return s_aMapNames[eLayer];
}

bool SAssetMaterial::CanMergeWith(const SAssetMaterial& other) const
{
    if (m_bTwoSided != other.m_bTwoSided || m_nAtlas != other.m_nAtlas || m_strAtlasName != other.m_strAtlasName ||
        m_nUnwrapAction != other.m_nUnwrapAction || m_nBackMaterialID != other.m_nBackMaterialID ||
        m_fUnwrapScale != other.m_fUnwrapScale)
        return false;
    if (!Near(m_fVariationAmount, other.m_fVariationAmount))
        return false;
    if (m_fVariationAmount > 0.0f && !(Near(m_vecVariationColor1, other.m_vecVariationColor1) &&
                                       Near(m_vecVariationColor2, other.m_vecVariationColor2) &&
                                       Near(m_vecVariationColor3, other.m_vecVariationColor3)))
        return false;
    for (int i = 0; i < MAP_LAYER_COUNT; ++i)
        if (!MapsMerge(m_aMaps[i], other.m_aMaps[i]))
            return false;
    return true;
}

void SAssetMaterial::CopyGLFrom(const SAssetMaterial& other)
{
    for (int i = 0; i < 6; ++i)
    {
        m_auiGlTextures[i] = other.m_auiGlTextures[i];
        m_avecGlTextureSizes[i] = other.m_avecGlTextureSizes[i];
    }
}
