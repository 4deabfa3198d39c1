// The anchor's link to its node: copying the node's start frame, writing moves and turns back
// into the node's anchor properties, and placing the node from points and directions.
#include "scene/CAnchor.h"

#include "model/node/CNode.h"
#include "scene/SceneClassId.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"

#include <cmath>

namespace
{

const char* const c_apszOffset[3] = {"Common:Anchor:X", "Common:Anchor:Y", "Common:Anchor:Z"};
const char* const c_apszRotation[4] = {"Common:Anchor:Axis X", "Common:Anchor:Axis Y", "Common:Anchor:Axis Z",
                                       "Common:Anchor:Angle"};

double ReadNode(CNode* pNode, const char* szName)
{
    ZizProperty* pProperty = pNode->GetProperty(szName);
    return pProperty ? pProperty->GetAsDouble() : 0.0;
}

void WriteNode(CNode* pNode, const char* szName, double dValue)
{
    if (ZizProperty* pProperty = pNode->GetProperty(szName))
        pProperty->SetAsDouble(dValue);
}

ZizVec3 ReadOffset(CNode* pNode)
{
    return ZizVec3(float(ReadNode(pNode, c_apszOffset[0])), float(ReadNode(pNode, c_apszOffset[1])),
                   float(ReadNode(pNode, c_apszOffset[2])));
}

void WriteOffset(CNode* pNode, const ZizVec3& vecOffset)
{
    WriteNode(pNode, c_apszOffset[0], vecOffset.x);
    WriteNode(pNode, c_apszOffset[1], vecOffset.y);
    WriteNode(pNode, c_apszOffset[2], vecOffset.z);
}

void WriteRotation(CNode* pNode, const ZizVec4& vecAxisAngle)
{
    WriteNode(pNode, c_apszRotation[0], vecAxisAngle.x);
    WriteNode(pNode, c_apszRotation[1], vecAxisAngle.y);
    WriteNode(pNode, c_apszRotation[2], vecAxisAngle.z);
    WriteNode(pNode, c_apszRotation[3], vecAxisAngle.w);
}

// Axis components too small to mean anything are written as exact zeros.
ZizVec4 Cleaned(ZizVec4 v)
{
    for (float* p : {&v.x, &v.y, &v.z})
        if (std::fabs(*p) < 1e-7f)
            *p = 0.0f;
    return v;
}

ZizMatrix3 Inverse(ZizMatrix3 m)
{
    m.Invert();
    return m;
}

ZizMatrix3 RotationOf(const ZizVec4& vecAxisAngle)
{
    ZizMatrix3 m;
    m.Rotate(vecAxisAngle);
    return m;
}

} // namespace

CAnchor::CAnchor(CTreeModel* model) : m_pModel(model)
{
    SetName("Anchor");
    m_pAlignProperty = CreateProperty("Tools:Align with look vector", ZIZ_BOOL, true);
    AddTransformProperties(true, true, false);
    if (ZizSysApp::m_pZizSysApp)
        m_cAnchorGuid = ZizSysApp::m_pZizSysApp->CreateUuid();
    m_cLabel.SetSize(1.0f);
    m_cLabel.SetAlignment(TEXT_ALIGN_BOTTOM_LEFT);
    SetExtents(ZizBox3(ZizVec3(1.0f, 1.0f, 1.0f), ZizVec3(-1.0f, -1.0f, -1.0f)));
}

ZIZ_GUID CAnchor::GetClassID() const
{
    return SceneClassId(0x4ba9b2c9d2b39af1ull, 0xf2987ef2d5e3ddb5ull);
}

void CAnchor::InitOpenGL()
{
    m_cLabel.SetSize(10.0f);
    m_cLabel.SetAlignment(TEXT_ALIGN_MIDDLE_LEFT);
}

// The node's start orientation is B * R, R the turn of its anchor rotation properties; the node
// keeps only the product, so B is recovered from it.
ZizMatrix3 CAnchor::NodeAnchorOrientation() const
{
    const ZizVec3 vecAxis(float(ReadNode(m_pNode, c_apszRotation[0])), float(ReadNode(m_pNode, c_apszRotation[1])),
                          float(ReadNode(m_pNode, c_apszRotation[2])));
    const float fAngle = float(ReadNode(m_pNode, c_apszRotation[3]));
    const ZizVec3 vecUnit = vecAxis.Normalized();
    if (fAngle == 0.0f || vecUnit == ZizVec3::kZero)
        return m_pNode->m_matStart;
    ZizMatrix3 matTurn;
    matTurn.Rotate(vecUnit, fAngle);
    return m_pNode->m_matStart * Inverse(matTurn);
}

void CAnchor::SetNode(CNode* pNode)
{
    m_pNode = pNode;
    UpdateToCurrentTransform();
}

void CAnchor::UpdateToCurrentTransform()
{
    if (!m_pNode)
        return;
    m_bSyncing = true;
    m_vecStartPosition = m_pNode->GetStartPosition();
    m_matAnchorOrientation = NodeAnchorOrientation();
    SetTranslation(m_vecStartPosition);
    m_vecAnchorOffset = ReadOffset(m_pNode);
    SetRotation(m_pNode->m_matStart.ConvertToAxisAngle());
    m_bSyncing = false;
}

