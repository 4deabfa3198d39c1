#pragma once

#include "ziz/properties/ZizProperty.h"

#include <string>

class ZizInterpColorPropertyDef;

// A colour setting made of a high colour, a low colour and an interpolation value. The three parts
// are ordinary properties of the same container, created and renamed with this one, so panes and
// the document handle them like any other property. Its own stored type is Color.
class ZizInterpColorProperty : public ZizProperty
{
public:
    ZizInterpColorProperty(const std::string& name, ZizPropertyContainer* container, bool saved);
    ZizInterpColorProperty(ZizInterpColorProperty& other);
    ZizInterpColorProperty& operator=(ZizInterpColorProperty& other);
    ~ZizInterpColorProperty() override;

    // Renames the parts to name + ":High Color", ":Low Color" and ":Interpolation".
    bool SetName(const std::string& name) override;
    // The interpolation value.
    double GetAsDouble() override;
    // The owner's own cell, last set on it; the high and low colours are not mixed.
    unsigned int GetAsColor() override;
    bool SetAsColor(unsigned int color) override;
    bool SetAsColor(float r, float g, float b, float a) override;
    bool HasChanged() const override;

    unsigned int GetHighColor() const;
    unsigned int GetLowColor() const;
    ZizProperty* GetValueProperty() const;
    ZizProperty* GetHighColorProperty() const;
    ZizProperty* GetLowColorProperty() const;

    void SetHighColor(const unsigned int& color);
    void SetLowColor(const unsigned int& color);
    void SetHighColor(ZizProperty* source);
    void SetLowColor(ZizProperty* source);
    void SetValue(float value);
    void SetValue(ZizProperty* source);
    // Keeps the interpolation value in [0, 1].
    void ClampValueProperty();
    // Deletes the three parts through the container; the container calls it before deleting this.
    void DeleteChildrenProperties();

private:
    ZizInterpColorPropertyDef* m_pDef;

    friend class ZizInterpColorPropertyDef;
};
