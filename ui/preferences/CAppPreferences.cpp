#include "ui/preferences/CAppPreferences.h"

#include "model/CMessageReporter.h"
#include "model/tree/CTreeModel.h"

#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

const float g_aHeightIndicator[7] = {0.0018288f, 1.8288f, 182.88f, 0.00113636f, 2.0f, 6.0f, 72.0f};

namespace
{
const float c_afMetersPerUnit[7] = {1000.0f, 1.0f, 0.01f, 1609.344f, 0.9144f, 0.3048f, 0.0254f};
const char* const c_apUnitNames[7] = {"Kilometer", "Meter", "Centimeter", "Mile", "Yard", "Foot", "Inch"};

// One stored preference: its key, where its value lives and the range the program can use.
struct SPreferenceField
{
    const char* m_pKey;
    float* m_pFloat;
    int* m_pInt;
    bool* m_pBool;
    double m_dMin;
    double m_dMax;
};

SPreferenceField Float(const char* pKey, float& fValue, double dMin, double dMax)
{
    return {pKey, &fValue, nullptr, nullptr, dMin, dMax};
}
SPreferenceField Int(const char* pKey, int& nValue, double dMin, double dMax)
{
    return {pKey, nullptr, &nValue, nullptr, dMin, dMax};
}
SPreferenceField Bool(const char* pKey, bool& bValue)
{
    return {pKey, nullptr, nullptr, &bValue, 0.0, 1.0};
}

// The stored keys in the order they are read and written.
// The selection style is an enumeration; it passes through nSelectStyle as a plain int.
std::vector<SPreferenceField> Fields(CAppPreferences& p, int& nSelectStyle)
{
    return {
        Float("preferences/m_fDisplayScaling2", p.m_fDisplayScaling2, 0.5, 3.0),
        Int("preferences/m_nSamples", p.m_nSamples, 0, 3),
        Int("preferences/m_nShadowSamples", p.m_nShadowSamples, 0, 4),
        Int("preferences/m_nMaxTextureResolution", p.m_nMaxTextureResolution, 512, 8192),
        Bool("preferences/m_bHighlightSelectedGeneratorsNodes", p.m_bHighlightSelectedGeneratorsNodes),
        Bool("preferences/m_bWarnAboutNodeEditLosses", p.m_bWarnAboutNodeEditLosses),
        Float("preferences/m_fSizeIndicator", p.m_fSizeIndicator, g_aHeightIndicator[CAppPreferences::HEIGHT_MILE],
              g_aHeightIndicator[CAppPreferences::HEIGHT_CENTIMETER]),
        Float("preferences/m_fTexelDensityTarget", p.m_fTexelDensityTarget, 0.0, 65536.0),
        Bool("preferences/m_bReversePanning", p.m_bReversePanning),
        Bool("preferences/m_bReverseRotating", p.m_bReverseRotating),
        Bool("preferences/m_bReverseZooming", p.m_bReverseZooming),
        Int("preferences/m_eControlScheme", p.m_eControlScheme, 0, 2),
        Bool("preferences/m_bEnableAutosave", p.m_bEnableAutosave),
        Bool("preferences/m_bNotifyInConsole", p.m_bNotifyInConsole),
        // Below a minute the autosave timer would fire without pause.
        Float("preferences/m_fAutosaveInterval", p.m_fAutosaveInterval, 1.0, 1000.0),
        Bool("preferences/m_bUseGroupStacking", p.m_bUseGroupStacking),
        Bool("preferences/m_bSmoothScrolling", p.m_bSmoothScrolling),
        Int("preferences/m_nFanVisibility", p.m_nFanVisibility, 0, 2),
        Bool("preferences/m_bUseSliders", p.m_bUseSliders),
        Bool("preferences/m_bMultithreading", p.m_bMultithreading),
        Bool("preferences/m_bAllowAnalytics", p.m_bAllowAnalytics),
        Bool("preferences/m_bAlwaysUseNativeFileDialog", p.m_bAlwaysUseNativeFileDialog),
        Bool("preferences/m_bCacheShadersToDisk", p.m_bCacheShadersToDisk),
        Int("preferences/SelectionStyle", nSelectStyle, 0, 1),
        Int("preferences/WindowMessageStyle", CMessageReporter::m_eWindowStyle, 0, 3),
        Bool("preferences/WindowMessageFull", CMessageReporter::m_bFullMessage),
        Bool("preferences/m_bUseBackgroundComputing", p.m_bUseBackgroundComputing),
        Int("preferences/m_eMaterialLoadOtherMaps", p.m_eMaterialLoadOtherMaps, 0, 2),
        Int("preferences/m_eMeshLoadOtherLods", p.m_eMeshLoadOtherLods, 0, 2),
    };
}

// A stored bool is taken only when it reads as one; any other text keeps the current value.
void LoadBool(const QVariant& value, bool& bOut)
{
    if (value.typeId() == QMetaType::Bool)
    {
        bOut = value.toBool();
        return;
    }
    const QString str = value.toString().trimmed().toLower();
    if (str == "true" || str == "1")
        bOut = true;
    else if (str == "false" || str == "0")
        bOut = false;
}

void LoadField(const SPreferenceField& field, const QVariant& value)
{
    if (field.m_pBool != nullptr)
    {
        LoadBool(value, *field.m_pBool);
        return;
    }
    bool bOk = false;
    const double dValue = value.toDouble(&bOk);
    if (!bOk || !std::isfinite(dValue))
        return;
    const double dClamped = std::clamp(dValue, field.m_dMin, field.m_dMax);
    if (field.m_pFloat != nullptr)
        *field.m_pFloat = static_cast<float>(dClamped);
    else
        *field.m_pInt = static_cast<int>(std::lround(dClamped));
}
} // namespace

