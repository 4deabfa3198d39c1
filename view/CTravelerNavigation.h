#pragma once

#include "view/CNavigation.h"

// The walk-through: the camera turns on the spot, walks along the ground plane and slides
// sideways and up; the pivot only follows a fixed distance ahead. It reads the buttons and Shift
// straight from the host and ignores the control scheme and the reverse preferences.
class CTravelerNavigation : public CNavigation
{
public:
    using CNavigation::CNavigation;
    explicit CTravelerNavigation(const CNavigation& cState) : CNavigation(cState) {}

    CNavigation* CloneType(ZizDisplayObject* pCamera) override;
    int GetType() override { return 2; }
    void MouseWheelMotion(const ZizMouseState& cState, short sDelta) override;
    void MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bHandled) override;
    void Zoom(const ZizBox3& cBox, const ZizVec3& vecRight, const ZizVec3& vecUp) override;
    void ReOrient() override;

    void UpdatePivot();

private:
    void Apply(const ZizMatrix4& mat);
};
