#include "ziz/core/ZizUnitConverter.h"

#include "ziz/core/ZizVariant.h"

#include <cstdio>

namespace
{

bool IsKnownUnit(ZizUnitConverter::EUnit unit)
{
    return unit >= 0 && unit < ZizUnitConverter::UNIT_COUNT;
}

bool EnsureSameUnitType(ZizUnitConverter::EUnit from, ZizUnitConverter::EUnit to, bool& isTemperature)
{
    if (!IsKnownUnit(from) && !IsKnownUnit(to))
    {
        isTemperature = false;
        return true;
    }
    ZizUnitConverter::EUnitType fromType = ZizUnitConverter::GetUnitType(from);
    ZizUnitConverter::EUnitType toType = ZizUnitConverter::GetUnitType(to);
    if (fromType == toType)
    {
        isTemperature = fromType == ZizUnitConverter::UNIT_TYPE_TEMPERATURE;
        return true;
    }
    std::printf("<error>ZizUnitConverter - cannot convert %s (%s) to %s (%s)\n",
                ZizUnitConverter::GetUnitString(from).c_str(), ZizUnitConverter::GetUnitTypeString(fromType).c_str(),
                ZizUnitConverter::GetUnitString(to).c_str(), ZizUnitConverter::GetUnitTypeString(toType).c_str());
    return false;
}

double ToKelvin(double value, ZizUnitConverter::EUnit unit)
{
    switch (unit)
    {
    case ZizUnitConverter::UNIT_FAHRENHEIT:
        return (value - 32.0) / 1.8 + 273.15;
    case ZizUnitConverter::UNIT_RANKINE:
        return value / 1.8;
    case ZizUnitConverter::UNIT_CELSIUS:
        return value + 273.15;
    default:
        return value;
    }
}

double FromKelvin(double kelvin, ZizUnitConverter::EUnit unit)
{
    switch (unit)
    {
    case ZizUnitConverter::UNIT_CELSIUS:
        return kelvin - 273.15;
    case ZizUnitConverter::UNIT_FAHRENHEIT:
        return (kelvin - 273.15) * 1.8 + 32.0;
    case ZizUnitConverter::UNIT_RANKINE:
        return kelvin * 1.8;
    default:
        return kelvin;
    }
}

double ConvertOne(double value, ZizUnitConverter::EUnit from, ZizUnitConverter::EUnit to, bool isTemperature)
{
    if (isTemperature)
        return FromKelvin(ToKelvin(value, from), to);
    return value * g_adUnitFactor[from] / g_adUnitFactor[to];
}

// The kind check lets two unknown units through, but there is no factor to convert them by.
bool CanConvert(ZizUnitConverter::EUnit from, ZizUnitConverter::EUnit to, bool& isTemperature)
{
    return EnsureSameUnitType(from, to, isTemperature) && IsKnownUnit(from) && IsKnownUnit(to);
}

} // namespace

std::string ZizUnitConverter::GetUnitTypeString(EUnitType type)
{
    return (type >= 0 && type < UNIT_TYPE_UNKNOWN) ? g_astrUnitTypeStrings[type]
                                                   : g_astrUnitTypeStrings[UNIT_TYPE_UNKNOWN];
}

std::string ZizUnitConverter::GetUnitString(EUnit unit)
{
    return IsKnownUnit(unit) ? g_astrUnitStrings[unit] : std::string();
}

ZizUnitConverter::EUnitType ZizUnitConverter::GetUnitType(EUnit unit)
{
    return IsKnownUnit(unit) ? g_eUnitTypes[unit] : UNIT_TYPE_UNKNOWN;
}

bool ZizUnitConverter::Convert(double value, EUnit from, double& result, EUnit to)
{
    bool isTemperature = false;
    if (!CanConvert(from, to, isTemperature))
        return false;
    result = ConvertOne(value, from, to, isTemperature);
    return true;
}

bool ZizUnitConverter::ConvertArray(const std::vector<double>& values, EUnit from, std::vector<double>& results,
                                    EUnit to)
{
    bool isTemperature = false;
    if (!CanConvert(from, to, isTemperature))
        return false;
    results.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        results[i] = ConvertOne(values[i], from, to, isTemperature);
    return true;
}

// A history holds a property's earlier real values; they convert in double and store as float.
bool ZizUnitConverter::ConvertHistory(const std::vector<ZizVariant>& history, EUnit from,
                                      std::vector<ZizVariant>& results, EUnit to)
{
    bool isTemperature = false;
    if (!CanConvert(from, to, isTemperature))
        return false;
    results.resize(history.size());
    for (size_t i = 0; i < history.size(); ++i)
        results[i] = ConvertOne(static_cast<double>(history[i].AsFloat()), from, to, isTemperature);
    return true;
}
