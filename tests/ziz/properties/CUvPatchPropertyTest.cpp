#include "tests/support/TestSysApp.h"
#include "tests/ziz/TestContainer.h"

#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizUvAreaSource.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
// Stands in for a generator: a container that can name the UV areas of its model's materials.
class AreaContainer : public TestContainer, public ZizUvAreaSource
{
public:
    void GetMaterialUvAreaNames(int material, std::vector<std::string>& names) const override
    {
        auto found = m_mapAreas.find(material);
        if (found != m_mapAreas.end())
            names.insert(names.end(), found->second.begin(), found->second.end());
    }
    std::map<int, std::vector<std::string>> m_mapAreas;
};

class UvPatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_cContainer.m_mapAreas[7] = {"Bark", "Knot"};
        m_cContainer.m_mapAreas[9] = {"Top", "Middle", "Bottom"};
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    CUvPatchProperty* Add(const std::string& name)
    {
        auto* property = new CUvPatchProperty(name, &m_cContainer);
        m_cContainer.AddProperty(property);
        return property;
    }

    AreaContainer m_cContainer;
};
} // namespace

TEST_F(UvPatchTest, DisplayNames)
{
    const struct
    {
        const char* m_pName;
        int m_nMaterial;
        int m_nArea;
        int m_nSetting;
        const char* m_pShown;
    } cases[] = {
        {"UV:Patch", 7, CUvPatchProperty::c_nWholeMap, 0, "UV:[Whole map, Anywhere] ..."},
        {"Patch", 7, 1, 1, "Patch"}, // no ':' shows the name unchanged
        {"Mat:UV:Patch 0", 9, 2, 1, "Mat:UV:[Bottom, First] ..."},
        {"UV:Patch", 7, 5, 0, "UV:[Anywhere] ..."}, // no such area
        {"UV:Patch", 3, 0, 0, "UV:[Anywhere] ..."}, // no such material
        {"UV:Patch", 7, 0, 4, "UV:[Bark, ] ..."},   // a setting without a text
        {"UV:Patch", 7, CUvPatchProperty::c_nWholeMap, 1, "UV:[Whole map, First] ..."},
    };
    for (const auto& c : cases)
    {
        CUvPatchProperty* patch = Add(c.m_pName);
        patch->SetMaterial(c.m_nMaterial);
        patch->SetAreaIndex(c.m_nArea);
        patch->SetVSetting(static_cast<CUvPatchProperty::ESetting>(c.m_nSetting));
        EXPECT_EQ(patch->GetDisplayName(), c.m_pShown) << c.m_pName << " area " << c.m_nArea;
    }
}

TEST_F(UvPatchTest, DisplayNameWithoutAGeneratorLeavesTheAreaOut)
{
    TestContainer plain;
    CUvPatchProperty patch("UV:Patch", &plain);
    patch.SetAreaIndex(0);
    EXPECT_EQ(patch.GetDisplayName(), "UV:[Anywhere] ...");
    patch.SetDisplayName("Shown:Name");
    EXPECT_EQ(patch.GetDisplayName(), "Shown:[Anywhere] ...") << "the display name is the base text";
    EXPECT_TRUE(patch.IsUvPatchProperty());
    EXPECT_EQ(patch.GetType(), ZIZ_REAL);
    EXPECT_TRUE(patch.m_bSaved);
}

TEST_F(UvPatchTest, EverySettingChangeFlipsTheValueAndRecalculates)
{
    CUvPatchProperty* patch = Add("UV:Patch");
    m_cContainer.InvokeCalculate();
    m_cContainer.m_nCalculateCalls = 0;
    double previous = patch->GetAsDouble();
    for (int i = 1; i <= 4; ++i)
    {
        patch->SetVSetting(CUvPatchProperty::FIRST); // the same setting each time
        double value = patch->GetAsDouble();
        EXPECT_NE(value, previous);
        EXPECT_TRUE(value == 0.0 || value == 1.0);
        EXPECT_EQ(m_cContainer.m_nCalculateCalls, i) << "the jog reads back, so the container recalculates";
        previous = value;
    }
}

TEST_F(UvPatchTest, SaveAndLoadThroughXml)
{
    CUvPatchProperty* patch = Add("UV:Patch");
    patch->SetAreaIndex(2);
    patch->SetVSetting(CUvPatchProperty::FIRST);

    ZizMasterXMLInterface writer;
    writer.NewData("Patch", "");
    ASSERT_TRUE(patch->Save(&writer));
    std::string text = writer.SaveDataToString();
    EXPECT_NE(text.find("<m_eVSetting>1</m_eVSetting>"), std::string::npos) << text;
    EXPECT_NE(text.find("<m_nAreaIndex>2</m_nAreaIndex>"), std::string::npos) << text;

    ZizMasterXMLInterface reader;
    ASSERT_TRUE(reader.LoadDataFromString(text));
    reader.MoveToRootNode();
    CUvPatchProperty* loaded = Add("UV:Loaded");
    ASSERT_TRUE(loaded->Load(&reader));
    EXPECT_EQ(loaded->GetAreaIndex(), 2);
    EXPECT_EQ(loaded->GetVSetting(), CUvPatchProperty::FIRST);

    ZizMasterXMLInterface empty;
    ASSERT_TRUE(empty.LoadDataFromString("<Patch><m_eVSetting>1</m_eVSetting></Patch>"));
    empty.MoveToRootNode();
    loaded->SetAreaIndex(1);
    loaded->Load(&empty);
    EXPECT_EQ(loaded->GetAreaIndex(), CUvPatchProperty::c_nWholeMap) << "a missing element is the whole map";
}

TEST_F(UvPatchTest, CopiesStartFresh)
{
    CUvPatchProperty* patch = Add("UV:Patch");
    patch->SetAreaIndex(1);
    patch->SetVSetting(CUvPatchProperty::FIRST);
    CUvPatchProperty copy(*patch);
    EXPECT_EQ(copy.GetName(), "UV:Patch");
    EXPECT_EQ(copy.GetContainer(), &m_cContainer);
    EXPECT_EQ(copy.GetAreaIndex(), CUvPatchProperty::c_nWholeMap);
    EXPECT_EQ(copy.GetVSetting(), CUvPatchProperty::ANYWHERE);
    copy = *patch;
    EXPECT_EQ(copy.GetAreaIndex(), CUvPatchProperty::c_nWholeMap) << "assignment changes nothing";
}
