#include "tests/model/NodeTestHost.h"
#include "tests/model/NodeTestKinds.h"

#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <cmath>

namespace
{
class CNodePerNodePropertyTest : public NodeHostTest
{
protected:
    ZizProperty* Create(const SPropertyRec& sRec)
    {
        const unsigned int uiBefore = m_cNode.GetNumProperties();
        m_cOffset.CreateProperty(&m_cNode, sRec);
        return m_cNode.GetNumProperties() > uiBefore ? m_cNode.GetProperty(uiBefore) : nullptr;
    }
    CBareNode m_cNode;
    COffsetProperty m_cOffset;
    std::vector<SEdit> m_vEdits;
};

TEST_F(CNodePerNodePropertyTest, AssetGroupHasOneFixedRowAndNoLink)
{
    SPropertyRec sRec;
    sRec.m_strName = "Materials:Leaf";
    sRec.m_bAsset = sRec.m_bMultiProperty = sRec.m_bMeshChild = true;
    sRec.m_eType = ZIZ_INT;
    ZizProperty* pProperty = Create(sRec);
    ASSERT_NE(pProperty, nullptr);
    ASSERT_TRUE(pProperty->IsMultiProperty());
    auto* pGroup = static_cast<ZizMultiProperty*>(pProperty);
    EXPECT_EQ(pGroup->GetNumGroups(), 1u);
    EXPECT_EQ(pGroup->m_vChildNames, (std::vector<std::string>{":%d:Material", ":%d:Mesh"}));
    EXPECT_EQ(pGroup->m_nMaxGroups, 1);
    EXPECT_FALSE(pGroup->m_bUserResizable);
    EXPECT_FALSE(pGroup->m_bSaved);
    EXPECT_EQ(pGroup->GetOffsetProperty(), nullptr);

    // The material cell shows the edit, the mesh cell the node kind's alternate value.
    m_vEdits.resize(1);
    m_vEdits[0].m_Value = 7;
    m_cOffset.SetNodeEditIndex(0);
    ZizVariant cAlt;
    cAlt = 3;
    m_cOffset.SetDefaults(sRec, pGroup, m_vEdits, true, cAlt);
    EXPECT_EQ(pGroup->GetProperty(0, 0)->GetAsInt(), 7);
    EXPECT_EQ(pGroup->GetProperty(0, 1)->GetAsInt(), 3);
    m_cOffset.Reset(sRec, pGroup);
    EXPECT_TRUE(m_cOffset.IsGenerated());
    EXPECT_EQ(pGroup->GetProperty(0, 0)->GetAsInt(), 0);
    EXPECT_EQ(pGroup->GetProperty(0, 1)->GetAsInt(), 3); // the alternate value is the node kind's
}

TEST_F(CNodePerNodePropertyTest, EnumerationsGetTheirGeneratedItem)
{
    SPropertyRec sBool;
    sBool.m_strName = "Common:Visible";
    sBool.m_eType = ZIZ_BOOL;
    sBool.m_strDisplayName = "Common:Shown";
    ZizProperty* pBool = Create(sBool);
    ASSERT_NE(pBool, nullptr);
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    pBool->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, (std::vector<std::string>{"Generated", "True", "False"}));
    EXPECT_EQ(pBool->GetType(), ZIZ_INT);
    EXPECT_EQ(pBool->GetOffsetProperty(), &m_cOffset);
    EXPECT_EQ(pBool->GetOffsetType(), ZIZ_BOOL);
    EXPECT_EQ(pBool->GetDisplayName(), "Common:Shown");
    EXPECT_FALSE(pBool->m_bSaved);

    SPropertyRec sValues;
    sValues.m_strName = "Spine:Style";
    sValues.m_eType = ZIZ_INT;
    sValues.m_vEnumerationNames = {"Round", "Flat"};
    sValues.m_vEnumerationValues = {4, 9};
    ZizProperty* pValues = Create(sValues);
    pValues->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, (std::vector<std::string>{"Generated", "Round", "Flat"}));
    EXPECT_EQ(vValues, (std::vector<int>{-1, 4, 9}));
    m_cOffset.SetDefaults(sValues, pValues, m_vEdits, false, ZizVariant());
    EXPECT_EQ(pValues->GetAsInt(), -1);

    sValues.m_bPlainEnumeration = true;
    ZizProperty* pPlain = Create(sValues);
    pPlain->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, (std::vector<std::string>{"Round", "Flat"}));
}

