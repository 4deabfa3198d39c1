#pragma once

#include <cmath>
#include <limits>

namespace pxr
{

// A time at which a value is set: a time code, or the default time (no time).
class UsdTimeCode
{
public:
    constexpr UsdTimeCode(double dTime = 0.0) : m_dTime(dTime) {}
    static constexpr UsdTimeCode Default() { return UsdTimeCode(std::numeric_limits<double>::quiet_NaN()); }
    bool IsDefault() const { return std::isnan(m_dTime); }
    bool IsNumeric() const { return !IsDefault(); }
    double GetValue() const { return m_dTime; }

private:
    double m_dTime;
};

} // namespace pxr
