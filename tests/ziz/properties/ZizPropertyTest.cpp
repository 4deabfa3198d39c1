#include "tests/support/TestSysApp.h"
#include "tests/ziz/TestContainer.h"

#include <cfloat>
#include <climits>
#include <gtest/gtest.h>

namespace
{
class PropertyTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }
    std::string Console() { return TestSysApp::Get().TakeConsole(); }

    // A property whose container has calculated, so marks start clear.
    ZizProperty* Settled(const std::string& name, ZizDataType type)
    {
        ZizProperty* property = m_cContainer.CreateProperty(name, type, true);
        m_cContainer.InvokeCalculate();
        m_cContainer.m_nCalculateCalls = 0;
        return property;
    }

    TestContainer m_cContainer;
};
} // namespace

TEST_F(PropertyTest, NewPropertiesByType)
{
    const struct
    {
        ZizDataType m_eType;
        unsigned int m_uiCell;
        float m_fMin, m_fMax;
    } cases[] = {
        {ZIZ_BOOL, 0u, 0.0f, 1.0f},
        {ZIZ_INT, 0u, -FLT_MAX, FLT_MAX},
        {ZIZ_REAL, 0u, -FLT_MAX, FLT_MAX},
        {ZIZ_STRING, 0u, -FLT_MAX, FLT_MAX},
        {ZIZ_COLOR, 0xFFFFFFFFu, -FLT_MAX, FLT_MAX},
        {ZIZ_FILENAME, 0u, -FLT_MAX, FLT_MAX},
    };
    for (const auto& c : cases)
    {
        ZizProperty property("p", nullptr, c.m_eType, true);
        float min = 0, max = 0;
        int mask = property.GetClamp(min, max);
        EXPECT_EQ(property.GetAsColor(), c.m_uiCell) << ZizDataTypeText(c.m_eType);
        EXPECT_EQ(min, c.m_fMin) << ZizDataTypeText(c.m_eType);
        EXPECT_EQ(max, c.m_fMax) << ZizDataTypeText(c.m_eType);
        EXPECT_EQ(mask, c.m_eType == ZIZ_BOOL ? 3 : 0);
        EXPECT_TRUE(property.m_bGuiEditable && property.m_bNotifyContainer && property.m_bChanged);
        EXPECT_TRUE(property.m_bSaved);
        EXPECT_EQ(property.GetAsString(), "");
    }
}

TEST_F(PropertyTest, WriteMarksAndTheNextReadCalculatesOnce)
{
    ZizProperty* a = Settled("A", ZIZ_REAL);
    ZizProperty* b = m_cContainer.CreateProperty("B", ZIZ_INT, true);
    m_cContainer.InvokeCalculate();
    m_cContainer.m_nCalculateCalls = 0;

    bool aChangedInside = false, bChangedInside = true;
    m_cContainer.m_fnOnCalculate = [&]
    {
        aChangedInside = a->HasChanged();
        bChangedInside = b->HasChanged();
    };

    a->SetAsDouble(2.5);
    EXPECT_EQ(m_cContainer.m_nCalculateCalls, 0) << "writing computes nothing";
    EXPECT_TRUE(m_cContainer.NeedsCalculation());
    EXPECT_TRUE(a->HasChanged());

    EXPECT_EQ(b->GetAsInt(), 0) << "a read of any property of the container calculates";
    EXPECT_EQ(m_cContainer.m_nCalculateCalls, 1);
    EXPECT_TRUE(aChangedInside);
    EXPECT_FALSE(bChangedInside);
    EXPECT_FALSE(a->HasChanged()) << "cleared after the calculation";
    EXPECT_FALSE(m_cContainer.NeedsCalculation());

    EXPECT_DOUBLE_EQ(a->GetAsDouble(), 2.5);
    EXPECT_EQ(m_cContainer.m_nCalculateCalls, 1) << "a clean container does not calculate again";
}

