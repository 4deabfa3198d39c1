#pragma once

#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <functional>
#include <set>
#include <string>

// A property container for tests: it counts calculations and button presses, can refuse new
// properties, treats the properties named in m_setButtons as buttons and can run a hook inside
// Calculate().
class TestContainer : public ZizPropertyContainer
{
public:
    explicit TestContainer(const std::string& name = "Test container") { SetName(name); }

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "TestContainer"; }

    void Calculate() override
    {
        ++m_nCalculateCalls;
        if (m_fnOnCalculate)
            m_fnOnCalculate();
    }
    void ButtonPressed(ZizProperty* property) override
    {
        ++m_nButtonPresses;
        m_pLastButton = property;
    }
    bool IsPropertyButton(ZizProperty* property) const override
    {
        return property != nullptr && m_setButtons.count(property->GetName()) != 0;
    }
    bool AddProperty(ZizProperty* property) override
    {
        return m_bRefuseProperties ? false : ZizPropertyContainer::AddProperty(property);
    }

    int m_nCalculateCalls = 0;
    int m_nButtonPresses = 0;
    ZizProperty* m_pLastButton = nullptr;
    bool m_bRefuseProperties = false;
    std::set<std::string> m_setButtons;
    std::function<void()> m_fnOnCalculate;
};
