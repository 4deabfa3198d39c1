#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizDisplayObject.h"

#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"

namespace
{

// Records: 0 untouched, 1 found enabled, 2 found disabled.
constexpr unsigned int c_uiFoundEnabled = 1;
constexpr unsigned int c_uiFoundDisabled = 2;
// Culling records: 1 off, 2 culling back faces, 3 culling other faces. Polygon modes: 1 point, 2 line, 3 fill.
constexpr unsigned int c_uiCullOff = 1;
constexpr unsigned int c_uiCullBack = 2;
constexpr unsigned int c_uiCullFront = 3;

int Value(ZizProperty* pProperty)
{
    return pProperty != nullptr ? pProperty->GetAsInt() : 0;
}

ZizProperty* CreateSwitch(ZizPropertyContainer* pContainer, const char* pName, std::vector<std::string> vNames)
{
    ZizProperty* pProperty = pContainer->CreateProperty(pName, ZIZ_INT, true);
    if (pProperty != nullptr)
        pProperty->SetEnumerationNames(vNames, {});
    return pProperty;
}

unsigned int ApplyCapability(GLenum eCapability, int nValue)
{
    if (nValue == 0)
        return 0;
    const unsigned int uiFound = glIsEnabled(eCapability) ? c_uiFoundEnabled : c_uiFoundDisabled;
    if (nValue == 1)
        glEnable(eCapability);
    else
        glDisable(eCapability);
    return uiFound;
}

void ResetCapability(GLenum eCapability, unsigned int uiFound)
{
    if (uiFound == c_uiFoundEnabled)
        glEnable(eCapability);
    else if (uiFound == c_uiFoundDisabled)
        glDisable(eCapability);
}

void SetCulling(unsigned int uiMode)
{
    if (uiMode == c_uiCullOff)
        glDisable(GL_CULL_FACE);
    else if (uiMode == c_uiCullBack || uiMode == c_uiCullFront)
    {
        glEnable(GL_CULL_FACE);
        glCullFace(uiMode == c_uiCullBack ? GL_BACK : GL_FRONT);
    }
}

void SetPolygonMode(unsigned int uiMode)
{
    static const GLenum c_aeModes[4] = {GL_FILL, GL_POINT, GL_LINE, GL_FILL};
    if (uiMode >= 1 && uiMode <= 3)
        glPolygonMode(GL_FRONT_AND_BACK, c_aeModes[uiMode]);
}

} // namespace

void ZizDisplayObject::SRenderStateData::CreateProperties(ZizPropertyContainer* pContainer)
{
    if (pContainer == nullptr)
        return;
    const std::vector<std::string> vSwitch = {"No change", "Enable", "Disable"};
    m_pBlending = CreateSwitch(pContainer, "Render States:Blending", vSwitch);
    m_pCulling = CreateSwitch(pContainer, "Render States:Culling", {"No change", "None", "Back", "Front"});
    m_pFog = CreateSwitch(pContainer, "Render States:Fog", vSwitch);
    m_pLighting = CreateSwitch(pContainer, "Render States:Lighting", vSwitch);
    m_pPolygonMode = CreateSwitch(pContainer, "Render States:Polygon mode", {"No change", "Point", "Line", "Fill"});
    m_pTexturing = CreateSwitch(pContainer, "Render States:Texturing", vSwitch);
}

void ZizDisplayObject::SRenderStateData::DestroyProperties(ZizPropertyContainer* pContainer)
{
    if (pContainer == nullptr)
        return;
    for (ZizProperty** ppProperty : {&m_pLighting, &m_pTexturing, &m_pCulling, &m_pPolygonMode, &m_pFog, &m_pBlending})
    {
        if (*ppProperty != nullptr)
            pContainer->DeleteProperty(*ppProperty);
        *ppProperty = nullptr;
    }
}

void ZizDisplayObject::SRenderStateData::Apply()
{
    m_uiLighting = ApplyCapability(GL_LIGHTING, Value(m_pLighting));
    m_uiTexturing = ApplyCapability(GL_TEXTURE_2D, Value(m_pTexturing));
    m_uiBlending = ApplyCapability(GL_BLEND, Value(m_pBlending));
    m_uiFog = ApplyCapability(GL_FOG, Value(m_pFog));

    const int nCulling = Value(m_pCulling);
    m_uiCulling = 0;
    if (nCulling != 0)
    {
        GLint nFace = GL_BACK;
        glGetIntegerv(GL_CULL_FACE_MODE, &nFace);
        m_uiCulling = !glIsEnabled(GL_CULL_FACE) ? c_uiCullOff : (nFace == GL_BACK ? c_uiCullBack : c_uiCullFront);
        SetCulling(static_cast<unsigned int>(nCulling));
    }

    const int nPolygonMode = Value(m_pPolygonMode);
    m_uiPolygonMode = 0;
    if (nPolygonMode != 0)
    {
        GLint anModes[2] = {GL_FILL, GL_FILL};
        glGetIntegerv(GL_POLYGON_MODE, anModes);
        m_uiPolygonMode = anModes[0] == GL_POINT ? 1u : (anModes[0] == GL_LINE ? 2u : 3u);
        SetPolygonMode(static_cast<unsigned int>(nPolygonMode));
    }
}

void ZizDisplayObject::SRenderStateData::Reset()
{
    ResetCapability(GL_LIGHTING, m_uiLighting);
    ResetCapability(GL_TEXTURE_2D, m_uiTexturing);
    ResetCapability(GL_BLEND, m_uiBlending);
    ResetCapability(GL_FOG, m_uiFog);
    SetCulling(m_uiCulling);
    SetPolygonMode(m_uiPolygonMode);
}
