#include "ziz/core/ZizUnitConverter.h"
#include "ziz/core/ZizVariant.h"

#include <gtest/gtest.h>

using U = ZizUnitConverter;

namespace
{

struct SConversion
{
    double m_dValue;
    U::EUnit m_eFrom;
    U::EUnit m_eTo;
    double m_dExpected;
    double m_dTolerance;
};

// Known results, mostly from definitions (inch 25.4 mm, pound 16 ounces, 0 K = -273.15 C).
const SConversion c_asConversions[] = {
    {1, U::UNIT_FEET, U::UNIT_INCHES, 12, 1e-9},
    {100, U::UNIT_CELSIUS, U::UNIT_FAHRENHEIT, 212, 1e-9},
    {0, U::UNIT_KELVIN, U::UNIT_CELSIUS, -273.15, 1e-9},
    {-40, U::UNIT_FAHRENHEIT, U::UNIT_CELSIUS, -40, 1e-9},
    {491.67, U::UNIT_RANKINE, U::UNIT_CELSIUS, 0, 1e-9},
    {300, U::UNIT_KELVIN, U::UNIT_KELVIN, 300, 0},
    {1, U::UNIT_REVOLUTIONS, U::UNIT_DEGREES, 360, 1e-4},
    {1, U::UNIT_QUARTS, U::UNIT_LITERS, 0.946353, 1e-6},
    {1, U::UNIT_KILOMETERS_PER_SECOND, U::UNIT_METERS_PER_SECOND, 1000, 0},
    {1, U::UNIT_TONNES, U::UNIT_KILOGRAMS, 1000, 0},
    {1, U::UNIT_POUNDS, U::UNIT_OUNCES, 16, 1e-5},
    {1, U::UNIT_MILES, U::UNIT_KILOMETERS, 1.609344, 1e-12},
    {1, U::UNIT_STANDARD_ATMOSPHERES, U::UNIT_TORR, 760, 1e-3},
    {1, U::UNIT_HECTARE, U::UNIT_SQUARE_METERS, 10000, 0},
    {36, U::UNIT_KILOMETERS_PER_HOUR, U::UNIT_METERS_PER_SECOND, 10, 1e-7},
    {1, U::UNIT_ACCELERATION_OF_FREE_FALL, U::UNIT_FEET_PER_SECOND_SQUARED, 32.174049, 1e-6},
    {2, U::UNIT_HOURS, U::UNIT_MINUTES, 120, 1e-12},
};

} // namespace

TEST(ZizUnitConverter, ConvertsKnownValues)
{
    for (const SConversion& c : c_asConversions)
    {
        double result = -1;
        ASSERT_TRUE(U::Convert(c.m_dValue, c.m_eFrom, result, c.m_eTo)) << U::GetUnitString(c.m_eFrom);
        EXPECT_NEAR(result, c.m_dExpected, c.m_dTolerance)
            << c.m_dValue << " " << U::GetUnitString(c.m_eFrom) << " in " << U::GetUnitString(c.m_eTo);
    }
}

TEST(ZizUnitConverter, NamesKindsAndTablesAgree)
{
    // The first and last unit of each kind, and the kind's base unit.
    struct SRun
    {
        U::EUnitType m_eType;
        int m_nFirst, m_nLast;
        const char* m_szFirst;
        const char* m_szLast;
    };
    const SRun runs[] = {
        {U::UNIT_TYPE_LENGTH, 0, 18, "Meters", "Lightyears"},
        {U::UNIT_TYPE_MASS, 19, 27, "Kilograms", "Long Tons"},
        {U::UNIT_TYPE_TIME, 28, 36, "Picoseconds", "Years"},
        {U::UNIT_TYPE_TEMPERATURE, 37, 40, "Kelvin", "Rankine"},
        {U::UNIT_TYPE_ANGLE, 41, 47, "Radians", "Grades"},
        {U::UNIT_TYPE_VOLUME, 48, 58, "Cubic meters", "Gallons"},
        {U::UNIT_TYPE_PRESSURE, 59, 72, "Pascals", "Torr"},
        {U::UNIT_TYPE_AREA, 73, 85, "Square meters", "Square yards"},
        {U::UNIT_TYPE_VELOCITY, 86, 96, "Meters per second", "Miles per sec"},
        {U::UNIT_TYPE_ACCELERATION, 97, 101, "Meters per second squared", "Inches per second squared"},
    };
    int next = 0;
    for (const SRun& run : runs)
    {
        EXPECT_EQ(run.m_nFirst, next);
        for (int unit = run.m_nFirst; unit <= run.m_nLast; ++unit)
        {
            EXPECT_EQ(U::GetUnitType(U::EUnit(unit)), run.m_eType) << unit;
            EXPECT_FALSE(U::GetUnitString(U::EUnit(unit)).empty()) << unit;
            if (run.m_eType != U::UNIT_TYPE_TEMPERATURE)
            {
                EXPECT_GT(g_adUnitFactor[unit], 0.0) << unit;
            }
        }
        EXPECT_EQ(U::GetUnitString(U::EUnit(run.m_nFirst)), run.m_szFirst);
        EXPECT_EQ(U::GetUnitString(U::EUnit(run.m_nLast)), run.m_szLast);
        next = run.m_nLast + 1;
    }
    EXPECT_EQ(next, 102);
    EXPECT_EQ(U::GetUnitString(U::UNIT_SECONDS), "Seconds");
    EXPECT_EQ(U::GetUnitString(U::EUnit(43)), "Degrees");
    EXPECT_EQ(U::GetUnitString(U::EUnit(51)), "Liters");
    EXPECT_EQ(U::GetUnitString(U::EUnit(102)), "");
    EXPECT_EQ(U::GetUnitType(U::EUnit(102)), U::UNIT_TYPE_UNKNOWN);
    EXPECT_EQ(U::GetUnitTypeString(U::UNIT_TYPE_PRESSURE), "Pressure");
    EXPECT_EQ(U::GetUnitTypeString(U::EUnitType(10)), "Unknown");
    EXPECT_EQ(U::GetUnitTypeString(U::EUnitType(11)), "Unknown");
}

