#include "scene/CFan.h"

#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

class CFanVisibilityTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }

    // The names the pane shows for one mode and style, in list order.
    std::vector<std::string> Shown(int nMode, int nStyle)
    {
        m_cFan.m_pMode->SetAsInt(nMode);
        m_cFan.m_pPresetStyle->SetAsInt(nStyle);
        std::vector<std::string> vShown;
        for (unsigned int i = 0; i < m_cFan.GetNumProperties(); ++i)
            if (m_cFan.IsPropertyVisible(m_cFan.GetProperty(i)))
                vShown.push_back(m_cFan.GetProperty(i)->GetName());
        return vShown;
    }

    bool IsShown(const char* szName) { return m_cFan.IsPropertyVisible(m_cFan.GetProperty(szName)); }

    CTreeModel m_cModel;
    CFan& m_cFan = *m_cModel.m_pFan;
};

const std::vector<std::string> c_vGusting = {"Gusting:Enabled",
                                             "Gusting:Frequency",
                                             "Gusting:Strength",
                                             "Gusting:Duration",
                                             "Gusting:Response Scalars:Rise",
                                             "Gusting:Response Scalars:Fall"};

std::vector<std::string> Join(std::vector<std::string> vFirst, const std::vector<std::string>& vSecond)
{
    vFirst.insert(vFirst.end(), vSecond.begin(), vSecond.end());
    return vFirst;
}

} // namespace

TEST_F(CFanVisibilityTest, LegacyStylesShowTheirSets)
{
    const std::vector<std::string> vHead = {"Presets:Style", "Settings:Actions:Wind wizard...",
                                            "Main:Actions:View docs...", "Settings:Mode"};
    const std::vector<std::string> vBase = {"Settings:Enabled",
                                            "Settings:Strength",
                                            "Settings:Strength response time",
                                            "Settings:Direction response time",
                                            "Settings:Scalars:Distance",
                                            "Settings:Scalars:Frequency",
                                            "Settings:Scalars:Direction adherence",
                                            "Global Motion:Height exponent",
                                            "Global Motion:Distance",
                                            "Global Motion:Frequency",
                                            "Global Motion:Direction adherence"};
    auto sorted = [](std::vector<std::string> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(Join(Join(vHead, vBase), c_vGusting)), sorted(Shown(2, WIND_PRESET_FASTEST)));
    EXPECT_EQ(sorted(vHead), sorted(Shown(2, WIND_PRESET_NO_WIND)));
    const std::vector<std::string> vRipple = {"Leaf Motion:Ripple 1:Distance", "Leaf Motion:Ripple 1:Frequency"};
    EXPECT_EQ(sorted(Join(Join(Join(vHead, vBase), c_vGusting), vRipple)), sorted(Shown(2, WIND_PRESET_FAST)));
    const std::vector<std::string> vBranch = {"Branch Motion:Level 1:Distance", "Branch Motion:Level 1:Frequency",
                                              "Branch Motion:Level 1:Sway bias", "Branch Motion:Level 1:Sway freq"};
    const std::vector<std::string> vBetter = Join(Join(Join(Join(vHead, vBase), c_vGusting), vRipple), vBranch);
    EXPECT_EQ(sorted(vBetter), sorted(Shown(2, WIND_PRESET_BETTER)));
    const std::vector<std::string> vTumble = {"Leaf Motion:Tumble 1:Flip",
                                              "Leaf Motion:Tumble 1:Twist",
                                              "Leaf Motion:Tumble 1:Frequency",
                                              "Leaf Motion:Tumble 1:Direction Adherence",
                                              "Leaf Motion:Tumble 1:Twitch:Throw",
                                              "Leaf Motion:Tumble 1:Twitch:Frequency",
                                              "Leaf Motion:Tumble 1:Twitch:Sharpness"};
    EXPECT_EQ(sorted(Join(vBetter, vTumble)), sorted(Shown(2, WIND_PRESET_BEST)));
    const std::vector<std::string> vPalm = {"Settings:Wind Anchor:Vertical offset",
                                            "Settings:Wind Anchor:Distance scale",
                                            "Branch Motion:Level 1:Direction adherence",
                                            "Branch Motion:Level 1:Turbulence",
                                            "Branch Motion:Level 1:Whip",
                                            "Frond Motion:Ripple:Distance",
                                            "Frond Motion:Ripple:Frequency",
                                            "Frond Motion:Ripple:Tile",
                                            "Frond Motion:Ripple:Adjust lighting",
                                            "Frond Motion:Ripple:Lighting scalar"};
    EXPECT_EQ(sorted(Join(Join(Join(Join(vHead, vBase), c_vGusting), vBranch), vPalm)),
              sorted(Shown(2, WIND_PRESET_PALM)));
}

