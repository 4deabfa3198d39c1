#pragma once

#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec4.h"
#include "ziz/properties/ZizNode.h"

#include <list>
#include <vector>

class ZizCameraDescription;
class ZizKeyState;
class ZizLine;
class ZizMouseState;
class ZizProperty;
class ZizPropertyContainer;

inline constexpr ZizVec4 c_vecDisplayObjectIconColor{0.5f, 0.75f, 1.0f, 1.0f};
inline constexpr ZizVec4 c_vecHiddenIconColor{0.75f, 0.87f, 1.0f, 1.0f};
inline constexpr ZizVec4 c_vecInputObjectIconColor{1.0f, 0.5f, 0.5f, 1.0f};

// A node of a scene graph: one parent and an ordered list of children (neither owned: the
// owners of the objects create and delete them and keep the links consistent through the
// linking operations), a stored world ("composite") matrix, and the hooks through which
// display systems draw, pick, select and measure it.
class ZizDisplayObject : public ZizNode
{
public:
    enum ECleanDirection : int
    {
        CLEAN_HORIZONTAL = 0,
        CLEAN_VERTICAL = 1
    };

    // Six render-state switches a container can expose as integer properties and apply around
    // its drawing. Each record holds the state found before Apply (0 = untouched).
    struct SRenderStateData
    {
        ZizProperty* m_pLighting = nullptr;
        ZizProperty* m_pTexturing = nullptr;
        ZizProperty* m_pCulling = nullptr;
        ZizProperty* m_pPolygonMode = nullptr;
        ZizProperty* m_pBlending = nullptr;
        ZizProperty* m_pFog = nullptr;
        unsigned int m_uiLighting : 2 = 0;
        unsigned int m_uiTexturing : 2 = 0;
        unsigned int m_uiCulling : 2 = 0;
        unsigned int m_uiPolygonMode : 2 = 0;
        unsigned int m_uiBlending : 2 = 0;
        unsigned int m_uiFog : 2 = 0;

        void CreateProperties(ZizPropertyContainer* pContainer);
        void DestroyProperties(ZizPropertyContainer* pContainer);
        void Apply();
        void Reset();
    };

    ZizDisplayObject();
    ZizDisplayObject(const ZizDisplayObject& cOther);
    // Copies the display part only (links shallowly, flags, composite matrix); re-links nothing.
    ZizDisplayObject& operator=(const ZizDisplayObject& cOther);
    ~ZizDisplayObject() override;

    // Inherited operations.
    const ZizVec4& GetIconColor() const override;
    bool IsIconVisible() const override;
    void Calculate() override;
    std::string GetPropertyDescription(const ZizProperty*) const override { return {}; }
    void ObjectTransformed(bool bFromParent) override;

