#include "tests/support/TestSysApp.h"
#include "tests/ziz/TestContainer.h"

#include "ziz/properties/ZizInterpColorProperty.h"

#include <gtest/gtest.h>

namespace
{
class InterpColorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_pColour = static_cast<ZizInterpColorProperty*>(m_cContainer.CreateProperty("Tint", ZIZ_INTERP_COLOR, true));
        m_cContainer.InvokeCalculate();
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (unsigned int i = 0; i < m_cContainer.GetNumProperties(); ++i)
            names.push_back(m_cContainer.GetProperty(i)->GetName());
        return names;
    }

    TestContainer m_cContainer;
    ZizInterpColorProperty* m_pColour = nullptr;
};
} // namespace

TEST_F(InterpColorTest, CreatesThreePartsInFrontOfItself)
{
    ASSERT_NE(m_pColour, nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Tint:High color", "Tint:Low color", "Tint:Interpolation", "Tint"}));
    EXPECT_EQ(m_pColour->GetType(), ZIZ_COLOR);
    EXPECT_TRUE(m_pColour->m_bInterpolatedColor);
    EXPECT_EQ(m_pColour->GetHighColor(), 0xFFFFFFFFu);
    EXPECT_EQ(m_pColour->GetLowColor(), 0xFF000000u);
    EXPECT_DOUBLE_EQ(m_pColour->GetAsDouble(), 1.0);
    EXPECT_EQ(m_pColour->GetHighColorProperty()->GetType(), ZIZ_COLOR);
    EXPECT_EQ(m_pColour->GetValueProperty()->GetType(), ZIZ_REAL);
}

TEST_F(InterpColorTest, OwnColourIsWhatWasSetOnIt)
{
    m_pColour->SetHighColor(0xFF00FF00u);
    m_pColour->SetLowColor(0xFF0000FFu);
    EXPECT_EQ(m_pColour->GetAsColor(), 0xFFFFFFFFu) << "high and low are not mixed";
    m_pColour->SetAsColor(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(m_pColour->GetAsColor(), 0xFF0000FFu);
    m_pColour->SetAsColor(1.5f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(m_pColour->GetAsColor(), 0xFF00017Eu);
}

TEST_F(InterpColorTest, RenameUsesTheCapitalisedSuffixes)
{
    EXPECT_TRUE(m_pColour->SetName("Shade"));
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Shade:High Color", "Shade:Low Color", "Shade:Interpolation", "Shade"}));

    m_cContainer.CreateProperty("Taken", ZIZ_REAL, true);
    EXPECT_FALSE(m_pColour->SetName("Taken"));
    EXPECT_EQ(m_pColour->GetName(), "Shade");
    EXPECT_EQ(m_pColour->GetHighColorProperty()->GetName(), "Shade:High Color");
}

TEST_F(InterpColorTest, ClampValueProperty)
{
    const struct
    {
        float m_fSet;
        double m_dAfter;
    } cases[] = {{1.5f, 1.0}, {-2.0f, 0.0}, {0.25f, 0.25}};
    for (const auto& c : cases)
    {
        m_pColour->SetValue(c.m_fSet);
        m_pColour->ClampValueProperty();
        EXPECT_DOUBLE_EQ(m_pColour->GetAsDouble(), c.m_dAfter) << c.m_fSet;
    }
}

TEST_F(InterpColorTest, ChangesOfAPartCountAsChanges)
{
    EXPECT_FALSE(m_pColour->HasChanged());
    m_pColour->GetLowColorProperty()->SetAsColor(0xFF112233u);
    EXPECT_TRUE(m_pColour->HasChanged());
    m_cContainer.InvokeCalculate();
    EXPECT_FALSE(m_pColour->HasChanged());
    m_pColour->SetLowColor(0xFF445566u);
    EXPECT_TRUE(m_cContainer.NeedsCalculation());
}

TEST_F(InterpColorTest, DeletingTheOwnerDeletesFourProperties)
{
    m_cContainer.CreateProperty("Other", ZIZ_REAL, true);
    m_cContainer.DeleteProperty(m_pColour);
    EXPECT_EQ(Names(), std::vector<std::string>{"Other"});
}

TEST_F(InterpColorTest, AssignmentCopiesTheParts)
{
    auto* other = static_cast<ZizInterpColorProperty*>(m_cContainer.CreateProperty("Other", ZIZ_INTERP_COLOR, true));
    m_pColour->SetHighColor(0xFF010203u);
    m_pColour->SetLowColor(0xFF040506u);
    m_pColour->SetValue(0.5f);
    m_pColour->SetAsColor(0xFF070809u);
    *other = *m_pColour;
    EXPECT_EQ(other->GetName(), "Other");
    EXPECT_EQ(other->GetHighColor(), 0xFF010203u);
    EXPECT_EQ(other->GetLowColor(), 0xFF040506u);
    EXPECT_DOUBLE_EQ(other->GetAsDouble(), 0.5);
    EXPECT_EQ(other->GetAsColor(), 0xFF070809u);
    EXPECT_FALSE(other->m_bChanged);
}
