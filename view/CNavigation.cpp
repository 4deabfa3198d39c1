#include "view/CNavigation.h"

#include "ziz/core/ZizMouseState.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cmath>
#include <numbers>

namespace NavigationMath
{

ZizMatrix4 Rotation(const ZizVec3& vecAxis, float fDegrees)
{
    ZizMatrix4 mat;
    mat.Rotate(vecAxis, fDegrees);
    return mat;
}

ZizMatrix4 RotationPart(const ZizMatrix4& mat)
{
    ZizMatrix4 matRotation = mat;
    matRotation.SetTranslation(ZizVec3(0.0f, 0.0f, 0.0f));
    return matRotation;
}

ZizMatrix4 Placed(const ZizMatrix4& matRotation, const ZizVec3& vecPosition)
{
    ZizMatrix4 mat = RotationPart(matRotation);
    mat.SetTranslation(vecPosition);
    return mat;
}

ZizVec3 Forward(const ZizMatrix4& mat)
{
    return -mat.GetAxis(2);
}

ZizVec3 Right(const ZizMatrix4& mat)
{
    return mat.GetAxis(0);
}

ZizVec3 Up(const ZizMatrix4& mat)
{
    return mat.GetAxis(1);
}

ZizMatrix4 LookingAlong(const ZizVec3& d)
{
    constexpr float c_fDegrees = 180.0f / std::numbers::pi_v<float>;
    const float fYaw = std::atan2(d.y, d.x) * c_fDegrees - 180.0f;
    const float fHorizontal = std::sqrt(d.x * d.x + d.y * d.y);
    const float fPitch = fHorizontal > 0.0f ? std::atan(d.z / fHorizontal) * c_fDegrees : 0.0f;
    ZizMatrix4 mat;
    mat.Rotate(ZizVec3(0.0f, 0.0f, 1.0f), fYaw);
    mat.Rotate(ZizVec3(0.0f, 1.0f, 0.0f), fPitch);
    mat.Rotate(ZizVec3(1.0f, 0.0f, 0.0f), 90.0f);
    mat.Rotate(ZizVec3(0.0f, 1.0f, 0.0f), -90.0f);
    return mat;
}

} // namespace NavigationMath

CNavigation::CNavigation(ZizDisplayObject* pCamera) : m_pCamera(pCamera) {}

void CNavigation::SetTargetPivot(const ZizVec3& vecPivot)
{
    SetPivot(vecPivot);
    ReOrient();
}

void CNavigation::StepGesture(int nGesture, ZizVec2 vecDelta)
{
    m_nForcedGesture = nGesture;
    bool bHandled = false;
    MouseMotion(ZizMouseState(), vecDelta, bHandled);
    m_nForcedGesture = 0;
}

void CNavigation::SetUserScale(float fTranslation, float fRotation)
{
    m_fUserTranslationScale = fTranslation;
    m_fUserRotationScale = fRotation;
}

void CNavigation::GetUserScales(float& fTranslation, float& fRotation) const
{
    fTranslation = m_fUserTranslationScale;
    fRotation = m_fUserRotationScale;
}

void CNavigation::GetScaleValues(float& fTranslation, float& fRotation, float& fLongestExtent) const
{
    fTranslation = m_fTranslationScale;
    fRotation = m_fRotationScale;
    fLongestExtent = m_fLongestExtent;
}

ZizMatrix4 CNavigation::CameraTransform() const
{
    ZizMatrix4 mat;
    if (m_pCamera != nullptr)
        m_pCamera->GetTransform(mat);
    return mat;
}

void CNavigation::ApplyTransform(ZizMatrix4 mat)
{
    mat.OrthoNormalize();
    if (m_pCamera != nullptr)
        m_pCamera->SetTransform(mat);
}

void CNavigation::GlobalScale(float fFactor)
{
    m_vecPivot *= fFactor;
    if (m_pCamera != nullptr)
    {
        m_pCamera->SetTranslation(m_pCamera->GetTranslation() * fFactor);
        m_pCamera->ObjectTransformed(false);
    }
    ReOrient();
}

namespace
{

const char* const c_aszPivot[3] = {"m_vecPivot_0", "m_vecPivot_1", "m_vecPivot_2"};
const char* const c_aszMin[3] = {"m_boxExtents_min_0", "m_boxExtents_min_1", "m_boxExtents_min_2"};
const char* const c_aszMax[3] = {"m_boxExtents_max_0", "m_boxExtents_max_1", "m_boxExtents_max_2"};
const char* const c_aszToPivot[3] = {"m_vecCameraToPivot_0", "m_vecCameraToPivot_1", "m_vecCameraToPivot_2"};

} // namespace

bool CNavigation::Save(ZizXMLInterface* pXml)
{
    for (int i = 0; i < 3; ++i)
        pXml->WriteFloat(c_aszPivot[i], m_vecPivot[i]);
    for (int i = 0; i < 3; ++i)
        pXml->WriteFloat(c_aszMin[i], m_boxExtents.m_vecMin[i]);
    for (int i = 0; i < 3; ++i)
        pXml->WriteFloat(c_aszMax[i], m_boxExtents.m_vecMax[i]);
    pXml->WriteFloat("m_fTranslationScale", m_fTranslationScale);
    pXml->WriteFloat("m_fRotationScale", m_fRotationScale);
    pXml->WriteFloat("m_fLongestExtent", m_fLongestExtent);
    for (int i = 0; i < 3; ++i)
        pXml->WriteFloat(c_aszToPivot[i], m_vecCameraToPivot[i]);
    return true;
}

bool CNavigation::Load(ZizXMLInterface* pXml)
{
    for (int i = 0; i < 3; ++i)
        m_vecPivot[i] = pXml->ReadFloat(c_aszPivot[i], 0.0f);
    for (int i = 0; i < 3; ++i)
        m_boxExtents.m_vecMin[i] = pXml->ReadFloat(c_aszMin[i], -1.0f);
    for (int i = 0; i < 3; ++i)
        m_boxExtents.m_vecMax[i] = pXml->ReadFloat(c_aszMax[i], 1.0f);
    m_fTranslationScale = pXml->ReadFloat("m_fTranslationScale", 1.0f);
    m_fRotationScale = pXml->ReadFloat("m_fRotationScale", 0.5f);
    m_fLongestExtent = pXml->ReadFloat("m_fLongestExtent", 1.0f);
    for (int i = 0; i < 3; ++i)
        m_vecCameraToPivot[i] = pXml->ReadFloat(c_aszToPivot[i], 0.0f);
    return true;
}

void CNavigation::DrawPivotMarker(float fSize) const
{
    glPushMatrix();
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT);
    glLineWidth(1.0f);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glMultMatrixf(m_matParentTransform.Data());
    glTranslatef(m_vecPivot.x, m_vecPivot.y, m_vecPivot.z);
    const auto lines = [fSize](float fAlpha)
    {
        glColor4f(1.0f, 1.0f, 1.0f, fAlpha);
        glBegin(GL_LINES);
        for (int i = 0; i < 3; ++i)
        {
            float afA[3] = {0.0f, 0.0f, 0.0f};
            float afB[3] = {0.0f, 0.0f, 0.0f};
            afA[i] = -fSize;
            afB[i] = fSize;
            glVertex3fv(afA);
            glVertex3fv(afB);
        }
        glEnd();
    };
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    lines(0.1f);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    lines(1.0f);
    glPopAttrib();
    glPopMatrix();
}
