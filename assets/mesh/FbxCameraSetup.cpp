#include "assets/mesh/FbxCameraSetup.h"

#include "ziz/gl/ZizOpenGL.h"

#include <cmath>
#include <cstring>

double gsOrthoCameraScale = 178.0;

namespace
{

constexpr double c_dDegToRad = 3.14159265358979323846 / 180.0;
constexpr double c_dRadToDeg = 180.0 / 3.14159265358979323846;

FbxCamera* Producer(const FbxGlobalCameraSettings& s, int n)
{
    switch (n)
    {
    case 0:
        return s.GetCameraProducerPerspective();
    case 1:
        return s.GetCameraProducerTop();
    case 2:
        return s.GetCameraProducerBottom();
    case 3:
        return s.GetCameraProducerFront();
    case 4:
        return s.GetCameraProducerBack();
    case 5:
        return s.GetCameraProducerRight();
    default:
        return s.GetCameraProducerLeft();
    }
}

// The index of the producer view a default camera name names, or -1.
int ProducerIndex(const FbxString& strName)
{
    static const char* const c_apNames[7] = {FBXSDK_CAMERA_PERSPECTIVE, FBXSDK_CAMERA_TOP,  FBXSDK_CAMERA_BOTTOM,
                                             FBXSDK_CAMERA_FRONT,       FBXSDK_CAMERA_BACK, FBXSDK_CAMERA_RIGHT,
                                             FBXSDK_CAMERA_LEFT};
    for (int n = 0; n < 7; ++n)
        if (std::strcmp(strName.Buffer(), c_apNames[n]) == 0)
            return n;
    return -1;
}

FbxVector4 Vec(const FbxDouble3& v)
{
    return FbxVector4(v[0], v[1], v[2]);
}

FbxAnimCurve* CurveOf(FbxProperty& rProperty, FbxAnimLayer* pLayer)
{
    return pLayer ? rProperty.GetCurve(pLayer, false) : nullptr;
}

double AnimatedOr(FbxPropertyT<FbxDouble>& rProperty, FbxAnimLayer* pLayer, const FbxTime& tTime)
{
    FbxAnimCurve* pCurve = CurveOf(rProperty, pLayer);
    return pCurve ? double(pCurve->Evaluate(tTime)) : rProperty.Get();
}

FbxVector4 Normalised(FbxVector4 v)
{
    v.Normalize();
    return v;
}

// The aspect ratio the camera's aspect ratio mode asks for.
double ModeAspect(const FbxCamera& c)
{
    const double aw = c.AspectWidth.Get(), ah = c.AspectHeight.Get(), p = c.GetPixelRatio();
    switch (c.AspectRatioMode.Get())
    {
    case FbxCamera::eWindowSize:
        return aw / ah;
    case FbxCamera::eFixedRatio:
        return aw;
    case FbxCamera::eFixedResolution:
        return aw / ah * p;
    case FbxCamera::eFixedWidth:
        return p / ah;
    case FbxCamera::eFixedHeight:
        return p * aw;
    default:
        return 1.333333;
    }
}

void OrthographicVolume(const FbxCamera& c, int nWidth, int nHeight, SFbxCameraView& v)
{
    const double s = gsOrthoCameraScale, p = c.GetPixelRatio();
    if (nWidth < nHeight)
    {
        v.m_dLeft = -s * p, v.m_dRight = s * p;
        v.m_dBottom = -s * double(nHeight) / double(nWidth), v.m_dTop = -v.m_dBottom;
    }
    else
    {
        const double dWidth = double(nWidth * static_cast<int>(p));
        v.m_dLeft = -s * dWidth / double(nHeight), v.m_dRight = -v.m_dLeft;
        v.m_dBottom = -s, v.m_dTop = s;
    }
    v.m_dOrthoWidth = v.m_dRight - v.m_dLeft;
    v.m_dOrthoHeight = v.m_dTop - v.m_dBottom;
    v.m_dAspectRatio = v.m_dOrthoHeight > 0.0 ? v.m_dOrthoWidth / v.m_dOrthoHeight : 1.0;
}

// The gate fit, which for the vertical, horizontal and fill fits writes the aperture back.
void FitGate(FbxCamera& c, double& w, double& h, double& i, double& f)
{
    const auto fitVertical = [&] { w = h / i, c.SetApertureWidth(w), f = h / w; };
    const auto fitHorizontal = [&] { h = w * i, c.SetApertureHeight(h), f = h / w; };
    switch (c.GateFit.Get())
    {
    case FbxCamera::eFitVertical:
        fitVertical();
        break;
    case FbxCamera::eFitHorizontal:
        fitHorizontal();
        break;
    case FbxCamera::eFitFill:
        if (f > i)
            fitHorizontal();
        else if (i > f)
            fitVertical();
        break;
    case FbxCamera::eFitOverscan:
        if (w > h)
            h = w * i;
        else
            w = h / i;
        f = h / w;
        break;
    case FbxCamera::eFitStretch:
        i = f;
        break;
    default:
        break;
    }
}

void PerspectiveVolume(FbxCamera& c, SFbxCameraView& v)
{
    double h = c.GetApertureHeight();
    double w = c.GetApertureWidth() * c.GetSqueezeRatio();
    double i = 1.0 / ModeAspect(c);
    double f = h / w;
    FitGate(c, w, h, i, f);
    v.m_dAspectRatio = 1.0 / i;
    const auto horizontalToVertical = [f](double x)
    { return 2.0 * std::atan(std::tan(x * c_dDegToRad / 2.0) * f) * c_dRadToDeg; };
    switch (c.ApertureMode.Get())
    {
    case FbxCamera::eVertical:
        v.m_dFieldOfView = c.FieldOfView.Get();
        break;
    case FbxCamera::eHorizontal:
        v.m_dFieldOfView = horizontalToVertical(c.FieldOfView.Get());
        break;
    case FbxCamera::eFocalLength:
        v.m_dFieldOfView = horizontalToVertical(c.ComputeFieldOfView(c.FocalLength.Get()));
        break;
    case FbxCamera::eHorizAndVert:
        v.m_dFieldOfView = c.FieldOfViewY.Get();
        break;
    default:
        v.m_dFieldOfView = 0.0;
        break;
    }
    v.m_dOffsetX = -2.0 * c.FilmOffsetX.Get() / w;
    v.m_dOffsetY = -2.0 * c.FilmOffsetY.Get() / h;
}

} // namespace