TEST_F(PropertyTest, ReadsAndWritesInsideCalculateDoNotRecurse)
{
    ZizProperty* input = Settled("Input", ZIZ_REAL);
    ZizProperty* output = m_cContainer.CreateProperty("Output", ZIZ_REAL, true);
    m_cContainer.m_fnOnCalculate = [&] { output->SetAsDouble(input->GetAsDouble() * 2.0); };

    input->SetAsDouble(3.0);
    EXPECT_DOUBLE_EQ(output->GetAsDouble(), 6.0);
    EXPECT_EQ(m_cContainer.m_nCalculateCalls, 1);
    EXPECT_FALSE(m_cContainer.NeedsCalculation()) << "writes made by Calculate() leave no mark";
    EXPECT_DOUBLE_EQ(output->GetAsDouble(), 6.0);
    EXPECT_EQ(m_cContainer.m_nCalculateCalls, 1);
}

TEST_F(PropertyTest, SilentPropertiesNeitherMarkNorCalculate)
{
    ZizProperty* property = Settled("Quiet", ZIZ_INT);
    property->m_bNotifyContainer = false;
    property->SetAsInt(5);
    EXPECT_FALSE(m_cContainer.NeedsCalculation());
    EXPECT_FALSE(property->HasChanged());

    m_cContainer.PropagateNodes();
    EXPECT_EQ(property->GetAsInt(), 5);
    EXPECT_EQ(m_cContainer.m_nCalculateCalls, 0) << "a silent read does not calculate";
}

TEST_F(PropertyTest, IntegerClampAndNotification)
{
    ZizProperty* property = Settled("Count", ZIZ_INT);
    property->SetClamp(0, 10);

    const struct
    {
        int m_nStoredBefore;
        int m_nWrite;
        int m_nStored;
        bool m_bNotifies;
    } cases[] = {
        {0, 12, 10, true},   // clamped
        {10, 12, 10, true},  // clamped to the same value still notifies
        {10, 10, 10, false}, // equal: nothing
        {10, -3, 0, true},   {0, 7, 7, true},
    };
    for (const auto& c : cases)
    {
        property->m_bNotifyContainer = false;
        property->SetAsInt(c.m_nStoredBefore);
        property->m_bNotifyContainer = true;
        m_cContainer.InvokeCalculate();
        property->SetAsInt(c.m_nWrite);
        EXPECT_EQ(m_cContainer.NeedsCalculation(), c.m_bNotifies) << c.m_nStoredBefore << " <- " << c.m_nWrite;
        EXPECT_EQ(property->GetAsInt(), c.m_nStored) << c.m_nStoredBefore << " <- " << c.m_nWrite;
    }
}

TEST_F(PropertyTest, IntegerBoundsAndTheNoMaximumForm)
{
    ZizProperty* property = Settled("Seed", ZIZ_INT);
    property->SetClamp(0, 1073741823);
    EXPECT_EQ(Console(), "");
    property->SetAsInt(2000000000);
    EXPECT_EQ(property->GetAsInt(), 2000000000) << "1,073,741,823 means no maximum";
    int min = 0, max = 0;
    EXPECT_EQ(property->GetClamp(min, max), 1) << "a minimum, no maximum";
    EXPECT_EQ(min, 0);

    ZizProperty* unbounded = Settled("Free", ZIZ_INT);
    unbounded->SetAsVariant(
        []
        {
            ZizVariant v;
            v = INT_MIN;
            return v;
        }());
    EXPECT_EQ(unbounded->GetAsInt(), -2147483647) << "no bound still stops short of INT_MIN";
    EXPECT_EQ(unbounded->GetClamp(min, max), 0);
}

TEST_F(PropertyTest, WrongClampFormWarnsAndStillClamps)
{
    ZizProperty* property = Settled("Level", ZIZ_INT);
    property->SetClamp(0.0f, 1.0f);
    EXPECT_EQ(Console(), "<warning> Double/float version of ZizProperty::SetClamp called on property "
                         "[Test container.Level] of type [Integer]\n");
    property->SetAsInt(5);
    EXPECT_EQ(property->GetAsInt(), 1);

    ZizProperty* real = Settled("Weight", ZIZ_REAL);
    real->SetClamp(0, 3);
    EXPECT_EQ(Console(), "<warning> Integer version of ZizProperty::SetClamp called on property "
                         "[Test container.Weight] of type [Real]\n");
    real->SetAsDouble(7.5);
    EXPECT_DOUBLE_EQ(real->GetAsDouble(), 3.0);
    real->ResetClamp();
    EXPECT_DOUBLE_EQ(real->GetAsDouble(), 3.0) << "the stored value was clamped on write";
}

