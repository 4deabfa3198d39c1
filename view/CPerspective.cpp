#include "view/CPerspective.h"

#include "scene/CSceneCamera.h"
#include "scene/ZizCameraDescription.h"
#include "view/C3dCamera.h"
#include "view/CNavigation.h"
#include "ziz/core/ZizMouseState.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <algorithm>
#include <cmath>

ZizMatrix4 CPerspective::m_cCopyBuffer;
ZizVec3 CPerspective::m_vecCopyPivot{0.0f, 0.0f, 0.0f};
bool CPerspective::m_bCanPaste = false;

CPerspective::CPerspective(ZizGrid* pGrid, ZizCameraDescription* pDescription)
    : CProjection(pGrid, pDescription), m_pCamera(new C3dCamera)
{
    m_pCamera->SetName("Perspective Camera");
}

CPerspective::~CPerspective()
{
    delete m_pCamera;
}

Ziz3dCamera* CPerspective::GetCamera() const
{
    return m_pCamera;
}

void CPerspective::PrepareToRender(bool bPicking)
{
    ZizCameraDescription* d = m_pCameraDescription;
    m_pCamera->SetCompositeTransform(m_pCamera->ComputeCompositeTransform());
    m_pCamera->SetupCamera(d);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(d->m_fFieldOfView, m_fAspectRatio, d->m_fNearClip, d->m_fFarClip);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(d->m_matModelview.Data());
    d->m_bOrthographic = false;
    CollectProjectionInfo(bPicking);
}

float CPerspective::GroundHalfSize(const ZizBox3& cExtents, float fCell)
{
    float h = 0.0f;
    if (cExtents.IsValid())
    {
        const ZizVec3 vecSize = cExtents.Dimensions();
        h = 0.5f * std::max({vecSize.x, vecSize.y, vecSize.z});
    }
    if (fCell != 0.0f)
        h = (std::floor(h / fCell) + 1.0f) * fCell;
    return h;
}

void CPerspective::PostRender()
{
    if (ZizSysApp::m_pZizSysApp->IsBeautyRender())
        return;
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glEnable(GL_BLEND);
    const float h = GroundHalfSize(m_boxExtents, static_cast<float>(m_pGrid->GetSpacing()) * m_pGrid->GetUnits());
    m_pGrid->SetCurrentView(ZizBox2(ZizVec2(-h, -h), ZizVec2(h, h)));
    m_pGrid->Draw3D();
    glPopAttrib();
}

bool CPerspective::LeftMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate, bool)
{
    BaseLeftMouseDown(nX, nY, bNavigate);
    m_pCamera->MouseButtonPress(cState);
    return true;
}

bool CPerspective::MiddleMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate)
{
    BaseMiddleMouseDown(nX, nY, bNavigate);
    m_pCamera->MouseButtonPress(cState);
    return true;
}

bool CPerspective::LeftMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate)
{
    CProjection::LeftMouseUp(nX, nY, cState, bNavigate);
    m_pCamera->MouseButtonRelease(cState);
    return true;
}

bool CPerspective::MiddleMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate)
{
    CProjection::MiddleMouseUp(nX, nY, cState, bNavigate);
    m_pCamera->MouseButtonRelease(cState);
    return true;
}

bool CPerspective::MouseMotion(int nX, int nY, int nDx, int nDy, const ZizMouseState& cState, bool bNavigate,
                               bool& bChanged)
{
    CProjection::MouseMotion(nX, nY, nDx, nDy, cState, bNavigate, bChanged);
    m_pCamera->MouseMotion(cState, ZizVec2(nDx * m_fMotionScale, nDy * m_fMotionScale), bChanged);
    return true;
}

bool CPerspective::MouseWheelMotion(int, int, int nDelta, const ZizMouseState& cState, bool)
{
    m_pCamera->MouseWheelMotion(cState, static_cast<short>(nDelta));
    return true;
}

void CPerspective::ZoomAll(const ZizVec3& vecA, const ZizVec3& vecB, float fScale)
{
    m_pCamera->Zoom(m_boxExtents, vecA, vecB, fScale);
}

void CPerspective::ZoomRegion(ZizBox3& cBox, const ZizVec3& vecA, const ZizVec3& vecB, float fScale)
{
    m_pCamera->Zoom(cBox, vecA, vecB, fScale);
}

void CPerspective::GlobalScale(float fScale)
{
    m_pCamera->GlobalScale(fScale);
}

ZizMatrix4 CPerspective::CameraPose() const
{
    ZizMatrix4 mat;
    m_pCamera->GetTransform(mat);
    return mat;
}

void CPerspective::SetCameraPose(const ZizMatrix4& matTransform, const ZizVec3& vecPivot)
{
    m_pCamera->SetTransform(matTransform);
    m_pCamera->GetNavigation()->SetPivot(vecPivot);
}

void CPerspective::CopyCamera()
{
    m_bCanPaste = true;
    m_cCopyBuffer = CameraPose();
    m_vecCopyPivot = m_pCamera->GetNavigation()->GetPivot();
}

