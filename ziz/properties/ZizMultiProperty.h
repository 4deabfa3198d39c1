#pragma once

#include "ziz/properties/ZizProperty.h"

#include <map>
#include <string>
#include <vector>

// A property that owns a growing list of groups of child properties, all made from one set of
// name templates ("%d" becomes the group number). The children are ordinary properties of the same
// container; this property only creates, names, numbers and deletes them.
class ZizMultiProperty : public ZizProperty
{
public:
    ZizMultiProperty(const std::string& name, ZizPropertyContainer* container,
                     const std::vector<std::string>& childNames, const std::vector<ZizDataType>& childTypes,
                     bool saved);

    // Appends a group; its first child, or null when no group was recorded.
    ZizProperty* AddPropertyGroup();
    // Removes group `index`, or the last one for -1; later groups are renumbered.
    void RemovePropertyGroup(int index);

    void SetChildDefaultValues(const std::vector<ZizVariant>& defaults);
    void SetChildGuiEditable(const std::vector<bool>& editable);
    void SetChildAllowDerivedHistory(const std::vector<bool>& allow);
    void SetChildEnumerationNames(unsigned int child, const std::vector<std::string>& names,
                                  const std::vector<int>& values, const std::vector<bool>& newOnly);

    // Sets the flag on every child of every group; its own flag stays.
    void SetGuiEditable(bool editable) override;
    bool IsMultiProperty() const override { return true; }

    ZizProperty* GetProperty(unsigned int group, unsigned int child) const;
    std::vector<ZizProperty*> GetPropertiesInGroup(unsigned int group) const;
    std::vector<ZizProperty*> GetAllProperties() const;
    ZizProperty* GetRawProperty(unsigned int index) const;
    unsigned int GetNumGroups() const { return static_cast<unsigned int>(m_vGroups.size()); }
    unsigned int GetNumChildren() const { return static_cast<unsigned int>(m_vChildNames.size()); }
    bool IsValid() const { return m_bValid; }
    const std::vector<std::string>& GetChildNames() const { return m_vChildNames; }
    const std::vector<ZizDataType>& GetChildTypes() const { return m_vChildTypes; }
    const std::vector<bool>& GetChildAllowDerivedHistory() const { return m_vChildAllowDerivedHistory; }

    std::vector<std::vector<ZizProperty*>> m_vGroups;
    std::vector<std::string> m_vChildNames;
    std::vector<ZizDataType> m_vChildTypes;
    std::vector<ZizVariant> m_vChildDefaults;
    std::vector<bool> m_vChildAllowDerivedHistory;
    std::vector<bool> m_vChildGuiEditable;
    std::vector<bool> m_vChildEnumerationNewOnly;
    std::map<unsigned int, std::vector<std::string>> m_mapChildEnumerationNames;
    std::map<unsigned int, std::vector<int>> m_mapChildEnumerationValues;
    // The most groups the property pane lets the user make; negative means no limit.
    int m_nMaxGroups = -1;
    bool m_bValid : 1;
    bool m_bColonNames : 1;
    bool m_bUserResizable : 1;

private:
    bool CheckTemplates() const;
    ZizProperty* MakeChild(unsigned int index, int group);
    void MarkGroupsChanged();
};