FbxCamera* GetCurrentCamera(FbxScene* pScene)
{
    const FbxString strName = pScene->GetGlobalSettings().GetDefaultCamera();
    const int nProducer = ProducerIndex(strName);
    if (nProducer >= 0)
        return Producer(pScene->GetGlobalCameraSettings(), nProducer);
    FbxNode* pNode = pScene->FindNodeByName(strName);
    return pNode ? pNode->GetCamera() : nullptr;
}

bool IsProducerCamera(FbxScene* pScene, FbxCamera* pCamera)
{
    for (int n = 0; n < 7; ++n)
        if (pCamera == Producer(pScene->GetGlobalCameraSettings(), n))
            return true;
    return false;
}

void GetCameraAnimatedParameters(FbxNode* pNode, FbxTime& rTime, FbxAnimLayer* pLayer)
{
    FbxCamera* pCamera = static_cast<FbxCamera*>(pNode->GetNodeAttribute());
    FbxCamera& c = *pCamera;
    const FbxVector4 t = pNode->EvaluateGlobalTransform(rTime, FbxNode::eSourcePivot, false, false).GetT();
    c.Position.Set(FbxDouble3(t[0], t[1], t[2]));
    if (FbxAnimCurve* pRoll = CurveOf(c.Roll, pLayer))
        c.Roll.Set(double(pRoll->Evaluate(rTime)));
    switch (c.ApertureMode.Get())
    {
    case FbxCamera::eHorizontal:
    case FbxCamera::eVertical:
    {
        const double dFov = AnimatedOr(c.FieldOfView, pLayer, rTime);
        c.FieldOfView.Set(dFov);
        c.FocalLength.Set(c.ComputeFocalLength(dFov));
        break;
    }
    case FbxCamera::eHorizAndVert:
    {
        const double fx0 = c.FieldOfViewX.Get(), fy0 = c.FieldOfViewY.Get();
        const double fx = AnimatedOr(c.FieldOfViewX, pLayer, rTime), fy = AnimatedOr(c.FieldOfViewY, pLayer, rTime);
        c.FieldOfViewX.Set(fx);
        c.FieldOfViewY.Set(fy);
        const double dWidth =
            c.GetApertureWidth() * std::tan(fx * c_dDegToRad / 2.0) / std::tan(fx0 * c_dDegToRad / 2.0);
        const double dHeight =
            c.GetApertureHeight() * std::tan(fy * c_dDegToRad / 2.0) / std::tan(fy0 * c_dDegToRad / 2.0);
        c.FilmWidth.Set(dWidth);
        c.FilmHeight.Set(dHeight);
        c.FilmAspectRatio.Set(dWidth / dHeight);
        break;
    }
    case FbxCamera::eFocalLength:
    {
        double dFocal = c.FocalLength.Get();
        if (FbxAnimCurve* pCurve = CurveOf(c.FocalLength, pLayer); pCurve && pCurve->Evaluate(rTime) != 0.0f)
            dFocal = double(pCurve->Evaluate(rTime));
        c.FocalLength.Set(dFocal);
        c.FieldOfView.Set(c.ComputeFieldOfView(dFocal));
        break;
    }
    default:
        break;
    }
}

