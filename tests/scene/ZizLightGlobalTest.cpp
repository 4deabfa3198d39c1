#include "model/tree/CTreeModel.h"
#include "scene/ZizLight.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

namespace
{

class ZizLightGlobalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_pActiveTreeModel = &m_cModel;
    }
    void TearDown() override { TestSysApp::Get().m_pActiveTreeModel = nullptr; }
    void Set(const char* szName, double dValue)
    {
        ZizProperty* p = m_cLight.GetProperty(szName);
        if (p->GetType() == ZIZ_INT)
            p->SetAsInt(static_cast<int>(dValue));
        else
            p->SetAsDouble(dValue);
    }

    CTreeModel m_cModel;
    ZizLight& m_cLight = *m_cModel.m_pLight;
};

} // namespace

TEST_F(ZizLightGlobalTest, TheGlobalWeightsReachTheModelsRecord)
{
    const char* apszPuffs[5] = {"Tiny", "Small", "Medium", "Large", "Huge"};
    for (int i = 0; i < 5; ++i)
        Set((std::string("Global:Puffs:") + apszPuffs[i]).c_str(), 0.1 * (i + 1));
    Set("Global:World:Up", -0.5);
    Set("Global:World:Projectors", 0.7);
    m_cModel.m_sLightingData.m_fOwnWeight = 0.25f;
    m_cModel.m_sLightingData.m_fUnused = 0.5f;
    m_cLight.ComputeGlobalLighting();
    const SLightingData& s = m_cModel.m_sLightingData;
    const float afPuffs[5] = {s.m_fTiny, s.m_fSmall, s.m_fMedium, s.m_fLarge, s.m_fHuge};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(0.1f * float(i + 1), afPuffs[i]) << apszPuffs[i];
    EXPECT_FLOAT_EQ(-0.5f, s.m_fUp);
    EXPECT_EQ(0.0f, s.m_fProjectors) << "the model has no projector";
    EXPECT_EQ(0.25f, s.m_fOwnWeight) << "passed through";
    EXPECT_EQ(0.5f, s.m_fUnused) << "passed through";
    EXPECT_EQ(1.0f, s.m_fSmallAnchorParameter);
    EXPECT_EQ(1.0f, s.m_fMediumAnchorParameter);
    EXPECT_EQ(1.0f, s.m_fLargeAnchorParameter);
}

TEST_F(ZizLightGlobalTest, TheVisualizationSettingsAreWrittenWithoutARecompute)
{
    struct SCase
    {
        int nStyle;
        int nShow;
        double dScale;
        int nExpectedStep;
    };
    for (const SCase& c : {SCase{1, 2, 3.0, 1}, SCase{0, 1, 0.5, 10}, SCase{1, 0, 1.0, 1}})
    {
        Set("Global:Visualization:Style", c.nStyle);
        Set("Global:Visualization:Show", c.nShow);
        Set("Global:Visualization:Scale", c.dScale);
        m_cLight.InvokeCalculate();
        EXPECT_EQ(c.nExpectedStep, m_cModel.m_sLightingData.m_nNormalStep) << c.nStyle;
        EXPECT_EQ(c.nShow, m_cModel.m_sLightingData.m_nShow);
        EXPECT_FLOAT_EQ(float(c.dScale), m_cModel.m_sLightingData.m_fScale);
    }
}
