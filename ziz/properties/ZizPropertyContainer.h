#pragma once

#include "ziz/core/ZizDataType.h"
#include "ziz/core/ZizPlugin.h"

#include <string>
#include <vector>

class ZizMultiProperty;
class ZizProperty;

// An object that owns a list of properties in display order, finds them by name, display name or
// position, and runs its own Calculate() when a changed property is next read.
class ZizPropertyContainer : public ZizPlugin
{
public:
    // Properties are not connected in this system; nothing sends these events.
    enum EConnectionEvent
    {
        CONNECTION_MADE,
        CONNECTION_BROKEN
    };

    ZizPropertyContainer();
    // A copy is an empty container that takes over only the needs-calculation mark.
    ZizPropertyContainer(const ZizPropertyContainer& other);
    ZizPropertyContainer& operator=(const ZizPropertyContainer& other);
    ~ZizPropertyContainer() override;

    void OnDelete() override;

    virtual void Calculate() {}
    virtual void ButtonPressed(ZizProperty*) {}
    // May refuse a property (false); the factories then delete it.
    virtual bool AddProperty(ZizProperty* property);
    virtual void DeleteProperty(ZizProperty* property);
    virtual std::string GetPropertyDescription(const ZizProperty* property) const;
    virtual std::string GetPropertyFilenameFilter(ZizProperty*) const { return {}; }
    virtual bool IsPropertyButton(ZizProperty*) const { return false; }
    virtual bool IsHistoryManuallyDerived(ZizProperty*) const { return false; }
    virtual bool IsPropertyVisible(ZizProperty*) const { return true; }
    virtual bool IsPropertySpecialEdited(ZizProperty*) const { return false; }
    virtual void PropertySpecialEdit(ZizProperty*) {}
    // A packed colour; opaque black by default.
    virtual unsigned int GetPropertyBarTextColor(ZizProperty*) const { return 0xFF000000u; }
    virtual std::string GetPropertyBarPostScript(ZizProperty*) const { return {}; }
    virtual bool WillAcceptConnection(ZizProperty*, ZizProperty*) { return true; }
    virtual void UpdatePropertyEnumerations(ZizProperty*) {}
    virtual bool IsPropertyVisibleInBarByDefault(ZizProperty*) const { return false; }
    virtual int ManuallyDeriveHistory(ZizProperty*, int) { return 0; }
    virtual void ConnectionChanged(EConnectionEvent, ZizProperty*) {}

    // Factories. There is no check for an existing name: lookups find the first of equal names.
    ZizProperty* CreateProperty(const std::string& name, ZizDataType type, bool saved);
    ZizMultiProperty* CreateMultiPropertyGroup(const std::string& name, const std::vector<std::string>& childNames,
                                               const std::vector<ZizDataType>& childTypes, bool saved);
    ZizMultiProperty* CreateMultiProperty(const std::string& name, ZizDataType type, bool saved);

    ZizProperty* GetProperty(const std::string& name) const;
    ZizProperty* GetPropertyByDisplayName(const std::string& displayName) const;
    // The index must be below GetNumProperties(); it is not tested.
    ZizProperty* GetProperty(unsigned int index) const { return m_vProperties[index]; }
    ZizProperty* GetProperty(ZIZ_GUID) const { return nullptr; }
    unsigned int GetNumProperties() const { return static_cast<unsigned int>(m_vProperties.size()); }
    void GetProperties(std::vector<ZizProperty*>& out, bool sorted) const;
    void SetPropertyIndex(ZizProperty* property, int index);
    // The rename check: false when another property already has the new name.
    bool PropertyNameChanged(ZizProperty* property, const std::string& newName);

    // The recalculation protocol.
    void InvokeCalculate();
    void PropagateDirtyBit(unsigned short bits, ZizProperty* property);
    void PropagateNodes() { m_bNeedsCalculation = true; }
    void PropagateProperties(ZizProperty* property);
    void PropagateHistories(ZizProperty*) {}
    void PropagateButtonPress(ZizProperty* property);
    bool SetIndependentProperty(ZizProperty*) { return false; }

    bool NeedsCalculation() const { return m_bNeedsCalculation; }
    bool IsCalculating() const { return m_bCalculating; }
    bool IsDestroying() const { return m_bDestroying; }

protected:
    ZizProperty* Register(ZizProperty* property);

    std::vector<ZizProperty*> m_vProperties;
    bool m_bNeedsCalculation : 1;
    bool m_bCalculating : 1;
    bool m_bDestroying : 1;

    friend class ZizProperty;
    friend class ZizMultiProperty;
    friend class ZizPropertyHistory;
};

// The reserved name of a property that points at its own container.
inline constexpr const char* c_pSelfPointerName = "Reserved:This";