TEST_F(PropertyTest, RealSettersCompareWithTheStoredFloat)
{
    ZizProperty* property = Settled("Size", ZIZ_REAL);
    property->SetClamp(0.0f, 1.0f);
    property->SetAsDouble(0.25);
    m_cContainer.InvokeCalculate();
    property->SetAsDouble(0.25);
    EXPECT_FALSE(m_cContainer.NeedsCalculation());
    property->SetAsDouble(std::nan(""));
    EXPECT_TRUE(m_cContainer.NeedsCalculation()) << "a NaN always counts as different";
    property->SetAsDouble(4.0);
    EXPECT_DOUBLE_EQ(property->GetAsDouble(), 1.0);
}

TEST_F(PropertyTest, StringsAlwaysNotify)
{
    ZizProperty* property = Settled("Texture", ZIZ_FILENAME);
    property->SetAsString("bark.png");
    m_cContainer.InvokeCalculate();
    property->SetAsString("bark.png");
    EXPECT_TRUE(m_cContainer.NeedsCalculation());
    EXPECT_EQ(property->GetAsString(), "bark.png");
    EXPECT_EQ(static_cast<std::string>(*property), "bark.png");
}

TEST_F(PropertyTest, BoolAndColourSetters)
{
    ZizProperty* flag = Settled("Enabled", ZIZ_BOOL);
    flag->SetAsBool(true);
    EXPECT_TRUE(flag->GetAsBool());
    EXPECT_EQ(flag->GetAsColor(), 1u);

    ZizProperty* colour = Settled("Tint", ZIZ_COLOR);
    const struct
    {
        float r, g, b, a;
        unsigned int m_uiPacked;
    } cases[] = {
        {1, 0, 0, 1, 0xFF0000FFu},
        {1.5f, 0, 0, 1, 0xFF00017Eu}, // red overflows into green, unclamped
        {0, 0, 0, 0, 0u},
        {0.5f, 0.5f, 0.5f, 1, 0xFF7F7F7Fu},
    };
    for (const auto& c : cases)
    {
        colour->SetAsColor(c.r, c.g, c.b, c.a);
        EXPECT_EQ(colour->GetAsColor(), c.m_uiPacked) << c.r << "," << c.g << "," << c.b << "," << c.a;
    }
}

