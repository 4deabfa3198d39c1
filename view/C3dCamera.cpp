#include "view/C3dCamera.h"

#include "scene/ZizCameraDescription.h"
#include "view/CStandardNavigation.h"
#include "view/CTravelerNavigation.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizFocalPoint.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cfloat>
#include <cstdio>
#include <cstring>

ZizTexture C3dCamera::m_atexSandboxIcons[3];

namespace
{

ZizProperty* Real(C3dCamera* pCamera, const char* szName, double dDefault, float fMin = -FLT_MAX)
{
    ZizProperty* pProperty = pCamera->CreateProperty(szName, ZIZ_REAL, true);
    if (fMin != -FLT_MAX)
        pProperty->SetClamp(fMin, FLT_MAX);
    pProperty->SetAsDouble(dDefault);
    return pProperty;
}

ZizProperty* Enumeration(C3dCamera* pCamera, const char* szName, const std::vector<std::string>& vNames)
{
    ZizProperty* pProperty = pCamera->CreateProperty(szName, ZIZ_INT, true);
    pProperty->SetEnumerationNames(vNames, {});
    pProperty->SetAsInt(0);
    return pProperty;
}

CNavigation* NewNavigation(int nType, C3dCamera* pCamera)
{
    switch (nType)
    {
    case 0:
        return new CStandardNavigation(pCamera);
    case 1:
        return new CTrackballNavigation(pCamera);
    case 2:
        return new CTravelerNavigation(pCamera);
    default:
        return nullptr;
    }
}

} // namespace

C3dCamera::C3dCamera()
{
    SetName("Camera");
    CreateCameraProperties();
    m_pNavigation = new CStandardNavigation(this);
    AddTransformProperties(true, true, true);
    if (ZizProperty* pContributes = GetProperty("Display Object Properties:Contributes to scene extents"))
        pContributes->SetAsBool(false);
    SetExtents(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 0.0f)));
}

C3dCamera::~C3dCamera()
{
    delete m_pNavigation;
}

void C3dCamera::CreateCameraProperties()
{
    m_pProjectionType = Enumeration(this, "Projection type", {"Perspective", "Orthographic"});
    m_pNavigationType = Enumeration(this, "Navigation type", {"Standard", "Trackball", "Traveler"});
    m_pTranslationScale = Real(this, "Translation scale", 1.0);
    m_pRotationScale = Real(this, "Rotation scale", 1.0);
    m_pGridSize = Real(this, "Grid size", 60.0, 0.0f);
    m_pFrozen = Enumeration(this, "Frozen", {"Normal", "Frozen", "Locked"});
    m_pColor = CreateProperty("Color", ZIZ_COLOR, true);
    m_pColor->SetAsColor(0xff808080u);
    m_pFieldOfView = Real(this, "Field of view", 45.0, 0.001f);
    m_pIconSizeScale = Real(this, "Icon size scale", 1.0, 0.001f);
    m_pTarget = CreateProperty("Target", ZIZ_DISPLAY_OBJECT, true);
    m_pHandleZoomingBy = Enumeration(this, "Handle zooming by", {"Moving the camera", "Changing the field of view"});
    m_pLookAtFocalPoint = CreateProperty("Look at focal point", ZIZ_BOOL, true);
}

ZIZ_GUID C3dCamera::GetClassID() const
{
    ZIZ_GUID cId;
    cId.m_auiWords[0] = 0x176f12deu;
    cId.m_auiWords[1] = 0x407a9231u;
    cId.m_auiWords[2] = 0xa46bcdaeu;
    cId.m_auiWords[3] = 0x9c9bca86u;
    return cId;
}

ZizTexture* C3dCamera::GetSandboxIconTexture() const
{
    const int nType = m_pNavigationType->GetAsInt();
    return nType >= 0 && nType <= 2 ? &m_atexSandboxIcons[nType] : nullptr;
}

