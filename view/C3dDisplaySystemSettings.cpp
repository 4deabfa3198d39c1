// Clipping planes, extents, grid and snap settings and the view-setup section of the model file.
#include "view/C3dDisplaySystem.h"

#include "model/tree/CTreeModel.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/xml/ZizXMLInterface.h"

namespace
{

const char* const c_aszTypes[4] = {"PT_UPPER_LEFT", "PT_LOWER_LEFT", "PT_UPPER_RIGHT", "PT_LOWER_RIGHT"};
const char* const c_aszGrids[4] = {"Grid_Upper_Left", "Grid_Lower_Left", "Grid_Upper_Right", "Grid_Lower_Right"};
const char* const c_aszProjections[4] = {"Projection_Upper_Left", "Projection_Lower_Left", "Projection_Upper_Right",
                                         "Projection_Lower_Right"};
const int c_anDefaultTypes[4] = {1, 2, 0, 3};

} // namespace

ZizBox3 C3dDisplaySystem::ComputeExtents() const
{
    ZizBox3 cBox;
    for (ZizDisplayObject* pObject : m_vObjects)
    {
        if (auto* pModel = dynamic_cast<CTreeModel*>(pObject))
        {
            const ZizBox3 cModel = pModel->m_sStats.m_cExtents;
            if (cModel.IsValid())
                cBox += cModel;
        }
        else
            pObject->GetExtentsOfDescendants(cBox, ZizMatrix4(), false);
    }
    if (!cBox.IsValid())
        return ZizBox3(ZizVec3(-20.0f, -20.0f, -5.0f), ZizVec3(20.0f, 20.0f, 50.0f));
    for (int i = 0; i < 3; ++i)
        if (cBox.m_vecMin[i] == cBox.m_vecMax[i])
        {
            cBox.m_vecMin[i] -= 0.1f;
            cBox.m_vecMax[i] += 0.1f;
        }
    return cBox;
}

void C3dDisplaySystem::ComputeClippingPlanes()
{
    if (m_vObjects.empty())
        return;
    m_cExtents = ComputeExtents();
    const float d = m_cExtents.Dimensions().Length();
    m_fAutoNear = 0.001f * d;
    m_fAutoFar = 12.0f * d;
    UpdateClippingPlanes();
}

void C3dDisplaySystem::UpdateClippingPlanes()
{
    for (ZizCameraDescription* pCamera : m_apCameraDescriptions)
    {
        pCamera->m_bAutoClipPlanes = m_bAutomaticClippingPlanes;
        pCamera->m_fNearClip = m_bAutomaticClippingPlanes ? m_fAutoNear * m_fNearScale : m_fManualNear;
        pCamera->m_fFarClip = m_bAutomaticClippingPlanes ? m_fAutoFar * m_fFarScale : m_fManualFar;
    }
}

void C3dDisplaySystem::GlobalScale(float fScale)
{
    for (CProjection* pProjection : m_apProjections)
        pProjection->GlobalScale(fScale);
    ComputeClippingPlanes();
    UpdateClippingPlanes();
}

namespace
{

// The grids a setter changes: all four with apply-to-all, else the current one.
template <class F> void ForGrids(ZizGrid* const (&apGrids)[4], bool bAll, int nCurrent, F fnSet)
{
    for (int i = 0; i < 4; ++i)
        if (bAll || i == nCurrent)
            fnSet(apGrids[i]);
}

} // namespace

void C3dDisplaySystem::SetCurrentGridRendering(bool bOn)
{
    ForGrids(m_apGrids, m_bApplyToAllProjections, m_nCurrentViewport, [&](ZizGrid* p) { p->EnableRendering(bOn); });
}

bool C3dDisplaySystem::GetCurrentGridRendering() const
{
    return m_apGrids[m_nCurrentViewport]->IsRenderingEnabled();
}

