// A control point's properties, selection and buttons.
#include "scene/CControlPoint.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/SceneClassId.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

namespace
{

ZizProperty* Button(CControlPoint* pPoint, const char* szName)
{
    return pPoint->CreateProperty(szName, ZIZ_BOOL, true);
}

} // namespace

CControlPoint::CControlPoint()
{
    m_pStyle = CreateProperty("Settings:Style", ZIZ_INT, true);
    m_pStyle->SetEnumerationNames({"Corner", "Linear", "Smooth"}, {});
    m_pEditGlobal = Button(this, "Settings:Edit global properties");
    m_pSelectNext = Button(this, "Select:Next");
    m_pSelectPrevious = Button(this, "Select:Previous");
    m_pSelectToEnd = Button(this, "Select:To end (Alt + click)");
    m_pGrow = Button(this, "Select:Grow");
    m_pShrink = Button(this, "Select:Shrink");
    m_pSelectAll = Button(this, "Select:All");
    m_pAddAfter = Button(this, "Add Control Point:After");
    m_pAddBefore = Button(this, "Add Control Point:Before");
    m_pSmooth = Button(this, "Tools:Smooth");
    m_pAlign = Button(this, "Tools:Align");
    m_pFit = Button(this, "Tools:Fit to mesh");
    AddTransformProperties(true, true, true);
}

ZIZ_GUID CControlPoint::GetClassID() const
{
    return SceneClassId(0x4a6d9f1e5ce6ffccull, 0x2f3ca1cd8f7feebcull);
}

CTreeModel* CControlPoint::Model() const
{
    return m_pNode ? m_pNode->GetTreeModel() : nullptr;
}

int CControlPoint::CountSelectedCenters() const
{
    CTreeModel* pModel = Model();
    return pModel ? pModel->GetNumCenterControlPointsSelected() : (m_eRole == ROLE_CENTER && IsSelected() ? 1 : 0);
}

void CControlPoint::SetOrientations(ZizMatrix3 matDrawnOrientation, ZizMatrix3 matFrame)
{
    m_matDrawnOrientation = matDrawnOrientation;
    m_matFrame = matFrame;
    m_matInvFrame = matFrame;
    m_matInvFrame.Invert();
}

void CControlPoint::SetPositions(const ZizVec3& vecDrawnPoint, const ZizVec3& vecPosition,
                                 const ZizVec3& vecBasePosition)
{
    m_vecDrawnPoint = vecDrawnPoint;
    m_vecPosition = vecPosition;
    m_vecBasePosition = vecBasePosition;
    m_bIgnoreNextTransform = true;
    SetTranslation(vecPosition);
    m_bIgnoreNextTransform = true;
    const ZizMatrix4 matComposite = ComputeCompositeTransform();
    m_bIgnoreNextTransform = true;
    SetCompositeTransform(matComposite);
}

void CControlPoint::SetStyle(CPointSpline::EPointStyle eStyle)
{
    const int nStyle = std::clamp(static_cast<int>(eStyle), 0, 2);
    if (m_pStyle->GetAsInt() != nStyle)
        m_pStyle->SetAsInt(nStyle);
}

CPointSpline::EPointStyle CControlPoint::GetStyle() const
{
    return static_cast<CPointSpline::EPointStyle>(m_pStyle->GetAsInt());
}

void CControlPoint::Select(bool bSelect)
{
    ZizDisplayObject::Select(bSelect);
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (m_eRole == ROLE_CENTER)
    {
        for (CControlPoint* pHandle : {m_pBefore, m_pAfter})
        {
            if (!pHandle)
                continue;
            pHandle->Select(bSelect);
            pHandle->m_pStyle->SetAsInt(m_pStyle->GetAsInt());
        }
        if (bSelect && pHost && pHost->IsAltDown())
            SelectNext(false, true);
    }
    if (bSelect)
    {
        UpdateButtons();
        if (pHost)
            pHost->ForceEditMode(static_cast<EEditMode>(1));
        return;
    }
    if (m_pNode)
        m_pNode->ForceNewPointsWhenResampled();
    UpdateButtons();
}

void CControlPoint::SelectNext(bool bDeselectThis, bool bToEnd)
{
    SelectAlong(true, bDeselectThis, bToEnd);
}

void CControlPoint::SelectPrevious(bool bDeselectThis, bool bToEnd)
{
    SelectAlong(false, bDeselectThis, bToEnd);
}

void CControlPoint::SelectAlong(bool bForward, bool bDeselectThis, bool bToEnd)
{
    CControlPoint* pNext = bForward ? m_pNext : m_pPrevious;
    if ((CountSelectedCenters() != 1 && !bToEnd) || !pNext)
        return;
    if (m_eRole != ROLE_CENTER && !bToEnd)
    {
        if (bDeselectThis)
            Select(false);
        return;
    }
    if (bDeselectThis)
        Select(false);
    pNext->Select(true);
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pHost)
        pHost->RedrawPropertyBars(true, false);
    if (bToEnd)
        pNext->SelectAlong(bForward, bDeselectThis, true);
    // A forward run to the end never reports the selection; a backward run reports every step.
    if ((!bToEnd || !bForward) && pHost)
        pHost->SelectionChanged(false);
}

