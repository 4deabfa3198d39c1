#include "ziz/properties/ZizInterpColorProperty.h"

#include "ziz/properties/ZizPropertyContainer.h"

class ZizInterpColorPropertyDef
{
public:
    ZizInterpColorPropertyDef(ZizInterpColorProperty* owner, const std::string& name, ZizPropertyContainer* container,
                              bool saved);
    virtual ~ZizInterpColorPropertyDef() = default;

    ZizInterpColorPropertyDef& operator=(const ZizInterpColorPropertyDef& other);
    void SetInterpolation(float value);
    bool SetName(const std::string& name);

    ZizInterpColorProperty* m_pOwner;
    ZizProperty* m_pHighColor = nullptr;
    ZizProperty* m_pLowColor = nullptr;
    ZizProperty* m_pInterpolation = nullptr;
};

ZizInterpColorPropertyDef::ZizInterpColorPropertyDef(ZizInterpColorProperty* owner, const std::string& name,
                                                     ZizPropertyContainer* container, bool saved)
    : m_pOwner(owner)
{
    owner->m_bInterpolatedColor = true;
    if (container == nullptr)
        return; // a copy whose container is gone gets no parts
    m_pHighColor = container->CreateProperty(name + ":High color", ZIZ_COLOR, saved);
    if (m_pHighColor != nullptr)
        m_pHighColor->SetAsColor(0xFFFFFFFFu);
    m_pLowColor = container->CreateProperty(name + ":Low color", ZIZ_COLOR, saved);
    if (m_pLowColor != nullptr)
        m_pLowColor->SetAsColor(0xFF000000u);
    m_pInterpolation = container->CreateProperty(name + ":Interpolation", ZIZ_REAL, saved);
    SetInterpolation(1.0f);
    if (owner->m_Value.AsUnsigned() != 0xFFFFFFFFu)
    {
        owner->m_Value = 0xFFFFFFFFu;
        owner->ValueChanged();
    }
    for (ZizProperty* child : {m_pHighColor, m_pLowColor, m_pInterpolation})
    {
        if (child != nullptr)
            child->m_bChanged = false;
    }
}

ZizInterpColorPropertyDef& ZizInterpColorPropertyDef::operator=(const ZizInterpColorPropertyDef& other)
{
    if (this == &other)
        return *this;
    if (m_pLowColor != nullptr && other.m_pLowColor != nullptr)
        m_pLowColor->SetAsColor(other.m_pLowColor->GetAsColor());
    if (m_pHighColor != nullptr && other.m_pHighColor != nullptr)
        m_pHighColor->SetAsColor(other.m_pHighColor->GetAsColor());
    if (other.m_pInterpolation != nullptr)
        SetInterpolation(static_cast<float>(other.m_pInterpolation->GetAsDouble()));
    other.m_pOwner->PullData();
    if (m_pOwner->m_Value != other.m_pOwner->m_Value)
    {
        m_pOwner->m_Value = other.m_pOwner->m_Value;
        m_pOwner->ValueChanged();
    }
    m_pOwner->m_bChanged = false;
    return *this;
}

void ZizInterpColorPropertyDef::SetInterpolation(float value)
{
    // The child's own setter: only a different value (a NaN always is) is clamped, stored and notified.
    if (m_pInterpolation != nullptr)
        m_pInterpolation->SetAsDouble(value);
}

bool ZizInterpColorPropertyDef::SetName(const std::string& name)
{
    bool ok = true;
    if (m_pHighColor != nullptr)
        ok = m_pHighColor->SetName(name + ":High Color") && ok;
    if (m_pLowColor != nullptr)
        ok = m_pLowColor->SetName(name + ":Low Color") && ok;
    if (m_pInterpolation != nullptr)
        ok = m_pInterpolation->SetName(name + ":Interpolation") && ok;
    return ok;
}

ZizInterpColorProperty::ZizInterpColorProperty(const std::string& name, ZizPropertyContainer* container, bool saved)
    : ZizProperty(name, container, ZIZ_COLOR, saved),
      m_pDef(new ZizInterpColorPropertyDef(this, name, container, saved))
{
}

ZizInterpColorProperty::ZizInterpColorProperty(ZizInterpColorProperty& other)
    : ZizProperty(other.GetName(), nullptr, ZIZ_COLOR, other.m_bSaved), m_pDef(nullptr)
{
    ZizProperty::operator=(other);
    ZizPropertyContainer* container =
        other.m_pDef->m_pLowColor != nullptr ? other.m_pDef->m_pLowColor->GetContainer() : nullptr;
    m_pDef = new ZizInterpColorPropertyDef(this, other.GetName(), container, other.m_bSaved);
    *m_pDef = *other.m_pDef;
}