void C3dCamera::Calculate()
{
    ZizDisplayObject::Calculate();
    if (m_pProjectionType->HasChanged())
        SetProjectionType(static_cast<EProjectionType>(m_pProjectionType->PeekAsInt()));
    if (m_pNavigationType->HasChanged())
    {
        const int nType = m_pNavigationType->PeekAsInt();
        if (nType == m_eNavigationType)
            return;
        if (CNavigation* pNew = NewNavigation(nType, this))
        {
            *pNew = *m_pNavigation;
            delete m_pNavigation;
            m_pNavigation = pNew;
            m_pNavigation->ReOrient();
        }
        else
            PrintError("Default reached in C3dCamera::Calculate( ) [%d]\n", nType);
        m_eNavigationType = nType;
        return;
    }
    if (m_pTranslationScale->HasChanged() || m_pRotationScale->HasChanged())
        CopyUserScales();
}

void C3dCamera::CopyUserScales()
{
    m_pNavigation->SetUserScale(static_cast<float>(m_pTranslationScale->GetAsDouble()),
                                static_cast<float>(m_pRotationScale->GetAsDouble()));
}

void C3dCamera::ButtonPressed(ZizProperty* pProperty)
{
    if (pProperty == m_pLookAtFocalPoint)
        LookAtFocus();
    else
        ZizDisplayObject::ButtonPressed(pProperty);
}

bool C3dCamera::IsPropertyButton(ZizProperty* pProperty) const
{
    return pProperty == m_pLookAtFocalPoint || ZizDisplayObject::IsPropertyButton(pProperty);
}

std::string C3dCamera::GetPropertyDescription(const ZizProperty* pProperty) const
{
    const std::pair<const ZizProperty*, const char*> aDescriptions[] = {
        {m_pProjectionType, "Sets the type of projection used by the camera (perspective or orthographic)"},
        {m_pNavigationType, "Determines the type of mouse-based navigation"},
        {m_pTranslationScale, "Scales movement of the camera (panning, zooming)"},
        {m_pRotationScale, "Scales rotation of the camera"},
        {m_pGridSize, "Sets the outer limit of the grid in 3D projections"},
        {m_pFrozen, "Controls when and how the camera can be moved"},
        {m_pColor, "The color of the 3D icon"},
        {m_pFieldOfView, "Controls the projection's field of view"},
        {m_pIconSizeScale, "Scales the icon"},
        {m_pTarget, "When linked, the camera will 'look' at this object"}};
    for (const auto& [pKnown, szText] : aDescriptions)
        if (pKnown == pProperty)
            return szText;
    return ZizDisplayObject::GetPropertyDescription(pProperty);
}

void C3dCamera::ObjectTransformed(bool)
{
    for (ZizDisplayObject* pChild : GetChildren())
        pChild->ObjectTransformed(true);
}

bool C3dCamera::Advance()
{
    return m_pNavigation->Advance();
}

void C3dCamera::UpdateNavigationType()
{
    (void)m_pNavigationType->GetAsInt();
}

int C3dCamera::GetCameraState()
{
    return m_pFrozen->GetAsInt();
}

float C3dCamera::GetGridSize() const
{
    return static_cast<float>(m_pGridSize->GetAsDouble()) * 0.5f;
}

void C3dCamera::GetDisplaySystemControlledProperties(std::vector<const ZizProperty*>& vProperties)
{
    vProperties.insert(vProperties.end(),
                       {m_pNavigationType, m_pTranslationScale, m_pRotationScale, m_pGridSize, m_pFieldOfView});
}

void C3dCamera::SetupCamera(ZizCameraDescription* pCamera)
{
    const ZizMatrix4 matComposite = m_pCompositeTransform != nullptr ? *m_pCompositeTransform : ZizMatrix4();
    pCamera->m_matInvModelview = matComposite;
    pCamera->m_matModelview = matComposite;
    pCamera->m_matModelview.Invert();
    pCamera->m_fFieldOfView = static_cast<float>(m_pFieldOfView->GetAsDouble());
    pCamera->m_bAutoClipPlanes = true;
    AdjustParentOffset();
}

void C3dCamera::AdjustParentOffset()
{
    ZizMatrix4 matParent;
    if (GetParent() != nullptr)
        matParent = GetParent()->GetCompositeTransform();
    m_pNavigation->SetParentTransform(matParent);
}