    // Added operations, in slot order.
    virtual bool CanDraw3D() const { return false; }
    virtual void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool bSecondPass);
    virtual void Draw3DSelected(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera);
    virtual void PostDraw3D() {}
    virtual bool IsOverridingScenegraphTraversal() const { return false; }
    virtual bool TraversalOverride(unsigned int, std::vector<ZizDisplayObject*>&) { return false; }
    virtual void DrawOverlay(const ZizCameraDescription*) {}
    virtual bool AllowHighPerformancePicking() { return true; }
    virtual void StartManipulating() {}
    virtual bool CanDraw2D() const { return false; }
    virtual ZizVec2 GetRequested2DSize() { return ZizVec2(1.0f, 1.0f); }
    virtual bool Keep2DAspectRatio() { return false; }
    virtual void Draw2D();
    virtual bool Needs2DSizeReset() { return false; }
    virtual void KeyPressed(const ZizKeyState&) {}
    virtual void KeyReleased(const ZizKeyState&) {}
    virtual bool MouseMoved2D(const ZizMouseState&, const ZizVec2&) { return false; }
    virtual void SetParent(ZizDisplayObject* pParent, bool bLink);
    virtual bool AddToFront() { return false; }
    virtual void HierarchyChanged() {}
    virtual bool IsHelper() const { return false; }
    virtual bool IsFakingParent() const { return false; }
    virtual ZizMatrix4 GetCompositeTransform() const;
    virtual ZizMatrix4 GetParentTransform() const;
    virtual void BoxSubSelect(const ZizBox3&, bool) {}
    virtual int GetCategory() const { return 4; }
    virtual void MouseButtonPress2D(const ZizMouseState&) {}
    virtual void MouseButtonRelease2D(const ZizMouseState&) {}
    virtual bool IsTreeNode() const { return false; }
    virtual void ReactToClickMove(const ZizVec3&, const ZizVec3&, bool, ZizDisplayObject*, ZizLine&) {}
    virtual bool AllowClickMove() { return true; }
    virtual void StorePositionBeforeClickMove() {}

    // Hooks of a collapsible 2D layout; nothing at this level.
    virtual void Collapse() {}
    virtual void Expand() {}
    virtual void AncestorHasCollapsed(const ZizVec2&) {}
    virtual void AncestorHasExpanded(const ZizVec2&) {}
    virtual void SetCleanedPositions(const ZizVec2&, ECleanDirection) {}
    virtual bool IsCollapsed() const { return false; }
    virtual bool IsAncestorCollapsed() const { return false; }
    virtual bool IsAncestorLocked() const { return false; }
    virtual const ZizDisplayObject* GetHighestCollapsedAncestor() const { return this; }
    virtual ZizVec2 ComputeCleanDimensions(const ZizVec2&, ECleanDirection) { return ZizVec2(0.0f, 0.0f); }
    virtual ZizVec2 GetCleanDimensions() { return ZizVec2(0.0f, 0.0f); }
    virtual void AddDriveProperties(bool, bool) {}
    virtual void SetDriveUpdate(bool) {}
    virtual void AddRenderStateProperties() {}
    virtual void ApplyRenderStateProperties() {}
    virtual void ResetRenderStateProperties() {}

    // Linking.
    void AddChild(ZizDisplayObject* pChild, bool bLink);
    void InsertChild(ZizDisplayObject* pChild, unsigned int uiIndex, bool bLink);
    void RemoveChild(ZizDisplayObject* pChild, bool bUnlink);
    void RemoveChild(unsigned int uiIndex, bool bUnlink);
    void RemoveFromHierarchy();

    // Queries.
    ZizDisplayObject* GetParent() const { return m_pParent; }
    std::list<ZizDisplayObject*>& GetChildren() { return m_lChildren; }
    const std::list<ZizDisplayObject*>& GetChildren() const { return m_lChildren; }
    ZizDisplayObject* GetChild(unsigned int uiIndex) const;
    unsigned int NumChildren() const;
    bool IsChildOf(ZizDisplayObject* pParent) const { return m_pParent == pParent; }
    const ZizDisplayObject* GetRoot() const;
    ZizDisplayObject* GetRoot();
    // Root first, the parent last, ahead of what the vector held.
    void GetAncestors(std::vector<ZizDisplayObject*>& vAncestors) const;
    // Depth-first in list order, each object before its children, starting with this one.
    void GetDescendants(std::vector<ZizDisplayObject*>& vDescendants, bool bSkipHidden) const;
    void GetSelectedDescendants(std::vector<ZizDisplayObject*>& vSelected) const;
    bool IsAncestorSelected() const;
    // False when a is b or one of b's ancestors.
    bool IsLegalScenegraphLink(ZizDisplayObject* pA, ZizDisplayObject* pB) const;
    void RecursiveSelect(bool bSelect);

    // Transforms and extents.
    void SetCompositeTransform(const ZizMatrix4& matComposite);
    // T(root) * ... * T(parent) * T(this), built from the local transforms; nothing is stored.
    ZizMatrix4 ComputeCompositeTransform() const;
    ZizBox3 GetTransformedExtents(bool bIncludeOrigin) const;
    void GetExtentsOfDescendants(ZizBox3& cBox, ZizMatrix4 matParent, bool bIncludeOrigin) const;

    bool CheckComputeIsPropagated();

    // The 3D views' traversal, depth-first from pRoot with the view matrix as the current model-view:
    // each visible object drawn with its composite matrix multiplied on, a selected one's marks with
    // view * composite loaded, then its children (unless hidden with it, or drawn by the object
    // itself), then PostDraw3D.
    static void DrawGraph(ZizDisplayObject* pRoot, const ZizCameraDescription* pCamera, bool bSecondPass);
    // The picking pass over a graph: each visible object drawn alone in both passes, then tested;
    // tree nodes are not descended into. Prime first; the result is GetPickedObject().
    static void PickGraph(ZizDisplayObject* pRoot, const ZizCameraDescription* pCamera);

    // Picking by depth change at one pixel (window pixels, origin at the lower left).
    static void PrimePicking(int nX, int nY);
    static bool PickTest(const ZizDisplayObject* pObject);
    static void ResetPickObject() { m_pPickedObject = nullptr; }
    static ZizDisplayObject* GetPickedObject() { return m_pPickedObject; }
    static float GetPickedObjectDepth() { return m_fLastDepth; }

    static int m_nMouseX;
    static int m_nMouseY;
    static ZizDisplayObject* m_pPickedObject;
    static float m_fLastDepth;

    // Set by a deleter that deals with the parent itself.
    bool m_bSkipParentUnlink = false;

protected:
    ZizDisplayObject* m_pParent = nullptr;
    std::list<ZizDisplayObject*> m_lChildren;
    ZizMatrix4* m_pCompositeTransform = nullptr;
    bool m_bComputeNotPropagated = false;

private:
    // The local matrix; the transform keeps it as a lazily rebuilt cache.
    ZizMatrix4 LocalTransform() const;
    bool IsAncestor(const ZizDisplayObject* pObject) const;
    bool Lists(const ZizDisplayObject* pChild) const;
    // False, with the cycle warning where one applies, for a child that cannot be added.
    bool CanAdopt(ZizDisplayObject* pChild);
    void FinishAdding(ZizDisplayObject* pChild, bool bLink);
};