void C3dDisplaySystem::SetGridLinesColor(const ZizVec4& vecColor)
{
    for (ZizGrid* pGrid : m_apGrids)
        pGrid->SetGridColor(vecColor);
}

void C3dDisplaySystem::SetCurrentSnapsPerTick(int nSpacing)
{
    ForGrids(m_apGrids, m_bApplyToAllProjections, m_nCurrentViewport, [&](ZizGrid* p) { p->SetSpacing(nSpacing); });
}

int C3dDisplaySystem::GetCurrentSnapsPerTick() const
{
    return m_apGrids[m_nCurrentViewport]->GetSpacing();
}

void C3dDisplaySystem::SetCurrentTransSnap(bool bOn)
{
    const float fUnits = GetCurrentTransSnapUnits();
    ForGrids(m_apGrids, m_bApplyToAllProjections, m_nCurrentViewport,
             [&](ZizGrid* p) { p->SetTransSnap(bOn, m_bApplyToAllProjections ? fUnits : p->GetDensity()); });
}

bool C3dDisplaySystem::GetCurrentTransSnap() const
{
    bool bSnap = false;
    float fUnits = 0.0f;
    m_apGrids[m_nCurrentViewport]->GetTransUnits(bSnap, fUnits);
    return bSnap;
}

void C3dDisplaySystem::SetCurrentTransSnapUnits(float fUnits)
{
    const bool bOn = GetCurrentTransSnap();
    ForGrids(m_apGrids, m_bApplyToAllProjections, m_nCurrentViewport, [&](ZizGrid* p) { p->SetTransSnap(bOn, fUnits); });
}

float C3dDisplaySystem::GetCurrentTransSnapUnits() const
{
    bool bSnap = false;
    float fUnits = 0.0f;
    m_apGrids[m_nCurrentViewport]->GetTransUnits(bSnap, fUnits);
    return fUnits;
}

void C3dDisplaySystem::SetCurrentRotSnap(bool bOn)
{
    const float fUnits = GetCurrentRotSnapUnits();
    ForGrids(m_apGrids, m_bApplyToAllProjections, m_nCurrentViewport, [&](ZizGrid* p) { p->SetRotSnap(bOn, fUnits); });
}

bool C3dDisplaySystem::GetCurrentRotSnap() const
{
    bool bSnap = false;
    float fUnits = 0.0f;
    m_apGrids[m_nCurrentViewport]->GetRotUnits(bSnap, fUnits);
    return bSnap;
}

void C3dDisplaySystem::SetCurrentRotSnapUnits(float fUnits)
{
    const bool bOn = GetCurrentRotSnap();
    ForGrids(m_apGrids, m_bApplyToAllProjections, m_nCurrentViewport, [&](ZizGrid* p) { p->SetRotSnap(bOn, fUnits); });
}

float C3dDisplaySystem::GetCurrentRotSnapUnits() const
{
    bool bSnap = false;
    float fUnits = 0.0f;
    m_apGrids[m_nCurrentViewport]->GetRotUnits(bSnap, fUnits);
    return fUnits;
}

void C3dDisplaySystem::SetCurrentScaleSnap(bool bOn)
{
    const float fUnits = GetCurrentScaleSnapUnits();
    ForGrids(m_apGrids, m_bApplyToAllProjections, m_nCurrentViewport,
             [&](ZizGrid* p) { p->SetScaleSnap(bOn, fUnits); });
}

bool C3dDisplaySystem::GetCurrentScaleSnap() const
{
    bool bSnap = false;
    float fUnits = 0.0f;
    m_apGrids[m_nCurrentViewport]->GetScaleUnits(bSnap, fUnits);
    return bSnap;
}

void C3dDisplaySystem::SetCurrentScaleSnapUnits(float fUnits)
{
    const bool bOn = GetCurrentScaleSnap();
    ForGrids(m_apGrids, m_bApplyToAllProjections, m_nCurrentViewport,
             [&](ZizGrid* p) { p->SetScaleSnap(bOn, fUnits); });
}

