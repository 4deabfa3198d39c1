#include "ziz/properties/ZizProperty.h"

#include "ziz/core/ZizString.h"

#include <cstdio>

bool ZizProperty::SetEnumerationNames(const std::vector<std::string>& names, const std::vector<int>& values)
{
    if (m_eType != ZIZ_INT)
        return false;
    if (m_pEnumeration == nullptr)
        m_pEnumeration = new SPropertyEnumeration;
    m_pEnumeration->m_vNames = names;
    m_pEnumeration->m_vValues = values;
    return true;
}

bool ZizProperty::GetEnumerationNames(std::vector<std::string>& names, std::vector<int>& values) const
{
    if (!IsEnumerated())
        return false;
    names = m_pEnumeration->m_vNames;
    values = m_pEnumeration->m_vValues;
    return true;
}

bool ZizProperty::IsEnumerated() const
{
    return m_eType == ZIZ_INT && m_pEnumeration != nullptr && !m_pEnumeration->m_vNames.empty();
}

bool ZizProperty::IsEnumeratedWithValues() const
{
    return m_eType == ZIZ_INT && m_pEnumeration != nullptr && !m_pEnumeration->m_vValues.empty();
}

std::string ZizProperty::GetEnumerationString()
{
    PullData();
    int value = ClampToIntBounds(m_Value.AsInt());
    if (IsEnumerated())
    {
        const std::vector<std::string>& names = m_pEnumeration->m_vNames;
        const std::vector<int>& values = m_pEnumeration->m_vValues;
        if (!values.empty())
        {
            for (size_t i = 0; i < values.size() && i < names.size(); ++i)
            {
                if (values[i] == value)
                    return names[i];
            }
        }
        else if (value >= 0 && static_cast<size_t>(value) < names.size())
            return names[static_cast<size_t>(value)];
    }
    return ZizFormatInt(value);
}

bool ZizProperty::GetValueForEnumerationString(const std::string& text, int& value) const
{
    if (!IsEnumerated())
        return false;
    const std::vector<std::string>& names = m_pEnumeration->m_vNames;
    const std::vector<int>& values = m_pEnumeration->m_vValues;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (names[i] != text)
            continue;
        if (values.empty())
            value = static_cast<int>(i);
        else if (i < values.size())
            value = values[i];
        else
            return false; // a name without a value has nothing to give
        return true;
    }
    return false;
}

void ZizProperty::ClampEnumeration(int value)
{
    if (m_pEnumeration == nullptr)
        return;
    const std::vector<int>& values = m_pEnumeration->m_vValues;
    if (!values.empty())
    {
        for (int listed : values)
        {
            if (listed == value)
                return;
        }
        m_Value = values.front();
        return;
    }
    int count = static_cast<int>(m_pEnumeration->m_vNames.size());
    if (count == 0)
        m_Value = 0;
    else
        m_Value = value < 0 ? 0 : (value > count - 1 ? count - 1 : value);
}

std::string ZizProperty::MakeValueString(ZizDataType type, ZizVariant value, ZizProperty* property)
{
    switch (type)
    {
    case ZIZ_INT:
    {
        int v = value.AsInt();
        if (property != nullptr && property->IsEnumerated())
        {
            const std::vector<std::string>& names = property->m_pEnumeration->m_vNames;
            const std::vector<int>& values = property->m_pEnumeration->m_vValues;
            if (!values.empty())
            {
                // With repeated values the last matching name wins.
                for (size_t i = values.size(); i-- > 0;)
                {
                    if (values[i] == v && i < names.size())
                        return names[i];
                }
            }
            else if (v >= 0 && static_cast<size_t>(v) + 1 < names.size())
                return names[static_cast<size_t>(v) + 1]; // skips the leading "Generated" entry
        }
        return ZizFormatInt(v);
    }
    case ZIZ_REAL:
    {
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), "%.3f", static_cast<double>(value.AsFloat()));
        return buffer;
    }
    case ZIZ_BOOL:
        return value.AsBool() ? "True" : "False";
    default:
        return {};
    }
}
