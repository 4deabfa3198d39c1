// What a map's bake needs to know: whether it has anything to bake, whether two maps bake to the
// same image, and the neutral state it takes once baked.
#include "assets/SAssetMaterial.h"

#include <cmath>

namespace
{

bool IsColorLayer(EMapLayer eLayer)
{
    return eLayer == MAP_LAYER_COLOR || eLayer == MAP_LAYER_SPECULAR || eLayer == MAP_LAYER_SUBSURFACE_COLOR ||
           eLayer == MAP_LAYER_CUSTOM || eLayer == MAP_LAYER_CUSTOM2;
}

bool Differs(float a, float b)
{
    return std::fabs(a - b) > 0.000001f;
}

bool Near(float a, float b)
{
    return std::fabs(a - b) < 0.000001f;
}

bool SameGradient(const SGenerateMap& a, const SGenerateMap& b)
{
    switch (a.m_eType)
    {
    case GENERATE_MAP_LINEAR:
        return a.m_vecLinearCenter.x == b.m_vecLinearCenter.x && a.m_vecLinearCenter.y == b.m_vecLinearCenter.y &&
               Near(a.m_fLinearDistance, b.m_fLinearDistance) && Near(a.m_fLinearAngle, b.m_fLinearAngle) &&
               a.m_uiLinearColorLow == b.m_uiLinearColorLow && a.m_uiLinearColorHigh == b.m_uiLinearColorHigh &&
               a.m_cLinearCurve == b.m_cLinearCurve;
    case GENERATE_MAP_RADIAL:
        return a.m_vecRadialCenter.x == b.m_vecRadialCenter.x && a.m_vecRadialCenter.y == b.m_vecRadialCenter.y &&
               Near(a.m_fRadialDistance, b.m_fRadialDistance) && a.m_uiRadialColorLow == b.m_uiRadialColorLow &&
               a.m_uiRadialColorHigh == b.m_uiRadialColorHigh && a.m_cRadialCurve == b.m_cRadialCurve;
    case GENERATE_MAP_NOISE:
        return a.m_vecNoiseCenter.x == b.m_vecNoiseCenter.x && a.m_vecNoiseCenter.y == b.m_vecNoiseCenter.y &&
               Near(a.m_fNoiseScale, b.m_fNoiseScale) && a.m_nNoiseSeed == b.m_nNoiseSeed &&
               a.m_uiNoiseColorLow == b.m_uiNoiseColorLow && a.m_uiNoiseColorHigh == b.m_uiNoiseColorHigh &&
               a.m_cNoiseCurve == b.m_cNoiseCurve;
    default:
        return false;
    }
}

} // namespace

bool SAssetMaterial::SMap::HasTextureAdjustmentsToBake(EMapLayer eLayer) const
{
    if (!m_bEnabled)
        return false;
    if (m_cGenerate.m_eType != GENERATE_MAP_FILE || Differs(m_cGenerate.m_fRemap, 0.0f))
        return true;
    if (m_strFilename.empty())
        return false;
    const bool bAdjusted = m_bNormalize || m_bInvert || m_bInvertRed || m_bInvertGreen || m_bInvertBlue ||
                           (m_eChannel != MAP_CHANNEL_RGB && m_eChannel != MAP_CHANNEL_RED) ||
                           Differs(m_fBrightness, 0.0f) || Differs(m_fContrast, 0.0f) || Differs(m_fSaturation, 0.0f) ||
                           Differs(m_fRed, 0.0f) || Differs(m_fGreen, 0.0f) || Differs(m_fBlue, 0.0f) ||
                           Differs(m_fMinimum, 0.0f) || Differs(m_fMaximum, 1.0f);
    auto notWhite = [&](int i) { return std::fabs(m_vecColor[i] - 1.0f) >= 0.000001f; };
    if (IsColorLayer(eLayer))
        return bAdjusted || !m_bToLinear || notWhite(0) || notWhite(1) || notWhite(2);
    if (eLayer == MAP_LAYER_NORMAL)
        return bAdjusted || notWhite(0) || notWhite(1) || notWhite(2);
    return bAdjusted || Differs(m_vecColor.x, 1.0f);
}

bool SAssetMaterial::HasTextureAdjustmentsToBake() const
{
    for (int i = 0; i < MAP_LAYER_COUNT; ++i)
        if (m_aMaps[i].HasTextureAdjustmentsToBake(static_cast<EMapLayer>(i)))
            return true;
    return false;
}

bool SAssetMaterial::SMap::IsIdenticalForBake(SMap* pOther, EMapLayer eLayer)
{
    const SGenerateMap& a = m_cGenerate;
    const SGenerateMap& b = pOther->m_cGenerate;
    if (a.m_eType != b.m_eType)
        return false;
    if (a.m_eType == GENERATE_MAP_LINEAR || a.m_eType == GENERATE_MAP_RADIAL || a.m_eType == GENERATE_MAP_NOISE)
    {
        if (!SameGradient(a, b))
            return false;
    }
    else if (m_strFilename != pOther->m_strFilename || m_eChannel != pOther->m_eChannel ||
             !Near(a.m_fRemap, b.m_fRemap) ||
             (a.m_fRemap > 0.0f && (a.m_uiFileColorLow != b.m_uiFileColorLow ||
                                    a.m_uiFileColorHigh != b.m_uiFileColorHigh || !(a.m_cFileCurve == b.m_cFileCurve))))
        return false;
    if (m_bNormalize != pOther->m_bNormalize || m_bInvert != pOther->m_bInvert ||
        m_bInvertRed != pOther->m_bInvertRed || m_bInvertGreen != pOther->m_bInvertGreen ||
        m_bInvertBlue != pOther->m_bInvertBlue || m_fBrightness != pOther->m_fBrightness ||
        m_fContrast != pOther->m_fContrast || m_fSaturation != pOther->m_fSaturation || m_fRed != pOther->m_fRed ||
        m_fGreen != pOther->m_fGreen || m_fBlue != pOther->m_fBlue || m_fMinimum != pOther->m_fMinimum ||
        m_fMaximum != pOther->m_fMaximum)
        return false;
    if (IsColorLayer(eLayer) || eLayer == MAP_LAYER_NORMAL)
        return m_bToLinear == pOther->m_bToLinear && m_vecColor.x == pOther->m_vecColor.x &&
               m_vecColor.y == pOther->m_vecColor.y && m_vecColor.z == pOther->m_vecColor.z;
    return m_vecColor.x == pOther->m_vecColor.x;
}

void SAssetMaterial::SMap::ResetTextureAdjustmentsForBake(EMapLayer eLayer, const std::string& strBakedFilename)
{
    m_strFilename = strBakedFilename;
    if (IsColorLayer(eLayer))
    {
        m_eChannel = MAP_CHANNEL_RGB;
        m_bToLinear = true;
    }
    else
        m_eChannel = eLayer == MAP_LAYER_NORMAL ? MAP_CHANNEL_RGB : MAP_CHANNEL_RED;
    m_vecColor = ZizVec3(1.0f, 1.0f, 1.0f);
    m_fBrightness = m_fContrast = m_fSaturation = m_fRed = m_fGreen = m_fBlue = m_fMinimum = 0.0f;
    m_fMaximum = 1.0f;
    m_bNormalize = m_bInvert = m_bInvertRed = m_bInvertGreen = m_bInvertBlue = false;
    // A new material's map of this layer carries the default generated settings, Normal's own included.
    m_cGenerate = SAssetMaterial().m_aMaps[eLayer].m_cGenerate;
    m_bNeedsReload = true;
}
