// What a force works out once before each compute, so that evaluations only read.
#include "scene/forces/CForceObject.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "scene/ZizLight.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

ZizVec3 AxisThrough(const ZizMatrix4& matTransform, const ZizVec3& vecLocal, const ZizVec3& vecPosition)
{
    const ZizVec3 v = matTransform * vecLocal - vecPosition;
    return v.LengthSquared() > 0.0f ? v.Normalized() : ZizVec3::kZero;
}

} // namespace

bool CForceObject::InitForCompute()
{
    ZizMatrix4 matTransform;
    GetTransform(matTransform);
    m_vecPosition = matTransform * ZizVec3::kZero;
    m_vecDirection = AxisThrough(matTransform, ZizVec3(0.0f, 0.0f, -1.0f), m_vecPosition);
    m_vecSide = AxisThrough(matTransform, ZizVec3(-1.0f, 0.0f, 0.0f), m_vecPosition);
    m_vInclusionContainers.clear();
    GatherContainers(m_pModel, m_pIncludeContainers->GetAsString(), m_vInclusionContainers, this);
    m_vExclusionContainers.clear();
    GatherContainers(m_pModel, m_pExcludeContainers->GetAsString(), m_vExclusionContainers, this);
    m_bHasInclusionContainers = !m_vInclusionContainers.empty();
    m_bHasExclusionContainers = !m_vExclusionContainers.empty();
    if (m_eType == Geometry)
    {
        if (m_bRebuildCollisionMesh)
        {
            ComputeCollisionMesh();
            MaInitRayCasting();
        }
        m_setSourceGenerators.clear();
        MaPrepareForCompute();
        RefreshBehaviors();
    }
    return m_eType == Geometry && m_eSource == 1;
}

namespace
{

// Stores the value clamped to the property's range, with a value-changed notification, unless
// the property holds it already.
void SetIfDifferent(ZizProperty* pProperty, double fValue)
{
    if (pProperty->GetAsDouble() != fValue)
        pProperty->SetAsDouble(fValue);
}

} // namespace

void CForceObject::ObjectTransformed(bool bFromParent)
{
    ZizDisplayObject::ObjectTransformed(bFromParent);
    const ZizVec3 vecScale = GetScale();
    m_bUniformScale = vecScale.x == vecScale.y && vecScale.x == vecScale.z;
    m_bRebuildCollisionMesh = true;
    if (!m_pModel)
        return;
    for (CGenerator* pGenerator : m_pModel->m_vActiveGenerators)
        pGenerator->MarkDirtyForContainerForce(this);
    if (m_eType == Geometry && IncludeInModel() && !IsHidden())
        m_pModel->m_bStatsDirty = true;
    if (GetNormalsProjection() == 1 && m_pModel->m_pLight)
        m_pModel->m_pLight->ComputeGlobalLighting();
}

void CForceObject::GlobalScale(float fScale)
{
    for (ZizProperty* pProperty :
         {m_pAttenuationFalloff, m_pAttenuationDistance, m_pAlignAttenuationFalloff, m_pAlignAttenuationDistance})
        SetIfDifferent(pProperty, pProperty->GetAsDouble() * fScale);
    SetTranslation(GetTranslation() * fScale);
    if (m_eType == Geometry)
    {
        if (ZizProperty* pUniform = GetProperty("Transform:Scale:Uniform"))
            SetIfDifferent(pUniform, pUniform->GetAsDouble() * fScale);
    }
}

void CForceObject::SetLodData(int nNumLods)
{
    if (nNumLods != m_nNumLods)
    {
        m_nNumLods = nNumLods;
        if (m_eType == Geometry)
            m_bReloadDisplay = m_bRebuildMeshList = true;
    }
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CForceObject::ResetLightmapScalars()
{
    SetIfDifferent(m_pLightmapScale, 1.0);
}

void CForceObject::SetupForIncludingInModel()
{
    if (!m_pIncludeInModel->GetAsBool())
        m_pIncludeInModel->SetAsBool(true);
    if (!m_pAmbientOccluder->GetAsBool())
        m_pAmbientOccluder->SetAsBool(true);
}

void CForceObject::SetupForGrowing()
{
    if (m_pForceAction->GetAsInt() != 1)
        m_pForceAction->SetAsInt(1);
    if (m_pCollideAction->GetAsInt() != 1)
        m_pCollideAction->SetAsInt(1);
}
