#include "tests/support/TestSysApp.h"
#include "tests/ziz/TestContainer.h"

#include "ziz/properties/ZizMultiProperty.h"

#include <gtest/gtest.h>

namespace
{
class MultiPropertyTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }
    std::string Console() { return TestSysApp::Get().TakeConsole(); }

    ZizMultiProperty* Textures()
    {
        ZizMultiProperty* multi = m_cContainer.CreateMultiPropertyGroup(
            "Material", {":Texture %d:Enabled", ":Texture %d:Tile U"}, {ZIZ_BOOL, ZIZ_REAL}, true);
        multi->SetDisplayName("Mat");
        return multi;
    }

    TestContainer m_cContainer;
};
} // namespace

TEST_F(MultiPropertyTest, TemplateCheck)
{
    const struct
    {
        std::vector<std::string> m_vNames;
        bool m_bValid;
    } cases[] = {
        {{":Texture %d:Enabled", ":Texture %d:Tile U"}, true},
        {{"Item %d"}, true},
        {{":Item %d"}, true},
        {{"A %d", "B %d"}, false},     // two templates without a ':' after "%d"
        {{"A:%d"}, false},             // the only inner ':' stands before "%d"
        {{"Item"}, false},             // no "%d"
        {{":A %d:x", ":B %d"}, false}, // one with, one without
        {{":A %d:%s"}, false},         // a second conversion would read a missing argument
        {{}, false},
    };
    for (const auto& c : cases)
    {
        std::vector<ZizDataType> types(c.m_vNames.size(), ZIZ_INT);
        auto* multi = m_cContainer.CreateMultiPropertyGroup("Group", c.m_vNames, types, true);
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(multi->IsValid(), c.m_bValid) << (c.m_vNames.empty() ? "(none)" : c.m_vNames[0]);
        std::string console = Console();
        if (!c.m_bValid)
        {
            EXPECT_EQ(console, "<error>Multiproperty [Group] in container [Test container] is invalid\n");
            EXPECT_EQ(multi->AddPropertyGroup(), nullptr);
            EXPECT_TRUE(multi->GetAllProperties().empty());
            EXPECT_TRUE(multi->GetPropertiesInGroup(0).empty());
            EXPECT_EQ(multi->GetProperty(0u, 0u), nullptr);
        }
        m_cContainer.DeleteProperty(multi);
    }
}

TEST_F(MultiPropertyTest, GroupsGrowByTemplate)
{
    ZizMultiProperty* multi = Textures();
    m_cContainer.InvokeCalculate();
    ZizProperty* first = multi->AddPropertyGroup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Material:Texture 0:Enabled");
    EXPECT_EQ(first->GetDisplayName(), "Mat:Texture 0:Enabled");
    EXPECT_TRUE(first->m_bMultiPropertyChild);
    EXPECT_TRUE(m_cContainer.NeedsCalculation());
    EXPECT_TRUE(multi->HasChanged());

    multi->AddPropertyGroup();
    EXPECT_EQ(multi->GetNumGroups(), 2u);
    EXPECT_EQ(multi->GetProperty(1u, 1u)->GetName(), "Material:Texture 1:Tile U");
    EXPECT_EQ(multi->GetProperty(1u, 1u)->GetType(), ZIZ_REAL);
    EXPECT_EQ(multi->GetRawProperty(3), multi->GetProperty(1u, 1u));
    EXPECT_EQ(multi->GetAllProperties().size(), 4u);
    EXPECT_EQ(multi->GetProperty(2u, 0u), nullptr);
    EXPECT_EQ(multi->GetProperty(0u, 2u), nullptr);
    EXPECT_EQ(m_cContainer.GetProperty("Material:Texture 1:Enabled"), multi->GetProperty(1u, 0u));
}

TEST_F(MultiPropertyTest, RemovingAGroupRenumbersNamesNotDisplayNames)
{
    ZizMultiProperty* multi = Textures();
    for (int i = 0; i < 3; ++i)
        multi->AddPropertyGroup();
    multi->RemovePropertyGroup(0);
    ASSERT_EQ(multi->GetNumGroups(), 2u);
    EXPECT_EQ(multi->GetProperty(0u, 0u)->GetName(), "Material:Texture 0:Enabled");
    EXPECT_EQ(multi->GetProperty(1u, 1u)->GetName(), "Material:Texture 1:Tile U");
    EXPECT_EQ(multi->GetProperty(0u, 0u)->GetDisplayName(), "Mat:Texture 1:Enabled");
    EXPECT_EQ(multi->GetProperty(1u, 1u)->GetDisplayName(), "Mat:Texture 2:Tile U");
    EXPECT_EQ(m_cContainer.GetNumProperties(), 5u) << "the group and its four children";

    multi->RemovePropertyGroup(-1);
    EXPECT_EQ(multi->GetNumGroups(), 1u);
    multi->RemovePropertyGroup(5);
    EXPECT_EQ(multi->GetNumGroups(), 1u) << "an index out of range deletes nothing";
    EXPECT_EQ(m_cContainer.GetNumProperties(), 3u);
}

