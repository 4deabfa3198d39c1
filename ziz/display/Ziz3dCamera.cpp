#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/Ziz3dCamera.h"

bool Ziz3dCameraDef::m_bReverseTranslate = false;
bool Ziz3dCameraDef::m_bReverseRotate = false;
bool Ziz3dCameraDef::m_bReverseZoom = false;
Ziz3dCamera::EHudStyle Ziz3dCameraDef::m_eHudStyle = static_cast<Ziz3dCamera::EHudStyle>(2);

void Ziz3dCameraDef::DrawSandboxIcon()
{
    if (m_pOwner->IsSelected())
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    else
        glColor4f(0.9f, 0.8f, 1.0f, 1.0f);
}

void Ziz3dCameraDef::SetReverseStates(bool bTranslate, bool bRotate, bool bZoom)
{
    m_bReverseTranslate = bTranslate;
    m_bReverseRotate = bRotate;
    m_bReverseZoom = bZoom;
}

void Ziz3dCameraDef::GetReverseStates(bool& bTranslate, bool& bRotate, bool& bZoom)
{
    bTranslate = m_bReverseTranslate;
    bRotate = m_bReverseRotate;
    bZoom = m_bReverseZoom;
}

Ziz3dCamera::Ziz3dCamera() : m_pCameraDef(new Ziz3dCameraDef(this)) {}

Ziz3dCamera::Ziz3dCamera(const Ziz3dCamera& cOther) : ZizDisplayObject(cOther), m_pCameraDef(new Ziz3dCameraDef(this))
{
}

Ziz3dCamera& Ziz3dCamera::operator=(const Ziz3dCamera& cOther)
{
    ZizDisplayObject::operator=(cOther);
    return *this;
}

Ziz3dCamera::~Ziz3dCamera()
{
    delete m_pCameraDef;
}

void Ziz3dCamera::DrawSandboxIcon()
{
    m_pCameraDef->DrawSandboxIcon();
}

int Ziz3dCamera::GetCameraState()
{
    return m_pCameraDef->GetCameraState();
}

void Ziz3dCamera::DuplicateFrom(Ziz3dCamera* pOther)
{
    m_pCameraDef->DuplicateFrom(pOther);
}

void Ziz3dCamera::DrawHud(const ZizCameraDescription* pCamera)
{
    m_pCameraDef->DrawHud(pCamera);
}

bool Ziz3dCamera::OrientsBasedOnPosition() const
{
    return m_pCameraDef->OrientsBasedOnPosition();
}

Ziz3dCamera::EProjectionType Ziz3dCamera::GetProjectionType() const
{
    return m_pCameraDef->GetProjectionType();
}

void Ziz3dCamera::SetProjectionType(EProjectionType eType)
{
    m_pCameraDef->SetProjectionType(eType);
}

void Ziz3dCamera::MouseButtonPress(const ZizMouseState& cState)
{
    m_pCameraDef->MouseButtonPress(cState);
}

void Ziz3dCamera::MouseButtonDoublePress(const ZizMouseState& cState)
{
    m_pCameraDef->MouseButtonDoublePress(cState);
}

void Ziz3dCamera::MouseButtonRelease(const ZizMouseState& cState)
{
    m_pCameraDef->MouseButtonRelease(cState);
}

void Ziz3dCamera::MouseWheelMotion(const ZizMouseState& cState, short sDelta)
{
    m_pCameraDef->MouseWheelMotion(cState, sDelta);
}

void Ziz3dCamera::MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bRestart)
{
    m_pCameraDef->MouseMotion(cState, vecDelta, bRestart);
}

void Ziz3dCamera::Zoom(const ZizBox3& cBox, const ZizVec3& vecA, const ZizVec3& vecB, float fValue)
{
    m_pCameraDef->Zoom(cBox, vecA, vecB, fValue);
}

void Ziz3dCamera::GetDisplaySystemControlledProperties(std::vector<const ZizProperty*>& vProperties)
{
    m_pCameraDef->GetDisplaySystemControlledProperties(vProperties);
}

void Ziz3dCamera::SelectFocus()
{
    m_pCameraDef->SelectFocus();
}

void Ziz3dCamera::LookAtFocus()
{
    m_pCameraDef->LookAtFocus();
}

ZizProperty* Ziz3dCamera::GetGuiProperty() const
{
    return m_pCameraDef->GetGuiProperty();
}

float Ziz3dCamera::GetGridSize() const
{
    return m_pCameraDef->GetGridSize();
}

void Ziz3dCamera::SetReverseStates(bool bTranslate, bool bRotate, bool bZoom)
{
    Ziz3dCameraDef::SetReverseStates(bTranslate, bRotate, bZoom);
}

void Ziz3dCamera::GetReverseStates(bool& bTranslate, bool& bRotate, bool& bZoom)
{
    Ziz3dCameraDef::GetReverseStates(bTranslate, bRotate, bZoom);
}

void Ziz3dCamera::SetHudStyle(EHudStyle eStyle)
{
    Ziz3dCameraDef::m_eHudStyle = eStyle;
}

Ziz3dCamera::EHudStyle Ziz3dCamera::GetHudStyle()
{
    return Ziz3dCameraDef::m_eHudStyle;
}