TEST_F(CNodePerNodePropertyTest, GeneratedMinusOneIsLeftAloneWhenAlreadyThere)
{
    SPropertyRec sRec;
    sRec.m_strName = "Materials:Roughness";
    sRec.m_eType = ZIZ_INT;
    sRec.m_bGeneratedIsMinusOne = true;
    ZizProperty* pProperty = Create(sRec);
    pProperty->SetAsInt(-1);
    m_cNode.InvokeCalculate(); // clears the changed marks
    m_cOffset.Reset(sRec, pProperty);
    EXPECT_FALSE(pProperty->HasChanged());
    pProperty->SetAsInt(5);
    m_cNode.InvokeCalculate();
    m_cOffset.Reset(sRec, pProperty);
    EXPECT_TRUE(pProperty->HasChanged());
    EXPECT_EQ(pProperty->GetAsInt(), -1);
}

TEST_F(CNodePerNodePropertyTest, CurveShowsTheEditedOffsetCurve)
{
    SPropertyRec sRec;
    sRec.m_strName = "Spine:Length";
    sRec.m_bCurve = true;
    sRec.m_bCurveValue = true;
    sRec.m_eType = ZIZ_INT;
    ZizProperty* pProperty = Create(sRec);
    ASSERT_NE(pProperty, nullptr);
    ASSERT_TRUE(pProperty->IsSplineProperty());
    auto* pCurve = static_cast<CSplineProperty*>(pProperty);
    EXPECT_TRUE(pCurve->m_bHasValue);
    EXPECT_FALSE(pCurve->m_bSaved);

    m_vEdits.resize(1);
    m_vEdits[0].m_Value = 3;
    m_vEdits[0].m_pSpline = new ZizBezierSpline;
    m_vEdits[0].m_pSpline->SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    m_cOffset.SetNodeEditIndex(0);
    m_cOffset.SetDefaults(sRec, pCurve, m_vEdits, false, ZizVariant());
    EXPECT_EQ(pCurve->m_fValue, 3.0f);
    EXPECT_TRUE(pCurve->m_bRound);
    EXPECT_TRUE(pCurve->m_bProfileCurve);
    EXPECT_FALSE(pCurve->m_bParentCurve);
    EXPECT_FLOAT_EQ(pCurve->GetProfileSpline()->Evaluate(0.25f), 0.25f);

    m_cOffset.Reset(sRec, pCurve);
    EXPECT_EQ(pCurve->m_fValue, 0.0f);
    EXPECT_TRUE(pCurve->GetProfileSpline()->IsMinCurve());
}

TEST_F(CNodePerNodePropertyTest, CurvePasteTakesCurvesAndRepairsAShortProfile)
{
    CSplineProperty* pSource = m_cNode.CreateSplineProperty("Spine:Bend");
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetProfileSpline(), nullptr);
    pSource->m_fValue = 2.0f;
    pSource->m_fVariance = 0.5f;
    pSource->m_bEnabled = true;
    std::vector<CVerdeluneBaseObject::SBufferEntry> vBuffer;
    CVerdeluneBaseObject::CopyPropertyToBuffer(pSource, vBuffer);
    EXPECT_NE(pSource->GetProfileSpline(), nullptr); // copying gave the source its profile
    ASSERT_TRUE(vBuffer[0].m_bCurve);

    CBareNode cTarget;
    CSplineProperty* pTarget = cTarget.CreateSplineProperty("Spine:Bend");
    pTarget->m_fValue = NAN;
    std::vector<ZizProperty*> vTargets = {pTarget};
    vBuffer[0].m_cProfileCurve.m_vControlPoints.resize(1);
    CVerdeluneBaseObject::PasteBufferIntoProperty(vBuffer[0], vTargets);
    EXPECT_EQ(pTarget->m_fValue, 2.0f);
    EXPECT_EQ(pTarget->m_fVariance, 0.5f);
    EXPECT_TRUE(pTarget->m_bEnabled);
    EXPECT_TRUE(pTarget->GetProfileSpline()->IsMaxCurve());
}
} // namespace