void C3dCamera::AdjustZoomData(const ZizVec3& vecOrigin, ZizBox3& cBox, ZizVec3&, ZizVec3&)
{
    const ZizVec3 vecCentre = cBox.IsValid() ? cBox.Center() : ZizVec3(0.0f, 0.0f, 0.0f);
    if (vecOrigin == vecCentre)
        return;
    float fRadius = 0.0f;
    for (int i = 0; i < 8; ++i)
    {
        const ZizVec3 vecCorner((i & 1) ? cBox.m_vecMax.x : cBox.m_vecMin.x, (i & 2) ? cBox.m_vecMax.y : cBox.m_vecMin.y,
                                (i & 4) ? cBox.m_vecMax.z : cBox.m_vecMin.z);
        fRadius = std::max(fRadius, (vecCorner - vecOrigin).Length());
    }
    const float h = fRadius * 0.70710677f * 0.70710677f;
    cBox = ZizBox3(ZizVec3(-h, -h, -h), ZizVec3(h, h, h));
}

void C3dCamera::Zoom(const ZizBox3& cBox, const ZizVec3& vecRight, const ZizVec3& vecUp, float fScale)
{
    const ZizVec3 c = cBox.IsValid() ? cBox.Center() : ZizVec3(0.0f, 0.0f, 0.0f);
    ZizBox3 cScaled = cBox;
    if (cBox.IsValid())
    {
        const ZizVec3 vecHalf = cBox.Dimensions() * (0.5f * fScale);
        cScaled = ZizBox3(c - vecHalf, c + vecHalf);
    }
    ZizVec3 vecA = vecRight, vecB = vecUp;
    ZizDisplayObject* pParent = GetParent();
    CopyUserScales();
    if (pParent == nullptr)
    {
        m_pNavigation->SetPivot(cScaled.IsValid() ? cScaled.Center() : ZizVec3(0.0f, 0.0f, 0.0f));
        m_pNavigation->Zoom(cScaled, vecA, vecB);
        return;
    }
    auto* pFocalPoint = dynamic_cast<ZizFocalPoint*>(pParent);
    if (pFocalPoint != nullptr && pFocalPoint->GetParent() == nullptr)
        pFocalPoint->SetTranslation(c);
    else
        AdjustZoomData(pParent->GetCompositeTransform().GetTranslation(), cScaled, vecA, vecB);
    const ZizBox3 cParentBox = pParent->GetExtents();
    m_pNavigation->SetPivot(cParentBox.IsValid() ? cParentBox.Center() : ZizVec3(0.0f, 0.0f, 0.0f));
    m_pNavigation->Zoom(cScaled, vecA, vecB);
}

void C3dCamera::LookAtFocus()
{
    if (GetParent() == nullptr)
        return;
    const ZizBox3 cBox = GetParent()->GetExtents();
    m_pNavigation->SetPivot(cBox.IsValid() ? cBox.Center() : ZizVec3(0.0f, 0.0f, 0.0f));
    m_pNavigation->ReOrient();
}

void C3dCamera::SelectFocus()
{
    if (auto* pFocalPoint = dynamic_cast<ZizFocalPoint*>(GetParent()))
        pFocalPoint->Select(true);
}

float C3dCamera::FieldOfViewFactor()
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    const bool bAlt = pApp->IsAltDown(), bCtrl = pApp->IsCtrlDown();
    const float fFactor = (bAlt && !bCtrl) ? 4.0f : (bCtrl && !bAlt) ? 0.25f : 1.0f;
    return Ziz3dCameraDef::m_bReverseZoom ? -fFactor : fFactor;
}

void C3dCamera::SetClamped(ZizProperty* pProperty, double dValue)
{
    pProperty->SetAsDouble(dValue);
}

void C3dCamera::MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bHandled)
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (m_pHandleZoomingBy->GetAsInt() == 1 && pApp->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON) &&
        pApp->IsMouseButtonDown(ZizMouseState::MIDDLE_BUTTON))
    {
        SetClamped(m_pFieldOfView, m_pFieldOfView->GetAsDouble() + vecDelta.y * FieldOfViewFactor() *
                                                                       m_pTranslationScale->GetAsDouble());
        return;
    }
    CopyUserScales();
    m_pNavigation->MouseMotion(cState, vecDelta, bHandled);
}

