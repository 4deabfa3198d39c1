#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/gl/ZizOpenGL.h"

#include <algorithm>

namespace
{

// The pick colour of an id: red holds bits 0-7, green 8-15, blue 16-23 and alpha 24-31.
void SetPickColour(uint32_t uiId)
{
    glColor4ub(static_cast<GLubyte>(uiId & 0xFF), static_cast<GLubyte>((uiId >> 8) & 0xFF),
               static_cast<GLubyte>((uiId >> 16) & 0xFF), static_cast<GLubyte>((uiId >> 24) & 0xFF));
}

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

// Until the tree buffers draw for picking, the nodes' rendered skins are sent as flat triangles.
void DrawNodeFlat(CNode* pNode)
{
    std::vector<CSkin*> vSkins;
    pNode->GetRenderedSkins(vSkins);
    glBegin(GL_TRIANGLES);
    for (const CSkin* pSkin : vSkins)
    {
        if (pSkin == nullptr || pSkin->m_pVertices == nullptr || pSkin->m_pIndices == nullptr)
            continue;
        const uint32_t uiCorners = pSkin->m_uiNumIndices - pSkin->m_uiNumIndices % 3;
        for (uint32_t i = 0; i < uiCorners; ++i)
            glVertex3fv(pSkin->m_pVertices[pSkin->m_pIndices[i]].m_vecPosition.Data());
    }
    glEnd();
}

bool IsDrawable(const CNode* pNode)
{
    return pNode != nullptr && !pNode->IsHidden() && !pNode->IsDeleted();
}

// Hand-drawn geometry wins against other geometry at the same pixel, except in freehand tool
// mode 3, where strokes go onto whatever lies under them.
void DrawGeneratorFlat(CGenerator* pGenerator, bool bNodeIndexColours)
{
    const bool bSqueeze = pGenerator->m_bHandDrawn && ZizSysApp::m_pZizSysApp->GetFreeHandMode() != 3;
    if (bSqueeze)
        glDepthRange(0.0, 0.01);
    const std::vector<CNode*>& vNodes = pGenerator->GetGeneratedNodes();
    for (size_t i = 0; i < vNodes.size(); ++i)
    {
        if (!IsDrawable(vNodes[i]))
            continue;
        if (bNodeIndexColours)
            SetPickColour(static_cast<uint32_t>(i));
        DrawNodeFlat(vNodes[i]);
    }
    if (bSqueeze)
        glDepthRange(0.0, 1.0);
}

// The fixed-function state of a flat-colour pick draw.
void BeginFlatDraw()
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT);
    glUseProgram(0);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
}

void EndFlatDraw()
{
    glPopAttrib();
}

} // namespace

void CTreeModel::Pick(CGenerator*& pOutGenerator, CNode*& pOutNode, float& fOutDepth, ZizCameraDescription*, int nX,
                      int nY, bool bPickNode, bool bMeshGeneratorsOnly)
{
    pOutGenerator = nullptr;
    pOutNode = nullptr;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;

    // Colour pass: one id per drawn generator, in drawing order from 0.
    std::vector<CGenerator*> vDrawn;
    BeginFlatDraw();
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        const CNode* pTemplate = pGenerator->GetTemplateNode();
        if (bMeshGeneratorsOnly && (pTemplate == nullptr || !pTemplate->IsMeshNode()))
            continue;
        if (!pGenerator->m_bActive || pGenerator->IsHidden() || pGenerator->m_bHiddenForCompute)
            continue;
        SetPickColour(static_cast<uint32_t>(vDrawn.size()));
        DrawGeneratorFlat(pGenerator, false);
        vDrawn.push_back(pGenerator);
    }
    glFinish();
    const uint32_t uiId = ReadPickId(nX, nY, &fOutDepth);

    // A hidden generator never claims a pixel; the white background names no drawn generator.
    m_nPickedMaterialId = -1;
    m_nPickedMaterialPropertyIndex = -1;
    if (uiId < vDrawn.size() && !vDrawn[uiId]->IsHidden())
        pOutGenerator = vDrawn[uiId];

    // Node pass: the hit generator alone, each node in the colour of its index.
    if (bPickNode && pOutGenerator != nullptr && pOutGenerator->GetTemplateNode() != nullptr &&
        !pOutGenerator->GetTemplateNode()->IsBatched())
    {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawGeneratorFlat(pOutGenerator, true);
        glFinish();
        const uint32_t uiNode = ReadPickId(nX, nY, nullptr);
        const std::vector<CNode*>& vNodes = pOutGenerator->GetGeneratedNodes();
        if (uiNode < vNodes.size())
            pOutNode = vNodes[uiNode];
    }
    EndFlatDraw();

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
