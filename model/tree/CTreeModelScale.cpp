// Scaling the whole scene: the tree, the wind object, the forces and the collision objects.
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/CCollisionObject.h"
#include "scene/CFan.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

namespace
{

// The length properties the safe scale multiplies, since it leaves the size scalars alone.
const char* const c_aszLengthProperties[] = {"Spine:Length:Absolute",
                                             "Skin:Radius:Absolute",
                                             "Generation:Interval:Frequency",
                                             "Leaves:Size",
                                             "Mesh:Scale",
                                             "Mesh:Scale:Absolute",
                                             "Generation:Phyllotaxy:Nodes:Internode length",
                                             "Generation:Sink",
                                             "Placement:Radius",
                                             "Shape:Radius"};

void Record(ZizPropertyContainer* pObject, const std::string& strText)
{
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(pObject, strText, false);
}

} // namespace

void CTreeModel::ScaleSceneObjects(float fFactor, const std::string& strUndoText)
{
    // The wind object is recorded in both variants: an undo then restores it with everything else.
    if (m_pFan)
    {
        Record(m_pFan, strUndoText);
        m_pFan->GlobalScale(fFactor);
    }
    // Forces and collision objects are not undo records yet; they are scaled unrecorded.
    for (CForceObject* pForce : m_vForces)
        pForce->GlobalScale(fFactor);
    for (CCollisionObject* pObject : m_vCollisionObjects)
        pObject->GlobalScale(fFactor);
}

void CTreeModel::GlobalScale(float fFactor, const std::string& strUndoText)
{
    if (!m_pStartNode)
        return;
    Record(m_pStartNode, strUndoText);
    if (CGenerator* pRoot = m_pStartNode->GetGenerator())
        Record(pRoot, strUndoText);
    m_pStartNode->GlobalScale(fFactor, strUndoText);
    ScaleSceneObjects(fFactor, strUndoText);
    m_bNeedsCompleteInvalidation = true;
}

void CTreeModel::GlobalScaleSafe(float fFactor, const std::string& strUndoText)
{
    if (!m_pStartNode)
        return;
    ScaleSceneObjects(fFactor, strUndoText);
    for (CGenerator* pGenerator : m_vGenerators)
    {
        Record(pGenerator, strUndoText);
        for (const char* szName : c_aszLengthProperties)
        {
            auto* pCurve = dynamic_cast<CSplineProperty*>(pGenerator->GetProperty(szName));
            if (!pCurve)
                continue;
            const float fBefore = pCurve->m_fValue;
            pCurve->m_fValue = fBefore * fFactor;
            if (pCurve->m_fValue != fBefore)
                pCurve->MarkAsDirty();
        }
    }
    m_bNeedsCompleteInvalidation = true;
}
