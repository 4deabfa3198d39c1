#pragma once

#include "view/CNavigation.h"

// The turntable orbit: the camera sits in front of the pivot, turns about the world Z axis and
// tilts about its own right axis, pans by moving the pivot and zooms by changing the distance.
class CStandardNavigation : public CNavigation
{
public:
    using CNavigation::CNavigation;
    explicit CStandardNavigation(const CNavigation& cState) : CNavigation(cState) {}

    CNavigation* CloneType(ZizDisplayObject* pCamera) override;
    int GetType() override { return 0; }
    void MouseWheelMotion(const ZizMouseState& cState, short sDelta) override;
    void MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bHandled) override;
    void Zoom(const ZizBox3& cBox, const ZizVec3& vecRight, const ZizVec3& vecUp) override;
    void ReOrient() override;
    void DrawPivot(float fSize) override { DrawPivotMarker(fSize); }

    void UpdateCameraToPivot();

protected:
    // The rotation of a drag by a1 (horizontal) and a2 (vertical) degrees.
    virtual ZizMatrix4 Rotated(const ZizMatrix4& matRotation, float fA1, float fA2) const;
    virtual bool FollowsTarget() const { return true; }
    // Whether a drag zoom moves pivot and camera together rather than changing the distance.
    virtual bool Dollies(bool bShift, bool bAlt) const { return bShift && !bAlt; }
    // Places the camera at distance fDistance behind the pivot along the rotation's forward axis.
    void PlaceBehindPivot(const ZizMatrix4& matRotation, float fDistance);
    // Sets the framing scales from the box; returns the camera distance 2 L (0 for no box).
    float FrameScales(const ZizBox3& cBox);
};

// The orbit about the camera's own axes: roll can build up, the camera follows a moved pivot at
// its stored offset, and framing takes its orientation from the given directions.
class CTrackballNavigation : public CStandardNavigation
{
public:
    using CStandardNavigation::CStandardNavigation;

    CNavigation* CloneType(ZizDisplayObject* pCamera) override;
    int GetType() override { return 1; }
    void Zoom(const ZizBox3& cBox, const ZizVec3& vecRight, const ZizVec3& vecUp) override;
    void ReOrient() override;

protected:
    ZizMatrix4 Rotated(const ZizMatrix4& matRotation, float fA1, float fA2) const override;
    bool FollowsTarget() const override { return false; }
    bool Dollies(bool bShift, bool) const override { return bShift; }
};
