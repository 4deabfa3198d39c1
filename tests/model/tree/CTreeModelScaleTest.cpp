#include "model/generation/CGenerator.h"
#include "scene/CCollisionObject.h"
#include "scene/CFan.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

const char* const c_aszLengths[] = {"Spine:Length:Absolute",
                                    "Skin:Radius:Absolute",
                                    "Generation:Interval:Frequency",
                                    "Leaves:Size",
                                    "Mesh:Scale",
                                    "Mesh:Scale:Absolute",
                                    "Generation:Phyllotaxy:Nodes:Internode length",
                                    "Generation:Sink",
                                    "Placement:Radius",
                                    "Shape:Radius"};

// The curve values of the scaled length properties the generator has, in table order.
std::vector<float> Lengths(const CGenerator* pGenerator)
{
    std::vector<float> vValues;
    for (const char* szName : c_aszLengths)
        if (auto* pCurve = dynamic_cast<CSplineProperty*>(pGenerator->GetProperty(szName)))
            vValues.push_back(pCurve->m_fValue);
    return vValues;
}

class GlobalScale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_pTrunk = m_cDocument.AddTrunk();
        for (const char* szName : c_aszLengths)
            if (auto* pCurve = dynamic_cast<CSplineProperty*>(m_pTrunk->GetProperty(szName)))
                pCurve->m_fValue = 0.5f;
        Model().m_vForces.push_back(&m_cForce);
        m_cForce.SetTranslation(ZizVec3(1.0f, 2.0f, 3.0f));
        Model().m_vCollisionObjects.push_back(&m_cSphere);
        m_cSphere.SetInfo(ZizVec3(0.0f, 0.0f, 1.0f), 0.25f, false, ZizVec3());
        Model().m_pFan->m_pGlobalDistance->m_fValue = 3.0f;
    }
    void TearDown() override
    {
        Model().m_vForces.clear();
        Model().m_vCollisionObjects.clear();
        TestSysApp::Get().Reset();
    }

    CTreeModel& Model() { return m_cDocument.m_cModel; }
    float WindDistance() { return Model().m_pFan->m_pGlobalDistance->m_fValue; }

    TestTreeDocument m_cDocument;
    CGenerator* m_pTrunk = nullptr;
    CForceObject m_cForce{&m_cDocument.m_cModel};
    CCollisionObject m_cSphere{&m_cDocument.m_cModel};
};

} // namespace

TEST_F(GlobalScale, TheSafeScaleMultipliesLengthsAndSceneObjectsButNotSizeScalars)
{
    ASSERT_FALSE(Lengths(m_pTrunk).empty());
    const float fSizeBefore = Model().GetStartGenerator()->m_pSizeScalar->m_fValue;
    Model().GlobalScaleSafe(2.0f, "Arbitrary scene scale");
    for (float f : Lengths(m_pTrunk))
        EXPECT_FLOAT_EQ(f, 1.0f);
    EXPECT_FLOAT_EQ(Model().GetStartGenerator()->m_pSizeScalar->m_fValue, fSizeBefore);
    EXPECT_FLOAT_EQ(WindDistance(), 6.0f);
    EXPECT_FLOAT_EQ(m_cForce.GetTranslation().z, 6.0f);
    EXPECT_FLOAT_EQ(float(m_cSphere.m_pRadius->GetAsDouble()), 0.5f);
    EXPECT_FLOAT_EQ(m_cSphere.GetTranslation().z, 2.0f);
    EXPECT_TRUE(Model().m_bNeedsCompleteInvalidation);
}

TEST_F(GlobalScale, BothVariantsRecordTheWindAndEveryGeneratorTheyTouch)
{
    struct SCase
    {
        const char* m_szName;
        bool m_bSafe;
        float m_fFactor;
    };
    for (const SCase& c :
         {SCase{"unit conversion", false, 2.0f}, SCase{"safe", true, 2.0f}, SCase{"safe 1", true, 1.0f}})
    {
        SCOPED_TRACE(c.m_szName);
        TestSysApp::Get().m_vUndoCalls.clear();
        const std::vector<float> vBefore = Lengths(m_pTrunk);
        c.m_bSafe ? Model().GlobalScaleSafe(c.m_fFactor, "Arbitrary scene scale")
                  : Model().GlobalScale(c.m_fFactor, "Scene unit conversion");
        std::vector<ZizSandboxIcon*> vRecorded;
        for (const TestSysApp::SUndoCall& u : TestSysApp::Get().m_vUndoCalls)
        {
            vRecorded.push_back(u.m_pObject);
            EXPECT_EQ(u.m_strDescription, c.m_bSafe ? "Arbitrary scene scale" : "Scene unit conversion");
        }
        const auto recorded = [&](ZizSandboxIcon* p)
        { return std::find(vRecorded.begin(), vRecorded.end(), p) != vRecorded.end(); };
        EXPECT_TRUE(recorded(Model().m_pFan));
        EXPECT_TRUE(recorded(Model().GetStartGenerator()));
        EXPECT_EQ(recorded(m_pTrunk), c.m_bSafe);
        if (c.m_fFactor == 1.0f)
        {
            EXPECT_EQ(Lengths(m_pTrunk), vBefore);
        }
    }
}

TEST_F(GlobalScale, UndoOfTheSafeScaleBringsTheWindBackWithTheGenerators)
{
    m_cDocument.BindHost();
    const std::vector<float> vBefore = Lengths(m_pTrunk);
    Model().GlobalScaleSafe(2.0f, "Arbitrary scene scale");
    m_cDocument.EndUndoBufferRecord();
    m_cDocument.Undo();
    EXPECT_EQ(Lengths(m_pTrunk), vBefore);
    EXPECT_FLOAT_EQ(WindDistance(), 3.0f);
    m_cDocument.UnbindHost();
}

TEST_F(GlobalScale, AModelWithoutRootOrWindIsHandledSafely)
{
    CFan* pFan = Model().m_pFan;
    Model().m_pFan = nullptr;
    Model().GlobalScale(2.0f, "Scene unit conversion");
    Model().GlobalScaleSafe(2.0f, "Arbitrary scene scale");
    Model().m_pFan = pFan;
    EXPECT_FLOAT_EQ(float(m_cSphere.m_pRadius->GetAsDouble()), 1.0f);

    CNode* pRoot = Model().m_pStartNode;
    Model().m_pStartNode = nullptr;
    Model().m_bNeedsCompleteInvalidation = false;
    TestSysApp::Get().m_vUndoCalls.clear();
    Model().GlobalScale(2.0f, "Scene unit conversion");
    Model().GlobalScaleSafe(2.0f, "Arbitrary scene scale");
    Model().m_pStartNode = pRoot;
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());
    EXPECT_FALSE(Model().m_bNeedsCompleteInvalidation);
    EXPECT_FLOAT_EQ(float(m_cSphere.m_pRadius->GetAsDouble()), 1.0f);
}