void CAnchor::MarkNodeDirty(bool bStitchParentToo)
{
    m_pNode->MarkFrameAsDirty();
    if (bStitchParentToo && m_pNode->IsStitchNode())
        if (CNode* pParent = m_pNode->GetNodeParent())
            pParent->MarkFrameAsDirty();
}

void CAnchor::RequestAnchorRefresh()
{
    if (ZizSysApp* pHost = ZizSysApp::m_pZizSysApp)
        if (ZizDisplaySystem* pDisplay = pHost->GetActiveDisplaySystem())
            pDisplay->UpdateAnchorsNextDraw();
}

void CAnchor::ObjectTransformed(bool bFromParent)
{
    if (!bFromParent && m_pNode && !m_bSyncing)
    {
        const ZizMatrix3 matInverse = Inverse(m_matAnchorOrientation);
        WriteOffset(m_pNode, m_vecAnchorOffset + matInverse * (GetTranslation() - m_vecStartPosition));
        ZizMatrix3 matTurn = RotationOf(Cleaned(GetRotation()));
        if (m_pNode->IsZoneNode())
            matTurn.RotateZ(90.0f);
        WriteRotation(m_pNode, Cleaned((matInverse * matTurn).ConvertToAxisAngle()));
        MarkNodeDirty(true);
    }
    for (ZizDisplayObject* pChild : GetChildren())
        pChild->ObjectTransformed(true);
}

void CAnchor::TranslateToPoint(const ZizVec3& vecPoint)
{
    const ZizMatrix3 matInverse = Inverse(NodeAnchorOrientation());
    WriteOffset(m_pNode, ReadOffset(m_pNode) + matInverse * (vecPoint - m_pNode->GetStartPosition()));
    MarkNodeDirty(false);
    RequestAnchorRefresh();
}

void CAnchor::RotateToPoint(const ZizVec3& vecPoint)
{
    const ZizMatrix3 matAnchor = NodeAnchorOrientation();
    const ZizVec3 vecDirection = (vecPoint - m_pNode->GetStartPosition()).Normalized();
    ZizMatrix3 matTarget;
    OrientMatrixToVector(vecDirection, ZizVec3::kUnitZ, matTarget);
    WriteRotation(m_pNode, (Inverse(matAnchor) * matTarget).ConvertToAxisAngle());
    MarkNodeDirty(true);
    RequestAnchorRefresh();
}

void CAnchor::TranslateStitchToPoint(const ZizVec3&)
{
    // Stitch nodes place themselves along the look vector; no such node kind is built here.
}

void CAnchor::ReactToClickMove(const ZizVec3& vecPoint, const ZizVec3& vecPoint2, bool bRotate, ZizDisplayObject*,
                               ZizLine&)
{
    (void)vecPoint2;
    if (!m_pNode)
        return;
    if (m_pNode->IsStitchNode())
        TranslateStitchToPoint(vecPoint);
    else if (bRotate)
        RotateToPoint(vecPoint);
    else
        TranslateToPoint(vecPoint);
}

void CAnchor::AlignToLookVector()
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    ZizMatrix3 matTurn = RotationOf(GetRotation());
    const ZizVec3 vecZ = matTurn * ZizVec3::kUnitZ;
    OrientMatrixToVector(-pHost->GetLookVector(), vecZ, matTurn);
    SetRotation(matTurn.ConvertToAxisAngle());
    pHost->RedrawActiveDisplaySystem();
}

ZizMatrix4 CAnchor::GetParentTransform() const
{
    ZizMatrix4 matParent;
    if (m_pNode)
        if (CNode* pParent = m_pNode->GetNodeParent())
            pParent->GetTransformForSceneHelpers(matParent);
    return matParent;
}

void CAnchor::SetGlobalPos(const ZizVec3& vecPosition)
{
    if (!m_pNode || !m_pNode->GetNodeParent())
        return;
    ZizMatrix4 matParent = GetParentTransform();
    matParent.Invert();
    ZizMatrix4 matPlace;
    matPlace.SetTranslation(vecPosition);
    SetTranslation((matParent * matPlace).GetTranslation());
    MarkNodeDirty(true);
}

void CAnchor::SetGlobalOrientation(const ZizVec3& vecDirection)
{
    if (!m_pNode || !m_pNode->GetNodeParent())
        return;
    ZizMatrix4 matParent = GetParentTransform();
    matParent.Invert();
    ZizMatrix3 matTarget;
    OrientMatrixToVector(vecDirection, ZizVec3::kUnitZ, matTarget);
    const ZizVec4 vecTurn = matTarget.ConvertToAxisAngle();
    ZizMatrix4 matTurn;
    if (vecTurn.w != 0.0f)
        matTurn.Rotate(vecTurn);
    SetRotation((matParent * matTurn).ConvertToAxisAngle());
    MarkNodeDirty(true);
}

void CAnchor::Calculate()
{
    if (m_pNode)
        MarkNodeDirty(true);
    ZizDisplayObject::Calculate();
}

void CAnchor::ButtonPressed(ZizProperty* pProperty)
{
    if (pProperty == m_pAlignProperty)
        AlignToLookVector();
    else
        ZizTransform::ButtonPressed(pProperty);
}

bool CAnchor::IsPropertyButton(ZizProperty* pProperty) const
{
    return pProperty == m_pAlignProperty || ZizTransform::IsPropertyButton(pProperty);
}
