#include "ziz/properties/ZizProperty.h"

#include "ziz/core/ZizSysApp.h"

#include <cfloat>
#include <cstdint>

namespace
{
// The float form of "no bound" that the integer form of SetClamp stores (1,073,741,823 as float).
constexpr float c_fIntNoBound = 1073741824.0f;

std::int64_t TruncTimes255(float channel)
{
    return ZizSaturateToInt(channel * 255.0f);
}
} // namespace

int ZizProperty::IntLowerBound() const
{
    if (m_fMin == -FLT_MAX || m_fMin == -c_fIntNoBound)
        return -2147483647;
    return ZizSaturateToInt(m_fMin);
}

int ZizProperty::IntUpperBound() const
{
    if (m_fMax == FLT_MAX || m_fMax == c_fIntNoBound)
        return 2147483647;
    return ZizSaturateToInt(m_fMax);
}

int ZizProperty::ClampToIntBounds(int value) const
{
    int upper = IntUpperBound();
    int lower = IntLowerBound();
    if (value > upper)
        value = upper;
    if (value < lower)
        value = lower;
    return value;
}

float ZizProperty::ClampToRange(double value) const
{
    if (value > m_fMax)
        value = m_fMax;
    if (value < m_fMin)
        value = m_fMin;
    return static_cast<float>(value);
}

void ZizProperty::StoreAndNotify(const ZizVariant& value)
{
    m_Value = value;
    ValueChanged();
}

bool ZizProperty::SetAsInt(int value)
{
    // Compared before limiting, so a clamped store notifies even when the stored value stays.
    if (value == m_Value.AsInt())
        return true;
    ZizVariant cell;
    cell = ClampToIntBounds(value);
    StoreAndNotify(cell);
    return true;
}

bool ZizProperty::SetAsDouble(double value)
{
    if (value == static_cast<double>(m_Value.AsFloat()))
        return true;
    ZizVariant cell;
    cell = ClampToRange(value);
    StoreAndNotify(cell);
    return true;
}

bool ZizProperty::SetAsBool(bool value)
{
    if ((m_Value.GetBits() & 0xFFu) == (value ? 1u : 0u))
        return true;
    ZizVariant cell;
    cell = value;
    StoreAndNotify(cell);
    return true;
}

bool ZizProperty::SetAsColor(unsigned int color)
{
    if (color == m_Value.AsUnsigned())
        return true;
    ZizVariant cell;
    cell = color;
    StoreAndNotify(cell);
    return true;
}

unsigned int ZizProperty::PackColor(float r, float g, float b, float a)
{
    // The channels are added unmasked, so an out-of-range channel overflows into its neighbour.
    std::int64_t packed =
        TruncTimes255(r) + TruncTimes255(g) * 256 + TruncTimes255(b) * 65536 + TruncTimes255(a) * 16777216;
    return static_cast<unsigned int>(static_cast<std::uint64_t>(packed));
}

bool ZizProperty::SetAsColor(float r, float g, float b, float a)
{
    return ZizProperty::SetAsColor(PackColor(r, g, b, a));
}

bool ZizProperty::SetAsVariant(const ZizVariant& value)
{
    if (value != m_Value)
        StoreAndNotify(value);
    return true;
}

bool ZizProperty::SetAsString(const std::string& value)
{
    if (m_pStringValue == nullptr)
        m_pStringValue = new std::string(value);
    else
        *m_pStringValue = value;
    ValueChanged();
    return true;
}

int ZizProperty::GetAsInt()
{
    PullData();
    return ClampToIntBounds(m_Value.AsInt());
}

double ZizProperty::GetAsDouble()
{
    PullData();
    return ClampToRange(m_Value.AsFloat());
}

unsigned int ZizProperty::GetAsColor()
{
    PullData();
    return m_Value.AsUnsigned();
}

bool ZizProperty::GetAsBool()
{
    PullData();
    return m_Value.AsBool();
}

std::string ZizProperty::GetAsString()
{
    PullData();
    return m_pStringValue != nullptr ? *m_pStringValue : std::string();
}

ZizProperty::operator ZizVariant()
{
    PullData();
    return m_Value;
}

void ZizProperty::SetClamp(float min, float max)
{
    if (m_eType != ZIZ_REAL)
        ZizPrintToConsole(
            "<warning> Double/float version of ZizProperty::SetClamp called on property [%s] of type [%s]\n",
            GetFullName().c_str(), ZizDataTypeText(m_eType));
    m_fMin = min;
    m_fMax = max;
}

void ZizProperty::SetClamp(int min, int max)
{
    if (m_eType != ZIZ_INT)
        ZizPrintToConsole("<warning> Integer version of ZizProperty::SetClamp called on property [%s] of type [%s]\n",
                          GetFullName().c_str(), ZizDataTypeText(m_eType));
    m_fMin = static_cast<float>(min);
    m_fMax = static_cast<float>(max);
}

void ZizProperty::ResetClamp()
{
    m_fMin = (m_eType == ZIZ_BOOL) ? 0.0f : -FLT_MAX;
    m_fMax = (m_eType == ZIZ_BOOL) ? 1.0f : FLT_MAX;
}

int ZizProperty::GetClamp(float& min, float& max) const
{
    min = m_fMin < -FLT_MAX ? -FLT_MAX : (m_fMin > FLT_MAX ? FLT_MAX : m_fMin);
    max = m_fMax < -FLT_MAX ? -FLT_MAX : (m_fMax > FLT_MAX ? FLT_MAX : m_fMax);
    return (m_fMin > -FLT_MAX ? 1 : 0) | (m_fMax < FLT_MAX ? 2 : 0);
}

int ZizProperty::GetClamp(int& min, int& max) const
{
    min = ZizSaturateToInt(m_fMin);
    max = ZizSaturateToInt(m_fMax);
    return (m_fMin > -c_fIntNoBound ? 1 : 0) | (m_fMax < c_fIntNoBound ? 2 : 0);
}

bool ZizProperty::GetRange(double& min, double& max)
{
    min = 0.0;
    max = 1.0;
    return true;
}
