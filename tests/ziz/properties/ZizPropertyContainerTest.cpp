#include "tests/support/TestSysApp.h"
#include "tests/ziz/TestContainer.h"

#include "ziz/properties/ZizMultiProperty.h"

#include <gtest/gtest.h>

namespace
{
class PropertyContainerTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }
    std::string Console() { return TestSysApp::Get().TakeConsole(); }

    std::vector<std::string> Names(const std::vector<ZizProperty*>& properties)
    {
        std::vector<std::string> names;
        for (ZizProperty* property : properties)
            names.push_back(property->GetName());
        return names;
    }
    std::vector<std::string> Names()
    {
        std::vector<ZizProperty*> all;
        m_cContainer.GetProperties(all, false);
        return Names(all);
    }

    TestContainer m_cContainer;
};
} // namespace

TEST_F(PropertyContainerTest, CreateFindAndDeleteByNameAndDisplayName)
{
    ZizProperty* radius = m_cContainer.CreateProperty("Shape:Radius", ZIZ_REAL, true);
    ZizProperty* length = m_cContainer.CreateProperty("Shape:Length", ZIZ_REAL, false);
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->GetContainer(), &m_cContainer);
    EXPECT_TRUE(radius->m_bSaved);
    EXPECT_FALSE(length->m_bSaved);
    length->SetDisplayName("Branch length");

    EXPECT_EQ(m_cContainer.GetProperty("Shape:Radius"), radius);
    EXPECT_EQ(m_cContainer.GetProperty("shape:radius"), nullptr) << "exact, case-sensitive";
    EXPECT_EQ(m_cContainer.GetPropertyByDisplayName("Branch length"), length);
    EXPECT_EQ(m_cContainer.GetPropertyByDisplayName("Shape:Radius"), radius) << "the name when no display name";
    EXPECT_EQ(m_cContainer.GetProperty(1u), length);
    EXPECT_EQ(m_cContainer.GetProperty(ZIZ_GUID()), nullptr);

    m_cContainer.DeleteProperty(radius);
    EXPECT_EQ(m_cContainer.GetProperty("Shape:Radius"), nullptr);
    EXPECT_EQ(Names(), std::vector<std::string>{"Shape:Length"});

    m_cContainer.DeleteProperty(nullptr);
    EXPECT_EQ(Console(), "<warning> ZizPropertyContainer - NULL passed to DeleteProperty\n");
    EXPECT_EQ(m_cContainer.GetNumProperties(), 1u);
}

TEST_F(PropertyContainerTest, DuplicateAndUnnamedProperties)
{
    ZizProperty* first = m_cContainer.CreateProperty("Twin", ZIZ_INT, true);
    ZizProperty* second = m_cContainer.CreateProperty("Twin", ZIZ_INT, true);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(m_cContainer.GetNumProperties(), 2u);
    EXPECT_EQ(m_cContainer.GetProperty("Twin"), first);

    ZizProperty* unnamed = m_cContainer.CreateProperty("", ZIZ_INT, true);
    EXPECT_EQ(m_cContainer.GetProperty("undefined"), unnamed);
}

TEST_F(PropertyContainerTest, RefusedPropertiesAreDeleted)
{
    m_cContainer.m_bRefuseProperties = true;
    EXPECT_EQ(m_cContainer.CreateProperty("No", ZIZ_REAL, true), nullptr);
    EXPECT_EQ(m_cContainer.CreateProperty("Colour", ZIZ_INTERP_COLOR, true), nullptr);
    EXPECT_EQ(m_cContainer.CreateMultiProperty("Group", ZIZ_INT, true), nullptr);
    EXPECT_EQ(m_cContainer.GetNumProperties(), 0u);
}

TEST_F(PropertyContainerTest, OrderingAndSorting)
{
    for (const char* name : {"b", "A", "a", "B", "_"})
        m_cContainer.CreateProperty(name, ZIZ_INT, true);
    std::vector<ZizProperty*> sorted;
    m_cContainer.GetProperties(sorted, true);
    EXPECT_EQ(Names(sorted), (std::vector<std::string>{"A", "B", "_", "a", "b"})) << "byte order";
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "A", "a", "B", "_"})) << "the list keeps its order";

    ZizProperty* b = m_cContainer.GetProperty("b");
    m_cContainer.SetPropertyIndex(b, 5);
    EXPECT_EQ(Names()[0], "b") << "index == count changes nothing";
    m_cContainer.SetPropertyIndex(b, -1);
    EXPECT_EQ(Names()[0], "b");
    m_cContainer.SetPropertyIndex(b, 4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "a", "B", "_", "b"})) << "count - 1 moves it to the end";
    m_cContainer.SetPropertyIndex(b, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "b", "a", "B", "_"}));

    ZizProperty foreign("Foreign", nullptr, ZIZ_INT, false);
    m_cContainer.SetPropertyIndex(&foreign, 0);
    EXPECT_EQ(Names()[0], "A");
}

