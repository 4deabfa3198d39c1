#pragma once

#include <cstdint>
#include <deque>

class CGenerator;

// One placement spot that a generator's algorithm finds on a parent node.
struct SLocation
{
    float m_fAbsolutePercent = 0.0f;
    float m_fRelativePercent = 0.0f;
    float m_fAnglePercent = 0.0f;
    float m_fSize = 1.0f;
    CGenerator* m_pGenerator = nullptr;
    float m_fSink = 0.0f;
    int32_t m_nSpotValue = 2;
    int32_t m_nExtensionKey = 0;
    float m_fExtensionWeight = 0.5f;
    int32_t m_nPlacementSeed = 0;
    int32_t m_nAnchorIndex = -1;
    int32_t m_nAlternateAnchorIndex = -1;
    float m_fAlternateAbsolutePercent = 0.0f;
    float m_fAlternateRelativePercent = 0.0f;
    uint32_t m_uiHitTriangle = 0xFFFFFFFFu;
    float m_fHitU = 0.0f;
    float m_fHitV = 0.0f;
    int32_t m_nReferenceValue = -1;
    // Bit 0 pruned, 1 extension, 4 parent generation, 5 use the alternate anchor, 6 sibling
    // extensions, 7 reference value present.
    uint8_t m_uiFlags = 0;

    static constexpr uint8_t c_uiPruned = 1u << 0;
    static constexpr uint8_t c_uiExtension = 1u << 1;
    static constexpr uint8_t c_uiParentGeneration = 1u << 4;
    static constexpr uint8_t c_uiAlternateAnchor = 1u << 5;
    static constexpr uint8_t c_uiSiblingExtensions = 1u << 6;
    static constexpr uint8_t c_uiReferenceValue = 1u << 7;
};

// The spots of one placement call, in order.
using SLocations = std::deque<SLocation>;