CAppPreferences::CAppPreferences()
    : m_fDisplayScaling2(1.0f), m_bHighlightSelectedGeneratorsNodes(true), m_bWarnAboutNodeEditLosses(true),
      m_fSizeIndicator(6.0f), m_fTexelDensityTarget(256.0f), m_nFanVisibility(0), m_bMultithreading(true),
      m_bAlwaysUseNativeFileDialog(false), m_bUseBackgroundComputing(true), m_eMaterialLoadOtherMaps(0),
      m_eMeshLoadOtherLods(0), m_bReversePanning(false), m_bReverseRotating(false), m_bReverseZooming(false),
      m_eControlScheme(0), m_bEnableAutosave(true), m_bNotifyInConsole(true), m_fAutosaveInterval(5.0f),
      m_bUseGroupStacking(false), m_bSmoothScrolling(true), m_bUseSliders(true), m_nSamples(2), m_nShadowSamples(1),
      m_nMaxTextureResolution(2048), m_bCacheShadersToDisk(true), m_bAllowAnalytics(true)
{
}

void CAppPreferences::LoadPreferences()
{
    QSettings settings;
    int nSelectStyle = CTreeModel::m_eSelectStyle;
    for (const SPreferenceField& field : Fields(*this, nSelectStyle))
        if (settings.contains(field.m_pKey))
            LoadField(field, settings.value(field.m_pKey));
    CTreeModel::m_eSelectStyle = static_cast<CTreeModel::ESelectStyle>(nSelectStyle);
    // Group stacking is not offered any more; a stored value from an older run is ignored.
    m_bUseGroupStacking = false;
}

void CAppPreferences::SavePreferences()
{
    QSettings settings;
    int nSelectStyle = CTreeModel::m_eSelectStyle;
    for (const SPreferenceField& field : Fields(*this, nSelectStyle))
    {
        if (field.m_pFloat != nullptr)
            settings.setValue(field.m_pKey, static_cast<double>(*field.m_pFloat));
        else if (field.m_pInt != nullptr)
            settings.setValue(field.m_pKey, *field.m_pInt);
        else
            settings.setValue(field.m_pKey, *field.m_pBool);
    }
}

float CAppPreferences::MetersPerUnit(EHeightIndicator eUnit)
{
    if (eUnit < HEIGHT_KILOMETER || eUnit > HEIGHT_INCH)
        return c_afMetersPerUnit[HEIGHT_FOOT];
    return c_afMetersPerUnit[eUnit];
}

CAppPreferences::EHeightIndicator CAppPreferences::HeightFtoE(float fHeight)
{
    float fBest = std::fabs(g_aHeightIndicator[0] - fHeight);
    int nBest = 0;
    // Not below the largest float means not a number or infinite: such heights read as feet.
    if (!(fBest < FLT_MAX))
    {
        fBest = FLT_MAX;
        nBest = HEIGHT_FOOT;
    }
    for (int i = 1; i < 7; ++i)
    {
        const float fDistance = std::fabs(g_aHeightIndicator[i] - fHeight);
        if (fBest > fDistance)
        {
            fBest = fDistance;
            nBest = i;
        }
    }
    return static_cast<EHeightIndicator>(nBest);
}

float CAppPreferences::HeightEtoF(EHeightIndicator eUnit)
{
    // Units past the table read as the last one rather than beyond the array.
    return g_aHeightIndicator[std::clamp(static_cast<int>(eUnit), 0, 6)];
}

std::string CAppPreferences::HeightToString(EHeightIndicator eUnit)
{
    return c_apUnitNames[std::clamp(static_cast<int>(eUnit), 0, 6)];
}
