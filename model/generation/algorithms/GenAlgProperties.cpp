#include "model/generation/algorithms/GenAlgProperties.h"

#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cfloat>

SCurveDefaults AlgorithmCurve(float value)
{
    SCurveDefaults defaults;
    defaults.m_fValue = value;
    return defaults;
}

SCurveDefaults AlgorithmProfileCurve(float value, ZizBezierSpline::EPreset profile)
{
    SCurveDefaults defaults = AlgorithmCurve(value);
    defaults.m_bProfileCurve = true;
    defaults.m_eProfilePreset = profile;
    return defaults;
}

SCurveDefaults& NonNegative(SCurveDefaults& defaults)
{
    defaults.m_bSetRange = true;
    defaults.m_fMin = 0.0f;
    defaults.m_fMax = FLT_MAX;
    return defaults;
}

SCurveDefaults& UnitRange(SCurveDefaults& defaults)
{
    defaults.m_bSetRange = true;
    defaults.m_fMin = 0.0f;
    defaults.m_fMax = 1.0f;
    return defaults;
}

void SetAlignDefaults(ZizProperty* alignStyle, int style, ZizProperty* align)
{
    alignStyle->SetEnumerationNames({"Individual", "Group"}, {});
    alignStyle->SetAsInt(style);
    align->SetAsBool(true);
}

bool AnyPropertyChanged(std::initializer_list<ZizProperty*> properties)
{
    return std::any_of(properties.begin(), properties.end(), [](ZizProperty* p) { return p->HasChanged(); });
}

bool IsOneOfProperties(const ZizProperty* property, std::initializer_list<const ZizProperty*> properties)
{
    return property != nullptr && std::find(properties.begin(), properties.end(), property) != properties.end();
}
