#include "tests/support/TestSysApp.h"
#include "tests/ziz/TestContainer.h"

#include "ziz/core/ZizPlugin.h"
#include "ziz/math/ZizBox2.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec4.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <omp.h>
#include <vector>

namespace
{
class TestPlugin : public ZizPlugin
{
public:
    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Test plugin"; }
};

class SandboxIconTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }
    std::string Console() { return TestSysApp::Get().TakeConsole(); }
};
} // namespace

TEST_F(SandboxIconTest, NamesAndTheUndefinedName)
{
    ZizBase nameless;
    EXPECT_EQ(nameless.GetName(), "undefined");
    ZizBase copy(nameless);
    EXPECT_EQ(copy.GetName(), "undefined") << "a copy of a nameless object takes the reported name";

    ZizBase named("Oak");
    EXPECT_TRUE(named.SetName(""));
    EXPECT_EQ(named.GetName(), "undefined");

    named.SetName(std::string("Bark\0Hidden", 11));
    EXPECT_EQ(named.GetName(), "Bark") << "the name ends at its first NUL";

    ZizBase target("Target");
    target = named;
    EXPECT_EQ(target.GetName(), "Bark");
    target = target;
    EXPECT_EQ(target.GetName(), "Bark");
}

TEST_F(SandboxIconTest, IdentityIsAssignedOnceAndKept)
{
    TestPlugin plugin;
    EXPECT_EQ(TestSysApp::Get().m_nCreateUuidCalls.load(), 0) << "never asked, never made";

    ZIZ_GUID first = plugin.GetGuid();
    ZIZ_GUID second = plugin.GetGuid();
    EXPECT_FALSE(first.IsZero());
    EXPECT_EQ(first, second);
    EXPECT_EQ(TestSysApp::Get().m_nCreateUuidCalls.load(), 1);

    TestPlugin other;
    EXPECT_NE(other.GetGuid(), first);
}

TEST_F(SandboxIconTest, SixteenThreadsRacingGetOneIdentity)
{
    // Many fresh objects, each asked by 16 threads released together; every object must end up
    // with exactly one identity and the host must make exactly one per object.
    constexpr int c_nObjects = 200;
    constexpr int c_nThreads = 16;
    std::vector<TestPlugin> objects(c_nObjects);
    std::vector<ZIZ_GUID> seen(static_cast<size_t>(c_nObjects * c_nThreads));
    for (int object = 0; object < c_nObjects; ++object)
    {
#pragma omp parallel num_threads(c_nThreads)
        {
#pragma omp barrier
            seen[static_cast<size_t>(object * c_nThreads + omp_get_thread_num())] = objects[object].GetGuid();
        }
    }
    for (int object = 0; object < c_nObjects; ++object)
    {
        for (int thread = 0; thread < c_nThreads; ++thread)
            EXPECT_EQ(seen[static_cast<size_t>(object * c_nThreads + thread)], objects[object].GetGuid());
    }
    EXPECT_EQ(TestSysApp::Get().m_nCreateUuidCalls.load(), c_nObjects);
}

TEST_F(SandboxIconTest, PluginCopyIsAFreshObject)
{
    TestPlugin source;
    source.SetName("Source");
    source.Select(true);
    source.SetIconVisibility(false);
    ZIZ_GUID guid = source.GetGuid();

    TestPlugin copy(source);
    EXPECT_EQ(copy.GetName(), "undefined");
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_TRUE(copy.IsIconVisible());
    EXPECT_NE(copy.GetGuid(), guid) << "a copy gets its own identity when first asked";

    TestPlugin assigned;
    assigned.SetName("Kept");
    assigned = source;
    EXPECT_EQ(assigned.GetName(), "Kept") << "assignment changes nothing at this level";
}

TEST_F(SandboxIconTest, WarningAndErrorTexts)
{
    TestPlugin plugin;
    plugin.SetName("Leaf 100%");

    const char* emptyFormat = "";
    plugin.PrintWarning(emptyFormat);
    EXPECT_EQ(Console(), "<warning>Leaf 100%\n<flush>") << "no separator without a message";

    plugin.PrintWarning(nullptr);
    EXPECT_EQ(Console(), "<warning>Leaf 100%\n<flush>");

    plugin.PrintError("bad value %d", 7);
    EXPECT_EQ(Console(), "<error>Leaf 100% - bad value 7\n<flush>") << "a percent sign in the name prints as is";

    plugin.PrintWarning("done\n");
    EXPECT_EQ(Console(), "<warning>Leaf 100% - done\n<flush>") << "no second newline";

    plugin.PrintWarning("%s", "50% off");
    EXPECT_EQ(Console(), "<warning>Leaf 100% - 50% off\n<flush>") << "the text is not formatted twice";

    std::string longText(20000, 'z');
    plugin.PrintError("%s", longText.c_str());
    EXPECT_EQ(Console(), "<error>Leaf 100% - " + longText + "\n<flush>");

    TestPlugin nameless;
    nameless.PrintError(nullptr);
    EXPECT_EQ(Console(), "<error>undefined\n<flush>");
}

TEST_F(SandboxIconTest, NeutralDefaults)
{
    TestPlugin plugin;
    EXPECT_EQ(plugin.GetIconColor(), ZizVec4(1, 1, 1, 1));
    EXPECT_EQ(plugin.GetIconPosition(), ZizVec2(0, 0));
    EXPECT_EQ(plugin.GetIconDescription(), "Test plugin");
    EXPECT_TRUE(plugin.GetCustomCommands().empty());
    EXPECT_TRUE(plugin.GetSupportedConnectionTypes().empty());
    EXPECT_FALSE(plugin.CustomCommand("anything", {}));
    EXPECT_FALSE(plugin.Advance());
    EXPECT_EQ(plugin.GetSandboxIconTexture(), nullptr);

    ZizBox2 extents = plugin.GetTransformedIconExtents();
    EXPECT_EQ(extents.m_vecMin, ZizVec2(FLT_MAX, FLT_MAX));
    EXPECT_EQ(extents.m_vecMax, ZizVec2(-FLT_MAX, -FLT_MAX));

    plugin.ToggleSelected();
    EXPECT_TRUE(plugin.IsSelected());
    plugin.ToggleSelected();
    EXPECT_FALSE(plugin.IsSelected());
}
