#include "view/CTravelerNavigation.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplayObject.h"

#include <algorithm>
#include <cmath>

using namespace NavigationMath;

namespace
{

constexpr float c_fTravelerRotationScale = 0.25f;
constexpr float c_fTravelerTranslationScale = 0.0075f;

ZizVec3 Flattened(ZizVec3 vec)
{
    vec.z = 0.0f;
    return vec.Normalized();
}

} // namespace

CNavigation* CTravelerNavigation::CloneType(ZizDisplayObject* pCamera)
{
    auto* pClone = new CTravelerNavigation(*this);
    pClone->m_pCamera = pCamera;
    return pClone;
}

void CTravelerNavigation::UpdatePivot()
{
    const ZizMatrix4 mat = CameraTransform();
    m_vecPivot = mat.GetTranslation() + Forward(mat).Normalized() * m_vecCameraToPivot.Length();
}

void CTravelerNavigation::Apply(const ZizMatrix4& mat)
{
    ApplyTransform(mat);
    UpdatePivot();
}

void CTravelerNavigation::ReOrient()
{
    m_fRotationScale = c_fTravelerRotationScale;
    m_fTranslationScale = c_fTravelerTranslationScale * m_fLongestExtent;
    const ZizMatrix4 mat = CameraTransform();
    Apply(Placed(LookingAlong(mat.GetAxis(2)), mat.GetTranslation()));
}

void CTravelerNavigation::MouseMotion(const ZizMouseState&, ZizVec2 vecDelta, bool& bHandled)
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    const bool bLeft = pApp->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON);
    const bool bMiddle = pApp->IsMouseButtonDown(ZizMouseState::MIDDLE_BUTTON);
    const bool bShift = pApp->IsShiftDown();
    const float s = m_fTranslationScale * m_fUserTranslationScale;
    const float q = m_fRotationScale * m_fUserRotationScale;
    const float dx = vecDelta.x, dy = vecDelta.y;
    const ZizMatrix4 matCamera = CameraTransform();
    ZizMatrix4 matRotation = RotationPart(matCamera);
    ZizVec3 vecPosition = matCamera.GetTranslation();
    if (bLeft)
    {
        bHandled = true;
        matRotation = Rotation(ZizVec3(0.0f, 0.0f, 1.0f), -dx * q) * matRotation;
        if (bMiddle)
            matRotation = Rotation(Right(matRotation), dy * q) * matRotation;
        else
        {
            const ZizVec3 vecWalk = bShift ? Forward(matRotation).Normalized() : Flattened(Forward(matRotation));
            vecPosition += vecWalk * (dy * s);
        }
    }
    else if (bMiddle)
    {
        bHandled = true;
        if (bShift)
            vecPosition += (Right(matRotation) * dx + Up(matRotation) * dy) * (0.5f * s);
        else
        {
            const ZizVec3 h = Flattened(Right(matRotation));
            vecPosition += ZizVec3(h.x * dx, h.y * dx, dy) * (0.5f * s);
        }
    }
    Apply(Placed(matRotation, vecPosition));
}

void CTravelerNavigation::MouseWheelMotion(const ZizMouseState&, short sDelta)
{
    const ZizMatrix4 matCamera = CameraTransform();
    ZizMatrix4 matRotation = RotationPart(matCamera);
    const float a = static_cast<float>(sDelta) * m_fRotationScale * m_fUserRotationScale * 0.1f;
    if (a != 0.0f)
        matRotation = Rotation(Right(matRotation), a) * matRotation;
    Apply(Placed(matRotation, matCamera.GetTranslation()));
}

void CTravelerNavigation::Zoom(const ZizBox3& cBox, const ZizVec3& vecRight, const ZizVec3& vecUp)
{
    const ZizVec3 vecSize = cBox.IsValid() ? cBox.Dimensions() : ZizVec3(0.0f, 0.0f, 0.0f);
    const float L = std::max({std::fabs(vecSize.x), std::fabs(vecSize.y), std::fabs(vecSize.z)});
    m_fLongestExtent = L;
    if (cBox.IsValid() && L != 0.0f)
        m_fTranslationScale = c_fTravelerTranslationScale * L;
    else
    {
        m_fTranslationScale = c_fTravelerTranslationScale;
        m_fLongestExtent = 1.0f;
    }
    m_fRotationScale = c_fTravelerRotationScale;
    const ZizVec3 a = vecRight.Normalized();
    ZizVec3 b = vecUp.Normalized();
    ZizVec3 c = a.Cross(b);
    if (std::fabs(c.z) == 1.0f)
    {
        b.z += 0.1f;
        b.Normalize();
        c = a.Cross(b).Normalized();
    }
    const float fDistance = cBox.IsValid() ? 2.0f * L : 0.0f;
    const ZizVec3 vecPosition = m_vecPivot + c * fDistance;
    ZizMatrix4 mat = Placed(LookingAlong(vecPosition - m_vecPivot), vecPosition);
    ApplyTransform(mat);
    ReOrient();
    UpdatePivot();
}