TEST(ZizUnitConverter, RefusesUnitsOfDifferentKinds)
{
    double result = 42;
    testing::internal::CaptureStdout();
    bool converted = U::Convert(1, U::UNIT_METERS, result, U::UNIT_KILOGRAMS);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "<error>ZizUnitConverter - cannot convert Meters (Length) to Kilograms (Mass)\n");
    EXPECT_FALSE(converted);
    EXPECT_EQ(result, 42);

    std::vector<double> out{7};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(U::ConvertArray({1, 2}, U::EUnit(200), out, U::UNIT_GRAMS));
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "<error>ZizUnitConverter - cannot convert  (Unknown) to Grams (Mass)\n");
    EXPECT_EQ(out, std::vector<double>{7}) << "the output is not even resized";
    EXPECT_FALSE(U::Convert(1, U::EUnit(200), result, U::EUnit(300))) << "no factors for unknown units";
}

TEST(ZizUnitConverter, ConvertsArraysElementByElement)
{
    std::vector<double> out{1, 2, 3, 4, 5};
    ASSERT_TRUE(U::ConvertArray({0, 100, -273.15}, U::UNIT_CELSIUS, out, U::UNIT_KELVIN));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR(out[0], 273.15, 1e-9);
    EXPECT_NEAR(out[1], 373.15, 1e-9);
    EXPECT_NEAR(out[2], 0, 1e-9);
}

TEST(ZizUnitConverter, ConvertsPropertyHistoriesAsFloats)
{
    std::vector<ZizVariant> history(2);
    history[0] = 1.5f;
    history[1] = -2.0f;
    std::vector<ZizVariant> converted;
    ASSERT_TRUE(U::ConvertHistory(history, U::UNIT_METERS, converted, U::UNIT_CENTIMETERS));
    ASSERT_EQ(converted.size(), 2u);
    EXPECT_EQ(converted[0].AsFloat(), 150.0f);
    EXPECT_EQ(converted[1].AsFloat(), -200.0f);
    ASSERT_TRUE(U::ConvertHistory(history, U::UNIT_CELSIUS, converted, U::UNIT_KELVIN));
    EXPECT_EQ(converted[0].AsFloat(), 274.65f);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(U::ConvertHistory(history, U::UNIT_SECONDS, converted, U::UNIT_DEGREES));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(converted[0].AsFloat(), 274.65f) << "a refused conversion writes nothing";
}

// Unit numbers are stored as plain integers, so any int may arrive: outside the table it is a
// unit of no kind, with no name and nothing to convert by.
TEST(ZizUnitConverter, StoredNumbersOutsideTheTableAreUnknownUnits)
{
    for (int nStored : {-1, -1000, 102, 128, 255, 1 << 20})
    {
        const U::EUnit eUnit = U::EUnit(nStored);
        EXPECT_EQ(U::GetUnitString(eUnit), "") << nStored;
        EXPECT_EQ(U::GetUnitType(eUnit), U::UNIT_TYPE_UNKNOWN) << nStored;
        double result = 42;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(U::Convert(1, eUnit, result, U::UNIT_METERS)) << nStored;
        EXPECT_FALSE(U::Convert(1, eUnit, result, eUnit)) << nStored;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 42) << nStored;
    }
}
