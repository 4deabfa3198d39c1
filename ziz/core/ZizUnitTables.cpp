// The unit tables: every unit's name, kind and factor to its kind's base unit (meters,
// kilograms, seconds, radians, cubic meters, pascals, square meters, meters per second and
// meters per second squared). Temperatures have no factor: they convert through Kelvin.

#include "ziz/core/ZizUnitConverter.h"

const std::string g_astrUnitTypeStrings[ZizUnitConverter::UNIT_TYPE_COUNT] = {
    "Length",   "Mass", "Time",     "Temperature",  "Angle",   "Volume",
    "Pressure", "Area", "Velocity", "Acceleration", "Unknown",
};

const std::string g_astrUnitStrings[ZizUnitConverter::UNIT_COUNT] = {
    "Meters",
    "Decimeters",
    "Centimeters",
    "Millimeters",
    "Microns",
    "Nanometers",
    "Angstroms",
    "Picometers",
    "Dekameters",
    "Hectometers",
    "Kilometers",
    "Feet",
    "Inches",
    "Mil",
    "Yards",
    "Miles",
    "AU",
    "Parsecs",
    "Lightyears",
    "Kilograms",
    "Grams",
    "Milligrams",
    "Micrograms",
    "Tonnes",
    "Ounces",
    "Pounds",
    "Short Tons",
    "Long Tons",
    "Picoseconds",
    "Nanoseconds",
    "Microseconds",
    "Milliseconds",
    "Seconds",
    "Minutes",
    "Hours",
    "Days",
    "Years",
    "Kelvin",
    "Celsius",
    "Fahrenheit",
    "Rankine",
    "Radians",
    "Revolutions",
    "Degrees",
    "Arcseconds",
    "Arcminutes",
    "Gons",
    "Grades",
    "Cubic meters",
    "Steres",
    "Milliliters",
    "Liters",
    "Teaspoons",
    "Tablespoons",
    "Fluid Ounces",
    "Cups",
    "Pints",
    "Quarts",
    "Gallons",
    "Pascals",
    "Millipascals",
    "Kilopascals",
    "Megapascals",
    "Bars",
    "Millibars",
    "Microbars",
    "Kilograms-Force per m^2",
    "Standard atmospheres",
    "Millimeters of mercury",
    "Inches of mercury",
    "Pounds/in^2 (psi)",
    "Kilopounds/in^2 (ksi)",
    "Torr",
    "Square meters",
    "Square centimeters",
    "Square kilometers",
    "Square millimeters",
    "Acre",
    "Are",
    "Barn",
    "Circular mil",
    "Hectare",
    "Square feet",
    "Square inches",
    "Square miles",
    "Square yards",
    "Meters per second",
    "Kilometers per second",
    "Kilometers per hour",
    "Feet per hour",
    "Feet per min",
    "Feet per second",
    "Inches per second",
    "Knots per hour",
    "Miles per hour",
    "Miles per min",
    "Miles per sec",
    "Meters per second squared",
    "Acceleration of free fall",
    "Feet per second squared",
    "Galileo",
    "Inches per second squared",
};

