#pragma once

#include <string>

// The application-wide user preferences, kept in the group "preferences/" of the settings store.
// The main window owns the one record, loads it while it builds its interface and saves it when it
// closes; everything else reads preferences through the main window. The record also converts
// between the scene unit, stored as the height of the six-foot size indicator, and the seven units.
class CAppPreferences
{
public:
    enum EHeightIndicator
    {
        HEIGHT_KILOMETER = 0,
        HEIGHT_METER,
        HEIGHT_CENTIMETER,
        HEIGHT_MILE,
        HEIGHT_YARD,
        HEIGHT_FOOT,
        HEIGHT_INCH
    };

    CAppPreferences();

    // Reads every key the store holds. A value that does not parse keeps the member's current
    // value, and a number outside the range the program can use is clamped into it.
    void LoadPreferences();
    void SavePreferences();

    static float MetersPerUnit(EHeightIndicator eUnit);
    // The unit whose six-foot height is nearest; ties keep the earlier unit, and a height that is
    // not finite gives feet.
    static EHeightIndicator HeightFtoE(float fHeight);
    static float HeightEtoF(EHeightIndicator eUnit);
    static std::string HeightToString(EHeightIndicator eUnit);

    float m_fDisplayScaling2;
    bool m_bHighlightSelectedGeneratorsNodes;
    bool m_bWarnAboutNodeEditLosses;
    float m_fSizeIndicator;
    float m_fTexelDensityTarget;
    int m_nFanVisibility;
    bool m_bMultithreading;
    bool m_bAlwaysUseNativeFileDialog;
    bool m_bUseBackgroundComputing;
    int m_eMaterialLoadOtherMaps;
    int m_eMeshLoadOtherLods;
    bool m_bReversePanning;
    bool m_bReverseRotating;
    bool m_bReverseZooming;
    int m_eControlScheme;
    bool m_bEnableAutosave;
    bool m_bNotifyInConsole;
    float m_fAutosaveInterval;
    bool m_bUseGroupStacking;
    bool m_bSmoothScrolling;
    bool m_bUseSliders;
    int m_nSamples;
    int m_nShadowSamples;
    int m_nMaxTextureResolution;
    bool m_bCacheShadersToDisk;
    bool m_bAllowAnalytics;
};

// Six feet in each unit, indexed by CAppPreferences::EHeightIndicator.
extern const float g_aHeightIndicator[7];
