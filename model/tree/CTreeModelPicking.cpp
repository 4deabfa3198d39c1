#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "render/CShader.h"
#include "render/CShaderConstants.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/gl/ZizOpenGL.h"

#include <algorithm>

namespace
{

// The pixel's colour as a pick id, alpha left out, and its depth.
uint32_t ReadPickId(int nX, int nY, float* pDepth)
{
    GLubyte aColour[4] = {0, 0, 0, 0};
    glReadPixels(nX, nY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, aColour);
    if (pDepth != nullptr)
        glReadPixels(nX, nY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, pDepth);
    return static_cast<uint32_t>(aColour[0]) | (static_cast<uint32_t>(aColour[1]) << 8) |
           (static_cast<uint32_t>(aColour[2]) << 16);
}

// Ids must reach the target unchanged: no blending or dithering, and the nearest surface wins.
void BeginPickDraw()
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void EndPickDraw()
{
    CShader::UnBind();
    glPopAttrib();
}

} // namespace

void CTreeModel::Pick(CGenerator*& pOutGenerator, CNode*& pOutNode, float& fOutDepth, ZizCameraDescription* pCamera,
                      int nX, int nY, bool bPickNode, bool bMeshGeneratorsOnly)
{
    pOutGenerator = nullptr;
    pOutNode = nullptr;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pCamera != nullptr)
    {
        SetupFacingData(pCamera);
        if (pHost->BrenvoFullExportMode())
            SetupGlobalShaderVariables(pCamera);
    }

    // Colour pass: every drawable buffer in the colour of its own id, counted from 0.
    BeginPickDraw();
    unsigned int uiCounter = 0;
    bool bMore = true;
    for (int nPass = 0; nPass < 10 && bMore; ++nPass)
    {
        bMore = false;
        for (CGenerator* pGenerator : m_vActiveGenerators)
        {
            const CNode* pTemplate = pGenerator->GetTemplateNode();
            if (bMeshGeneratorsOnly && (pTemplate == nullptr || !pTemplate->IsMeshNode()))
                continue;
            if (IsEligibleForDrawing(pGenerator, false))
                bMore = pGenerator->Draw(DRAW_PICK, m_nCurrentLod, nPass, uiCounter, false) || bMore;
        }
    }
    glFinish();
    const uint32_t uiId = ReadPickId(nX, nY, &fOutDepth);

    // The generator whose buffer carries the id, with the material it was drawn with.
    m_nPickedMaterialId = -1;
    m_nPickedMaterialPropertyIndex = -1;
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        unsigned int uiMaterial = 0;
        int nProperty = -1;
        if (pGenerator->UsedBufferIndex(m_nCurrentLod, uiId, uiMaterial, nProperty))
        {
            pOutGenerator = pGenerator;
            m_nPickedMaterialId = int(uiMaterial);
            m_nPickedMaterialPropertyIndex = nProperty;
            break;
        }
    }

    // Node pass: the hit buffer alone, each vertex in the colour of its node's index.
    if (bPickNode && pOutGenerator != nullptr && pOutGenerator->GetTemplateNode() != nullptr &&
        !pOutGenerator->GetTemplateNode()->IsBatched())
    {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g_cShaderConstants.m_vecPickColor = ZizVec4(1.0f, 1.0f, 1.0f, -1.0f);
        pOutNode = pOutGenerator->PickNode(m_nCurrentLod, uiId, nX, nY);
        g_cShaderConstants.m_vecPickColor = ZizVec4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    EndPickDraw();

    // Subdivision pass: nodes of subdivision generators are found by a change of depth.
    ZizDisplayObject::m_pPickedObject = nullptr;
    ZizDisplayObject::m_nMouseX = nX;
    ZizDisplayObject::m_nMouseY = nY;
    ZizDisplayObject::m_fLastDepth = fOutDepth;
    const bool bGeneratorEditing = pHost->GetEditMode() == 0;
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (!pGenerator->AffectsSubD() || (bGeneratorEditing && !pGenerator->m_bRememberedSelection))
            continue;
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
        {
            if (pNode == nullptr)
                continue;
            pNode->DrawPickExtras(nullptr);
            ZizDisplayObject::PickTest(pNode);
        }
    }
    if (fOutDepth > ZizDisplayObject::m_fLastDepth)
    {
        if (auto* pNode = dynamic_cast<CNode*>(ZizDisplayObject::m_pPickedObject))
            pOutNode = pNode;
    }
}

void CTreeModel::AssembleNodesForPicking(std::vector<ZizDisplayObject*>& vOut)
{
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (pGenerator->GetTemplateNode() == nullptr || !pGenerator->GetTemplateNode()->SupportsSpecialPicking())
            continue;
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
        {
            if (pNode != nullptr)
                vOut.push_back(pNode);
        }
    }
}

void CTreeModel::AddReferenceDescendantsToNodeVector(std::vector<ZizDisplayObject*>&)
{
    // Base nodes name the reference node they sit on through their generator's reference
    // records; until those records exist no base node can be matched, so nothing is appended.
}

void CTreeModel::AddSelectedScreenSpaceCandidates(std::vector<ZizDisplayObject*>&, ZizDisplayObject*)
{
    // Forces and control points join once they are display objects; none can be moved in
    // screen space yet.
}

void CTreeModel::SetHoverObject(ZizDisplayObject* pObject)
{
    ZizDisplaySystem* pView = ZizSysApp::m_pZizSysApp->GetActiveDisplaySystem();
    const bool bHandDrawKey = pView != nullptr && pView->IsHandDrawKeyPressed();
    ZizDisplayObject* pNewHover = pObject;
    if (bHandDrawKey)
    {
        auto* pNode = dynamic_cast<CNode*>(pObject);
        const bool bQualifies = pNode != nullptr && pNode->CanOriginateHandDrawnObjects() &&
                                pNode->GetGenerator() != nullptr && pNode->GetGenerator()->m_bHandDrawnSource;
        if (!bQualifies)
            pNewHover = nullptr;
    }
    if (pNewHover == m_pHoverObject)
        return;
    m_pHoverObject = pNewHover;
    m_bHoverChanged = true;
    auto* pNode = dynamic_cast<CNode*>(pNewHover);
    if (bHandDrawKey && pNode != nullptr && pNode->m_pHandDrawn != nullptr)
        pNode->UpdateControlPoints();
}
