#pragma once

#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>
#include <vector>

// A branch with a fabricated spine, skinned end to end by the skin stage.
struct SBranchSkinFixture : SBranchSpineFixture
{
    SBranchSkinFixture()
    {
        PlainRings(11);
        FixedLengthSegments(16);
        SetFloat("Skin:Light seam reduction", 0.0f);
        SetInt("UV Mapping:U:Absolute", 2);
        SetFixed("UV Mapping:U:+ Relative", 0.0f);
        SetFixed("UV Mapping:U:Offset", 0.0f);
        SetFixed("UV Mapping:U:Twist:Amount", 0.0f);
        SetInt("UV Mapping:V:Style", 2);
        SetFixed("UV Mapping:V:Scale", 1.0f);
        SetFixed("UV Mapping:V:Offset", 0.0f);
        SetFixed("UV Mapping:V:Pinch", 0.0f);
    }

    void Straight()
    {
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i <= 20; ++i)
            vPoints.emplace_back(0.0f, 0.0f, 0.5f * static_cast<float>(i));
        LaySpine(vPoints);
    }
    // A quarter circle of radius 10 in the X-Z plane.
    void Curved()
    {
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i <= 40; ++i)
        {
            const float a = 1.5707964f * static_cast<float>(i) / 40.0f;
            vPoints.emplace_back(10.0f - 10.0f * std::cos(a), 0.0f, 10.0f * std::sin(a));
        }
        LaySpine(vPoints);
    }

    void Skin()
    {
        m_cNode.m_uiFlags.m_bValidPosition = true;
        m_cNode.ComputeSkin();
        ASSERT_TRUE(m_cNode.m_uiFlags.m_bValidPosition);
    }

    const CSkin& Mesh() const { return m_cNode.m_sLod.m_cSkin; }
    const std::vector<CSpineVertex>& Samples() const { return m_cNode.m_sLod.m_vSpineSamples; }
    // Welds the branch on a slanted parent surface below the spine's start: a weld ring of 12
    // vertices round (0, 0, -1), tilted by a quarter.
    CBranchNode::SWeldData& WeldOnSlantedRing()
    {
        m_cNode.m_bWelded = true;
        m_cNode.m_pWeldData = new CBranchNode::SWeldData;
        CBranchNode::SWeldData& sWeld = *m_cNode.m_pWeldData;
        for (int l = 0; l < 12; ++l)
        {
            const float a = 6.2831855f * static_cast<float>(l) / 11.0f;
            CSkinVertex v;
            v.m_vecPosition = ZizVec3(0.5f * std::cos(a), 0.5f * std::sin(a), -1.0f + 0.25f * std::cos(a));
            sWeld.m_vRing.push_back(v);
        }
        sWeld.m_vInnerRing = sWeld.m_vRing;
        sWeld.m_vecHit = ZizVec3(0.0f, 0.0f, -1.0f);
        SetFixed("Segments:Length:Weld scalar", 1.0f);
        SetFixed("Skin:Welding:Offset", 0.5f);
        return sWeld;
    }
};