FbxCamera* GetCurrentCamera(FbxScene* pScene, FbxTime& rTime, FbxAnimLayer* pLayer, const FbxArray<FbxNode*>& rCameras)
{
    FbxGlobalCameraSettings& rSettings = pScene->GetGlobalCameraSettings();
    const FbxString strName = pScene->GetGlobalSettings().GetDefaultCamera();
    bool bAnyProducer = false;
    for (int n = 0; n < 7; ++n)
        bAnyProducer = bAnyProducer || Producer(rSettings, n);
    if (!bAnyProducer)
        rSettings.CreateProducerCameras();
    const int nProducer = ProducerIndex(strName);
    if (nProducer >= 0)
        return Producer(rSettings, nProducer);
    FbxCamera* pFallback = rSettings.GetCameraProducerPerspective();
    if (std::strcmp(strName.Buffer(), FBXSDK_CAMERA_SWITCHER) == 0)
    {
        FbxCameraSwitcher* pSwitcher = rSettings.GetCameraSwitcher();
        if (!pSwitcher)
            return pFallback;
        int nIndex = 0;
        if (FbxAnimCurve* pCurve = CurveOf(pSwitcher->CameraIndex, pLayer))
            nIndex = static_cast<int>(pCurve->Evaluate(rTime)) - 1;
        if (nIndex < 0 || nIndex >= rCameras.GetCount())
            return pFallback;
        GetCameraAnimatedParameters(rCameras[nIndex], rTime, pLayer);
        return static_cast<FbxCamera*>(rCameras[nIndex]->GetNodeAttribute());
    }
    for (int n = 0; n < rCameras.GetCount(); ++n)
    {
        if (std::strcmp(rCameras[n]->GetName(), strName.Buffer()) != 0)
            continue;
        GetCameraAnimatedParameters(rCameras[n], rTime, pLayer);
        return static_cast<FbxCamera*>(rCameras[n]->GetNodeAttribute());
    }
    return pFallback;
}

