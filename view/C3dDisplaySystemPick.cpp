// The off-screen pick passes and the pointer's world positions.
#include "view/C3dDisplaySystem.h"

#include "model/CVerdeluneBaseObject.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/CAxis.h"
#include "scene/CFan.h"
#include "scene/ZizLight.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystemDef.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/math/ZizLine.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <cmath>

QOpenGLFramebufferObject* C3dDisplaySystem::m_pPickBuffer = nullptr;
C3dDisplaySystem* C3dDisplaySystem::m_pPickObject = nullptr;
bool C3dDisplaySystem::m_bForcePickRebuild = false;

namespace
{

ZizSysApp* App()
{
    return ZizSysApp::m_pZizSysApp;
}

} // namespace

void C3dDisplaySystem::ReleasePickBuffer()
{
    delete m_pPickBuffer;
    m_pPickBuffer = nullptr;
    m_pPickObject = nullptr;
}

void C3dDisplaySystem::SetPickMode(CVerdeluneBaseObject* pRequester, EPickMode eMode)
{
    m_pPickRequester = pRequester;
    m_ePickMode = eMode;
    App()->RedrawActiveDisplaySystem();
}

void C3dDisplaySystem::CancelPickMode()
{
    m_pPickRequester = nullptr;
    m_ePickMode = static_cast<EPickMode>(0);
    App()->RedrawActiveDisplaySystem();
}

bool C3dDisplaySystem::IsActiveViewPicking() const
{
    return GetCurrentCameraDescription()->m_bPicking;
}

void C3dDisplaySystem::PickView(int nViewport, int nOrder, int nCount)
{
    m_nDrawingViewport = m_nCurrentViewport;
    PrepareToRender();
    ZizCameraDescription* pCamera = m_apCameraDescriptions[nViewport];
    pCamera->m_nNumViews = nCount;
    pCamera->m_nViewIndex = nOrder;
    const SRect cRect = ViewRectangle(nViewport);
    SetViewport(cRect, true);
    m_apProjections[nViewport]->SetProjectionDimensions(static_cast<unsigned int>(std::max(cRect.w, 1)),
                                                        static_cast<unsigned int>(std::max(cRect.h, 1)));
    pCamera->m_bShadowPass = false;
    m_apProjections[nViewport]->PrepareToRender(false);
    DrawSceneForPicking();
}

void C3dDisplaySystem::PickOneView()
{
    PickView(m_nCurrentViewport, 0, 1);
}

void C3dDisplaySystem::PickTwoViewsVertical()
{
    if (m_nCurrentViewport == 0 || m_nCurrentViewport == 2)
        PickView(m_nCurrentViewport, m_nCurrentViewport == 2 ? 0 : 1, 2);
}

void C3dDisplaySystem::PickTwoViewsHorizontal()
{
    if (m_nCurrentViewport == 2 || m_nCurrentViewport == 3)
        PickView(m_nCurrentViewport, m_nCurrentViewport == 2 ? 0 : 1, 2);
}

void C3dDisplaySystem::PickFourViews()
{
    const int anOrder[4] = {1, 2, 0, 3};
    if (m_nCurrentViewport >= 0 && m_nCurrentViewport <= 3)
        PickView(m_nCurrentViewport, anOrder[m_nCurrentViewport], 4);
}

void C3dDisplaySystem::PickSceneGraph(ZizDisplayObject* pObject)
{
    if (m_ePickMode != 0)
        return;
    const ZizCameraDescription* pCamera = m_apCameraDescriptions[m_nDrawingViewport];
    if (!pObject->IsHidden())
    {
        glPushMatrix();
        glMultMatrixf(pObject->GetCompositeTransform().Data());
        const bool bSkip = (dynamic_cast<ZizLight*>(pObject) != nullptr && !m_bShowLight) ||
                           (dynamic_cast<CFan*>(pObject) != nullptr && !ShouldDrawFan()) ||
                           (dynamic_cast<CAxis*>(pObject) != nullptr && !m_bShowAxisIndicator);
        if (!bSkip)
        {
            pObject->Draw3D(10000000u, false, pCamera, false);
            pObject->Draw3D(10000000u, false, pCamera, true);
            // A nearer fragment changes the depth; an equal depth keeps the object visited first.
            ZizDisplayObject::PickTest(pObject);
        }
        glPopMatrix();
    }
    if ((pObject->IsHidden() && pObject->AreChildrenHiddenWithParent()) || pObject->IsTreeNode())
        return;
    for (ZizDisplayObject* pChild : pObject->GetChildren())
    {
        if (m_ePickMode != 0)
            break;
        PickSceneGraph(pChild);
    }
}