void C3dCamera::MouseWheelMotion(const ZizMouseState& cState, short sDelta)
{
    if (m_pHandleZoomingBy->GetAsInt() == 1)
    {
        SetClamped(m_pFieldOfView, m_pFieldOfView->GetAsDouble() + m_pTranslationScale->GetAsDouble() * 40.0 *
                                                                       FieldOfViewFactor() * sDelta * 0.001);
        return;
    }
    CopyUserScales();
    m_pNavigation->MouseWheelMotion(cState, sDelta);
}

void C3dCamera::MouseButtonRelease(const ZizMouseState& cState)
{
    m_pNavigation->MouseButtonRelease(cState);
}

void C3dCamera::DuplicateFrom(Ziz3dCamera* pOther)
{
    auto* pSource = dynamic_cast<C3dCamera*>(pOther);
    // Duplicating from itself would free the navigation it is about to clone.
    if (pSource == nullptr || pSource == this)
        return;
    delete m_pNavigation;
    m_pNavigation = pSource->m_pNavigation->CloneType(this);
    m_pNavigationType->SetAsInt(m_pNavigation->GetType());
    float fTranslation = 1.0f, fRotation = 1.0f;
    m_pNavigation->GetUserScales(fTranslation, fRotation);
    SetClamped(m_pTranslationScale, fTranslation);
    SetClamped(m_pRotationScale, fRotation);
    m_pFrozen->SetAsInt(0);
}

void C3dCamera::GlobalScale(float fFactor)
{
    m_pNavigation->GlobalScale(fFactor);
}

void C3dCamera::ComputeTransforms(ZizDisplayObject* pObject, ZizMatrix4 matParent)
{
    ZizMatrix4 matLocal;
    pObject->GetTransform(matLocal);
    const ZizMatrix4 matComposite = matParent * matLocal;
    pObject->SetCompositeTransform(matComposite);
    for (ZizDisplayObject* pChild : pObject->GetChildren())
        ComputeTransforms(pChild, matComposite);
}

bool C3dCamera::Save(ZizXMLInterface* pXml)
{
    return m_pNavigation->Save(pXml);
}

bool C3dCamera::Load(ZizXMLInterface* pXml)
{
    return m_pNavigation->Load(pXml);
}

void C3dCamera::SaveSpecial(ZizXMLInterface* pXml)
{
    pXml->AddAndMoveToChildNode("Special_Camera_Attributes");
    pXml->WriteInt("Navigation_type", m_pNavigationType->GetAsInt());
    pXml->WriteFloat("Translation_scale", static_cast<float>(m_pTranslationScale->GetAsDouble()));
    pXml->WriteFloat("Rotation_scale", static_cast<float>(m_pRotationScale->GetAsDouble()));
    ZizMatrix4 mat;
    GetTransform(mat);
    char szName[32];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            std::snprintf(szName, sizeof(szName), "transform_%d_%d", i, j);
            pXml->WriteFloat(szName, mat[4 * i + j]);
        }
    pXml->MoveToParent();
}

void C3dCamera::LoadSpecial(ZizXMLInterface* pXml)
{
    if (!pXml->MoveToChildNode("Special_Camera_Attributes"))
    {
        PrintError("Failed to find child node 'Special_Camera_Attributes'\n");
        return;
    }
    m_pNavigationType->SetAsInt(pXml->ReadInt("Navigation_type", 0));
    InvokeCalculate();
    SetClamped(m_pTranslationScale, pXml->ReadFloat("Translation_scale", 1.0f));
    SetClamped(m_pRotationScale, pXml->ReadFloat("Rotation_scale", 1.0f));
    ZizMatrix4 mat;
    char szName[32];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            std::snprintf(szName, sizeof(szName), "transform_%d_%d", i, j);
            mat[4 * i + j] = pXml->ReadFloat(szName, i == j ? 1.0f : 0.0f);
        }
    SetTransform(mat);
    pXml->MoveToParent();
}
