// The light in a view: its gizmo in the view's top-right corner and the fixed-function light it
// switches on for the objects drawn after it.
#include "ziz/gl/ZizOpenGL.h"

#include "scene/ZizLight.h"

#include "assets/CAssets.h"
#include "scene/SceneOverlayView.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

constexpr int c_nGizmoPixels = 65;

std::string SceneObjectPath(const char* szFile)
{
    return ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/Scene Objects/" + szFile;
}

void SetMaterial(GLenum eWhich, float fRed, float fGreen, float fBlue, float fAlpha = 1.0f)
{
    const GLfloat afColor[4] = {fRed, fGreen, fBlue, fAlpha};
    glMaterialfv(GL_FRONT_AND_BACK, eWhich, afColor);
}

// A colour property as red, green and blue in 0..1 (the packed value holds red in its low byte).
void ColorOf(ZizProperty* pProperty, float* pRgb)
{
    const unsigned int uiColor = pProperty->GetAsColor();
    for (int i = 0; i < 3; ++i)
        pRgb[i] = float((uiColor >> (8 * i)) & 0xFFu) / 255.0f;
}

// One lit part of the gizmo: the colour of the light it stands for, scaled per material term.
void DrawTintedPart(const float* c, float fAmbient, float fDiffuse, float fSpecular, float fEmission,
                    unsigned int uiList)
{
    glColor4f(c[0], c[1], c[2], 1.0f);
    SetMaterial(GL_AMBIENT, fAmbient * c[0], fAmbient * c[1], fAmbient * c[2]);
    SetMaterial(GL_DIFFUSE, fDiffuse * c[0], fDiffuse * c[1], fDiffuse * c[2]);
    SetMaterial(GL_SPECULAR, fSpecular * c[0], fSpecular * c[1], fSpecular * c[2]);
    SetMaterial(GL_EMISSION, fEmission * c[0], fEmission * c[1], fEmission * c[2]);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 60.0f);
    glCallList(uiList);
}

// The gizmo's own light at the eye, the only one on while it draws.
void LightFromTheEye()
{
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_CULL_FACE);
    SceneOverlayView::LightOnlyFromTheEye();
}

} // namespace

void ZizLight::InitOpenGL()
{
    m_cGizmoTexture.LoadFromFile(SceneObjectPath("LightMap.dds"), true);
    m_uiGizmoBodyList = CAssets::MakeDisplayListFromVQMFile(SceneObjectPath("Light.vqm"));
    m_uiGizmoDiffuseList = CAssets::MakeDisplayListFromVQMFile(SceneObjectPath("LightDiffuse.vqm"));
    m_uiGizmoAmbientList = CAssets::MakeDisplayListFromVQMFile(SceneObjectPath("LightAmbient.vqm"));
    m_uiGizmoSpecularList = CAssets::MakeDisplayListFromVQMFile(SceneObjectPath("LightSpecular.vqm"));
    m_cText.SetSize(1.0f);
    m_cText.SetAlignment(TEXT_ALIGN_TOP_LEFT);
}

void ZizLight::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bSecondPass)
{
    if (SceneOverlayView::IsLeftOut(pCamera, bSecondPass))
        return;
    SceneOverlayView::BeginIconState();
    if (SceneOverlayView::IsShown(pCamera, IsSelected()))
        DrawAsOverlay(pCamera);
    glPopAttrib();
    ActivateLighting();
}

