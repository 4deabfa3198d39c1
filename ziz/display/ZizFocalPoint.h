#pragma once

#include "ziz/display/ZizDisplayObject.h"

class ZizFocalPointDef;

// A display object drawn as an orange marker sphere.
class ZizFocalPoint : public ZizDisplayObject
{
public:
    ZizFocalPoint();
    ZizFocalPoint(const ZizFocalPoint& cOther);
    ZizFocalPoint& operator=(const ZizFocalPoint& cOther);
    ~ZizFocalPoint() override;

    void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool) override;
    void DrawSandboxIcon() override;

protected:
    ZizFocalPointDef* m_pFocalDef;
};

class ZizFocalPointDef
{
public:
    explicit ZizFocalPointDef(ZizFocalPoint* pOwner) : m_pOwner(pOwner) {}
    virtual ~ZizFocalPointDef() = default;

    virtual void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera);
    virtual void DrawSandboxIcon();

    ZizFocalPoint* m_pOwner;
};
