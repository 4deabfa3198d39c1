#pragma once

#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/WeldTestParents.h"

#include <gtest/gtest.h>

#include <vector>

// A branch welded onto a cylinder of radius 1 along Z from 0 to 10: a real branch node skinned by
// the skin stage. The child is placed by hand on its anchor.
struct SWeldFixture : SBranchSpineFixture
{
    SWeldFixture()
    {
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        PlainRings(23);
        FixedLengthSegments(16);
        SetInt("UV Mapping:U:Absolute", 1);
        SetFixed("UV Mapping:U:+ Relative", 0.0f);
        SetFixed("UV Mapping:U:Offset", 0.0f);
        SetFixed("UV Mapping:U:Twist:Amount", 0.0f);
        SetFixed("Spine:Length:Absolute", 4.0f);
        SetFixed("Spine:Length:+ % of parent", 0.0f);
        SetFixed("Skin:Radius:Absolute", 0.3f);
        SetFixed("Skin:Radius:+ % of parent", 0.0f);
        SetFixed("Spine:Orientation:Start angle", 0.5f);
        SetFixed("Skin:Welding:Spread:Amount", 0.5f);
        SetFixed("Skin:Welding:Spread:Upper scale", 0.0f);
        SetFixed("Skin:Welding:Spread:Lower scale", 0.0f);
        SetFixed("Skin:Welding:Spread:Start angle adjust", 0.0f);
        SetFixed("Skin:Welding:Blend:Texture scale", 1.0f);
        m_cParent.SetGenerator(&m_cGenerator);
        for (unsigned int i = 0; i < CBranchNode::c_nNumPropertyRecs; ++i)
            m_cGenerator.ComputeNewValuesForGeneratedNode(&m_cParent, i);
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i <= 20; ++i)
            vPoints.emplace_back(0.0f, 0.0f, 0.5f * static_cast<float>(i));
        LayParentSpine(vPoints, 1.0f);
        m_cParent.AddChild(&m_cNode, true);
    }
    ~SWeldFixture() override
    {
        m_cParent.RemoveChild(&m_cNode, true);
        m_cParent.RayEndEdit();
        TestSysApp::Get().m_bProvideEmbreeDevice = false;
    }

    void LayParentSpine(const std::vector<ZizVec3>& vPoints, float fRadius)
    {
        m_cParent.m_vSpine.assign(vPoints.size(), CSpineVertex());
        float fLength = 0.0f;
        for (size_t i = 0; i < vPoints.size(); ++i)
        {
            if (i > 0)
                fLength += vPoints[i].DistanceTo(vPoints[i - 1]);
            m_cParent.m_vSpine[i].m_vecPosition = vPoints[i];
            m_cParent.m_vSpine[i].SetPercent(static_cast<float>(i) / static_cast<float>(vPoints.size() - 1));
        }
        m_cParent.m_fSpineLength = m_cParent.m_fFirstSpineLength = fLength;
        m_cParent.m_sLod.m_vSpineSamples = m_cParent.m_vSpine;
        m_cParent.m_fRadius = fRadius;
        m_cParent.m_uiFlags.m_bValidPosition = true;
        m_cParent.ComputeSkin();
        m_cParent.m_fFirstSpineLength = fLength;
    }

    // The child sits on its parent's anchor at fraction p and turn fAngle, ready to weld.
    void PlaceChild(float p, float fAngle)
    {
        ZizVec3 vecPosition;
        ZizMatrix3 matFrame, matSecond;
        float fLength = 0.0f, fLimit = 0.0f;
        ASSERT_TRUE(m_cParent.ComputeAnchorPoint(p, fAngle, -1, vecPosition, matFrame, matSecond, fLength, fLimit,
                                                 nullptr, 0, nullptr, false));
        m_cNode.m_vecStartPos = vecPosition;
        m_cNode.m_matStart = matFrame;
        m_cNode.m_fAbsoluteStartPercent = p;
        m_cNode.m_fAngleStartPercent = fAngle;
        m_cNode.m_fParentRadiusAtStart = fLimit;
        m_cNode.m_bWelded = true;
        m_cNode.m_uiFlags.m_bValidPosition = true;
    }

    CBranchNode m_cParent;
};
