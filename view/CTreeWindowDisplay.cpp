// The tree window's display services for its views: the light's ambient colours for the shaders
// and the render of the scene through a scene camera's inset.
#include "view/CTreeWindow.h"

#include "model/tree/CTreeModel.h"
#include "scene/ZizCameraDescription.h"
#include "scene/ZizLight.h"
#include "view/CSceneCameraProjection.h"
#include "ziz/math/sRgbToLinear.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

// A packed colour (red in the lowest byte) with its colour channels in linear light.
ZizVec4 LinearColour(ZizProperty* pProperty)
{
    const unsigned int uiColour = pProperty->GetAsColor();
    const auto channel = [uiColour](int nByte)
    { return static_cast<float>((uiColour >> (8 * nByte)) & 0xffu) / 255.0f; };
    return ZizVec4(sRgbToLinear(ZizVec3(channel(0), channel(1), channel(2))), channel(3));
}

} // namespace

void CTreeWindow::SetLightAmbient()
{
    ZizLight* pLight = m_cModel.m_pLight;
    if (pLight == nullptr)
        return;
    m_cModel.SetLightAmbient(LinearColour(pLight->m_pAmbientSky), LinearColour(pLight->m_pAmbientHorizon),
                             LinearColour(pLight->m_pAmbientGround),
                             static_cast<float>(pLight->m_pAmbientIntensity->GetAsDouble()));
}

void CTreeWindow::DrawSceneForOverlay(CSceneCamera*, CSceneCameraProjection* pProjection)
{
    ZizCameraDescription* pDescription = pProjection->m_pCameraDescription;
    pDescription->m_bShadowPass = false;
    m_cDisplaySystem.PrepareToRender();
    pProjection->PrepareToRender(false);
    m_cDisplaySystem.HandleBackgroundImage(pProjection);
    pProjection->PrepareToRender(false);
    m_cDisplaySystem.BasicDraw(pDescription);
}
