#pragma once

#include "ziz/display/ZizDisplayObject.h"

class ZizInputDef;

// A display object of the generation graph rather than the 3D scene: draws nothing by default and
// never counts towards scene extents.
class ZizInput : public ZizDisplayObject
{
public:
    ZizInput();
    ZizInput(const ZizInput& cOther);
    // Copies only the property-container state.
    ZizInput& operator=(const ZizInput& cOther);
    ~ZizInput() override;

    const ZizVec4& GetIconColor() const override;
    bool ContributesToSceneExtents() override { return false; }
    void Draw3D(unsigned int, bool, const ZizCameraDescription*, bool) override {}
    void Draw3DSelected(unsigned int, bool, const ZizCameraDescription*) override {}
    void Draw2D() override {}
    int GetCategory() const override { return 2; }
    virtual void Draw3DLowDetail(unsigned int, bool, const ZizCameraDescription*) {}

protected:
    ZizInputDef* m_pInputDef;
};

class ZizInputDef
{
public:
    explicit ZizInputDef(ZizInput* pOwner) : m_pOwner(pOwner) {}
    virtual ~ZizInputDef() = default;
    virtual const ZizVec4& GetIconColor() const { return c_vecInputObjectIconColor; }

    ZizInput* m_pOwner;
};
