#pragma once

#include "model/node/NodePaintTypes.h"
#include "view/SNodeManipulatorHandle.h"
#include "ziz/math/ZizVec2.h"

#include <string>
#include <vector>

class CNode;
class ZizCameraDescription;
class ZizDisplayObject;
class ZizProperty;

// The node gizmo of a 3D view. Its paint state: whether a paint stroke is under way, what it
// paints and, for vertex colours, with which operation; node saving reads it to know which paint
// maps an undo record must hold. Its editing state: what it edits, its freehand mode and the
// generator levels that trimming works on, which the model outlines while trimming.
class CNodeManipulator
{
public:
    // Starts a stroke on the given target (the first dab follows).
    void BeginPaint(EPaintTarget eTarget);
    // Ends the stroke; nothing is being painted afterwards.
    void EndPaint();
    void SetPaintOp(EPaintOps eOp) { m_ePaintOp = eOp; }
    // Lets go of whatever the gizmo was working on; it shows no node handles yet, so only a
    // stroke under way ends.
    void Clear()
    {
        EndPaint();
        ++m_nClears;
    }
    int GetClearCount() const { return m_nClears; }

    // What the gizmo edits: generators, nodes or freehand.
    enum EEditingMode : int
    {
        EDITING_GENERATORS = 0,
        EDITING_NODES = 1,
        EDITING_FREEHAND = 2
    };
    // The freehand mode that cuts branches at a chosen level range.
    static constexpr int c_nFreeHandTrim = 5;

    EEditingMode GetEditingMode() const { return m_eEditingMode; }
    void SetEditingMode(EEditingMode eMode) { m_eEditingMode = eMode; }
    int GetFreeHandMode() const { return m_nFreeHandMode; }
    void SetFreeHandMode(int nMode) { m_nFreeHandMode = nMode; }
    // The freehand panel's option to show the levels that trimming cuts.
    bool GetTrimLevels() const { return m_bTrimLevels; }
    void SetTrimLevels(bool bOn) { m_bTrimLevels = bOn; }
    // The lowest and highest generator level that trimming cuts.
    void SetTrimLevelRange(int nLowest, int nHighest)
    {
        m_nTrimLevelLowest = nLowest;
        m_nTrimLevelHighest = nHighest;
    }
    int GetTrimLevelLowest() const { return m_nTrimLevelLowest; }
    int GetTrimLevelHighest() const { return m_nTrimLevelHighest; }
    // Whether the gizmo is trimming with its levels shown.
    bool IsShowingTrimLevels() const
    {
        return m_bTrimLevels && m_eEditingMode == EDITING_FREEHAND && m_nFreeHandMode == c_nFreeHandTrim;
    }

