#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/gl/ZizTextureText.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

class CNode;
class CTreeModel;

// The handle through which the user shifts and turns where a node starts. It sits at the node's
// start position with the node's start orientation; moving or turning it writes the change into
// the node's "Common:Anchor:" offset and rotation properties. It keeps nothing of its own in the
// model file but its identity: the node holds the placement.
class CAnchor : public ZizDisplayObject, public CVerdeluneBaseObject
{
public:
    explicit CAnchor(CTreeModel* model);

    void InitOpenGL() override;
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Anchor"; }
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    void ObjectTransformed(bool bFromParent) override;
    bool CanDraw3D() const override { return true; }
    void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool bDraw) override;
    ZizMatrix4 GetParentTransform() const override;
    void ReactToClickMove(const ZizVec3& vecPoint, const ZizVec3& vecPoint2, bool bRotate, ZizDisplayObject* pPicked,
                          ZizLine& cLine) override;

    void SetNode(CNode* pNode);
    void UpdateToCurrentTransform();
    void TranslateToPoint(const ZizVec3& vecPoint);
    void RotateToPoint(const ZizVec3& vecPoint);
    void TranslateStitchToPoint(const ZizVec3& vecPoint);
    void AlignToLookVector();
    void SetGlobalPos(const ZizVec3& vecPosition);
    void SetGlobalOrientation(const ZizVec3& vecDirection);

    CTreeModel* m_pModel;
    CNode* m_pNode = nullptr;
    ZIZ_GUID m_cAnchorGuid;
    // Snapshots of the node taken by UpdateToCurrentTransform: a drag works against them.
    ZizVec3 m_vecStartPosition;
    ZizMatrix3 m_matAnchorOrientation;
    ZizVec3 m_vecAnchorOffset;
    bool m_bSyncing = false;
    bool m_bDraw = true;
    ZizTextureText m_cLabel;
    ZizProperty* m_pAlignProperty = nullptr;

private:
    // The node's start frame before its own anchor turn, and the rotation properties' turn.
    ZizMatrix3 NodeAnchorOrientation() const;
    void MarkNodeDirty(bool bStitchParentToo);
    void RequestAnchorRefresh();
};