void C3dDisplaySystem::ModelPick(CGenerator*& pGenerator, CNode*& pNode, float& fDepth, bool bPickNode)
{
    pGenerator = nullptr;
    pNode = nullptr;
    fDepth = 1.0f;
    const CProjection* pProjection = GetCurrentProjection();
    m_nPickX = pProjection->m_nMouseX + ZizDisplaySystemDef::m_nCurrentViewportX;
    m_nPickY = pProjection->m_nMouseY + ZizDisplaySystemDef::m_nCurrentViewportY;
    ZizCameraDescription* pCamera = m_apCameraDescriptions[m_nDrawingViewport];
    pCamera->m_bPicking = true;
    if (m_pTreeModel != nullptr)
        m_pTreeModel->Pick(pGenerator, pNode, fDepth, pCamera, m_nPickX, m_nPickY, bPickNode, m_ePickMode != 0);
}

void C3dDisplaySystem::ScenePick(bool bWithAssembledNodes)
{
    const CProjection* pProjection = GetCurrentProjection();
    ZizDisplayObject::PrimePicking(pProjection->m_nMouseX, pProjection->m_nMouseY);
    m_apCameraDescriptions[m_nDrawingViewport]->m_bPicking = true;
    if (m_ePickMode == 0)
        for (ZizDisplayObject* pObject : m_vObjects)
            if (dynamic_cast<CTreeModel*>(pObject) == nullptr)
                PickSceneGraph(pObject);
    if (bWithAssembledNodes && m_pTreeModel != nullptr)
    {
        std::vector<ZizDisplayObject*> vNodes;
        m_pTreeModel->AssembleNodesForPicking(vNodes);
        for (ZizDisplayObject* pNode : vNodes)
            PickSceneGraph(pNode);
    }
    m_pPickedObject = ZizDisplayObject::m_pPickedObject;
    m_fPickedDepth = ZizDisplayObject::m_fLastDepth;
}

void C3dDisplaySystem::DrawSceneForPicking()
{
    m_pPrimarySelection = nullptr;
    glUseProgram(0);
    const QSize cSize(static_cast<int>(m_uiWidth), static_cast<int>(m_uiHeight));
    if (m_pPickBuffer == nullptr || m_bForcePickRebuild || m_pPickObject != this || m_pPickBuffer->size() != cSize)
    {
        delete m_pPickBuffer;
        QOpenGLFramebufferObjectFormat cFormat;
        cFormat.setMipmap(false);
        cFormat.setSamples(0);
        cFormat.setAttachment(QOpenGLFramebufferObject::Depth);
        cFormat.setTextureTarget(GL_TEXTURE_2D);
        cFormat.setInternalTextureFormat(GL_RGBA);
        m_pPickBuffer = new QOpenGLFramebufferObject(cSize, cFormat);
        m_bForcePickRebuild = false;
        m_pPickObject = this;
    }
    // The frame goes on into whatever framebuffer was bound (a widget's is not the default one).
    GLint nPreviousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &nPreviousFramebuffer);
    m_pPickBuffer->bind();
    ZizCameraDescription* pCamera = m_apCameraDescriptions[m_nDrawingViewport];
    const auto finish = [&]
    {
        pCamera->m_bPicking = pCamera->m_bPickingObjects = pCamera->m_bPickModeActive = false;
        glUseProgram(0);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(nPreviousFramebuffer));
        m_nPickState = 0;
    };
    if (m_nPickState == 1 && m_ePickMode == 0 &&
        m_cNodeManipulator.GetEditingMode() == CNodeManipulator::EDITING_FREEHAND &&
        m_cNodeManipulator.GetFreeHandMode() == 2)
    {
        const CProjection* pProjection = GetCurrentProjection();
        if (m_cNodeManipulator.PickForVertexEditing(pProjection->m_nMouseX, pProjection->m_nMouseY, pCamera))
        {
            m_pPickedNode = m_pTreeModel != nullptr ? m_pTreeModel->GetHelperNode() : nullptr;
            finish();
            return;
        }
    }
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_nPickState == 1)
    {
        const bool bModifier = App()->IsCtrlDown() || App()->IsAltDown() || App()->IsShiftDown() ||
                               App()->IsCharacterDown('T');
        if (!bModifier && m_ePickMode == 0)
            App()->SelectAll(false, false);
        else if (m_ePickMode != 0)
            pCamera->m_bPickModeActive = true;
    }
    CGenerator* pGenerator = nullptr;
    CNode* pNode = nullptr;
    float fModelDepth = 1.0f;
    switch (m_nPickState)
    {
    case 1:
        ClickPick();
        break;
    case 2:
        pCamera->m_bPickingObjects = true;
        ScenePick(false);
        break;
    case 3:
        ScenePick(false);
        ModelPick(pGenerator, pNode, fModelDepth, true);
        if (pNode == nullptr)
            m_bPickPointValid = false;
        else
            m_fPickedDepth = fModelDepth;
        ComputePickPoint();
        break;
    case 4:
    case 7:
        if (m_nPickState == 4 && m_bHandDrawing)
            break;
        ModelPick(pGenerator, pNode, fModelDepth, true);
        if (m_pTreeModel != nullptr)
            m_pTreeModel->SetHoverObject(pNode);
        if (pNode != nullptr || (m_nPickState == 4 && pGenerator != nullptr))
        {
            m_fPickedDepth = fModelDepth;
            ComputePickPoint();
        }
        else
            m_bPickPointValid = false;
        break;
    case 5:
        if (m_bHandDrawing)
            break;
        ModelPick(pGenerator, pNode, fModelDepth, true);
        ScenePick(false);
        if ((pGenerator != nullptr || pNode != nullptr) &&
            (m_pPickedObject == nullptr || m_fPickedDepth > fModelDepth))
        {
            if (m_pTreeModel != nullptr)
                m_pTreeModel->SetHoverObject(pNode != nullptr ? static_cast<ZizDisplayObject*>(pNode) : pGenerator);
            m_fPickedDepth = fModelDepth;
            ComputePickPoint();
        }
        else
        {
            if (m_pTreeModel != nullptr)
                m_pTreeModel->SetHoverObject(m_pPickedObject);
            if (m_pPickedObject != nullptr)
                ComputePickPoint();
        }
        break;
    case 6:
        ModelPick(pGenerator, pNode, fModelDepth, false);
        if (pGenerator != nullptr || pNode != nullptr)
        {
            m_bFocusPicked = true;
            m_fPickedDepth = fModelDepth;
            ComputePickPoint();
        }
        else
            m_bPickPointValid = false;
        break;
    default:
        break;
    }
    finish();
}

