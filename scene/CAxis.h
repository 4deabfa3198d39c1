#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/gl/ZizTextureText.h"

class CTreeModel;

// The small overlay near a view's top-right corner that shows the world X, Y and Z axes as red,
// green and blue lines with their letters, turned the way the view is turned. Every model owns one.
class CAxis : public ZizDisplayObject, public CVerdeluneBaseObject
{
public:
    explicit CAxis(CTreeModel* pModel);

    void InitOpenGL() override;
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Axis"; }
    void Calculate() override { ZizDisplayObject::Calculate(); }
    void ButtonPressed(ZizProperty* pProperty) override { ZizTransform::ButtonPressed(pProperty); }
    bool IsPropertyButton(ZizProperty* pProperty) const override { return ZizTransform::IsPropertyButton(pProperty); }
    bool CanDraw3D() const override { return true; }
    void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool bSecondPass) override;
    void DrawAsOverlay(const ZizCameraDescription* pCamera);

    CTreeModel* m_pTreeModel;
    ZizTextureText m_cText;
};