    // The calls of the views. The gizmo builds no node handles yet, so nothing is grabbed,
    // hovered or dragged and no vertices are picked; the brush values and the stroke state are
    // kept.
    void BeginPaint() { BeginPaint(m_ePaintTarget); }
    bool Init(const ZizCameraDescription*, int, int) { return false; }
    bool Manipulate(const ZizCameraDescription*, int, int, ZizVec2) { return false; }
    bool Hover(int, int, const ZizCameraDescription*) { return false; }
    bool ValidHover() const { return false; }
    // The handle under the pointer, or null; a dragged handle counts as manipulating.
    const SNodeManipulatorHandle* GetHoveredHandle() const { return m_pHoveredHandle; }
    bool IsManipulating() const { return m_bManipulating; }
    void Draw(const ZizCameraDescription*, bool, bool) {}
    bool PickForVertexEditing(int, int, const ZizCameraDescription*) { return false; }
    void Refresh(std::vector<ZizDisplayObject*>*, int, int, const ZizCameraDescription*) {}
    void RemoveObject(ZizDisplayObject*) {}
    void ForceNodeEditing(bool) { m_eEditingMode = EDITING_NODES; }
    void ForceFreehandEditing() { m_eEditingMode = EDITING_FREEHAND; }
    void ForceGeneratorEditing() { m_eEditingMode = EDITING_GENERATORS; }
    int GetEditMode() const { return m_eEditingMode; }
    bool RightClickMeansToolManipulate() const { return false; }
    bool HideStandardGizmos() const { return false; }
    void BeginTrim(int, int) { m_bTrimming = true; }
    void EndTrim(const ZizCameraDescription*) { m_bTrimming = false; }
    void BeginVertexBrush(const ZizCameraDescription*, int, int) { m_nBrushSelection = 0; }
    // Ends a brush-selection stroke; true when one was in progress (its soft selection is due).
    bool EndBrushSelection()
    {
        const bool bWas = m_nBrushSelection != -1;
        m_nBrushSelection = -1;
        return bWas;
    }
    // Lets go of the grabbed handle; true when a handle was being dragged.
    bool ReleaseHandle()
    {
        const bool bWas = m_bManipulating;
        m_nGrabbedHandle = 255;
        m_bManipulating = false;
        return bWas;
    }
    void AdjustVertexFalloff(float fDelta, bool);
    void AdjustVertexBrushStrength(float fDelta);
    void AdjustBrushRadius(float fDelta);
    void AdjustBendBrushSize(float fDelta);
    void CycleNodeManipulator(float) { m_nStyle = 1 - m_nStyle; }
    // The hovered handle's label while nothing is dragged; no vertices are selected to delete.
    std::string GetHoverText() const
    {
        return m_pHoveredHandle != nullptr && !m_bManipulating ? m_pHoveredHandle->m_strLabel : std::string();
    }
    bool Delete() { return false; }
    void UpdateVertexEditorLod() {}
    int GetNextClickPlaceID(CNode*) { return m_nNextClickPlaceID++; }
    CNode* GetHelperNode() const { return m_pHelperNode; }
    void SetHelperNode(CNode* pNode) { m_pHelperNode = pNode; }
    int GetStyle() const { return m_nStyle; }
    // The request to refresh the property pane, which the window clears after refreshing.
    bool m_bRefreshPropertyPane = false;
    float GetVertexBrushStrength() const { return m_fVertexBrushStrength; }
    float GetBrushRadius() const { return m_fBrushRadius; }
    bool IsTrimming() const { return m_bTrimming; }

    // The handles of the edited nodes: the list is emptied, then each node in turn reserves its
    // places at the end of it and fills them.
    void GatherHandles(const std::vector<CNode*>& vNodes, const ZizCameraDescription* pCamera);
    // Every node of the list refreshes its handles in place, as on every draw of the gizmo.
    void UpdateHandles(const ZizCameraDescription* pCamera);
    const std::vector<SNodeManipulatorHandle>& GetHandles() const { return m_vHandles; }
    // The property a drag of the handle changes: in node editing the handle's node property;
    // otherwise the generator's property of the handle's record, else the strength of the
    // generator's force entry at the handle's force index; null when there is none.
    ZizProperty* ResolveHandleProperty(const SNodeManipulatorHandle& sHandle) const;

    bool IsPainting() const { return m_bPainting; }
    EPaintTarget GetPaintTarget() const { return m_ePaintTarget; }
    EPaintOps GetPaintOp() const { return m_ePaintOp; }

private:
    std::vector<SNodeManipulatorHandle> m_vHandles;
    std::vector<CNode*> m_vHandleNodes;
    bool m_bPainting = false;
    EPaintTarget m_ePaintTarget = PAINT_TARGET_DISPLACEMENT;
    EPaintOps m_ePaintOp = PAINT_OP_ADD;
    int m_nClears = 0;
    EEditingMode m_eEditingMode = EDITING_GENERATORS;
    int m_nFreeHandMode = 0;
    bool m_bTrimLevels = false;
    int m_nTrimLevelLowest = 0;
    int m_nTrimLevelHighest = 0;
    bool m_bManipulating = false;
    bool m_bTrimming = false;
    int m_nGrabbedHandle = 255;
    const SNodeManipulatorHandle* m_pHoveredHandle = nullptr;
    int m_nBrushSelection = -1;
    int m_nStyle = 0;
    int m_nNextClickPlaceID = 0;
    CNode* m_pHelperNode = nullptr;
    float m_fVertexBrushStrength = 0.5f;
    float m_fVertexFalloff = 0.5f;
    float m_fBrushRadius = 0.5f;
    float m_fBendBrushSize = 0.5f;
};
