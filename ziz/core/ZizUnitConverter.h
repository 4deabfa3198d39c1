#pragma once

#include <string>
#include <vector>

class ZizVariant;

// Names physical units and converts values, arrays and property histories between units of one kind.
class ZizUnitConverter
{
public:
    // Both enumerations are ints underneath: unit numbers are read from files, and any int that
    // arrives must be a value the range checks can look at, not undefined behaviour.
    enum EUnitType : int
    {
        UNIT_TYPE_LENGTH = 0,
        UNIT_TYPE_MASS = 1,
        UNIT_TYPE_TIME = 2,
        UNIT_TYPE_TEMPERATURE = 3,
        UNIT_TYPE_ANGLE = 4,
        UNIT_TYPE_VOLUME = 5,
        UNIT_TYPE_PRESSURE = 6,
        UNIT_TYPE_AREA = 7,
        UNIT_TYPE_VELOCITY = 8,
        UNIT_TYPE_ACCELERATION = 9,
        UNIT_TYPE_UNKNOWN = 10,
        UNIT_TYPE_COUNT = 11
    };

    enum EUnit : int
    {
        UNIT_METERS = 0,
        UNIT_DECIMETERS = 1,
        UNIT_CENTIMETERS = 2,
        UNIT_MILLIMETERS = 3,
        UNIT_MICRONS = 4,
        UNIT_NANOMETERS = 5,
        UNIT_ANGSTROMS = 6,
        UNIT_PICOMETERS = 7,
        UNIT_DEKAMETERS = 8,
        UNIT_HECTOMETERS = 9,
        UNIT_KILOMETERS = 10,
        UNIT_FEET = 11,
        UNIT_INCHES = 12,
        UNIT_MIL = 13,
        UNIT_YARDS = 14,
        UNIT_MILES = 15,
        UNIT_AU = 16,
        UNIT_PARSECS = 17,
        UNIT_LIGHTYEARS = 18,
        UNIT_KILOGRAMS = 19,
        UNIT_GRAMS = 20,
        UNIT_MILLIGRAMS = 21,
        UNIT_MICROGRAMS = 22,
        UNIT_TONNES = 23,
        UNIT_OUNCES = 24,
        UNIT_POUNDS = 25,
        UNIT_SHORT_TONS = 26,
        UNIT_LONG_TONS = 27,
        UNIT_PICOSECONDS = 28,
        UNIT_NANOSECONDS = 29,
        UNIT_MICROSECONDS = 30,
        UNIT_MILLISECONDS = 31,
        UNIT_SECONDS = 32,
        UNIT_MINUTES = 33,
        UNIT_HOURS = 34,
        UNIT_DAYS = 35,
        UNIT_YEARS = 36,
        UNIT_KELVIN = 37,
        UNIT_CELSIUS = 38,
        UNIT_FAHRENHEIT = 39,
        UNIT_RANKINE = 40,
        UNIT_RADIANS = 41,
        UNIT_REVOLUTIONS = 42,
        UNIT_DEGREES = 43,
        UNIT_ARCSECONDS = 44,
        UNIT_ARCMINUTES = 45,
        UNIT_GONS = 46,
        UNIT_GRADES = 47,
        UNIT_CUBIC_METERS = 48,
        UNIT_STERES = 49,
        UNIT_MILLILITERS = 50,
        UNIT_LITERS = 51,
        UNIT_TEASPOONS = 52,
        UNIT_TABLESPOONS = 53,
        UNIT_FLUID_OUNCES = 54,
        UNIT_CUPS = 55,
        UNIT_PINTS = 56,
        UNIT_QUARTS = 57,
        UNIT_GALLONS = 58,
        UNIT_PASCALS = 59,
        UNIT_MILLIPASCALS = 60,
        UNIT_KILOPASCALS = 61,
        UNIT_MEGAPASCALS = 62,
        UNIT_BARS = 63,
        UNIT_MILLIBARS = 64,
        UNIT_MICROBARS = 65,
        UNIT_KILOGRAMS_FORCE_PER_M2 = 66,
        UNIT_STANDARD_ATMOSPHERES = 67,
        UNIT_MILLIMETERS_OF_MERCURY = 68,
        UNIT_INCHES_OF_MERCURY = 69,
        UNIT_POUNDS_PER_IN2_PSI = 70,
        UNIT_KILOPOUNDS_PER_IN2_KSI = 71,
        UNIT_TORR = 72,
        UNIT_SQUARE_METERS = 73,
        UNIT_SQUARE_CENTIMETERS = 74,
        UNIT_SQUARE_KILOMETERS = 75,
        UNIT_SQUARE_MILLIMETERS = 76,
        UNIT_ACRE = 77,
        UNIT_ARE = 78,
        UNIT_BARN = 79,
        UNIT_CIRCULAR_MIL = 80,
        UNIT_HECTARE = 81,
        UNIT_SQUARE_FEET = 82,
        UNIT_SQUARE_INCHES = 83,
        UNIT_SQUARE_MILES = 84,
        UNIT_SQUARE_YARDS = 85,
        UNIT_METERS_PER_SECOND = 86,
        UNIT_KILOMETERS_PER_SECOND = 87,
        UNIT_KILOMETERS_PER_HOUR = 88,
        UNIT_FEET_PER_HOUR = 89,
        UNIT_FEET_PER_MIN = 90,
        UNIT_FEET_PER_SECOND = 91,
        UNIT_INCHES_PER_SECOND = 92,
        UNIT_KNOTS_PER_HOUR = 93,
        UNIT_MILES_PER_HOUR = 94,
        UNIT_MILES_PER_MIN = 95,
        UNIT_MILES_PER_SEC = 96,
        UNIT_METERS_PER_SECOND_SQUARED = 97,
        UNIT_ACCELERATION_OF_FREE_FALL = 98,
        UNIT_FEET_PER_SECOND_SQUARED = 99,
        UNIT_GALILEO = 100,
        UNIT_INCHES_PER_SECOND_SQUARED = 101,
        UNIT_COUNT = 102
    };

    static std::string GetUnitTypeString(EUnitType type);
    static std::string GetUnitString(EUnit unit);
    static EUnitType GetUnitType(EUnit unit);

    // Each returns false, and writes nothing, when the two units are of different kinds.
    static bool Convert(double value, EUnit from, double& result, EUnit to);
    static bool ConvertArray(const std::vector<double>& values, EUnit from, std::vector<double>& results, EUnit to);
    static bool ConvertHistory(const std::vector<ZizVariant>& history, EUnit from, std::vector<ZizVariant>& results,
                               EUnit to);
};

// The program-wide unit tables, indexed by ZizUnitConverter::EUnitType and EUnit.
extern const std::string g_astrUnitTypeStrings[ZizUnitConverter::UNIT_TYPE_COUNT];
extern const std::string g_astrUnitStrings[ZizUnitConverter::UNIT_COUNT];
extern const ZizUnitConverter::EUnitType g_eUnitTypes[ZizUnitConverter::UNIT_COUNT];
extern const double g_adUnitFactor[ZizUnitConverter::UNIT_COUNT];
