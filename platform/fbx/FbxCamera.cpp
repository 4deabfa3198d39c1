#include "platform/fbx/FbxCamera.h"

#include "platform/fbx/FbxManager.h"
#include "platform/fbx/FbxNode.h"

#include <cmath>

FBXSDK_OBJECT_IMPLEMENT(FbxCamera)

namespace
{
constexpr double c_dPi = 3.14159265358979323846;
constexpr double c_dMillimetresPerInch = 25.4;

FbxProperty Number(FbxObject& rObject, const char* pName, double dValue)
{
    return rObject.CreateProperty(pName, eFbxDouble, "Number", "", "A", dValue);
}
FbxProperty Plain(FbxObject& rObject, const char* pName, double dValue)
{
    return rObject.CreateProperty(pName, eFbxDouble, "double", "Number", "", dValue);
}
FbxProperty Enum(FbxObject& rObject, const char* pName, int nValue)
{
    return rObject.CreateProperty(pName, eFbxEnum, "enum", "", "", nValue);
}
FbxProperty Vector(FbxObject& rObject, const char* pName, FbxDouble3 value)
{
    return rObject.CreateProperty(pName, eFbxDouble3, "Vector", "", "A", value);
}
} // namespace

FbxCamera::FbxCamera(FbxManager& rManager, const char* pName) : FbxNodeAttribute(rManager, pName)
{
    Position.Bind(Vector(*this, "Position", FbxDouble3(0, 0, 0)));
    UpVector.Bind(Vector(*this, "UpVector", FbxDouble3(0, 1, 0)));
    InterestPosition.Bind(Vector(*this, "InterestPosition", FbxDouble3(0, 0, 0)));
    Roll.Bind(Number(*this, "Roll", 0.0));
    FieldOfView.Bind(Number(*this, "FieldOfView", 25.114999));
    FieldOfViewX.Bind(Number(*this, "FieldOfViewX", 40.0));
    FieldOfViewY.Bind(Number(*this, "FieldOfViewY", 40.0));
    FocalLength.Bind(Number(*this, "FocalLength", 34.89327));
    FilmWidth.Bind(Plain(*this, "FilmWidth", 0.816));
    FilmHeight.Bind(Plain(*this, "FilmHeight", 0.612));
    FilmAspectRatio.Bind(Plain(*this, "FilmAspectRatio", 0.816 / 0.612));
    FilmSqueezeRatio.Bind(Plain(*this, "FilmSqueezeRatio", 1.0));
    FilmOffsetX.Bind(Number(*this, "FilmOffsetX", 0.0));
    FilmOffsetY.Bind(Number(*this, "FilmOffsetY", 0.0));
    AspectRatioMode.Bind(Enum(*this, "AspectRatioMode", eWindowSize));
    AspectWidth.Bind(Plain(*this, "AspectWidth", 320.0));
    AspectHeight.Bind(Plain(*this, "AspectHeight", 200.0));
    PixelAspectRatio.Bind(Plain(*this, "PixelAspectRatio", 1.0));
    ApertureMode.Bind(Enum(*this, "ApertureMode", eVertical));
    GateFit.Bind(Enum(*this, "GateFit", eFitNone));
    ProjectionType.Bind(Enum(*this, "CameraProjectionType", ePerspective));
    NearPlane.Bind(Plain(*this, "NearPlane", 10.0));
    FarPlane.Bind(Plain(*this, "FarPlane", 4000.0));
    OrthoZoom.Bind(Plain(*this, "OrthoZoom", 1.0));
}

void FbxCamera::SetAspect(EAspectRatioMode eMode, double dWidth, double dHeight)
{
    AspectRatioMode.Set(int(eMode));
    AspectWidth.Set(dWidth);
    AspectHeight.Set(dHeight);
}

namespace
{
double ApertureMillimetres(const FbxCamera& rCamera)
{
    return (rCamera.GetApertureMode() == FbxCamera::eVertical ? rCamera.GetApertureHeight()
                                                              : rCamera.GetApertureWidth()) *
           c_dMillimetresPerInch;
}
} // namespace

double FbxCamera::ComputeFocalLength(double dAngleDegrees) const
{
    const double dTan = std::tan(dAngleDegrees * c_dPi / 360.0);
    return dTan != 0.0 ? ApertureMillimetres(*this) / (2.0 * dTan) : 0.0;
}

double FbxCamera::ComputeFieldOfView(double dFocalLength) const
{
    if (dFocalLength == 0.0)
        return 0.0;
    return 2.0 * std::atan(ApertureMillimetres(*this) / (2.0 * dFocalLength)) * 180.0 / c_dPi;
}

bool FbxGlobalCameraSettings::CreateProducerCameras()
{
    static const char* const c_apNames[7] = {FBXSDK_CAMERA_PERSPECTIVE, FBXSDK_CAMERA_TOP,   FBXSDK_CAMERA_BOTTOM,
                                             FBXSDK_CAMERA_FRONT,       FBXSDK_CAMERA_BACK,  FBXSDK_CAMERA_RIGHT,
                                             FBXSDK_CAMERA_LEFT};
    // Where each standard view stands, looking at the origin (Z up).
    static const double c_aPositions[7][3] = {{400, -400, 300}, {0, 0, 4000}, {0, 0, -4000}, {0, -4000, 0},
                                              {0, 4000, 0},     {4000, 0, 0}, {-4000, 0, 0}};
    if (!m_pManager)
        return false;
    for (int i = 0; i < 7; ++i)
    {
        if (m_apProducers[i])
            continue;
        FbxCamera* pCamera = FbxCamera::Create(m_pManager, c_apNames[i]);
        FbxNode* pNode = FbxNode::Create(m_pManager, c_apNames[i]);
        pNode->SetNodeAttribute(pCamera);
        const FbxDouble3 position(c_aPositions[i][0], c_aPositions[i][1], c_aPositions[i][2]);
        pNode->LclTranslation.Set(position);
        pCamera->Position.Set(position);
        pCamera->UpVector.Set(i == 1 || i == 2 ? FbxDouble3(0, 1, 0) : FbxDouble3(0, 0, 1));
        if (i > 0)
            pCamera->ProjectionType.Set(int(FbxCamera::eOrthogonal));
        m_apProducers[i] = pCamera;
    }
    return true;
}