void CControlPoint::SelectAll()
{
    SelectNext(false, true);
    SelectPrevious(false, true);
}

void CControlPoint::GrowSelection()
{
    if (CTreeModel* pModel = Model())
        pModel->m_bGrowControlPointSelection = true;
}

void CControlPoint::ShrinkSelection()
{
    if (CTreeModel* pModel = Model())
        pModel->m_bShrinkControlPointSelection = true;
}

bool CControlPoint::IsCenterSelected() const
{
    switch (m_eRole)
    {
    case ROLE_CENTER:
        return IsSelected();
    case ROLE_OUT_HANDLE:
        return m_pBefore && m_pBefore->IsSelected();
    case ROLE_IN_HANDLE:
        return m_pAfter && m_pAfter->IsSelected();
    default:
        ZizPrintToConsole("<error>INTERNAL ERROR: Invalid control point style.\n");
        return false;
    }
}

void CControlPoint::UpdateButtons()
{
    const bool bEditable = m_eRole != ROLE_CENTER || CountSelectedCenters() == 1;
    for (ZizProperty* p : {m_pSelectNext, m_pSelectPrevious, m_pAddAfter, m_pAddBefore})
        p->SetGuiEditable(bEditable);
}

bool CControlPoint::IsPropertyButton(ZizProperty* p) const
{
    return (p != m_pStyle && p->GetType() == ZIZ_BOOL && p->GetName().rfind("Transform:", 0) != 0) ||
           ZizTransform::IsPropertyButton(p);
}

bool CControlPoint::IsPropertyVisible(ZizProperty* p) const
{
    if (p == m_pStyle || p == m_pSelectNext || p == m_pSelectPrevious || p == m_pSelectToEnd || p == m_pSmooth ||
        p == m_pAlign)
        return IsCenterSelected();
    if (p == m_pAddAfter || p == m_pAddBefore)
    {
        ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
        return IsCenterSelected() && (!pHost || pHost->GetNumSelectedObjects() <= 3);
    }
    const std::string& strName = p->GetName();
    if (strName.rfind("Transform:Translation:", 0) == 0)
        return AllowTranslationManipulation();
    return strName.find("Scale:") == std::string::npos;
}

bool CControlPoint::AllowTranslationManipulation() const
{
    if (m_nIndex > 0)
        return true;
    return m_pNode && m_pNode->AllowFirstControlPointToMove();
}

void CControlPoint::ButtonPressed(ZizProperty* p)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (p == m_pEditGlobal)
    {
        if (pHost)
        {
            pHost->ShowActiveWindowProperties();
            pHost->SetPropertyBarFilter("Hand Drawing");
        }
    }
    else if (p == m_pSelectNext)
        SelectNext(true, false);
    else if (p == m_pSelectPrevious)
        SelectPrevious(true, false);
    else if (p == m_pSelectToEnd)
        SelectNext(false, true);
    else if (p == m_pGrow)
        GrowSelection();
    else if (p == m_pShrink)
        ShrinkSelection();
    else if (p == m_pSelectAll)
        SelectAll();
    else if (p == m_pAddAfter)
        AddControlPointAfter();
    else if (p == m_pAddBefore)
        AddControlPointBefore();
    else if (p == m_pSmooth)
        Smooth();
    else if (p == m_pAlign)
        Align();
    else if (p == m_pFit)
        Fit();
    else if (p->GetName() == "Transform:Translation:Reset translation")
        SetTranslation(m_vecBasePosition);
    else
        ZizTransform::ButtonPressed(p);
    UpdateButtons();
}

void CControlPoint::Calculate()
{
    ZizDisplayObject::Calculate();
    if (m_pStyle->HasChanged() && m_eRole == ROLE_CENTER && m_pNode)
    {
        const CPointSpline::EPointStyle eStyle = GetStyle();
        m_pNode->RecordControlPointStyle(m_nIndex, eStyle);
        // The in-handle drives and the out-handle follows.
        if (CControlPoint* pHandle = m_pBefore ? m_pBefore : m_pAfter)
        {
            pHandle->m_pStyle->SetAsInt(static_cast<int>(eStyle));
            pHandle->EnforceStyle();
        }
    }
    UpdateButtons();
}

void CControlPoint::AddControlPointAfter()
{
    if (CountSelectedCenters() != 1 || m_eRole != ROLE_CENTER || !m_pNode)
        return;
    if (CTreeModel* pModel = Model())
        pModel->AddControlPointToNode(m_pNode, m_nIndex);
    m_pNode->MarkFrameAsDirty();
}

void CControlPoint::AddControlPointBefore()
{
    if (m_eRole != ROLE_CENTER || m_nIndex <= 2 || !m_pNode)
        return;
    if (CTreeModel* pModel = Model())
        pModel->AddControlPointToNode(m_pNode, m_nIndex - 3);
    m_pNode->MarkFrameAsDirty();
}