void ZizLight::DrawAsOverlay(const ZizCameraDescription* pCamera)
{
    const int nSize = static_cast<int>(c_nGizmoPixels * ZizSysApp::m_pZizSysApp->GetDisplayScaling(true));
    const int* anView = pCamera->m_anViewport;
    glViewport(anView[0] + anView[2] - nSize, anView[1] + anView[3] - nSize, nSize, nSize);
    SceneOverlayView::PushPerspective(45.0, pCamera);
    ZizMatrix4 matOrientation = SceneOverlayView::Orientation(pCamera);
    matOrientation.OrthoNormalize();
    const ZizMatrix4 matView = SceneOverlayView::ViewMatrix(matOrientation);

    glPushMatrix();
    // The lighting group too: the gizmo's light and materials must not reach the scene, and some
    // drivers restore the light switches only with it.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    LightFromTheEye();
    glLoadMatrixf(matView.Data());
    glPushMatrix();
    const ZizVec4 vecRotation = GetRotation();
    if (vecRotation.w != 0.0f)
        glRotatef(vecRotation.w, vecRotation.x, vecRotation.y, vecRotation.z);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);

    m_cGizmoTexture.Bind();
    SetMaterial(GL_AMBIENT, 0.1941175f, 0.227451f, 0.2588235f);
    SetMaterial(GL_DIFFUSE, 0.5f, 0.5f, 0.5f);
    SetMaterial(GL_SPECULAR, 0.388235f, 0.454902f, 0.517647f);
    SetMaterial(GL_EMISSION, 0.0f, 0.0f, 0.0f);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 60.0f);
    glCallList(m_uiGizmoBodyList);
    float afColor[3];
    ColorOf(m_pDirectionalColor, afColor);
    DrawTintedPart(afColor, 0.35f, 0.35f, 1.0f, 0.35f, m_uiGizmoDiffuseList);
    ColorOf(m_pColorAmbient, afColor);
    DrawTintedPart(afColor, 0.35f, 0.35f, 1.0f, 0.35f, m_uiGizmoAmbientList);
    ColorOf(m_pColorSpecular, afColor);
    DrawTintedPart(afColor, 0.25f, 0.5f, 0.5f, 0.0f, m_uiGizmoSpecularList);
    glPopMatrix();

    glDepthRange(0.0, 0.001);
    glDisable(GL_LIGHTING);
    m_cText.PrepareForDrawing(true);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    glPushMatrix();
    const ZizVec3 vecDown = pCamera->m_vecUp * -0.7f;
    glTranslatef(vecDown.x, vecDown.y, vecDown.z);
    glMultMatrixf(matOrientation.Data());
    glScalef(0.4f, 0.4f, 0.4f);
    m_cText.Draw(ZizFormatString("%.2f", Real(m_pDirectionalIntensity)), 0.0f);
    glPopMatrix();

    glDepthRange(0.0, 1.0);
    glPopAttrib();
    SceneOverlayView::PopPerspective();
    glPopMatrix();
    glViewport(anView[0], anView[1], anView[2], anView[3]);
}

void ZizLight::ActivateLighting()
{
    GLenum eLight = GL_LIGHT0;
    while (eLight <= GL_LIGHT7 && glIsEnabled(eLight))
        ++eLight;
    if (eLight > GL_LIGHT7)
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole("<warning>More than 8 lights active at once is not supported.\n");
        return;
    }
    glEnable(eLight);
    glLightfv(eLight, GL_AMBIENT, m_afAmbientColor);
    glLightfv(eLight, GL_DIFFUSE, m_afDiffuseColor);
    glLightfv(eLight, GL_SPECULAR, m_afSpecularColor);
    glLightf(eLight, GL_CONSTANT_ATTENUATION, Real(m_pAttenuationConstant));
    glLightf(eLight, GL_LINEAR_ATTENUATION, Real(m_pAttenuationLinear));
    glLightf(eLight, GL_QUADRATIC_ATTENUATION, Real(m_pAttenuationQuadratic));
    const GLfloat afAtOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    switch (m_pType->GetAsInt())
    {
    case 0:
        glLightf(eLight, GL_SPOT_CUTOFF, 180.0f);
        glLightfv(eLight, GL_POSITION, afAtOrigin);
        break;
    case 1:
    {
        const GLfloat afAlongZ[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        glLightf(eLight, GL_SPOT_CUTOFF, 180.0f);
        glLightfv(eLight, GL_POSITION, afAlongZ);
        break;
    }
    case 2:
    {
        const GLfloat afDown[3] = {0.0f, 0.0f, -1.0f};
        glLightf(eLight, GL_SPOT_CUTOFF, Real(m_pSpotAngle));
        glLightf(eLight, GL_SPOT_EXPONENT, Real(m_pSpotFocus) * 128.0f);
        glLightfv(eLight, GL_SPOT_DIRECTION, afDown);
        glLightfv(eLight, GL_POSITION, afAtOrigin);
        break;
    }
    default:
        break;
    }
}
