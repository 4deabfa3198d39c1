#pragma once

#include "model/CMessageReporter.h"
#include "model/CVerdeluneBaseObject.h"
#include "scene/CSceneObjectFlags.h"
#include "ziz/core/ZizGuid.h"
#include "ziz/display/ZizDisplayObject.h"

#include <string>
#include <vector>

class CGenerator;
class CNode;
class CTreeModel;

// A mesh helper: one dot of a start/end pair placed on the model. Between the dots the user picks
// a sequence of points on a mesh; "Send spine..." turns the curve through them into a new
// hand-drawn node under a picked parent. The start dot keeps the sequence.
class CGeoCapture : public CSceneObjectFlags, public ZizDisplayObject, public CVerdeluneBaseObject
{
public:
    explicit CGeoCapture(CTreeModel* model);
    ~CGeoCapture() override = default;

    // Both bases keep a selection flag, a hidden state and an identity; the scene-object ones
    // are the model's.
    using CSceneObjectFlags::GetGuid;
    using CSceneObjectFlags::IsSelected;
    using CSceneObjectFlags::m_bSelected;
    void Select(bool bSelected) override;
    void Hide(bool bHidden) override;
    void IsolateHide(bool bHidden) override;
    void ToggleHidden() override;
    bool IsHidden() const override { return CSceneObjectFlags::IsHidden(); }
    bool IsHiddenRaw() const override { return CSceneObjectFlags::IsHiddenRaw(); }

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "GeoCapture"; }
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    bool IsPropertyVisible(ZizProperty*) const override { return true; }
    void ObjectTransformed(bool bFromParent) override;
    bool CanDraw3D() const override { return true; }
    void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool bSecondPass) override;
    void ReactToClickMove(const ZizVec3& vecPoint, const ZizVec3& vecPoint2, bool bRotate, ZizDisplayObject* pHit,
                          ZizLine& cPickLine) override;
    CMessageReporter* GetReporter() override { return &m_cReporter; }
    void DeliverNode(CNode* pNode) override;
    void DeliverPointInSequence(ZizVec3 vecPoint, ZizLine& cPickLine, CNode* pNode) override;
    std::string GetPickMessage(EPickMode eMode) override;

    // Pairs the helper with another, remembering the other's identity for saving.
    void SetBuddy(CGeoCapture* pOther);
    // The start dot of the pair that acts for this helper; null when the buddy acts itself.
    CGeoCapture* GetMainCapture();
    void SetPointSequenceButtonPressed();
    void ClearPointSequenceButtonPressed();
    void SendCurveButtonPressed();
    void SelectBuddy();
    void DoSequence();
    void DoClearSequence();
    void FixSequenceEnds();
    void BuildCurve(std::vector<ZizVec3>& vCurve);
    void SendCurve(CNode* pNode, CGenerator* pGenerator, std::vector<ZizVec3>& vCurve);
    void SendCurveToNewGenerator(CNode* pNode, std::vector<ZizVec3>& vCurve);
    void DrawLinkLine(bool bSecondPass);

    CTreeModel* m_pTreeModel;
    // The model's list and the model file know the helper by this name.
    std::string m_strName;
    // 0 for the start dot of a pair, 1 for the end dot.
    int m_eType = 0;
    CGeoCapture* m_pBuddy = nullptr;
    ZIZ_GUID m_guidID;
    ZIZ_GUID m_guidBuddyID;
    float m_afColor[3] = {0.188f, 0.835f, 0.784f};
    float m_fSpriteScale = 1.0f;
    bool m_bDrawn = false;
    // Start dot, picked points in click order, end dot.
    std::vector<ZizVec3> m_vPointSequence;
    // Branch radius suggested by this dot's last snap; none when not above 0.
    float m_fSuggestedRadius = -1.0f;
    CMessageReporter m_cReporter;
    ZizProperty* m_pSetSequence = nullptr;
    ZizProperty* m_pClearSequence = nullptr;
    ZizProperty* m_pSendSpine = nullptr;
    ZizProperty* m_pSelectBuddy = nullptr;
};