void C3dDisplaySystem::ClickPick()
{
    m_pPickedNode = nullptr;
    CGenerator* pGenerator = nullptr;
    CNode* pNode = nullptr;
    float fModelDepth = 1.0f;
    ModelPick(pGenerator, pNode, fModelDepth, true);
    const bool bModelHit = pGenerator != nullptr || pNode != nullptr;
    ScenePick(true);
    if (App()->IsCharacterDown('T'))
    {
        if (fModelDepth > 0.0f && fModelDepth < 1.0f)
        {
            ZizLine cLine;
            m_fPickedDepth = fModelDepth;
            ComputePickPoint();
            ComputeLineThroughPointer(cLine);
            m_cManipulator.MoveToPoint(m_vecPickPoint, GetCurrentCameraDescription()->m_vecLookDir,
                                       m_pPickedObject != nullptr ? m_pPickedObject : pNode, cLine);
        }
        return;
    }
    const int nEditMode = m_cNodeManipulator.GetEditingMode();
    if (m_pPickedObject != nullptr)
    {
        if (bModelHit && fModelDepth < m_fPickedDepth)
        {
            m_fPickedDepth = fModelDepth;
            if (nEditMode == 0)
                m_pPickedObject = pGenerator;
        }
        m_pPickedNode = nullptr;
    }
    else if (bModelHit)
    {
        if (nEditMode == 0 && pNode != nullptr && pGenerator == nullptr)
        {
            m_cNodeManipulator.ForceNodeEditing(true);
            m_pPickedObject = pNode;
        }
        else if (nEditMode == 0)
            m_pPickedObject = pGenerator;
        else if (pNode != nullptr)
            m_pPickedObject = pNode;
        m_fPickedDepth = fModelDepth;
        m_pPickedNode = pNode;
    }
    if (m_ePickMode != 0)
        return;
    m_bNodePicked = true;
    if (m_pPickedObject == nullptr)
    {
        m_bPickPointValid = false;
        UpdateManipulatorStatus();
        App()->SelectionChanged(false);
        return;
    }
    if (auto* pPickedNode = dynamic_cast<CNode*>(m_pPickedObject))
        m_pPickedNode = pPickedNode;
    if (App()->IsAltDown())
    {
        m_pPickedObject->Select(!m_pPickedObject->IsSelected());
        if (!m_pPickedObject->IsSelected())
        {
            m_pPickedNode = nullptr;
            m_bNodePicked = false;
            m_pPickedObject = nullptr;
        }
    }
    else
    {
        m_pPickedObject->Select(true);
        if (!App()->IsShiftDown())
            m_pPrimarySelection = m_pPickedObject;
    }
    ComputePickPoint();
    if (dynamic_cast<ZizLight*>(m_pPickedObject) != nullptr || dynamic_cast<CFan*>(m_pPickedObject) != nullptr)
    {
        m_cManipulator.m_uiCommands = 0x38;
        m_bLightPicked = true;
        m_bPickPointValid = false;
    }
    UpdateManipulatorStatus();
    App()->SelectionChanged(false);
}