const ZizUnitConverter::EUnitType g_eUnitTypes[ZizUnitConverter::UNIT_COUNT] = {
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Meters
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Decimeters
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Centimeters
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Millimeters
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Microns
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Nanometers
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Angstroms
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Picometers
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Dekameters
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Hectometers
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Kilometers
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Feet
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Inches
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Mil
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Yards
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Miles
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // AU
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Parsecs
    ZizUnitConverter::UNIT_TYPE_LENGTH,       // Lightyears
    ZizUnitConverter::UNIT_TYPE_MASS,         // Kilograms
    ZizUnitConverter::UNIT_TYPE_MASS,         // Grams
    ZizUnitConverter::UNIT_TYPE_MASS,         // Milligrams
    ZizUnitConverter::UNIT_TYPE_MASS,         // Micrograms
    ZizUnitConverter::UNIT_TYPE_MASS,         // Tonnes
    ZizUnitConverter::UNIT_TYPE_MASS,         // Ounces
    ZizUnitConverter::UNIT_TYPE_MASS,         // Pounds
    ZizUnitConverter::UNIT_TYPE_MASS,         // Short Tons
    ZizUnitConverter::UNIT_TYPE_MASS,         // Long Tons
    ZizUnitConverter::UNIT_TYPE_TIME,         // Picoseconds
    ZizUnitConverter::UNIT_TYPE_TIME,         // Nanoseconds
    ZizUnitConverter::UNIT_TYPE_TIME,         // Microseconds
    ZizUnitConverter::UNIT_TYPE_TIME,         // Milliseconds
    ZizUnitConverter::UNIT_TYPE_TIME,         // Seconds
    ZizUnitConverter::UNIT_TYPE_TIME,         // Minutes
    ZizUnitConverter::UNIT_TYPE_TIME,         // Hours
    ZizUnitConverter::UNIT_TYPE_TIME,         // Days
    ZizUnitConverter::UNIT_TYPE_TIME,         // Years
    ZizUnitConverter::UNIT_TYPE_TEMPERATURE,  // Kelvin
    ZizUnitConverter::UNIT_TYPE_TEMPERATURE,  // Celsius
    ZizUnitConverter::UNIT_TYPE_TEMPERATURE,  // Fahrenheit
    ZizUnitConverter::UNIT_TYPE_TEMPERATURE,  // Rankine
    ZizUnitConverter::UNIT_TYPE_ANGLE,        // Radians
    ZizUnitConverter::UNIT_TYPE_ANGLE,        // Revolutions
    ZizUnitConverter::UNIT_TYPE_ANGLE,        // Degrees
    ZizUnitConverter::UNIT_TYPE_ANGLE,        // Arcseconds
    ZizUnitConverter::UNIT_TYPE_ANGLE,        // Arcminutes
    ZizUnitConverter::UNIT_TYPE_ANGLE,        // Gons
    ZizUnitConverter::UNIT_TYPE_ANGLE,        // Grades
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Cubic meters
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Steres
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Milliliters
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Liters
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Teaspoons
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Tablespoons
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Fluid Ounces
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Cups
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Pints
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Quarts
    ZizUnitConverter::UNIT_TYPE_VOLUME,       // Gallons
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Pascals
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Millipascals
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Kilopascals
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Megapascals
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Bars
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Millibars
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Microbars
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Kilograms-Force per m^2
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Standard atmospheres
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Millimeters of mercury
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Inches of mercury
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Pounds/in^2 (psi)
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Kilopounds/in^2 (ksi)
    ZizUnitConverter::UNIT_TYPE_PRESSURE,     // Torr
    ZizUnitConverter::UNIT_TYPE_AREA,         // Square meters
    ZizUnitConverter::UNIT_TYPE_AREA,         // Square centimeters
    ZizUnitConverter::UNIT_TYPE_AREA,         // Square kilometers
    ZizUnitConverter::UNIT_TYPE_AREA,         // Square millimeters
    ZizUnitConverter::UNIT_TYPE_AREA,         // Acre
    ZizUnitConverter::UNIT_TYPE_AREA,         // Are
    ZizUnitConverter::UNIT_TYPE_AREA,         // Barn
    ZizUnitConverter::UNIT_TYPE_AREA,         // Circular mil
    ZizUnitConverter::UNIT_TYPE_AREA,         // Hectare
    ZizUnitConverter::UNIT_TYPE_AREA,         // Square feet
    ZizUnitConverter::UNIT_TYPE_AREA,         // Square inches
    ZizUnitConverter::UNIT_TYPE_AREA,         // Square miles
    ZizUnitConverter::UNIT_TYPE_AREA,         // Square yards
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Meters per second
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Kilometers per second
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Kilometers per hour
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Feet per hour
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Feet per min
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Feet per second
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Inches per second
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Knots per hour
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Miles per hour
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Miles per min
    ZizUnitConverter::UNIT_TYPE_VELOCITY,     // Miles per sec
    ZizUnitConverter::UNIT_TYPE_ACCELERATION, // Meters per second squared
    ZizUnitConverter::UNIT_TYPE_ACCELERATION, // Acceleration of free fall
    ZizUnitConverter::UNIT_TYPE_ACCELERATION, // Feet per second squared
    ZizUnitConverter::UNIT_TYPE_ACCELERATION, // Galileo
    ZizUnitConverter::UNIT_TYPE_ACCELERATION, // Inches per second squared
};

