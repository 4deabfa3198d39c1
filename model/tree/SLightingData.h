#pragma once

// The model-wide global lighting strengths the scene light sets and leaf kinds read.
struct SLightingData
{
    float m_fOwnWeight = 1.0f;
    float m_fTiny = 0.0f;
    float m_fSmall = 0.0f;
    float m_fMedium = 0.0f;
    float m_fLarge = 0.0f;
    float m_fHuge = 0.0f;
    float m_fProjectors = 0.0f;
    float m_fUp = 0.0f;
    float m_fUnused = 1.0f;
    float m_fSmallAnchorParameter = 1.0f;
    float m_fMediumAnchorParameter = 1.0f;
    float m_fLargeAnchorParameter = 1.0f;
    // Every n-th normal is drawn: 10 for "Some normals", 1 for "All normals".
    int m_nNormalStep = 10;
    // When normals are drawn: 0 never, 1 while the light is selected, 2 always.
    int m_nShow = 0;
    float m_fScale = 1.0f;
};
