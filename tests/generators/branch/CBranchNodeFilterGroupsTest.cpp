#include "tests/generators/branch/BranchEditingFixture.h"

#include <regex>

namespace
{

using SGroups = std::vector<CVerdeluneBaseObject::SFilterGroup>;

// The names of the groups whose pattern, as the pane applies it, matches a property name.
std::vector<std::string> GroupsListing(const SGroups& vGroups, const std::string& strProperty)
{
    std::vector<std::string> vNames;
    for (const auto& g : vGroups)
        if (std::regex_search(strProperty, std::regex(g.m_strPropertyFilter)))
            vNames.push_back(g.m_strLabel);
    return vNames;
}

} // namespace

TEST_F(SBranchEditingFixture, FilterGroupsDependOnEditModeAndDroop)
{
    SGroups vGroups;
    TestSysApp::Get().m_nEditMode = 1;
    m_cNode.GetFilterGroups(vGroups, nullptr);
    ASSERT_EQ(vGroups.size(), 12u);
    EXPECT_EQ(vGroups.front().m_strLabel, "Spine");
    EXPECT_EQ(vGroups.back().m_strLabel, "Hand Drawn");
    EXPECT_EQ(vGroups[3].m_strTooltip, "Places geometry around the \"center line\".");
    for (const auto& g : vGroups)
        EXPECT_TRUE(g.m_strIconName.empty()) << g.m_strLabel;

    TestSysApp::Get().m_nEditMode = 0;
    m_cNode.GetFilterGroups(vGroups, &Generator());
    ASSERT_EQ(vGroups.size(), 13u);
    EXPECT_EQ(vGroups.front().m_strLabel, "Gen");
    EXPECT_EQ(vGroups.front().m_strPropertyFilter, "Generation:");
    EXPECT_EQ(vGroups.front().m_strTooltip, "Sets how many nodes are made and where they start on their parent");

    SetBool("Spine:Droop:Enabled", true);
    m_cNode.GetFilterGroups(vGroups, &Generator());
    ASSERT_EQ(vGroups.size(), 14u);
    EXPECT_EQ(vGroups.back().m_strLabel, "Droop");
    EXPECT_EQ(vGroups.back().m_strTooltip, "Droop properties");
    // The node reads its own value of droop.
    m_cNode.GetFilterGroups(vGroups, nullptr);
    EXPECT_EQ(vGroups.back().m_strLabel, "Droop");

    EXPECT_EQ(GroupsListing(vGroups, "Lightmap:Weight"), (std::vector<std::string>{"UV", "Material"}));
    EXPECT_EQ(GroupsListing(vGroups, "Spine:Droop:Amount"), (std::vector<std::string>{"Spine", "Droop"}));
    EXPECT_EQ(GroupsListing(vGroups, "Crawling:Amount"), (std::vector<std::string>{"Forces"}));
}

TEST_F(SBranchEditingFixture, ADecoratorOffersNoFilterGroupsAndLeavesTheListAlone)
{
    SetBool("Decorator:Enabled", true);
    SGroups vGroups = {{"Keep", "Keep:", "", "kept"}};
    m_cNode.GetFilterGroups(vGroups, &Generator());
    ASSERT_EQ(vGroups.size(), 1u);
    EXPECT_EQ(vGroups[0].m_strLabel, "Keep");
    m_cNode.GetFilterGroups(vGroups, nullptr);
    EXPECT_EQ(vGroups.size(), 1u);
}