ZizInterpColorProperty& ZizInterpColorProperty::operator=(ZizInterpColorProperty& other)
{
    if (this == &other)
        return *this;
    ZizProperty::operator=(other);
    *m_pDef = *other.m_pDef;
    return *this;
}

ZizInterpColorProperty::~ZizInterpColorProperty()
{
    delete m_pDef;
}

bool ZizInterpColorProperty::SetName(const std::string& name)
{
    ZizPropertyContainer* container = GetContainer();
    if (container != nullptr && !container->PropertyNameChanged(this, name))
        return false;
    ZizBase::SetName(name);
    return m_pDef->SetName(name);
}

double ZizInterpColorProperty::GetAsDouble()
{
    return m_pDef->m_pInterpolation != nullptr ? m_pDef->m_pInterpolation->GetAsDouble() : 0.0;
}

unsigned int ZizInterpColorProperty::GetAsColor()
{
    PullData();
    return m_Value.AsUnsigned();
}

bool ZizInterpColorProperty::SetAsColor(unsigned int color)
{
    if (color != m_Value.AsUnsigned())
    {
        m_Value = color;
        ValueChanged();
    }
    return true;
}

bool ZizInterpColorProperty::SetAsColor(float r, float g, float b, float a)
{
    return SetAsColor(PackColor(r, g, b, a));
}

bool ZizInterpColorProperty::HasChanged() const
{
    if (m_bChanged)
        return true;
    for (ZizProperty* child : {m_pDef->m_pLowColor, m_pDef->m_pHighColor, m_pDef->m_pInterpolation})
    {
        if (child != nullptr && child->HasChanged())
            return true;
    }
    return false;
}

unsigned int ZizInterpColorProperty::GetHighColor() const
{
    return m_pDef->m_pHighColor != nullptr ? m_pDef->m_pHighColor->GetAsColor() : 0u;
}

unsigned int ZizInterpColorProperty::GetLowColor() const
{
    return m_pDef->m_pLowColor != nullptr ? m_pDef->m_pLowColor->GetAsColor() : 0u;
}

ZizProperty* ZizInterpColorProperty::GetValueProperty() const
{
    return m_pDef->m_pInterpolation;
}

ZizProperty* ZizInterpColorProperty::GetHighColorProperty() const
{
    return m_pDef->m_pHighColor;
}

ZizProperty* ZizInterpColorProperty::GetLowColorProperty() const
{
    return m_pDef->m_pLowColor;
}

void ZizInterpColorProperty::SetHighColor(const unsigned int& color)
{
    if (m_pDef->m_pHighColor != nullptr)
        m_pDef->m_pHighColor->SetAsColor(color);
    ValueChanged();
}

void ZizInterpColorProperty::SetLowColor(const unsigned int& color)
{
    if (m_pDef->m_pLowColor != nullptr)
        m_pDef->m_pLowColor->SetAsColor(color);
    ValueChanged();
}

void ZizInterpColorProperty::SetHighColor(ZizProperty* source)
{
    if (source != nullptr)
        SetHighColor(source->GetAsColor());
}

void ZizInterpColorProperty::SetLowColor(ZizProperty* source)
{
    if (source != nullptr)
        SetLowColor(source->GetAsColor());
}

void ZizInterpColorProperty::SetValue(float value)
{
    m_pDef->SetInterpolation(value);
    ValueChanged();
}

void ZizInterpColorProperty::SetValue(ZizProperty* source)
{
    if (source != nullptr)
        SetValue(static_cast<float>(source->GetAsDouble()));
}

void ZizInterpColorProperty::ClampValueProperty()
{
    double value = GetAsDouble();
    if (value < 0.0)
        m_pDef->SetInterpolation(0.0f);
    else if (value > 1.0)
        m_pDef->SetInterpolation(1.0f);
}

void ZizInterpColorProperty::DeleteChildrenProperties()
{
    ZizPropertyContainer* container = GetContainer();
    if (container == nullptr)
        return;
    container->DeleteProperty(m_pDef->m_pHighColor);
    container->DeleteProperty(m_pDef->m_pLowColor);
    container->DeleteProperty(m_pDef->m_pInterpolation);
    m_pDef->m_pHighColor = m_pDef->m_pLowColor = m_pDef->m_pInterpolation = nullptr;
}