TEST_F(MultiPropertyTest, RemovingFromNoGroupsStillMarksChanged)
{
    ZizMultiProperty* multi = Textures();
    m_cContainer.InvokeCalculate();
    multi->RemovePropertyGroup(-1);
    EXPECT_TRUE(multi->HasChanged());
    EXPECT_TRUE(m_cContainer.NeedsCalculation());
}

TEST_F(MultiPropertyTest, DefaultsAndTheirSizeCheck)
{
    ZizMultiProperty* multi = Textures();
    ZizVariant on, tile;
    on = true;
    tile = 2.0f;
    multi->SetChildDefaultValues({on});
    EXPECT_EQ(Console(), "<error>ZizMultiProperty (Test container.Material): size of default values (1) does not "
                         "match size of children (2).\n");
    multi->AddPropertyGroup();
    EXPECT_FALSE(multi->GetProperty(0u, 0u)->GetAsBool()) << "the rejected defaults are not used";

    multi->SetChildDefaultValues({on, tile});
    multi->SetChildGuiEditable({true, false});
    multi->AddPropertyGroup();
    EXPECT_TRUE(multi->GetProperty(1u, 0u)->GetAsBool());
    EXPECT_DOUBLE_EQ(multi->GetProperty(1u, 1u)->GetAsDouble(), 2.0);
    EXPECT_FALSE(multi->GetProperty(1u, 1u)->IsGuiEditable());

    multi->SetChildAllowDerivedHistory({true});
    EXPECT_EQ(Console(), "<error>ZizMultiProperty : size of derived history flags does not match size of children.\n");
    multi->SetGuiEditable(false);
    EXPECT_FALSE(multi->GetProperty(0u, 0u)->IsGuiEditable());
    EXPECT_TRUE(multi->IsGuiEditable()) << "its own flag stays";
}

TEST_F(MultiPropertyTest, ChildEnumerations)
{
    ZizMultiProperty* multi = m_cContainer.CreateMultiPropertyGroup("Layers", {":Layer %d:Mode", ":Layer %d:Weight"},
                                                                    {ZIZ_INT, ZIZ_REAL}, true);
    multi->AddPropertyGroup();
    multi->SetChildEnumerationNames(1, {"x"}, {}, {});
    EXPECT_EQ(Console(),
              "<error>ZizMultiProperty (Test container.Layers): index 1 is out of range or not an int type.\n");
    multi->SetChildEnumerationNames(7, {"x"}, {}, {});
    EXPECT_NE(Console(), "");

    multi->SetChildEnumerationNames(0, {"Off", "On"}, {}, {true, false});
    EXPECT_FALSE(multi->GetProperty(0u, 0u)->IsEnumerated()) << "new-only leaves existing groups alone";
    multi->AddPropertyGroup();
    EXPECT_TRUE(multi->GetProperty(1u, 0u)->IsEnumerated());

    multi->SetChildEnumerationNames(0, {"A", "B", "C"}, {}, {});
    EXPECT_TRUE(multi->GetProperty(0u, 0u)->IsEnumerated());
    std::vector<std::string> names;
    std::vector<int> values;
    multi->GetProperty(1u, 0u)->GetEnumerationNames(names, values);
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(MultiPropertyTest, CustomChildrenComeFromTheHost)
{
    ZizMultiProperty* multi = m_cContainer.CreateMultiPropertyGroup("Curves", {":Curve %d"}, {ZIZ_CUSTOM_CURVE}, true);
    EXPECT_EQ(multi->AddPropertyGroup(), nullptr) << "the default host makes no custom property";
    EXPECT_EQ(multi->GetNumGroups(), 0u);

    TestSysApp::Get().m_fnCreateCustomProperty = [](ZizDataType type, ZizPropertyContainer* container,
                                                    const std::string& name, bool saved) -> ZizProperty*
    {
        ZizProperty* property = container->CreateProperty(name, ZIZ_REAL, saved);
        property->m_bMultiPropertyChild = true;
        EXPECT_EQ(type, ZIZ_CUSTOM_CURVE);
        return property;
    };
    ZizProperty* child = multi->AddPropertyGroup();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetName(), "Curves:Curve 0") << "the failed attempt recorded no group";
    EXPECT_EQ(child->GetDisplayName(), "Curves:Curve 0");
    EXPECT_EQ(multi->GetNumGroups(), 1u);
}
