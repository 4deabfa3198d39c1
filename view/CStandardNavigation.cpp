#include "view/CStandardNavigation.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/display/Ziz3dCamera.h"
#include "ziz/display/ZizDisplayObject.h"

#include <algorithm>
#include <cmath>

using namespace NavigationMath;

namespace
{

const ZizVec3 c_vecX(1.0f, 0.0f, 0.0f);
const ZizVec3 c_vecY(0.0f, 1.0f, 0.0f);
const ZizVec3 c_vecZ(0.0f, 0.0f, 1.0f);

float Sign(bool bReverse)
{
    return bReverse ? -1.0f : 1.0f;
}

} // namespace

CNavigation* CStandardNavigation::CloneType(ZizDisplayObject* pCamera)
{
    auto* pClone = new CStandardNavigation(*this);
    pClone->m_pCamera = pCamera;
    return pClone;
}

void CStandardNavigation::UpdateCameraToPivot()
{
    m_vecCameraToPivot = CameraTransform().GetTranslation() - m_vecPivot;
}

void CStandardNavigation::PlaceBehindPivot(const ZizMatrix4& matRotation, float fDistance)
{
    ApplyTransform(Placed(matRotation, m_vecPivot - Forward(matRotation).Normalized() * fDistance));
    UpdateCameraToPivot();
}

void CStandardNavigation::ReOrient()
{
    const ZizVec3 vecPosition = CameraTransform().GetTranslation();
    ApplyTransform(Placed(LookingAlong(vecPosition - m_vecPivot), vecPosition));
    UpdateCameraToPivot();
}

ZizMatrix4 CStandardNavigation::Rotated(const ZizMatrix4& matRotation, float fA1, float fA2) const
{
    ZizMatrix4 mat = matRotation;
    if (fA1 != 0.0f)
        mat = Rotation(c_vecZ, fA1) * mat;
    if (fA2 != 0.0f)
        mat = Rotation(Right(mat), fA2) * mat;
    return mat;
}

void CStandardNavigation::MouseMotion(const ZizMouseState&, ZizVec2 vecDelta, bool& bHandled)
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    bool bReverseTranslate = false, bReverseRotate = false, bReverseZoom = false;
    Ziz3dCamera::GetReverseStates(bReverseTranslate, bReverseRotate, bReverseZoom);
    const float fP = Sign(bReverseTranslate), fR = Sign(bReverseRotate), fZ = Sign(bReverseZoom);
    const bool bTarget = m_bTargeted && FollowsTarget();
    if (bTarget)
        m_vecPivot = ZizVec3(0.0f, 0.0f, 0.0f);
    const ZizMatrix4 matCamera = CameraTransform();
    ZizMatrix4 matRotation = RotationPart(matCamera);
    float fDistance = (m_vecPivot - matCamera.GetTranslation()).Length();
    const float dx = vecDelta.x, dy = vecDelta.y;
    if (m_nForcedGesture == 1 || (m_nForcedGesture == 0 && pApp->ShouldBeRotating()))
    {
        bHandled = true;
        const float fScale = m_fRotationScale * m_fUserRotationScale;
        matRotation = Rotated(matRotation, -dx * fR * fScale, dy * fR * fScale);
    }
    else if (m_nForcedGesture == 0 && pApp->ShouldBeZooming(false))
    {
        bHandled = true;
        const float fDz = pApp->GetControlScheme() == 1 ? dy - dx : dy;
        if (!Dollies(pApp->IsShiftDown(), pApp->IsAltDown()))
        {
            float k = fZ * c_fDragDistanceBasedMotion * m_fUserTranslationScale * fDz;
            if (pApp->ShouldReverseZoom())
                k = -k;
            fDistance = std::max((1.0f + k) * fDistance, c_fSmallFactor * m_fLongestExtent);
        }
        else if (m_fLongestExtent != 0.0f)
        {
            const float f = fDistance / m_fLongestExtent + 0.1f;
            const float r = Sign(pApp->ShouldReverseZoom());
            m_vecPivot += Forward(matRotation).Normalized() *
                          (-fDz * fZ * m_fTranslationScale * f * 0.25f * m_fUserTranslationScale * r);
        }
    }
    else if (m_nForcedGesture == 2 || (m_nForcedGesture == 0 && pApp->ShouldBePanning(false)))
    {
        bHandled = true;
        if (m_fLongestExtent != 0.0f)
        {
            const float f = fDistance / m_fLongestExtent + 0.1f;
            m_vecPivot += (Right(matRotation) * -dx + Up(matRotation) * -dy) *
                          (fP * m_fTranslationScale * f * 0.25f * m_fUserTranslationScale);
        }
    }
    if (bTarget)
        m_vecPivot = ZizVec3(0.0f, 0.0f, 0.0f);
    PlaceBehindPivot(matRotation, fDistance);
}

