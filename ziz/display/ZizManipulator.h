#pragma once

#include "ziz/display/ZizDisplayObject.h"

class ZizManipulatorDef;

inline constexpr ZizVec4 c_vecManipulatorObjectIconColor{0.5f, 1.0f, 0.5f, 1.0f};

// A display object that draws nothing, never counts towards scene extents and reports its own
// category and icon colour.
class ZizManipulator : public ZizDisplayObject
{
public:
    ZizManipulator();
    ZizManipulator(const ZizManipulator& cOther);
    // Copies only the property-container state.
    ZizManipulator& operator=(const ZizManipulator& cOther);
    ~ZizManipulator() override;

    const ZizVec4& GetIconColor() const override;
    bool ContributesToSceneExtents() override { return false; }
    void Draw3D(unsigned int, bool, const ZizCameraDescription*, bool) override {}
    void Draw3DSelected(unsigned int, bool, const ZizCameraDescription*) override {}
    void Draw2D() override {}
    int GetCategory() const override { return 3; }
    virtual void Draw3DLowDetail(unsigned int, bool, const ZizCameraDescription*) {}

protected:
    ZizManipulatorDef* m_pManipulatorDef;
};

class ZizManipulatorDef
{
public:
    explicit ZizManipulatorDef(ZizManipulator* pOwner) : m_pOwner(pOwner) {}
    virtual ~ZizManipulatorDef() = default;
    virtual const ZizVec4& GetIconColor() const { return c_vecManipulatorObjectIconColor; }

    ZizManipulator* m_pOwner;
};
