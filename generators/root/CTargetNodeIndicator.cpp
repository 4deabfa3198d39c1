// What a target shows and stores: its indicator meshes and skin, its hints in the view, its
// generator icon, its part of the model file and its placement by hand.
#include "ziz/gl/ZizOpenGL.h"

#include "generators/root/CTargetNode.h"
#include "generators/root/GeneratorIcon.h"

#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cfloat>
#include <mutex>

namespace
{

constexpr int c_nIndicatorRenderStage = 20;

void LoadIndicatorMesh(SMeshInfo::SLod& sMesh, const char* szFile)
{
    if (!sMesh.m_vVertices.empty() || ZizSysApp::m_pZizSysApp == nullptr)
        return;
    sMesh.m_strFilename = ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/" + szFile;
    CAssets::LoadMeshSingle(sMesh);
}

// An indicator vertex: every field set, the frame fixed so the marker shades the same way
// whatever it is placed on.
CSkinVertex IndicatorVertex(const ZizVec3& vecPosition, const ZizVec3& vecNormal)
{
    CSkinVertex v;
    CSkinVertex::SetDefaultValues(&v);
    v.m_vecPosition = vecPosition;
    v.m_fAmbientOcclusion = 1.0f;
    v.m_vecNormal = vecNormal;
    v.m_fNormalW = 1.0f;
    v.m_vecBinormal = ZizVec3(0.0f, 1.0f, 0.0f);
    v.m_fBinormalW = 0.0f;
    v.m_vecTangent = ZizVec3(1.0f, 1.0f, 0.0f);
    v.m_vecTexCoord = ZizVec2(0.0f, 0.0f);
    v.m_vecWindExtraXY = ZizVec2(0.0f, 0.0f);
    v.m_vecLodPosition = vecPosition;
    v.m_fBlendValue = 1.0f;
    v.m_sBranchWindData = SBranchWindData();
    v.m_vecAnchor = ZizVec3();
    v.m_fWindExtraZ = 0.0f;
    v.m_uiPickIndex = 0;
    v.m_uiColor = 0xFFFFFFFFu;
    return v;
}

const char* const c_aszFileElements[6] = {"m_fGizmoOffset_x", "m_fGizmoOffset_y", "m_fGizmoOffset_z",
                                          "m_fTarget_x",      "m_fTarget_y",      "m_fTarget_z"};

} // namespace

void CTargetNode::LoadMeshes(CTreeModel*)
{
    // Several models may set up their templates at once; the meshes are shared by all of them.
    static std::mutex s_mutexMeshes;
    std::lock_guard<std::mutex> cLock(s_mutexMeshes);
    LoadIndicatorMesh(m_sClosestMesh, "closest.obj");
    LoadIndicatorMesh(m_sLaserMesh, "laser.obj");
}

void CTargetNode::ComputeSkin()
{
    const SMeshInfo::SLod& sMesh = m_eStyle == STYLE_LASER ? m_sLaserMesh : m_sClosestMesh;
    const float s = 0.5f * SizeValue();
    m_cIndicatorSkin.SetNumVertices(static_cast<uint32_t>(sMesh.m_vVertices.size()));
    m_cIndicatorSkin.m_bUsePositionOffset = false;
    m_cIndicatorSkin.m_vecPositionOffset = ZizVec3();
    ZizBox3 cBox;
    for (size_t i = 0; i < sMesh.m_vVertices.size(); ++i)
    {
        const SMeshAssetVertex& m = sMesh.m_vVertices[i];
        const ZizVec3 vecPosition = m_matStart * (m.m_vecPosition * s) + m_vecStartPos;
        m_cIndicatorSkin.m_pVertices[i] = IndicatorVertex(vecPosition, m_matStart * m.m_vecNormal);
        CSkinVertexExtra::SetDefaultValues(&m_cIndicatorSkin.m_pVertexExtras[i]);
        cBox.ExpandAround(vecPosition);
    }
    m_cIndicatorSkin.CopyIndices(sMesh.m_vIndices);
    SetExtents(cBox);
    m_uiFlags.m_bHasSkin = true;
}

void CTargetNode::GetRenderedSkins(int, std::vector<CSkin*>& vSkins, bool bExclude)
{
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || bExclude || m_cIndicatorSkin.m_uiNumVertices == 0)
        return;
    vSkins.push_back(&m_cIndicatorSkin);
}

