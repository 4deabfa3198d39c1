#pragma once

#include "platform/fbx/FbxNodeAttribute.h"

// A camera. It looks along its node's local +X with +Y up; "Position", "UpVector" and
// "InterestPosition" are the evaluated view.
class FbxCamera : public FbxNodeAttribute
{
    FBXSDK_OBJECT_DECLARE(FbxCamera, FbxNodeAttribute)
public:
    enum EApertureMode
    {
        eHorizAndVert,
        eHorizontal,
        eVertical,
        eFocalLength
    };
    enum EAspectRatioMode
    {
        eWindowSize,
        eFixedRatio,
        eFixedResolution,
        eFixedWidth,
        eFixedHeight
    };
    enum EGateFit
    {
        eFitNone,
        eFitVertical,
        eFitHorizontal,
        eFitFill,
        eFitOverscan,
        eFitStretch
    };
    enum EProjectionType
    {
        ePerspective,
        eOrthogonal
    };

    EType GetAttributeType() const override { return eCamera; }

    FbxPropertyT<FbxDouble3> Position, UpVector, InterestPosition;
    FbxPropertyT<FbxDouble> Roll;
    FbxPropertyT<FbxDouble> FieldOfView, FieldOfViewX, FieldOfViewY, FocalLength;
    FbxPropertyT<FbxDouble> FilmWidth, FilmHeight, FilmAspectRatio, FilmSqueezeRatio, FilmOffsetX, FilmOffsetY;
    FbxPropertyT<FbxEnum> AspectRatioMode;
    FbxPropertyT<FbxDouble> AspectWidth, AspectHeight, PixelAspectRatio;
    FbxPropertyT<FbxEnum> ApertureMode, GateFit, ProjectionType;
    FbxPropertyT<FbxDouble> NearPlane, FarPlane;
    FbxPropertyT<FbxDouble> OrthoZoom;

    double GetApertureWidth() const { return FilmWidth.Get(); }
    double GetApertureHeight() const { return FilmHeight.Get(); }
    void SetApertureWidth(double d) { FilmWidth.Set(d); }
    void SetApertureHeight(double d) { FilmHeight.Set(d); }
    double GetSqueezeRatio() const { return FilmSqueezeRatio.Get(); }
    EAspectRatioMode GetAspectRatioMode() const { return EAspectRatioMode(AspectRatioMode.Get()); }
    void SetAspect(EAspectRatioMode eMode, double dWidth, double dHeight);
    double GetAspectWidth() const { return AspectWidth.Get(); }
    double GetAspectHeight() const { return AspectHeight.Get(); }
    double GetPixelRatio() const { return PixelAspectRatio.Get(); }
    EApertureMode GetApertureMode() const { return EApertureMode(ApertureMode.Get()); }
    void SetApertureMode(EApertureMode e) { ApertureMode.Set(int(e)); }
    double GetNearPlane() const { return NearPlane.Get(); }
    double GetFarPlane() const { return FarPlane.Get(); }
    void SetNearPlane(double d) { NearPlane.Set(d); }
    void SetFarPlane(double d) { FarPlane.Set(d); }

    // Focal length (mm) for a field of view (degrees) over the aperture the aperture mode names
    // (the height for the vertical mode, the width otherwise), and back.
    double ComputeFocalLength(double dAngleDegrees) const;
    double ComputeFieldOfView(double dFocalLength) const;
};

// The scene's seven standard views and its camera switcher.
class FbxGlobalCameraSettings
{
public:
    explicit FbxGlobalCameraSettings(FbxManager* pManager) : m_pManager(pManager) {}

    // Makes the seven producer cameras, each on a node of its own.
    bool CreateProducerCameras();
    FbxCamera* GetCameraProducerPerspective() const { return m_apProducers[0]; }
    FbxCamera* GetCameraProducerTop() const { return m_apProducers[1]; }
    FbxCamera* GetCameraProducerBottom() const { return m_apProducers[2]; }
    FbxCamera* GetCameraProducerFront() const { return m_apProducers[3]; }
    FbxCamera* GetCameraProducerBack() const { return m_apProducers[4]; }
    FbxCamera* GetCameraProducerRight() const { return m_apProducers[5]; }
    FbxCamera* GetCameraProducerLeft() const { return m_apProducers[6]; }
    FbxCameraSwitcher* GetCameraSwitcher() const { return m_pSwitcher; }
    void SetCameraSwitcher(FbxCameraSwitcher* p) { m_pSwitcher = p; }

private:
    FbxManager* m_pManager;
    FbxCamera* m_apProducers[7] = {};
    FbxCameraSwitcher* m_pSwitcher = nullptr;
};

#define FBXSDK_CAMERA_PERSPECTIVE "Producer Perspective"
#define FBXSDK_CAMERA_TOP "Producer Top"
#define FBXSDK_CAMERA_BOTTOM "Producer Bottom"
#define FBXSDK_CAMERA_FRONT "Producer Front"
#define FBXSDK_CAMERA_BACK "Producer Back"
#define FBXSDK_CAMERA_RIGHT "Producer Right"
#define FBXSDK_CAMERA_LEFT "Producer Left"
#define FBXSDK_CAMERA_SWITCHER "Camera Switcher"
