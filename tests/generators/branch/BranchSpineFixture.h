#pragma once

#include "data/MessageCatalogue.h"
#include "generators/branch/CBranchNode.h"
#include "model/CMessageReporter.h"
#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A branch node of a real branch generator whose values the test sets by display name, with a
// spine laid out by hand.
struct SBranchSpineFixture : ::testing::Test
{
    SBranchSpineFixture() : m_cGenerator((TestSysApp::Get(), &m_cModel), m_cModel.GetNodeTemplate("Branch"))
    {
        m_cNode.SetGenerator(&m_cGenerator);
        for (unsigned int i = 0; i < CBranchNode::c_nNumPropertyRecs; ++i)
            m_cGenerator.ComputeNewValuesForGeneratedNode(&m_cNode, i);
    }

    static unsigned int Record(const std::string& strName)
    {
        return static_cast<unsigned int>(CBranchNode::m_mapPropertyRecIndices.at(strName));
    }
    ZizProperty* Property(const std::string& strName) { return m_cGenerator.GetDerivedProperty(Record(strName)); }
    void Refresh(const std::string& strName)
    {
        m_cGenerator.ComputeNewValuesForGeneratedNode(&m_cNode, Record(strName));
    }
    void SetBool(const std::string& strName, bool b)
    {
        Property(strName)->SetAsBool(b);
        Refresh(strName);
    }
    void SetInt(const std::string& strName, int n)
    {
        if (Property(strName)->IsSplineProperty())
            return SetFloat(strName, static_cast<float>(n));
        Property(strName)->SetAsInt(n);
        Refresh(strName);
    }
    // A curve property takes the value as its base value; its profile stays as the records give it.
    void SetFloat(const std::string& strName, float f)
    {
        ZizProperty* pProperty = Property(strName);
        if (pProperty->IsSplineProperty())
            static_cast<CSplineProperty*>(pProperty)->m_fValue = f;
        else
            pProperty->SetAsDouble(f);
        Refresh(strName);
    }

    // A curve property's value with no random variance round it.
    void SetFixed(const std::string& strName, float f)
    {
        static_cast<CSplineProperty*>(Property(strName))->m_fVariance = 0.0f;
        SetFloat(strName, f);
    }

    // Makes the generator's profile of a curve property flat at the value.
    void FlatProfile(const std::string& strName, float f)
    {
        auto* pProperty = static_cast<CSplineProperty*>(Property(strName));
        pProperty->AllocateProfileSpline();
        ZizBezierSpline* pCurve = pProperty->GetProfileSpline();
        pCurve->Reset();
        pCurve->AddControlPoint(ZizVec2(0.0f, f), ZizVec2(1.0f, 0.0f), 0.3f);
        pCurve->AddControlPoint(ZizVec2(1.0f, f), ZizVec2(1.0f, 0.0f), 0.3f);
    }

    // Makes the generator's profile of a curve property the straight line from 0 to 1.
    void RampProfile(const std::string& strName)
    {
        auto* pProperty = static_cast<CSplineProperty*>(Property(strName));
        pProperty->AllocateProfileSpline();
        ZizBezierSpline* pCurve = pProperty->GetProfileSpline();
        pCurve->Reset();
        pCurve->AddControlPoint(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 1.0f), 0.3f);
        pCurve->AddControlPoint(ZizVec2(1.0f, 1.0f), ZizVec2(1.0f, 1.0f), 0.3f);
    }

    // A spine through the points with evenly spread percents and identity frames.
    void LaySpine(const std::vector<ZizVec3>& vPoints)
    {
        m_cNode.m_vSpine.assign(vPoints.size(), CSpineVertex());
        float fLength = 0.0f;
        for (size_t i = 0; i < vPoints.size(); ++i)
        {
            if (i > 0)
                fLength += vPoints[i].DistanceTo(vPoints[i - 1]);
            m_cNode.m_vSpine[i].m_vecPosition = vPoints[i];
            m_cNode.m_vSpine[i].SetPercent(static_cast<float>(i) / static_cast<float>(vPoints.size() - 1));
        }
        m_cNode.m_fSpineLength = fLength;
        m_cNode.m_sLod.m_vSpineSamples = m_cNode.m_vSpine;
    }

    // Round rings of nRadial + 1 vertices (one is the seam) at the node radius of 0.5, with every
    // radius-changing setting off.
    void PlainRings(int nRadial)
    {
        SetInt("Segments:Radial:Absolute", nRadial);
        SetFloat("Segments:Radial: + Relative", 0.0f);
        for (const char* szCurve : {"Segments:Radial:Absolute", "Dynamic LOD:Radial segments",
                                    "Segments:Resolution:Radial", "Skin:Radius:Absolute"})
            FlatProfile(szCurve, 1.0f);
        for (const char* szOff : {"Skin:Roll", "Skin:Smooth", "Skin:Squash:Amount", "Displacement:Flares:Radius",
                                  "Displacement:Shape:Amount"})
            SetFloat(szOff, 0.0f);
        m_cNode.m_fRadius = 0.5f;
        m_cNode.m_fLengthCompensation = 0.0f;
    }

    // A fixed count of length segments along the spine, with no optimisation dropping any.
    void FixedLengthSegments(int nSegments)
    {
        SetInt("Segments:Length:Absolute", nSegments);
        SetFloat("Segments:Length: + Relative", 0.0f);
        for (const char* szCurve :
             {"Segments:Length:Absolute", "Dynamic LOD:Length segments", "Segments:Resolution:Length"})
            FlatProfile(szCurve, 1.0f);
        SetFloat("Segments:Length:Optimization", 0.0f);
        SetFloat("Dynamic LOD:Optimization", 0.0f);
    }

    // The title of the first message reported for the node, or empty.
    std::string FirstNodeMessage()
    {
        CMessageReporter* pReporter = m_cGenerator.GetReporter();
        pReporter->ConsolidateMessages();
        int nCount = 0;
        const EMessage e = pReporter->GetFirstNewMessageForNode(&m_cNode, nCount);
        return e == MESSAGE_NONE ? std::string() : GetMessageInfo(e)->m_strTitle;
    }

    CTreeModel m_cModel;
    CGenerator m_cGenerator;
    CBranchNode m_cNode;
};