const double g_adUnitFactor[ZizUnitConverter::UNIT_COUNT] = {
    1,                  // Meters
    0.1,                // Decimeters
    0.01,               // Centimeters
    0.001,              // Millimeters
    1e-06,              // Microns
    1e-09,              // Nanometers
    1e-10,              // Angstroms
    1e-12,              // Picometers
    10,                 // Dekameters
    100,                // Hectometers
    1000,               // Kilometers
    0.3048,             // Feet
    0.0254,             // Inches
    2.54e-05,           // Mil
    0.9144,             // Yards
    1609.344,           // Miles
    1.495979e+11,       // AU
    3.085678e+16,       // Parsecs
    9.46073e+15,        // Lightyears
    1,                  // Kilograms
    0.001,              // Grams
    1e-06,              // Milligrams
    1e-09,              // Micrograms
    1000,               // Tonnes
    0.02834952,         // Ounces
    0.4535924,          // Pounds
    907.1847,           // Short Tons
    1016.047,           // Long Tons
    1e-12,              // Picoseconds
    1e-09,              // Nanoseconds
    1e-06,              // Microseconds
    0.001,              // Milliseconds
    1,                  // Seconds
    60,                 // Minutes
    3600,               // Hours
    86400,              // Days
    31536000,           // Years
    0.0,                // Kelvin
    0.0,                // Celsius
    0.0,                // Fahrenheit
    0.0,                // Rankine
    1,                  // Radians
    6.2831854820251465, // Revolutions
    0.01745329,         // Degrees
    4.848137e-06,       // Arcseconds
    0.0002908882,       // Arcminutes
    0.01570796,         // Gons
    0.01570796,         // Grades
    1,                  // Cubic meters
    1,                  // Steres
    1e-06,              // Milliliters
    0.001,              // Liters
    4.928922e-06,       // Teaspoons
    1.478676e-05,       // Tablespoons
    2.957353e-05,       // Fluid Ounces
    0.0002365882,       // Cups
    0.0004731765,       // Pints
    0.0009463529,       // Quarts
    0.003785412,        // Gallons
    1,                  // Pascals
    0.001,              // Millipascals
    1000,               // Kilopascals
    1000000,            // Megapascals
    100000,             // Bars
    100,                // Millibars
    0.1,                // Microbars
    9.80665,            // Kilograms-Force per m^2
    101325,             // Standard atmospheres
    133.3224,           // Millimeters of mercury
    3386.38,            // Inches of mercury
    6894.757,           // Pounds/in^2 (psi)
    6894757,            // Kilopounds/in^2 (ksi)
    133.3224,           // Torr
    1,                  // Square meters
    0.0001,             // Square centimeters
    1000000,            // Square kilometers
    1e-06,              // Square millimeters
    4046.873,           // Acre
    100,                // Are
    1e-28,              // Barn
    5.067075e-10,       // Circular mil
    10000,              // Hectare
    0.09290304,         // Square feet
    0.00064516,         // Square inches
    2589988,            // Square miles
    0.83612736,         // Square yards
    1,                  // Meters per second
    1000,               // Kilometers per second
    0.277777778,        // Kilometers per hour
    8.466667e-05,       // Feet per hour
    0.00508,            // Feet per min
    0.3048,             // Feet per second
    0.0254,             // Inches per second
    0.5144444,          // Knots per hour
    0.44704,            // Miles per hour
    26.8224,            // Miles per min
    1609.344,           // Miles per sec
    1,                  // Meters per second squared
    9.80665,            // Acceleration of free fall
    0.3048,             // Feet per second squared
    0.01,               // Galileo
    0.0254,             // Inches per second squared
};
