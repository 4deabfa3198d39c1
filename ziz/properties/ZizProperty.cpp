#include "ziz/properties/ZizProperty.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <cfloat>
#include <cmath>

ZizProperty::ZizProperty(const std::string& name, ZizPropertyContainer* container, ZizDataType type, bool saved)
    : ZizBase(name), m_bReserved0(false), m_bGuiEditable(true), m_bNotifyContainer(true), m_bChanged(true),
      m_bPulling(false), m_bReserved5(false), m_bSaved(saved), m_bMultiPropertyChild(false),
      m_bInterpolatedColor(false), m_Value(type), m_pContainer(container), m_eType(type)
{
    ResetClamp();
}

ZizProperty::ZizProperty(const ZizProperty& other)
    : ZizBase(other), m_bReserved0(false), m_bGuiEditable(true), m_bNotifyContainer(true), m_bChanged(true),
      m_bPulling(false), m_bReserved5(false), m_bSaved(other.m_bSaved), m_bMultiPropertyChild(false),
      m_bInterpolatedColor(false), m_Value(other.m_eType), m_eType(other.m_eType)
{
    ResetClamp();
    *this = other;
}

ZizProperty& ZizProperty::operator=(const ZizProperty& other)
{
    if (this == &other)
        return *this;
    m_eType = other.m_eType;
    m_pContainer = other.m_pContainer;
    m_Value = other.m_Value;
    m_bChanged = other.m_bChanged;
    m_bGuiEditable = other.m_bGuiEditable;
    m_bPulling = false;

    delete m_pEnumeration;
    m_pEnumeration = other.m_pEnumeration != nullptr ? new SPropertyEnumeration(*other.m_pEnumeration) : nullptr;

    if (other.m_pDisplayName != nullptr)
        SetDisplayName(other.GetDisplayName());
    return *this;
}

ZizProperty::~ZizProperty()
{
    delete m_pEnumeration;
    delete m_pDisplayName;
    delete m_pStringValue;
}

bool ZizProperty::SetName(const std::string& name)
{
    return RenameChecked(name);
}

bool ZizProperty::RenameChecked(const std::string& name)
{
    ZizPropertyContainer* container = GetContainer();
    if (container != nullptr && !container->PropertyNameChanged(this, name))
        return false;
    return ZizBase::SetName(name);
}

std::string ZizProperty::GetDisplayName() const
{
    if (m_pDisplayName != nullptr)
        return *m_pDisplayName;
    return GetName(); // the name, or "undefined"
}

void ZizProperty::SetDisplayName(const std::string& displayName)
{
    if (displayName.empty())
        return;
    if (m_pDisplayName == nullptr)
        m_pDisplayName = new std::string(displayName);
    else
        *m_pDisplayName = displayName;
}

std::string ZizProperty::GetFullName() const
{
    ZizPropertyContainer* container = GetContainer();
    if (container == nullptr)
        return "(no container)." + GetName();
    return container->GetName() + "." + GetName();
}

std::string ZizProperty::GetDescription() const
{
    ZizPropertyContainer* container = GetContainer();
    return container != nullptr ? container->GetPropertyDescription(this) : std::string();
}

bool ZizProperty::IsVisibleInBarByDefault() const
{
    ZizPropertyContainer* container = GetContainer();
    return container != nullptr && container->IsPropertyVisibleInBarByDefault(const_cast<ZizProperty*>(this));
}

ZizPropertyContainer* ZizProperty::GetContainer() const
{
    if (m_pContainer == nullptr || m_pContainer->m_bDestroying)
        return nullptr;
    return m_pContainer;
}

void ZizProperty::ChangeType(ZizDataType type)
{
    if (type == m_eType)
        return;
    if (m_eType == ZIZ_INT && type == ZIZ_REAL)
        m_Value = static_cast<float>(m_Value.AsInt());
    else if (m_eType == ZIZ_REAL && type == ZIZ_INT)
        m_Value = ZizSaturateToInt(m_Value.AsFloat());
    else
    {
        ZizPrintToConsole("<error> INTERNAL: Unsupported type change (%d to %d)\n", static_cast<int>(m_eType),
                          static_cast<int>(type));
        return;
    }
    m_eType = type;
}

bool ZizProperty::IsButton() const
{
    ZizPropertyContainer* container = GetContainer();
    return container != nullptr && container->IsPropertyButton(const_cast<ZizProperty*>(this));
}

bool ZizProperty::PressButton()
{
    if (!IsButton())
        return false;
    GetContainer()->PropagateButtonPress(this);
    return true;
}

void ZizProperty::ValueChanged()
{
    ZizPropertyContainer* container = GetContainer();
    if (container == nullptr || !m_bNotifyContainer)
        return;
    m_bChanged = true;
    if (container->IsPropertyButton(this))
        container->PropagateButtonPress(this);
    else
        container->m_bNeedsCalculation = true;
}

void ZizProperty::PullData()
{
    if (IsEnumerated())
        ClampEnumeration(m_Value.AsInt());
    if (m_bPulling)
        return; // a read from inside the calculation this read started
    m_bPulling = true;
    if (m_bNotifyContainer && m_pContainer != nullptr && m_pContainer->m_bNeedsCalculation)
    {
        m_pContainer->m_bNeedsCalculation = false;
        m_pContainer->InvokeCalculate();
    }
    m_bPulling = false;
}

void ZizProperty::SetOffsetProperty(COffsetProperty* offset, ZizDataType type)
{
    m_pOffsetProperty = offset;
    m_eOffsetType = type;
}

namespace
{
bool UpdateAccepts(ZizDataType target, ZizDataType source)
{
    auto isScalar = [](ZizDataType t) { return t == ZIZ_BOOL || t == ZIZ_INT || t == ZIZ_REAL; };
    auto isText = [](ZizDataType t) { return t == ZIZ_STRING || t == ZIZ_FILENAME || t == ZIZ_FOLDER; };
    if (isScalar(target) || isText(target))
        return isScalar(source) || isText(source);
    if (target == ZIZ_CONTAINER_OBJECT)
        return source == ZIZ_INPUT_OBJECT || source == ZIZ_DISPLAY_OBJECT || source == ZIZ_DISPLAY_SYSTEM ||
               source == ZIZ_MANIPULATOR_OBJECT;
    return false;
}
} // namespace

bool ZizProperty::Update(ZizProperty* source)
{
    if (source == nullptr)
        return false;
    if (source->m_eType == m_eType || UpdateAccepts(m_eType, source->m_eType))
    {
        m_Value = source->m_Value;
        if (source->m_eType == m_eType && IsEnumerated())
            ClampEnumeration(m_Value.AsInt());
        return true;
    }
    if (GetContainer() == nullptr)
        ZizPrintToConsole("<warning> mismatch type port update for node [NULL]\n");
    else
        ZizPrintToConsole("<warning> mismatched types %s (%s) updating %s (%s)\n", source->GetFullName().c_str(),
                          ZizDataTypeText(source->m_eType), GetFullName().c_str(), ZizDataTypeText(m_eType));
    return false;
}