void CTargetNode::FillTreeBuffers(int nNodeIndex, int nLod, int nThread, int nThreadCount, bool bForce)
{
    if (m_uiFlags.m_bTreeBuffersFilled && !bForce)
        return;
    if (m_uiFlags.m_bFrameDirty || m_uiFlags.m_bSkinDirty || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return;
    if (nThreadCount > 0 && static_cast<int>(static_cast<uint32_t>(m_nBufferRandom) % nThreadCount) != nThread)
        return;
    if (IsHidden() || (m_pGenerator && m_pGenerator->IsHidden()) || m_pGenerator == nullptr)
        return;
    m_cIndicatorSkin.m_boxExtents = GetExtents();
    m_pGenerator->ContributeSkinToBuffer(static_cast<ERenderStage>(c_nIndicatorRenderStage), nNodeIndex, 0, nLod,
                                         nThread, 0, &m_cIndicatorSkin, 0, 0, 0);
    m_uiFlags.m_bTreeBuffersFilled = true;
}

void CTargetNode::DrawImmediateModeExtras(bool bSelected, int nLevel, EHintFlags eHints,
                                          const ZizCameraDescription* pCamera)
{
    const CTreeModel* pModel = GetTreeModel();
    if (m_uiFlags.m_bCulled || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || pModel == nullptr ||
        (pModel->m_uiDrawFlags & c_uiTargetHintsDrawFlag) == 0)
        return;
    static GLUquadric* pQuadric = gluNewQuadric();
    if (IsElligibleForHints())
    {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glPushMatrix();
        glTranslatef(m_vecStartPos.x, m_vecStartPos.y, m_vecStartPos.z);
        glColor4f(1.0f, 0.0f, 0.0f, 0.6f);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
        glDisable(GL_DEPTH_TEST);
        gluSphere(pQuadric, 0.25 * SizeValue(), 12, 12);
        glDepthMask(GL_TRUE);
        glPopMatrix();
        glPopAttrib();

        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        if (m_eStyle == STYLE_LASER || m_eStyle == STYLE_CLOSEST_POINT || m_eStyle == STYLE_TARGET_LOCKED)
        {
            const ZizVec3& vecEnd = m_bTargetValid ? m_vecTarget : m_vecLaserEnd;
            glLineWidth(m_bTargetValid ? 1.0f : 2.0f);
            glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
            glBegin(GL_LINES);
            glVertex3f(m_vecStartPos.x, m_vecStartPos.y, m_vecStartPos.z);
            glVertex3f(vecEnd.x, vecEnd.y, vecEnd.z);
            glEnd();
        }
        glPopAttrib();
    }
    if (bSelected)
        CNode::DrawImmediateModeExtras(true, nLevel, eHints, pCamera);
}

void CTargetNode::BindGeneratorIconTexture(const std::vector<ZizProperty*>&)
{
    static ZizTexture texIcon;
    BindGeneratorIcon(texIcon, "generator_target.tga");
}

ZizVec4 CTargetNode::GetDefaultBackgroundIconColor() const
{
    return ZizVec4(192.0f / 255.0f, 75.0f / 255.0f, 75.0f / 255.0f, 1.0f);
}

bool CTargetNode::Save(ZizXMLInterface* pXml)
{
    const float afValues[6] = {m_vecGizmoOffset.x, m_vecGizmoOffset.y, m_vecGizmoOffset.z,
                               m_vecTarget.x,      m_vecTarget.y,      m_vecTarget.z};
    if (pXml && pXml->IsValid())
        for (int i = 0; i < 6; ++i)
            pXml->WriteFloat(c_aszFileElements[i], afValues[i]);
    return CNode::Save(pXml);
}

bool CTargetNode::Load(ZizXMLInterface* pXml)
{
    float* apMembers[6] = {&m_vecGizmoOffset.x, &m_vecGizmoOffset.y, &m_vecGizmoOffset.z,
                           &m_vecTarget.x,      &m_vecTarget.y,      &m_vecTarget.z};
    for (int i = 0; pXml && pXml->IsValid() && i < 6; ++i)
        if (pXml->HasData(c_aszFileElements[i]))
            *apMembers[i] = pXml->ReadFloat(c_aszFileElements[i], 0.0f);
    const bool bLoaded = pXml && CNode::Load(pXml);
    MarkFrameAsDirty();
    return bLoaded;
}

void CTargetNode::StubHandDrawn(const ZizVec3& vecPoint, float fRadius, const ZizVec3& vecDirection)
{
    CNode::StubHandDrawn(vecPoint, fRadius, vecDirection);
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    CNode* pParent = GetNodeParent();
    if (pApp == nullptr || pParent == nullptr)
        return;
    const ZizVec3 L = pApp->GetLookVector();
    Select(true);
    m_vecGizmoOffset = ZizVec3();
    const ZizVec3 Q = vecPoint - L * (0.1f * pParent->GetSize());
    ZizMatrix3 R = pParent->m_matStart;
    R.Invert();
    const ZizVec3 a = R * (Q - pParent->GetStartPosition());
    const ECommonOffsets aeOffsets[3] = {COMMON_ANCHOR_X, COMMON_ANCHOR_Y, COMMON_ANCHOR_Z};
    for (int i = 0; i < 3; ++i)
        if (ZizProperty* pProperty = GetCommonProperty(aeOffsets[i]))
            pProperty->SetAsDouble(a[i]);
    ZizMatrix3 F;
    OrientMatrixToVector(L, ZizVec3(0.0f, 0.0f, 1.0f), F);
    const ZizVec4 vecAxisAngle = (R * F).ConvertToAxisAngle();
    const ECommonOffsets aeRotation[4] = {COMMON_ANCHOR_AXIS_X, COMMON_ANCHOR_AXIS_Y, COMMON_ANCHOR_AXIS_Z,
                                          COMMON_ANCHOR_ANGLE};
    for (int i = 0; i < 4; ++i)
        if (ZizProperty* pProperty = GetCommonProperty(aeRotation[i]))
            pProperty->SetAsDouble(vecAxisAngle[i]);
    // Reading the values back lets the node take them in through its Calculate.
    if (ZizProperty* pProperty = GetCommonProperty(COMMON_ANCHOR_X))
        pProperty->GetAsDouble();
    if (ZizProperty* pProperty = GetCommonProperty(COMMON_ANCHOR_AXIS_X))
        pProperty->GetAsDouble();
    MarkFrameAsDirty();
    if (ZizDisplaySystem* pDisplay = pApp->GetActiveDisplaySystem())
        pDisplay->UpdateAnchorsNextDraw();
}

void CTargetNode::AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription*)
{
    m_nFirstManipulatorHandle = static_cast<int32_t>(vHandles.size());
}