TEST_F(PropertyContainerTest, MultiPropertyShortcutBuildsOneTemplate)
{
    ZizMultiProperty* withColon = m_cContainer.CreateMultiProperty("Materials:Material", ZIZ_INT, true);
    ASSERT_NE(withColon, nullptr);
    EXPECT_EQ(withColon->GetChildNames(), std::vector<std::string>{":Material %d"});
    EXPECT_EQ(withColon->GetType(), ZIZ_INT);
    withColon->AddPropertyGroup();
    EXPECT_NE(m_cContainer.GetProperty("Materials:Material:Material 0"), nullptr);

    ZizMultiProperty* plain = m_cContainer.CreateMultiProperty("Items", ZIZ_REAL, true);
    EXPECT_EQ(plain->GetChildNames(), std::vector<std::string>{":Items %d"});
    EXPECT_EQ(plain->GetChildTypes(), std::vector<ZizDataType>{ZIZ_REAL});
}

TEST_F(PropertyContainerTest, ButtonPressesCallButtonPressedOnce)
{
    ZizProperty* button = m_cContainer.CreateProperty("Reset", ZIZ_BOOL, false);
    m_cContainer.m_setButtons.insert("Reset");
    m_cContainer.InvokeCalculate();

    button->SetAsBool(true);
    EXPECT_EQ(m_cContainer.m_nButtonPresses, 1);
    EXPECT_EQ(m_cContainer.m_pLastButton, button);
    EXPECT_FALSE(m_cContainer.NeedsCalculation()) << "a press does not ask for a calculation";
    EXPECT_TRUE(button->HasChanged());

    EXPECT_TRUE(button->PressButton());
    EXPECT_EQ(m_cContainer.m_nButtonPresses, 2);
    ZizProperty* plain = m_cContainer.CreateProperty("Plain", ZIZ_BOOL, false);
    EXPECT_FALSE(plain->PressButton());
    EXPECT_EQ(m_cContainer.m_nButtonPresses, 2);
}

TEST_F(PropertyContainerTest, DirtyBits)
{
    ZizProperty* property = m_cContainer.CreateProperty("P", ZIZ_REAL, true);
    m_cContainer.m_setButtons.insert("P");
    m_cContainer.InvokeCalculate();

    m_cContainer.PropagateDirtyBit(1, property);
    EXPECT_TRUE(m_cContainer.NeedsCalculation());
    EXPECT_TRUE(property->HasChanged());
    m_cContainer.InvokeCalculate();

    m_cContainer.PropagateDirtyBit(2, nullptr);
    EXPECT_TRUE(m_cContainer.NeedsCalculation());
    m_cContainer.InvokeCalculate();

    m_cContainer.PropagateDirtyBit(4, property);
    EXPECT_EQ(m_cContainer.m_nButtonPresses, 1);
    EXPECT_FALSE(m_cContainer.NeedsCalculation());
}

TEST_F(PropertyContainerTest, CopiesAreEmpty)
{
    m_cContainer.CreateProperty("P", ZIZ_REAL, true)->SetAsDouble(1.0);
    m_cContainer.GetGuid();
    TestContainer copy(m_cContainer);
    EXPECT_EQ(copy.GetNumProperties(), 0u);
    EXPECT_TRUE(copy.NeedsCalculation()) << "only the needs-calculation mark is taken over";
    EXPECT_NE(copy.GetGuid(), m_cContainer.GetGuid());
}

TEST_F(PropertyContainerTest, DescriptionsAndDefaults)
{
    ZizProperty* self = m_cContainer.CreateProperty(c_pSelfPointerName, ZIZ_CONTAINER_OBJECT, false);
    ZizProperty* other = m_cContainer.CreateProperty("Other", ZIZ_REAL, false);
    EXPECT_EQ(self->GetDescription(), "Object pointer to this object");
    EXPECT_EQ(other->GetDescription(), "");
    EXPECT_EQ(m_cContainer.GetPropertyBarTextColor(other), 0xFF000000u);
    EXPECT_TRUE(m_cContainer.IsPropertyVisible(other));
    EXPECT_FALSE(other->IsVisibleInBarByDefault());
}

TEST_F(PropertyContainerTest, DestroyedContainersAreNotNotified)
{
    auto* container = new TestContainer;
    ZizProperty* property = container->CreateProperty("P", ZIZ_REAL, true);
    EXPECT_EQ(property->GetFullName(), "Test container.P");
    delete container; // deletes the property with its list; nothing may call back into the container
    SUCCEED();
}
