// The collision object's properties, placement and scaling.
#include "scene/CCollisionObject.h"

#include "scene/SceneClassId.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

constexpr float c_fMinHeight = 0.1f;
constexpr float c_fNoMax = FLT_MAX;

// Writes a value through the property's clamp; the property notifies only when it changes.
void SetReal(ZizProperty* pProperty, double dValue)
{
    if (pProperty->GetAsDouble() != dValue)
        pProperty->SetAsDouble(dValue);
}

} // namespace

CCollisionObject::CCollisionObject(CTreeModel* model) : m_pTreeModel(model)
{
    SetName("Collision object");
    m_pType = CreateProperty("Collision object:Type", ZIZ_INT, true);
    m_pType->SetEnumerationNames({"Sphere", "Capsule"}, {});
    m_pType->SetAsInt(0);
    m_pRadius = CreateProperty("Collision object:Radius", ZIZ_REAL, true);
    m_pRadius->SetAsDouble(5.0);
    m_pHeight = CreateProperty("Collision object:Height", ZIZ_REAL, true);
    m_pHeight->SetClamp(c_fMinHeight, c_fNoMax);
    m_pHeight->SetAsDouble(10.0);
    m_pUserData = CreateProperty("Collision object:User data", ZIZ_STRING, true);
    AddTransformProperties(true, true, false);
}

CCollisionObject::~CCollisionObject()
{
    DestroyOpenGL();
}

ZIZ_GUID CCollisionObject::GetClassID() const
{
    return SceneClassId(0x4fb3642f46fd4ed5ull, 0x66d4be960f394484ull);
}

void CCollisionObject::Select(bool bOn)
{
    ZizDisplayObject::Select(bOn);
    if (bOn)
        Hide(false);
}

float CCollisionObject::Radius() const
{
    return float(m_pRadius->GetAsDouble());
}

float CCollisionObject::Height() const
{
    return float(m_pHeight->GetAsDouble());
}

bool CCollisionObject::IsCapsule() const
{
    return std::clamp(m_pType->GetAsInt(), 0, 1) == 1;
}

void CCollisionObject::Calculate()
{
    ZizDisplayObject::Calculate();
    if (m_pType->HasChanged() || m_pRadius->HasChanged() || m_pHeight->HasChanged())
    {
        const float r = Radius();
        ZizBox3 cBox(ZizVec3(-r, -r, -r), ZizVec3(r, r, r));
        if (IsCapsule())
        {
            cBox.m_vecMax.z = r + Height();
            if (cBox.m_vecMin.z > cBox.m_vecMax.z)
                std::swap(cBox.m_vecMin.z, cBox.m_vecMax.z);
        }
        SetExtents(cBox);
    }
    m_pHeight->SetGuiEditable(IsCapsule());
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CCollisionObject::GetInfo(ZizVec3& vecCentre, float& fRadius, bool& bCapsule, ZizVec3& vecEnd,
                               std::string& strUserData)
{
    fRadius = Radius();
    m_pUserData->PullData();
    strUserData = m_pUserData->GetAsString();
    bCapsule = IsCapsule();
    ZizMatrix4 matTransform;
    GetTransform(matTransform);
    vecCentre = matTransform.GetTranslation();
    if (bCapsule)
        vecEnd = vecCentre + matTransform.GetAxis(2) * Height();
}

void CCollisionObject::SetInfo(ZizVec3 vecCentre, float fRadius, bool bCapsule, ZizVec3 vecEnd)
{
    SetReal(m_pRadius, fRadius);
    if (m_pType->GetAsInt() != (bCapsule ? 1 : 0))
        m_pType->SetAsInt(bCapsule ? 1 : 0);
    ZizMatrix4 matTransform;
    if (bCapsule)
    {
        ZizVec3 vecAxis = vecEnd - vecCentre;
        const float fLength = vecAxis.Length();
        SetReal(m_pHeight, std::max(fLength, c_fMinHeight));
        if (vecAxis.LengthSquared() != 0.0f)
            vecAxis = vecAxis / fLength;
        else
            vecAxis = ZizVec3(0.0f, 0.0f, 1.0f); // no direction to follow: keep the capsule upright
        // Crossing with X gives nothing for an axis along X; Y serves as the reference there.
        ZizVec3 vecSide = vecAxis.Cross(ZizVec3(1.0f, 0.0f, 0.0f));
        if (vecSide.LengthSquared() < 1.0e-12f)
            vecSide = vecAxis.Cross(ZizVec3(0.0f, 1.0f, 0.0f));
        matTransform.SetAxis(0, vecSide);
        matTransform.SetAxis(1, vecAxis.Cross(vecSide));
        matTransform.SetAxis(2, vecAxis);
        matTransform.OrthoNormalize();
    }
    matTransform.SetTranslation(vecCentre);
    SetTransform(matTransform);
}

void CCollisionObject::GlobalScale(float fFactor)
{
    SetReal(m_pRadius, Radius() * fFactor);
    SetReal(m_pHeight, std::max(Height() * fFactor, c_fMinHeight));
    SetTranslation(GetTranslation() * fFactor);
}
