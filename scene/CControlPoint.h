#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "ziz/curves/CPointSpline.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

class CNode;
class CTreeModel;

// One entry of a hand-drawn node's curve shown in the view: a point of the curve (its centre) or
// one of the two handles beside it. It keeps nothing of its own: every move, style change or
// insertion is written into the node, which then recomputes and refreshes its points.
//
// A node of m points has 3m - 2 entries: centre 0, out-handle 0, in-handle 1, centre 1, ...,
// in-handle m - 1, centre m - 1; so centre k is entry 3k.
class CControlPoint : public ZizDisplayObject, public CVerdeluneBaseObject
{
public:
    enum EControlPointRole : int
    {
        ROLE_IN_HANDLE = 0,
        ROLE_CENTER = 1,
        ROLE_OUT_HANDLE = 2
    };

    CControlPoint();

    void Select(bool bSelect) override;
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Control Point"; }
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    bool AllowTranslationManipulation() const override;
    void ObjectTransformed(bool bFromParent) override;
    bool CanDraw3D() const override { return true; }
    void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool bDraw) override;
    void ReactToClickMove(const ZizVec3& vecPoint, const ZizVec3& vecPoint2, bool bRotate, ZizDisplayObject* pPicked,
                          ZizLine& cLine) override;
    bool AllowClickMove() override;
    void StorePositionBeforeClickMove() override;

    // Filled by the node's refresh.
    void SetOrientations(ZizMatrix3 matDrawnOrientation, ZizMatrix3 matFrame);
    void SetPositions(const ZizVec3& vecDrawnPoint, const ZizVec3& vecPosition, const ZizVec3& vecBasePosition);
    void SetStyle(CPointSpline::EPointStyle eStyle);
    CPointSpline::EPointStyle GetStyle() const;

    void SelectNext(bool bDeselectThis, bool bToEnd);
    void SelectPrevious(bool bDeselectThis, bool bToEnd);
    void SelectAll();
    void GrowSelection();
    void ShrinkSelection();
    bool IsCenterSelected() const;
    void UpdateButtons();

    void EnforceStyle();
    void EnforceSmoothPoint();
    void EnforceLinearPoint();
    void ScaleHandles(float fAmount);
    void Align();
    void Smooth();
    void Fit();
    void AddControlPointBefore();
    void AddControlPointAfter();

    EControlPointRole m_eRole = ROLE_CENTER;
    int m_nIndex = -1;
    // Centre: its in-handle and out-handle; out-handle: its centre before; in-handle: its centre after.
    CControlPoint* m_pBefore = nullptr;
    CControlPoint* m_pAfter = nullptr;
    CNode* m_pNode = nullptr;
    // The centres of the points before and after the entry's own point.
    CControlPoint* m_pPrevious = nullptr;
    CControlPoint* m_pNext = nullptr;
    ZizMatrix3 m_matDrawnOrientation;
    ZizVec3 m_vecDrawnPoint{0.0f, 0.0f, 0.0f};
    ZizMatrix3 m_matFrame;
    ZizMatrix3 m_matInvFrame;
    ZizVec3 m_vecPosition{0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecLastPosition{0.0f, 0.0f, 0.0f};
    // Where the entry lies with a zero offset.
    ZizVec3 m_vecBasePosition{0.0f, 0.0f, 0.0f};
    // Added to every drawn position: the node's sink.
    ZizVec3 m_vecDrawOffset{0.0f, 0.0f, 0.0f};
    bool m_bSkipStyleOnce = false;
    bool m_bIgnoreNextTransform = false;
    bool m_bHoldNodeUpdateOnce = false;
    ZizVec3 m_vecPositionBeforeClickMove{0.0f, 0.0f, 0.0f};

    ZizProperty* m_pStyle = nullptr;
    ZizProperty* m_pEditGlobal = nullptr;
    ZizProperty* m_pSelectNext = nullptr;
    ZizProperty* m_pSelectPrevious = nullptr;
    ZizProperty* m_pSelectToEnd = nullptr;
    ZizProperty* m_pGrow = nullptr;
    ZizProperty* m_pShrink = nullptr;
    ZizProperty* m_pSelectAll = nullptr;
    ZizProperty* m_pAddAfter = nullptr;
    ZizProperty* m_pAddBefore = nullptr;
    ZizProperty* m_pSmooth = nullptr;
    ZizProperty* m_pAlign = nullptr;
    ZizProperty* m_pFit = nullptr;

private:
    int CountSelectedCenters() const;
    void SelectAlong(bool bForward, bool bDeselectThis, bool bToEnd);
    CTreeModel* Model() const;
    // The centre this entry belongs to, and the handle opposite this one across it.
    CControlPoint* Centre() const;
    CControlPoint* Opposite() const;
    void EnforcePoint(bool bMirrorLength);
    // Moves the point without the move coming back as a style rule.
    static void MoveQuietly(CControlPoint* pPoint, const ZizVec3& vecTo);
};
