#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizDisplayObject.h"

namespace
{

// What the 3D views pass as the first argument of Draw3D and Draw3DSelected.
constexpr unsigned int c_uiViewDetail = 10000000;

ZizMatrix4 CurrentModelView()
{
    ZizMatrix4 matModelView;
    glGetFloatv(GL_MODELVIEW_MATRIX, matModelView.Data());
    return matModelView;
}

void DrawWithComposite(ZizDisplayObject* pObject, const ZizCameraDescription* pCamera, bool bSecondPass)
{
    glPushMatrix();
    glMultMatrixf(pObject->GetCompositeTransform().Data());
    pObject->Draw3D(c_uiViewDetail, false, pCamera, bSecondPass);
    glPopMatrix();
}

void DrawGraphFrom(ZizDisplayObject* pObject, const ZizCameraDescription* pCamera, bool bSecondPass,
                   const ZizMatrix4& matView)
{
    const bool bHidden = pObject->IsHidden();
    if (!bHidden)
        DrawWithComposite(pObject, pCamera, bSecondPass);
    if (pObject->IsSelected())
    {
        glPushMatrix();
        glLoadMatrixf((matView * pObject->GetCompositeTransform()).Data());
        pObject->Draw3DSelected(c_uiViewDetail, false, pCamera);
        glPopMatrix();
    }
    // An object that draws its own children (the model) is not descended into.
    const bool bChildrenHidden = bHidden && pObject->AreChildrenHiddenWithParent();
    if (!bChildrenHidden && !pObject->IsOverridingScenegraphTraversal())
        for (ZizDisplayObject* pChild : pObject->GetChildren())
            DrawGraphFrom(pChild, pCamera, bSecondPass, matView);
    pObject->PostDraw3D();
}

} // namespace

void ZizDisplayObject::DrawGraph(ZizDisplayObject* pRoot, const ZizCameraDescription* pCamera, bool bSecondPass)
{
    if (pRoot != nullptr)
        DrawGraphFrom(pRoot, pCamera, bSecondPass, CurrentModelView());
}

void ZizDisplayObject::PickGraph(ZizDisplayObject* pRoot, const ZizCameraDescription* pCamera)
{
    if (pRoot == nullptr)
        return;
    if (!pRoot->IsHidden())
    {
        DrawWithComposite(pRoot, pCamera, false);
        DrawWithComposite(pRoot, pCamera, true);
        PickTest(pRoot);
    }
    // A tree node stands for its own subtree in a pick.
    if ((pRoot->IsHidden() && pRoot->AreChildrenHiddenWithParent()) || pRoot->IsTreeNode())
        return;
    for (ZizDisplayObject* pChild : pRoot->GetChildren())
        PickGraph(pChild, pCamera);
}