TEST_F(PropertyTest, EnumerationsKeepTheValueValid)
{
    ZizProperty* withValues = Settled("Mode", ZIZ_INT);
    ASSERT_TRUE(withValues->SetEnumerationNames({"Ten", "Twenty"}, {10, 20}));
    withValues->SetAsVariant(
        []
        {
            ZizVariant v;
            v = 15;
            return v;
        }());
    EXPECT_EQ(withValues->GetAsInt(), 10) << "an unlisted value becomes the first listed one";
    EXPECT_EQ(static_cast<ZizVariant>(*withValues).AsInt(), 10) << "and is stored";
    withValues->SetAsInt(20);
    EXPECT_EQ(withValues->GetEnumerationString(), "Twenty");
    EXPECT_TRUE(withValues->IsEnumeratedWithValues());

    ZizProperty* byIndex = Settled("Style", ZIZ_INT);
    byIndex->SetEnumerationNames({"A", "B", "C"}, {});
    byIndex->SetAsInt(5);
    EXPECT_EQ(byIndex->GetAsInt(), 2);
    EXPECT_EQ(byIndex->GetEnumerationString(), "C");
    byIndex->SetAsInt(-4);
    EXPECT_EQ(byIndex->GetAsInt(), 0);

    int value = -1;
    EXPECT_TRUE(byIndex->GetValueForEnumerationString("B", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(withValues->GetValueForEnumerationString("Twenty", value));
    EXPECT_EQ(value, 20);
    value = -1;
    EXPECT_FALSE(byIndex->GetValueForEnumerationString("b", value)) << "case-sensitive";
    EXPECT_EQ(value, -1);

    ZizProperty* real = Settled("Real", ZIZ_REAL);
    EXPECT_FALSE(real->SetEnumerationNames({"x"}, {}));
    EXPECT_FALSE(real->IsEnumerated());
}

TEST_F(PropertyTest, EnumerationStringOfAnUnnamedValueIsTheGroupedNumber)
{
    ZizProperty* property = Settled("Mode", ZIZ_INT);
    property->SetEnumerationNames({"Ten"}, {10});
    property->m_bNotifyContainer = false;
    property->SetAsVariant(
        []
        {
            ZizVariant v;
            v = 10;
            return v;
        }());
    EXPECT_EQ(property->GetEnumerationString(), "Ten");

    ZizProperty plain("Plain", nullptr, ZIZ_INT, false);
    plain.SetAsInt(1234567);
    EXPECT_EQ(plain.GetEnumerationString(), "1,234,567");
}

TEST_F(PropertyTest, NamesDisplayNamesAndFullNames)
{
    ZizProperty orphan("", nullptr, ZIZ_REAL, false);
    EXPECT_EQ(orphan.GetDisplayName(), "undefined");
    EXPECT_EQ(orphan.GetFullName(), "(no container).undefined");
    orphan.SetDisplayName("");
    EXPECT_EQ(orphan.GetDisplayName(), "undefined") << "an empty display name is ignored";

    ZizProperty* first = Settled("Radius", ZIZ_REAL);
    ZizProperty* second = Settled("Length", ZIZ_REAL);
    EXPECT_FALSE(second->SetName("Radius"));
    EXPECT_EQ(second->GetName(), "Length");
    EXPECT_TRUE(second->SetName("Length")) << "its own name is no conflict";
    EXPECT_TRUE(first->SetName("Width"));
    first->SetDisplayName("Branch width");
    EXPECT_EQ(first->GetDisplayName(), "Branch width");
    EXPECT_EQ(first->GetFullName(), "Test container.Width");
}

TEST_F(PropertyTest, TypeChanges)
{
    ZizProperty* real = Settled("R", ZIZ_REAL);
    real->SetAsDouble(-2.9);
    real->ChangeType(ZIZ_INT);
    EXPECT_EQ(real->GetType(), ZIZ_INT);
    EXPECT_EQ(real->GetAsInt(), -2);
    real->ChangeType(ZIZ_REAL);
    EXPECT_DOUBLE_EQ(real->GetAsDouble(), -2.0);

    ZizProperty* flag = Settled("B", ZIZ_BOOL);
    flag->ChangeType(ZIZ_INT);
    EXPECT_EQ(Console(), "<error> INTERNAL: Unsupported type change (2 to 3)\n");
    EXPECT_EQ(flag->GetType(), ZIZ_BOOL);
}

TEST_F(PropertyTest, ValueStrings)
{
    ZizVariant cell;
    cell = 2.0f / 3.0f;
    EXPECT_EQ(ZizProperty::MakeValueString(ZIZ_REAL, cell, nullptr), "0.667");
    cell = true;
    EXPECT_EQ(ZizProperty::MakeValueString(ZIZ_BOOL, cell, nullptr), "True");
    cell = false;
    EXPECT_EQ(ZizProperty::MakeValueString(ZIZ_BOOL, cell, nullptr), "False");
    cell = 12345;
    EXPECT_EQ(ZizProperty::MakeValueString(ZIZ_INT, cell, nullptr), "12,345");
    EXPECT_EQ(ZizProperty::MakeValueString(ZIZ_STRING, cell, nullptr), "");

    // Per-node lists start with "Generated": the generator's value v is entry v + 1.
    ZizProperty* node = Settled("Node mode", ZIZ_INT);
    node->SetEnumerationNames({"Generated", "Off", "On"}, {});
    const struct
    {
        int m_nValue;
        const char* m_pText;
    } byIndex[] = {{0, "Off"}, {1, "On"}, {2, "2"}, {-1, "-1"}};
    for (const auto& c : byIndex)
    {
        cell = c.m_nValue;
        EXPECT_EQ(ZizProperty::MakeValueString(ZIZ_INT, cell, node), c.m_pText) << c.m_nValue;
    }

    ZizProperty* valued = Settled("Valued", ZIZ_INT);
    valued->SetEnumerationNames({"First", "Second", "Third"}, {5, 7, 5});
    cell = 5;
    EXPECT_EQ(ZizProperty::MakeValueString(ZIZ_INT, cell, valued), "Third") << "the last name of a repeated value";
}

TEST_F(PropertyTest, UpdateAcceptsCompatibleTypesOnly)
{
    const struct
    {
        ZizDataType m_eTarget, m_eSource;
        bool m_bAccepted;
    } cases[] = {
        {ZIZ_REAL, ZIZ_REAL, true},
        {ZIZ_BOOL, ZIZ_INT, true},
        {ZIZ_INT, ZIZ_FOLDER, true},
        {ZIZ_STRING, ZIZ_REAL, true},
        {ZIZ_FILENAME, ZIZ_STRING, true},
        {ZIZ_CONTAINER_OBJECT, ZIZ_DISPLAY_OBJECT, true},
        {ZIZ_CONTAINER_OBJECT, ZIZ_REAL, false},
        {ZIZ_COLOR, ZIZ_INT, false},
        {ZIZ_INT, ZIZ_COLOR, false},
        {ZIZ_DISPLAY_OBJECT, ZIZ_CONTAINER_OBJECT, false},
    };
    for (const auto& c : cases)
    {
        ZizProperty* target = Settled("Target", c.m_eTarget);
        ZizProperty* source = Settled("Source", c.m_eSource);
        source->SetAsVariant(
            []
            {
                ZizVariant v;
                v = 0x1234;
                return v;
            }());
        Console();
        EXPECT_EQ(target->Update(source), c.m_bAccepted)
            << ZizDataTypeText(c.m_eTarget) << " <- " << ZizDataTypeText(c.m_eSource);
        EXPECT_EQ(static_cast<ZizVariant>(*target).AsInt() == 0x1234, c.m_bAccepted);
        if (!c.m_bAccepted)
        {
            EXPECT_EQ(Console(), std::string("<warning> mismatched types Test container.Source (") +
                                     ZizDataTypeText(c.m_eSource) + ") updating Test container.Target (" +
                                     ZizDataTypeText(c.m_eTarget) + ")\n");
        }
        m_cContainer.DeleteProperty(target);
        m_cContainer.DeleteProperty(source);
    }
    ZizProperty orphan("Orphan", nullptr, ZIZ_COLOR, false);
    ZizProperty source("Source", nullptr, ZIZ_REAL, false);
    EXPECT_FALSE(orphan.Update(&source));
    EXPECT_EQ(Console(), "<warning> mismatch type port update for node [NULL]\n");
}

TEST_F(PropertyTest, AssignmentCopiesValueNotName)
{
    ZizProperty* source = Settled("Source", ZIZ_INT);
    source->SetEnumerationNames({"a", "b"}, {});
    source->SetAsInt(1);
    source->SetDisplayName("Shown");
    source->SetClamp(0, 1);

    ZizProperty target("Target", nullptr, ZIZ_REAL, false);
    target = *source;
    EXPECT_EQ(target.GetName(), "Target");
    EXPECT_EQ(target.GetType(), ZIZ_INT);
    EXPECT_EQ(target.GetDisplayName(), "Shown");
    EXPECT_TRUE(target.IsEnumerated());
    EXPECT_EQ(target.GetContainer(), &m_cContainer);
    float min = 0, max = 0;
    EXPECT_EQ(target.GetClamp(min, max), 0) << "the clamp range is not copied";

    ZizProperty copy(*source);
    EXPECT_EQ(copy.GetName(), "Source");
    EXPECT_EQ(copy.GetAsInt(), 1);
}