void CStandardNavigation::MouseWheelMotion(const ZizMouseState&, short sDelta)
{
    bool bReverseTranslate = false, bReverseRotate = false, bReverseZoom = false;
    Ziz3dCamera::GetReverseStates(bReverseTranslate, bReverseRotate, bReverseZoom);
    const float s = ZizSysApp::m_pZizSysApp->ShouldReverseWheelZoom() == bReverseZoom ? 1.0f : -1.0f;
    const ZizMatrix4 matCamera = CameraTransform();
    const float fDistance = (m_vecPivot - matCamera.GetTranslation()).Length();
    const float fNew =
        std::max((m_fUserTranslationScale * c_fWheelDistanceBasedMotion * static_cast<float>(sDelta) * s + 1.0f) *
                     fDistance,
                 c_fSmallFactor * m_fLongestExtent);
    PlaceBehindPivot(RotationPart(matCamera), fNew);
}

float CStandardNavigation::FrameScales(const ZizBox3& cBox)
{
    const ZizVec3 vecSize = cBox.IsValid() ? cBox.Dimensions() : ZizVec3(0.0f, 0.0f, 0.0f);
    const float L = std::max({std::fabs(vecSize.x), std::fabs(vecSize.y), std::fabs(vecSize.z)});
    if (cBox.IsValid() && L != 0.0f)
    {
        m_fLongestExtent = L;
        m_fTranslationScale = c_fDragDistanceBasedMotion * L;
    }
    else
    {
        m_fLongestExtent = 1.0f;
        m_fTranslationScale = c_fDragDistanceBasedMotion;
    }
    m_fRotationScale = 0.5f;
    return cBox.IsValid() ? 2.0f * L : 0.0f;
}

void CStandardNavigation::Zoom(const ZizBox3& cBox, const ZizVec3&, const ZizVec3&)
{
    const float fDistance = FrameScales(cBox);
    ZizMatrix4 matRotation = RotationPart(CameraTransform());
    const ZizVec4 vecAxisAngle = m_pCamera != nullptr ? m_pCamera->GetRotation() : ZizVec4(1.0f, 0.0f, 0.0f, 0.0f);
    // A camera never rotated has a zero angle (its axis is whatever the transform starts with).
    if (vecAxisAngle.w == 0.0f)
    {
        matRotation = Rotation(c_vecX, 90.0f);
        matRotation.Rotate(c_vecY, -45.0f);
    }
    PlaceBehindPivot(matRotation, fDistance);
}

CNavigation* CTrackballNavigation::CloneType(ZizDisplayObject* pCamera)
{
    auto* pClone = new CTrackballNavigation(*this);
    pClone->m_pCamera = pCamera;
    return pClone;
}

ZizMatrix4 CTrackballNavigation::Rotated(const ZizMatrix4& matRotation, float fA1, float fA2) const
{
    ZizMatrix4 mat = matRotation;
    mat.Rotate(c_vecY, fA1);
    mat.Rotate(c_vecX, fA2);
    return mat;
}

void CTrackballNavigation::ReOrient()
{
    ApplyTransform(Placed(CameraTransform(), m_vecPivot + m_vecCameraToPivot));
    UpdateCameraToPivot();
}

void CTrackballNavigation::Zoom(const ZizBox3& cBox, const ZizVec3& vecRight, const ZizVec3& vecUp)
{
    const float fDistance = FrameScales(cBox);
    const ZizVec3 a = vecRight.Normalized();
    const ZizVec3 b = vecUp.Normalized();
    const ZizVec3 c = a.Cross(b);
    ZizMatrix4 mat;
    mat.SetAxis(0, a);
    mat.SetAxis(1, b);
    mat.SetAxis(2, c);
    ApplyTransform(Placed(mat, m_vecPivot + c * fDistance));
    UpdateCameraToPivot();
}
