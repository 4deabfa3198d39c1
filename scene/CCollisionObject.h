#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/math/ZizVec3.h"

#include <string>

class CTreeModel;
class GLUquadric;

// A sphere or capsule placed in the scene to stand for the plant's collision shape. It takes no
// part in computing the tree: it is drawn, edited, saved, scaled with the model and handed to
// exporters. A sphere is centred on the local origin; a capsule's axis runs from the local origin
// to (0, 0, Height), with a hemisphere of the radius on each end.
class CCollisionObject : public ZizDisplayObject, public CVerdeluneBaseObject
{
public:
    explicit CCollisionObject(CTreeModel* model);
    ~CCollisionObject() override;

    void DestroyOpenGL() override;
    void Select(bool bOn) override;
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Collision"; }
    void Calculate() override;
    bool CanDraw3D() const override { return true; }
    void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool bSecondPass) override;
    void Draw3DSelected(unsigned int, bool, const ZizCameraDescription*) override {}

    bool IsCapsule() const;
    // The centre (a capsule's start), radius, capsule flag, a capsule's end and the user data, in
    // the space of the object's transform. For a sphere vecEnd is left as passed.
    void GetInfo(ZizVec3& vecCentre, float& fRadius, bool& bCapsule, ZizVec3& vecEnd, std::string& strUserData);
    // Places the object; a sphere loses any earlier rotation.
    void SetInfo(ZizVec3 vecCentre, float fRadius, bool bCapsule, ZizVec3 vecEnd);
    // The shape grows by the factor about the model's origin.
    void GlobalScale(float fFactor);

    void TranslucentDraw();
    void DrawObject();

    CTreeModel* m_pTreeModel;
    GLUquadric* m_pQuadric = nullptr;
    ZizProperty* m_pType = nullptr;
    ZizProperty* m_pRadius = nullptr;
    ZizProperty* m_pHeight = nullptr;
    ZizProperty* m_pUserData = nullptr;

private:
    float Radius() const;
    float Height() const;
};