bool ComputeCameraView(FbxScene* pScene, FbxTime& rTime, FbxAnimLayer* pLayer, const FbxArray<FbxNode*>& rCameras,
                       int nWindowWidth, int nWindowHeight, float fScale, SFbxCameraView& rView)
{
    FbxCamera* pCamera = GetCurrentCamera(pScene, rTime, pLayer, rCameras);
    if (!pCamera)
        return false;
    SFbxCameraView v = rView;
    FbxNode* pNode = pCamera->GetNode();
    v.m_vecEye = Vec(pCamera->Position.Get());
    v.m_vecCentre = FbxVector4(0, 0, 0);
    v.m_vecUp = FbxVector4(0, 0, 1);
    if (FbxNode* pTarget = pNode ? pNode->GetTarget() : nullptr)
        v.m_vecCentre = pTarget->EvaluateGlobalTransform(rTime).GetT();
    else if (!pNode || IsProducerCamera(pScene, pCamera))
        v.m_vecCentre = Vec(pCamera->InterestPosition.Get());
    else
    {
        const FbxAMatrix& rGlobal = pNode->EvaluateGlobalTransform(rTime);
        FbxAMatrix cRotation;
        cRotation.SetR(rGlobal.GetR());
        const double d = (Vec(pCamera->InterestPosition.Get()) - rGlobal.GetT()).Length();
        v.m_vecCentre = cRotation.MultT(FbxVector4(1, 0, 0)) * d + v.m_vecEye;
        v.m_vecUp = cRotation.MultT(FbxVector4(0, 1, 0));
    }
    v.m_vecEye *= double(fScale);
    v.m_vecCentre *= double(fScale);
    v.m_vecEye[3] = v.m_vecCentre[3] = 1.0;
    const FbxVector4 vecForward = Normalised(v.m_vecCentre - v.m_vecEye);
    const FbxVector4 vecRight = Normalised(vecForward.CrossProduct(v.m_vecUp));
    const double r = pCamera->Roll.Get() * c_dDegToRad;
    v.m_vecUp = v.m_vecUp * std::cos(r) + vecRight * std::sin(r);
    const double sz = pNode ? pNode->EvaluateGlobalTransform(rTime).GetS()[2] : 1.0;
    v.m_dNear = pCamera->GetNearPlane() * sz;
    v.m_dFar = pCamera->GetFarPlane() * sz;
    v.m_bOrthographic = pCamera->ProjectionType.Get() != FbxCamera::ePerspective;
    if (v.m_bOrthographic)
        OrthographicVolume(*pCamera, nWindowWidth, nWindowHeight, v);
    else
        PerspectiveVolume(*pCamera, v);
    rView = v;
    return true;
}

FbxAMatrix LookAtMatrix(const SFbxCameraView& v)
{
    const FbxVector4 f = Normalised(v.m_vecCentre - v.m_vecEye);
    const FbxVector4 s = Normalised(f.CrossProduct(v.m_vecUp));
    const FbxVector4 u = s.CrossProduct(f);
    FbxAMatrix m;
    for (int j = 0; j < 3; ++j)
    {
        m[j][0] = s[j];
        m[j][1] = u[j];
        m[j][2] = -f[j];
        m[j][3] = 0.0;
    }
    m[3] = FbxVector4(-s.DotProduct(v.m_vecEye), -u.DotProduct(v.m_vecEye), f.DotProduct(v.m_vecEye), 1.0);
    return m;
}

void SetCamera(FbxScene* pScene, FbxTime& rTime, FbxAnimLayer* pLayer, const FbxArray<FbxNode*>& rCameras,
               int nWindowWidth, int nWindowHeight, float fScale, float& rFieldOfView, float& rAspectRatio,
               float& rNear, float& rFar, float& rOrthoWidth, float& rOrthoHeight)
{
    SFbxCameraView v;
    if (!ComputeCameraView(pScene, rTime, pLayer, rCameras, nWindowWidth, nWindowHeight, fScale, v))
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (v.m_bOrthographic)
    {
        glOrtho(v.m_dLeft, v.m_dRight, v.m_dBottom, v.m_dTop, v.m_dNear, v.m_dFar);
        rOrthoWidth = float(v.m_dOrthoWidth);
        rOrthoHeight = float(v.m_dOrthoHeight);
    }
    else
    {
        glTranslated(v.m_dOffsetX, v.m_dOffsetY, 0.0);
        gluPerspective(v.m_dFieldOfView, v.m_dAspectRatio, v.m_dNear, v.m_dFar);
        rFieldOfView = float(v.m_dFieldOfView);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(v.m_vecEye[0], v.m_vecEye[1], v.m_vecEye[2], v.m_vecCentre[0], v.m_vecCentre[1], v.m_vecCentre[2],
              v.m_vecUp[0], v.m_vecUp[1], v.m_vecUp[2]);
    rAspectRatio = float(v.m_dAspectRatio);
    rNear = float(v.m_dNear);
    rFar = float(v.m_dFar);
}
