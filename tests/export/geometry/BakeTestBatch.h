#pragma once

#include "export/geometry/CTreeGeometry.h"

#include <algorithm>
#include <cmath>

// Wind states whose every mode really moves geometry: the configuration curves of the family are
// set to constants, so the blocks Tick writes carry motion.
inline Verdelune::CWindStateMgr MovingWindState(Verdelune::EWindMode eMode)
{
    using namespace Verdelune;
    CWindStateMgr c(eMode);
    auto Fill = [](auto& afCurve, float f) { std::fill(std::begin(afCurve), std::end(afCurve), f); };
    SConfigLegacy& l = c.m_sConfigLegacy;
    for (auto& afOscillator : l.m_aafOscillators)
        Fill(afOscillator, 1.3f);
    Fill(l.m_afGlobalDistance, 0.4f);
    Fill(l.m_afGlobalDirectionAdherence, 0.05f);
    l.m_fGlobalHeight = 10.0f;
    for (SConfigLegacyBranch& b : l.m_asBranch)
    {
        Fill(b.m_afDistance, 0.3f);
        Fill(b.m_afDirectionAdherence, 0.2f);
        Fill(b.m_afWhip, 0.5f);
    }
    for (SConfigLegacyLeaf& f : l.m_asLeaf)
    {
        Fill(f.m_afRippleDistance, 0.1f);
        Fill(f.m_afTumbleFlip, 0.2f);
        Fill(f.m_afTumbleTwist, 0.3f);
        Fill(f.m_afTwitchThrow, 0.1f);
    }
    Fill(l.m_afFrondRippleDistance, 0.2f);
    for (int nOption :
         {GLOBAL_WIND, BRANCH_1_DIRECTIONAL, BRANCH_1_WHIP, BRANCH_2_SIMPLE, BRANCH_2_OSC_COMPLEX,
          LEAF_RIPPLE_COMPUTED_1, LEAF_TUMBLE_1, LEAF_TWITCH_2, LEAF_RIPPLE_VERTEX_NORMAL_2, FROND_RIPPLE_TWO_SIDED})
        l.m_abOptions[nOption] = true;

    SConfigSdk& s = c.m_sConfigSdk;
    s.m_vTreeMax = glm::vec3(5.0f, 5.0f, 12.0f);
    s.m_fHeightStart = 0.1f;
    for (SConfigSdkBranch* b : {&s.m_sShared, &s.m_sBranch1, &s.m_sBranch2})
    {
        Fill(b->m_afBend, 0.4f);
        Fill(b->m_afOscillation, 0.3f);
        Fill(b->m_afSpeed, 2.0f);
        Fill(b->m_afTurbulence, 0.2f);
        Fill(b->m_afFlexibility, 0.3f);
    }
    Fill(s.m_sRipple.m_afPlanar, 0.1f);
    Fill(s.m_sRipple.m_afDirectional, 0.1f);
    Fill(s.m_sRipple.m_afSpeed, 3.0f);
    Fill(s.m_sRipple.m_afFlexibility, 0.2f);

    SConfigVfx& v = c.m_sConfigVfx;
    v.m_fGlobalHeight = 12.0f;
    std::fill(std::begin(v.m_afMaxBranchLength), std::end(v.m_afMaxBranchLength), 4.0f);
    for (SConfigVfxBranch& b : v.m_asBranches)
    {
        Fill(b.m_afFrequency, 0.8f);
        Fill(b.m_afBend, 0.3f);
        Fill(b.m_afTurbulence, 0.2f);
        Fill(b.m_afFlexibility, 0.1f);
    }
    for (SConfigVfxLeaf& f : v.m_asLeaves)
    {
        Fill(f.m_afBend, 0.2f);
        Fill(f.m_afTurbulenceFrequency, 1.0f);
        Fill(f.m_afTurbulenceAmount, 0.3f);
        Fill(f.m_afFlutterFrequency, 2.0f);
        Fill(f.m_afFlutterAmount, 0.2f);
    }
    Fill(v.m_afFrondBend, 0.2f);
    Fill(v.m_afFrondTurbulenceFrequency, 1.0f);
    Fill(v.m_afFrondTurbulenceAmount, 0.2f);
    c.ActivateConfig();
    c.m_fStrength = c.m_fStrengthStart = c.m_fStrengthTarget = 0.5f;
    return c;
}

// A batch of vertices of every geometry type spread over a small plant's height, with wind data
// that gives each family something to read, and a point list that skips every third vertex.
inline void FillBakeBatch(STreeGeometryBatch& cBatch, int nVertices)
{
    for (int i = 0; i < nVertices; ++i)
    {
        const float f = static_cast<float>(i);
        SExportVertex v;
        v.m_vecAnchor = ZizVec3(0.1f * std::sin(f), 0.1f * std::cos(f), 0.01f * f);
        v.m_vecOffset = ZizVec3(0.3f * std::sin(0.7f * f), 0.2f * std::cos(1.3f * f), 0.02f * f + 0.5f);
        v.m_vecNormal = ZizVec3(0.0f, 0.6f, 0.8f);
        v.m_vecBinormal = ZizVec3(1.0f, 0.0f, 0.0f);
        v.m_vecTangent = ZizVec3(0.0f, 0.8f, -0.6f);
        v.m_vecTexCoords = ZizVec2(0.1f * static_cast<float>(i % 10), 0.05f * f);
        v.m_eGeometryType = static_cast<uint8_t>(i % 7);
        v.m_bChunkFlag = i % 2 == 1;
        v.m_vecColor = ZizVec4(0.5f, 0.3f, 0.2f, 1.0f);
        for (int k = 0; k < 16; ++k)
            v.m_afWindData[k] = 0.1f * static_cast<float>((i * 7 + k * 3) % 11) + 0.05f;
        v.m_afWindData[0] = 400.25f + f; // legacy level-1 weight and phase offset
        v.m_afWindData[2] = 700.5f;
        v.m_afWindData[8] = 1.5f + 0.1f * static_cast<float>(i % 5); // VFX level distances
        cBatch.m_vVertices.push_back(v);
        if (i % 3 != 2)
            cBatch.m_vPoints.push_back(static_cast<unsigned>(i));
    }
    for (int i = 0; i < 8; ++i)
    {
        SExportSpinePoint s;
        s.m_vecPosition = ZizVec3(0.0f, 0.0f, static_cast<float>(i));
        s.m_afWind[2][0] = static_cast<float>(i) * 0.5f;
        cBatch.m_vSpine.push_back(s);
    }
}

// The instance the exporters pass: at the origin, identity-like carried values.
inline Verdelune::SWindInstance ExporterInstance()
{
    Verdelune::SWindInstance s;
    const float afCarried[9] = {1, 0, 0, 1, 1, 0, 0, 1, 1};
    std::copy(afCarried, afCarried + 9, s.m_afCarried);
    return s;
}
