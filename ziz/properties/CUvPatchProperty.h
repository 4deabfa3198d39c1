#pragma once

#include "ziz/properties/ZizProperty.h"

#include <string>

class ZizXMLInterface;

// Chooses where on a material's texture a generator's geometry takes its UVs: the whole map or one
// of the material's UV areas, applied anywhere or first. Its own value only signals changes: every
// change of the settings flips it between 0 and 1 so that the container recalculates.
class CUvPatchProperty : public ZizProperty
{
public:
    enum ESetting : int
    {
        ANYWHERE = 0,
        FIRST = 1
    };

    // The area index of the whole texture map.
    static constexpr int c_nWholeMap = -10;

    CUvPatchProperty(const std::string& name, ZizPropertyContainer* container);
    // A new property with the source's name and live container and the initial settings.
    CUvPatchProperty(const CUvPatchProperty& other);
    CUvPatchProperty& operator=(const CUvPatchProperty&) { return *this; }

    // "Name:[area or Whole map, Anywhere or First] ..." in place of the text after the last ':'.
    std::string GetDisplayName() const override;
    virtual bool IsUvPatchProperty() const { return true; }

    void SetMaterial(int material) { m_nMaterial = material; }
    int GetMaterial() const { return m_nMaterial; }
    void SetVSetting(ESetting setting);
    ESetting GetVSetting() const { return m_eVSetting; }
    // Stores the area; the UV patch dialog calls JogProperty() afterwards.
    void SetAreaIndex(int index) { m_nAreaIndex = index; }
    int GetAreaIndex() const { return m_nAreaIndex; }
    // Flips the value between 0 and 1 and reads it back, so the container recalculates at once.
    void JogProperty();

    bool Save(ZizXMLInterface* xml) const;
    bool Load(ZizXMLInterface* xml);

private:
    int m_nMaterial = 0;
    ESetting m_eVSetting = ANYWHERE;
    int m_nAreaIndex = c_nWholeMap;
};