float C3dDisplaySystem::GetCurrentScaleSnapUnits() const
{
    bool bSnap = false;
    float fUnits = 0.0f;
    m_apGrids[m_nCurrentViewport]->GetScaleUnits(bSnap, fUnits);
    return fUnits;
}

void C3dDisplaySystem::UpdateSnapSettings()
{
    const ZizGrid* pGrid = m_apGrids[m_nCurrentViewport];
    pGrid->GetTransUnits(m_sSnapSettings.m_bTranslationSnap, m_sSnapSettings.m_fTranslationUnits);
    pGrid->GetRotUnits(m_sSnapSettings.m_bRotationSnap, m_sSnapSettings.m_fRotationUnits);
    pGrid->GetScaleUnits(m_sSnapSettings.m_bScaleSnap, m_sSnapSettings.m_fScaleUnits);
}

bool C3dDisplaySystem::Save(ZizXMLInterface* pXml)
{
    pXml->WriteFloat("Near_Clip", m_fAutoNear);
    pXml->WriteFloat("Far_Clip", m_fAutoFar);
    pXml->AddAndMoveToChildNode("Projection_Types");
    for (int i = 0; i < 4; ++i)
        pXml->WriteInt(c_aszTypes[i], m_apProjections[i]->GetType());
    pXml->MoveToParent();
    for (int i = 0; i < 4; ++i)
    {
        pXml->AddAndMoveToChildNode(c_aszGrids[i]);
        m_apGrids[i]->Save(pXml);
        pXml->MoveToParent();
    }
    for (int i = 0; i < 4; ++i)
    {
        pXml->AddAndMoveToChildNode(c_aszProjections[i]);
        m_apProjections[i]->Save(pXml);
        pXml->MoveToParent();
    }
    pXml->WriteInt("Current_Projection", m_nCurrentViewport);
    return true;
}

bool C3dDisplaySystem::Load(ZizXMLInterface* pXml)
{
    m_fAutoNear = pXml->ReadFloat("Near_Clip", 0.1f);
    m_fAutoFar = pXml->ReadFloat("Far_Clip", 100.0f);
    const auto missing = [this](const char* szName)
    { PrintWindowError((std::string("Failed to locate node '") + szName + "'\n").c_str()); };
    if (!ZizSysApp::m_pZizSysApp->IsInUndoRedo())
    {
        if (pXml->MoveToChildNode("Projection_Types"))
        {
            int anTypes[4];
            for (int i = 0; i < 4; ++i)
                anTypes[i] = pXml->ReadInt(c_aszTypes[i], c_anDefaultTypes[i]);
            pXml->MoveToParent();
            for (int i = 0; i < 4; ++i)
                ChangeProjection(static_cast<EProjectionType>(i), static_cast<CProjection::EType>(anTypes[i]));
        }
        else
            missing("Projection_Types");
    }
    for (int i = 0; i < 4; ++i)
    {
        if (!pXml->MoveToChildNode(c_aszGrids[i]))
        {
            missing(c_aszGrids[i]);
            continue;
        }
        m_apGrids[i]->Load(pXml);
        pXml->MoveToParent();
    }
    for (int i = 0; i < 4; ++i)
    {
        if (!pXml->MoveToChildNode(c_aszProjections[i]))
        {
            missing(c_aszProjections[i]);
            continue;
        }
        const bool bLoaded = m_apProjections[i]->Load(pXml);
        pXml->MoveToParent();
        if (!bLoaded)
            ChangeProjection(static_cast<EProjectionType>(i), CProjection::PERSPECTIVE);
    }
    const int nCurrent = pXml->ReadInt("Current_Projection", 2);
    // A damaged file can name any number; only the four viewports exist.
    m_nCurrentViewport = m_nSingleViewport = (nCurrent >= 0 && nCurrent <= 3) ? nCurrent : 2;
    return true;
}