TEST_F(CFanVisibilityTest, ModesChooseTheirFamily)
{
    EXPECT_EQ((std::vector<std::string>{"Settings:Enabled", "Settings:Mode", "Main:Actions:View docs...",
                                        "Lumberyard:Wind strength", "Lumberyard:Bending", "Lumberyard:Branch amplitude",
                                        "Lumberyard:Edges amplitude", "Lumberyard:Detail frequency"}),
              Shown(3, WIND_PRESET_BEST));

    // Shown in a mode (1) or not (0): VFX, SDK, legacy best, Lumberyard.
    struct SCase
    {
        const char* szName;
        int anShown[4];
    };
    const SCase asCases[] = {
        {"Settings:Algorithm", {0, 0, 0, 0}},
        {"Main:Quality", {0, 0, 0, 0}},
        {"Wind Commands:Internal use", {0, 0, 0, 0}},
        {"Main:Actions:Set anatomical weights", {0, 1, 0, 0}},
        {"Settings:Actions:Wind wizard...", {1, 1, 1, 0}},
        {"Settings:Strength", {1, 1, 1, 0}},
        {"Gusting:Duration", {1, 1, 1, 0}},
        {"VFX Branch Motion:Shared:Chaos", {0, 0, 0, 0}},
        {"VFX Branch Motion:Level 3:Chaos", {1, 0, 0, 0}},
        {"VFX Branch Motion:Level 3:Select", {0, 0, 0, 0}},
        {"VFX Branch Motion:Level 3:Disable", {1, 0, 0, 0}},
        {"VFX Leaf Motion:Group 2:Shimmer", {0, 0, 0, 0}},
        {"VFX Leaf Motion:Group 2:Flutter:Amount", {1, 0, 0, 0}},
        {"VFX Frond Motion:Group 1:Turbulence:Ripple", {1, 0, 0, 0}},
        {"SDK Shared Motion:Start height %", {0, 1, 0, 0}},
        {"SDK Branch Motion:Level 2:Stretch limit", {0, 1, 0, 0}},
        {"SDK Ripple Motion:Shimmer", {0, 1, 0, 0}},
        {"Lumberyard:Wind strength", {0, 0, 0, 1}},
        {"Branch Motion:Level 1:Style", {0, 0, 0, 0}},
        {"Leaf Motion:Occlusion 1:Leeward dampening", {0, 0, 0, 0}},
        {"Rolling:Enabled", {0, 0, 0, 0}},
        {"Transform:Rotation:Angle", {0, 0, 0, 0}},
    };
    for (int nMode = 0; nMode < 4; ++nMode)
    {
        m_cFan.m_pMode->SetAsInt(nMode);
        m_cFan.m_pPresetStyle->SetAsInt(WIND_PRESET_BEST);
        for (const SCase& c : asCases)
            EXPECT_EQ(c.anShown[nMode] == 1, IsShown(c.szName)) << c.szName << " in mode " << nMode;
    }
}

TEST_F(CFanVisibilityTest, SwitchesDecideEditability)
{
    m_cFan.m_pMode->SetAsInt(0);
    m_cFan.m_asVfxBranches[2].m_pDisable->SetAsBool(true);
    for (const char* szName : {"VFX Branch Motion:Level 2:Bend", "VFX Branch Motion:Level 2:Independence",
                               "VFX Branch Motion:Level 1:Bend", "VFX Branch Motion:Level 2:Disable"})
        EXPECT_TRUE(IsShown(szName)) << szName;
    EXPECT_FALSE(m_cFan.GetProperty("VFX Branch Motion:Level 2:Bend")->IsGuiEditable());
    EXPECT_FALSE(m_cFan.GetProperty("VFX Branch Motion:Level 2:Independence")->IsGuiEditable());
    EXPECT_TRUE(m_cFan.GetProperty("VFX Branch Motion:Level 1:Bend")->IsGuiEditable());
    EXPECT_TRUE(m_cFan.GetProperty("VFX Branch Motion:Level 2:Disable")->IsGuiEditable());

    m_cFan.m_pMode->SetAsInt(1);
    m_cFan.m_pSdkRippleEnabled->SetAsBool(false);
    for (const char* szName :
         {"SDK Ripple Motion:Planar", "SDK Ripple Motion:Directional", "SDK Ripple Motion:Speed",
          "SDK Ripple Motion:Flexibility", "SDK Ripple Motion:Independence", "SDK Ripple Motion:Shimmer"})
    {
        EXPECT_TRUE(IsShown(szName)) << szName;
        EXPECT_FALSE(m_cFan.GetProperty(szName)->IsGuiEditable()) << szName;
    }
    EXPECT_TRUE(IsShown("SDK Ripple Motion:Enabled"));
    EXPECT_TRUE(m_cFan.m_pSdkRippleEnabled->IsGuiEditable());
    m_cFan.m_pSdkRippleEnabled->SetAsBool(true);
    EXPECT_TRUE(IsShown("SDK Ripple Motion:Planar"));
    EXPECT_TRUE(m_cFan.GetProperty("SDK Ripple Motion:Planar")->IsGuiEditable());
}

TEST_F(CFanVisibilityTest, ReducedExportModeShowsOnlyTheEssentials)
{
    TestSysApp::Get().m_bExportMode = true;
    EXPECT_EQ((std::vector<std::string>{"Settings:Enabled", "Settings:Mode", "Presets:Style",
                                        "Main:Actions:View docs...", "Settings:Strength", "Gusting:Enabled"}),
              Shown(2, WIND_PRESET_BEST));
    EXPECT_EQ((std::vector<std::string>{"Settings:Enabled", "Settings:Mode", "Main:Actions:View docs...",
                                        "Lumberyard:Wind strength"}),
              Shown(3, WIND_PRESET_BEST));
}
