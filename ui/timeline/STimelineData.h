#pragma once

#include <string>
#include <vector>

class CSplineProperty;

// The timeline settings of a model: growth, season and playback. Copies share the curve pointers;
// only a record whose m_bOwnsCurves is set deletes them.
struct STimelineData
{
    struct SSeasonLabel
    {
        std::string m_strName;
        float m_fPosition = 0.0f;
    };

    STimelineData() = default;
    STimelineData(const STimelineData&) = default;
    STimelineData& operator=(const STimelineData&) = default;
    ~STimelineData();

    bool m_bGrowth = false;
    float m_fBranchRateGUI = 1.0f;
    float m_fLeafRateGUI = 1.0f;
    float m_fBranchRate = 0.1f;
    float m_fLeafRate = 0.01f;
    int m_uiCurrentFrame = 0;
    int m_uiEndFrame = 300;
    // The frame the growth curve maps the current frame to; set before each compute, not saved.
    float m_fGrowthTime = 0.0f;
    float m_fPlaybackTime = 0.0f;
    std::string m_strPlaybackFPS;
    unsigned char m_ucPlaybackState = 0;
    float m_fSeason = 0.0f;
    bool m_bSeasonShowDroppedLeaves = false;
    std::vector<SSeasonLabel> m_vSeasonLabels{
        {"Spring", 0.0f}, {"Summer", 0.333f}, {"Autumn", 0.666f}, {"Winter", 1.0f}};
    bool m_bForces = false;
    int m_nForceIterations = 1;
    CSplineProperty* m_pGrowthCurve = nullptr;
    bool m_bWind = false;
    CSplineProperty* m_pWindCurve = nullptr;
    bool m_bOwnsCurves = false;
};
