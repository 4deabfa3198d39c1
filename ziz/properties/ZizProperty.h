#pragma once

#include "ziz/core/ZizBase.h"
#include "ziz/core/ZizDataType.h"
#include "ziz/core/ZizVariant.h"

#include <string>
#include <vector>

class COffsetProperty;
class ZizPropertyContainer;
class ZizPropertyHistory;

// Enumeration names of an Integer property; with an empty value list the value is the name's index.
struct SPropertyEnumeration
{
    std::vector<std::string> m_vNames;
    std::vector<int> m_vValues;
};

// A named, typed value owned by a property container. Writing only stores and marks the
// container; the next read of any property of that container runs the container's Calculate().
class ZizProperty : public ZizBase
{
public:
    ZizProperty(const std::string& name, ZizPropertyContainer* container, ZizDataType type, bool saved);
    ZizProperty(const ZizProperty& other);
    ZizProperty& operator=(const ZizProperty& other);
    ~ZizProperty() override;

    // The virtual operations, in slot order.
    // Refused (false) when another property of the container already has the name.
    bool SetName(const std::string& name) override;
    virtual double GetAsDouble();
    virtual unsigned int GetAsColor();
    virtual bool SetAsColor(unsigned int color);
    virtual bool SetAsColor(float r, float g, float b, float a);
    virtual void SetGuiEditable(bool editable) { m_bGuiEditable = editable; }
    // The display name, else the name, else "undefined".
    virtual std::string GetDisplayName() const;
    virtual bool GetRange(double& min, double& max);
    virtual bool HasChanged() const { return m_bChanged; }
    virtual ZizPropertyHistory* GetHistory(bool) { return nullptr; }
    virtual bool IsMultiProperty() const { return false; }
    virtual bool IsSplineProperty() const { return false; }

    // Setters return true, check no type and do not pull. Each notifies only when the value differs.
    bool SetAsInt(int value);
    bool SetAsDouble(double value);
    bool SetAsBool(bool value);
    bool SetAsVariant(const ZizVariant& value);
    // Always notifies, even when the text is unchanged.
    bool SetAsString(const std::string& value);

    // Getters pull first (which may run the container's calculation), then read the cell.
    int GetAsInt();
    bool GetAsBool();
    std::string GetAsString();
    operator ZizVariant();
    operator int() { return GetAsInt(); }
    operator unsigned int() { return GetAsColor(); }
    operator double() { return GetAsDouble(); }
    operator float() { return static_cast<float>(GetAsDouble()); }
    operator bool() { return GetAsBool(); }
    operator std::string() { return GetAsString(); }

    // Clamping. The integer form stores 1,073,741,823 (no maximum) as the float 1,073,741,824.
    void SetClamp(float min, float max);
    void SetClamp(int min, int max);
    void ResetClamp();
    // Bit 0: a minimum is set; bit 1: a maximum is set.
    int GetClamp(float& min, float& max) const;
    int GetClamp(int& min, int& max) const;

    // Enumerations (Integer properties only).
    bool SetEnumerationNames(const std::vector<std::string>& names, const std::vector<int>& values);
    bool GetEnumerationNames(std::vector<std::string>& names, std::vector<int>& values) const;
    bool IsEnumerated() const;
    bool IsEnumeratedWithValues() const;
    std::string GetEnumerationString();
    bool GetValueForEnumerationString(const std::string& text, int& value) const;
    void ClampEnumeration(int value);

    void SetDisplayName(const std::string& displayName);
    std::string GetFullName() const;
    std::string GetDescription() const;
    bool IsVisibleInBarByDefault() const;
    // Null when there is none or it is being destroyed.
    ZizPropertyContainer* GetContainer() const;
    bool IsGuiEditable() const { return m_bGuiEditable; }

    ZizDataType GetType() const { return m_eType; }
    // Only Integer <-> Real; anything else prints an error and keeps the type.
    void ChangeType(ZizDataType type);

    bool IsButton() const;
    bool PressButton();

    // The change protocol.
    void ValueChanged();
    void PullData();
    void SetHistoryChangedFlag(bool) {}

    void SetOffsetProperty(COffsetProperty* offset, ZizDataType type);
    COffsetProperty* GetOffsetProperty() const { return m_pOffsetProperty; }
    ZizDataType GetOffsetType() const { return m_eOffsetType; }

    // The text a property pane shows for a value; per-node enumerations skip their "Generated" entry.
    static std::string MakeValueString(ZizDataType type, ZizVariant value, ZizProperty* property);

    // Properties are not connected to one another in this system; these are inert.
    bool ConnectTo(ZizProperty*) { return true; }
    bool DisconnectIncoming() { return true; }
    bool DriveByValue(const ZizVariant&, bool) { return true; }
    bool DriveByPercent(float, bool) { return true; }
    ZizProperty* GetLastIncomingConnection() const { return nullptr; }
    ZizProperty* GetIndependentProperty() const { return nullptr; }
    void GetExpression(std::string&) const {}
    std::string SetExpression(const std::string&) { return {}; }
    // Takes another property's value cell when the types are compatible.
    bool Update(ZizProperty* source);

    // Flag bits, in bit order. Bits 0, 5 and 9 to 13 are reserved.
    bool m_bReserved0 : 1;
    bool m_bGuiEditable : 1;
    // Value changes are reported to the container and reads make it recalculate.
    bool m_bNotifyContainer : 1;
    // Changed since the container's last calculation.
    bool m_bChanged : 1;
    bool m_bPulling : 1;
    bool m_bReserved5 : 1;
    // Written by the document saver with its container.
    bool m_bSaved : 1;
    bool m_bMultiPropertyChild : 1;
    bool m_bInterpolatedColor : 1;

    // Reads that never pull, for compute threads: the owner brings its container up to date
    // (and its enumerations onto their items) before the parallel work starts.
    int PeekAsInt() const { return ClampToIntBounds(m_Value.AsInt()); }
    bool PeekAsBool() const { return m_Value.AsBool(); }
    ZizVariant PeekValue() const { return m_Value; }

protected:
    // The integer bounds of the clamp range: no bound means the full int range but INT_MIN.
    int IntLowerBound() const;
    int IntUpperBound() const;
    int ClampToIntBounds(int value) const;
    float ClampToRange(double value) const;
    // trunc(r*255) + trunc(g*255)*2^8 + trunc(b*255)*2^16 + trunc(a*255)*2^24, unmasked.
    static unsigned int PackColor(float r, float g, float b, float a);
    void StoreAndNotify(const ZizVariant& value);
    // Does the container's check and rename, for SetName overrides.
    bool RenameChecked(const std::string& name);

    ZizVariant m_Value;
    SPropertyEnumeration* m_pEnumeration = nullptr;
    ZizPropertyContainer* m_pContainer = nullptr;
    float m_fMin;
    float m_fMax;
    ZizDataType m_eType;
    std::string* m_pDisplayName = nullptr;
    std::string* m_pStringValue = nullptr;
    COffsetProperty* m_pOffsetProperty = nullptr;
    ZizDataType m_eOffsetType = ZIZ_UNINITIALIZED;

    friend class ZizPropertyContainer;
    friend class ZizMultiProperty;
};