void CPerspective::PasteCamera()
{
    SetCameraPose(m_cCopyBuffer, m_vecCopyPivot);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CPerspective::ResetCamera()
{
    SetCameraPose(m_matResetCamera, m_vecResetPivot);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CPerspective::SaveCamera()
{
    m_bHasSavedCamera = true;
    m_matSavedCamera = CameraPose();
    m_vecSavedPivot = m_pCamera->GetNavigation()->GetPivot();
}

void CPerspective::RestoreCamera()
{
    if (m_bHasSavedCamera)
        SetCameraPose(m_matSavedCamera, m_vecSavedPivot);
}

void CPerspective::HandleNewNavPoint(ZizVec3 vecPoint)
{
    m_fGlideStartTime = static_cast<float>(ZizSysApp::m_pZizSysApp->GetTime());
    m_fGlideEndTime = m_fGlideStartTime + 0.5f;
    m_vecGlideStart = m_pCamera->GetNavigation()->GetPivot();
    m_vecGlideTarget = vecPoint;
}

void CPerspective::StepSequence(float fLeftX, float fLeftY, float fMiddleX, float fMiddleY)
{
    m_pCamera->GetNavigation()->StepGesture(1, ZizVec2(fLeftX, fLeftY));
    m_pCamera->GetNavigation()->StepGesture(2, ZizVec2(fMiddleX, fMiddleY));
}

bool CPerspective::Advance()
{
    const bool bCapture = AdvanceCapture();
    if (m_fGlideStartTime < 0.0f)
        return bCapture;
    const float fNow = static_cast<float>(ZizSysApp::m_pZizSysApp->GetTime());
    const float f = std::clamp((fNow - m_fGlideStartTime) / (m_fGlideEndTime - m_fGlideStartTime), 0.0f, 1.0f);
    const float s = 1.0f / (1.0f + std::exp(6.0f - 12.0f * f));
    m_pCamera->GetNavigation()->SetTargetPivot(m_vecGlideStart + (m_vecGlideTarget - m_vecGlideStart) * s);
    if (fNow > m_fGlideEndTime)
        m_fGlideStartTime = m_fGlideEndTime = -1.0f;
    return true;
}

bool CPerspective::Save(ZizXMLInterface* pXml)
{
    const bool bResult = CProjection::Save(pXml);
    if (ZizSysApp::m_pZizSysApp->IsInUndoRedo())
        return bResult;
    pXml->AddAndMoveToChildNode("Camera");
    m_pCamera->Save(pXml);
    m_pCamera->SaveSpecial(pXml);
    pXml->MoveToParent();
    if (m_bHasSavedCamera)
    {
        pXml->AddAndMoveToChildNode("SavedCamera");
        pXml->WriteData("m_matSavedCamera", reinterpret_cast<const char*>(m_matSavedCamera.Data()), 64);
        pXml->WriteData("m_vecSavedPivot", reinterpret_cast<const char*>(m_vecSavedPivot.Data()), 12);
        pXml->MoveToParent();
    }
    return bResult;
}

bool CPerspective::Load(ZizXMLInterface* pXml)
{
    const bool bResult = CProjection::Load(pXml);
    if (ZizSysApp::m_pZizSysApp->IsInUndoRedo())
        return bResult;
    if (pXml->MoveToChildNode("Camera"))
    {
        m_pCamera->Load(pXml);
        m_pCamera->LoadSpecial(pXml);
        pXml->MoveToParent();
        m_bCanReset = true;
        m_matResetCamera = CameraPose();
        m_vecResetPivot = m_pCamera->GetNavigation()->GetPivot();
    }
    else
        ZizSysApp::m_pZizSysApp->PrintToConsole(
            std::string("<error>Scene Graph Renderer:  Failed to find child node 'Camera'\n"));
    if (pXml->MoveToChildNode("SavedCamera"))
    {
        m_bHasSavedCamera = true;
        pXml->ReadData("m_matSavedCamera", reinterpret_cast<char*>(m_matSavedCamera.Data()), 64);
        pXml->ReadData("m_vecSavedPivot", reinterpret_cast<char*>(m_vecSavedPivot.Data()), 12);
        pXml->MoveToParent();
    }
    return bResult;
}

void CPerspective::FillOutSceneCamera(CSceneCamera* pCamera, const ZizBox3&)
{
    const ZizCameraDescription* d = m_pCameraDescription;
    pCamera->SetName("Dropped perspective camera");
    const auto set = [pCamera](const char* szName, double dValue)
    {
        if (ZizProperty* pProperty = pCamera->GetProperty(szName))
            pProperty->SetAsDouble(dValue);
    };
    if (ZizProperty* pType = pCamera->GetProperty("Settings:Type"))
        pType->SetAsInt(0);
    set("Settings:FOV", d->m_fFieldOfView);
    set("Settings:Near", d->m_fNearClip);
    set("Settings:Far", d->m_fFarClip);
    pCamera->SetTranslation(d->m_vecCameraPos);
    // +Y along the look direction, then turned about it so that +Z points toward the view's up.
    const ZizVec3 y = d->m_vecLookDir.Normalized();
    ZizVec3 z = d->m_vecUp - y * d->m_vecUp.Dot(y);
    z.Normalize();
    const ZizVec3 x = y.Cross(z);
    ZizMatrix4 mat;
    mat.SetAxis(0, x);
    mat.SetAxis(1, y);
    mat.SetAxis(2, z);
    if (pCamera->GetTransformProperties() != nullptr)
        pCamera->SetRotation(mat.ConvertToAxisAngle());
    pCamera->Select(true);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}