void C3dDisplaySystem::DeliverClick()
{
    switch (static_cast<int>(m_ePickMode))
    {
    case 0:
        if (m_pTreeModel != nullptr)
            m_pTreeModel->SetHelperNode(m_pPickedNode);
        break;
    case 1:
        if (m_pPickRequester != nullptr)
            m_pPickRequester->DeliverNode(m_pPickedNode);
        m_pPickRequester = nullptr;
        m_ePickMode = static_cast<EPickMode>(0);
        App()->RedrawActiveDisplaySystem();
        break;
    case 2:
        if (m_pPickRequester != nullptr)
        {
            ZizLine cLine;
            ComputePickPoint();
            ComputeLineThroughPointer(cLine);
            m_pPickRequester->DeliverPointInSequence(m_vecPickPoint, cLine, m_pPickedNode);
        }
        break;
    default:
        break;
    }
}

bool C3dDisplaySystem::ComputePickPoint()
{
    const ZizCameraDescription* C = GetCurrentCameraDescription();
    const CProjection* pProjection = GetCurrentProjection();
    double adOut[3];
    if (gluUnProject(pProjection->m_nMouseX + C->m_anViewport[0], pProjection->m_nMouseY + C->m_anViewport[1],
                     m_fPickedDepth, C->m_adModelview, C->m_adProjection, C->m_anViewport, &adOut[0], &adOut[1],
                     &adOut[2]) != GL_TRUE)
        return false;
    m_vecPickPoint = ZizVec3(static_cast<float>(adOut[0]), static_cast<float>(adOut[1]), static_cast<float>(adOut[2]));
    m_bPickPointValid = true;
    for (ZizCameraDescription* pCamera : m_apCameraDescriptions)
        pCamera->m_vecPickPoint = m_vecPickPoint;
    return true;
}

bool C3dDisplaySystem::ViewUnproject(const ZizMouseState& cState, float fDepth, ZizVec3& vecOut) const
{
    const ZizCameraDescription* C = GetCurrentCameraDescription();
    double adOut[3];
    const int nResult = gluUnProject(cState.GetX(), cState.GetY(), fDepth, C->m_adModelview, C->m_adProjection,
                                     C->m_anViewport, &adOut[0], &adOut[1], &adOut[2]);
    vecOut = ZizVec3(static_cast<float>(adOut[0]), static_cast<float>(adOut[1]), static_cast<float>(adOut[2]));
    return nResult == GL_TRUE;
}

bool C3dDisplaySystem::ViewProject(const ZizVec3& vecPoint, ZizVec3& vecOut) const
{
    const ZizCameraDescription* C = GetCurrentCameraDescription();
    double adOut[3];
    const int nResult = gluProject(vecPoint.x, vecPoint.y, vecPoint.z, C->m_adModelview, C->m_adProjection,
                                   C->m_anViewport, &adOut[0], &adOut[1], &adOut[2]);
    vecOut = ZizVec3(static_cast<float>(adOut[0]), static_cast<float>(adOut[1]), static_cast<float>(adOut[2]));
    return nResult == GL_TRUE;
}

namespace
{

bool LineAtPixel(const ZizCameraDescription* C, int nX, int nY, ZizLine& cLine)
{
    double adNear[3], adFar[3];
    const bool bNear = gluUnProject(nX, nY, 0.0, C->m_adModelview, C->m_adProjection, C->m_anViewport, &adNear[0],
                                    &adNear[1], &adNear[2]) == GL_TRUE;
    const bool bFar = gluUnProject(nX, nY, 1.0, C->m_adModelview, C->m_adProjection, C->m_anViewport, &adFar[0],
                                   &adFar[1], &adFar[2]) == GL_TRUE;
    if (!bNear || !bFar)
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole(std::string("<warning> Failed to compute automatic force location\n"));
        cLine = ZizLine(ZizVec3(0.0f, -10.0f, 0.0f), ZizVec3(0.0f, 10.0f, 0.0f));
        return false;
    }
    cLine = ZizLine(ZizVec3(static_cast<float>(adNear[0]), static_cast<float>(adNear[1]), static_cast<float>(adNear[2])),
                    ZizVec3(static_cast<float>(adFar[0]), static_cast<float>(adFar[1]), static_cast<float>(adFar[2])));
    return true;
}

} // namespace

void C3dDisplaySystem::ComputeLineThroughPointer(ZizLine& cLine) const
{
    LineAtPixel(GetCurrentCameraDescription(), m_cMouseState.GetX(), m_cMouseState.GetY(), cLine);
}

void C3dDisplaySystem::ComputeLineThroughScreenOffset(float fX, float fY, ZizLine& cLine) const
{
    LineAtPixel(GetCurrentCameraDescription(), static_cast<int>(m_uiWidth * fX), static_cast<int>(m_uiHeight * fY),
                cLine);
}
