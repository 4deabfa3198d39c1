#include "ziz/gl/ZizOpenGL.h"

#include "scene/CAxis.h"

#include "scene/SceneClassId.h"
#include "scene/SceneOverlayView.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"

namespace
{

constexpr int c_nIndicatorPixels = 65;

struct SAxisLine
{
    float afDirection[3];
    const char* szLetter;
};

constexpr SAxisLine c_asAxes[3] = {{{1.0f, 0.0f, 0.0f}, "X"}, {{0.0f, 1.0f, 0.0f}, "Y"}, {{0.0f, 0.0f, 1.0f}, "Z"}};

} // namespace

CAxis::CAxis(CTreeModel* pModel) : m_pTreeModel(pModel)
{
    SetName("Axis");
    SetExtents(ZizBox3(ZizVec3(1.0f, 1.0f, 1.0f), ZizVec3(-1.0f, -1.0f, -1.0f)));
}

ZIZ_GUID CAxis::GetClassID() const
{
    return SceneClassId(0x47269a458f4a48d1ull, 0xc32210143cedd6afull);
}

void CAxis::InitOpenGL()
{
    m_cText.SetSize(10.0f);
    m_cText.SetAlignment(TEXT_ALIGN_MIDDLE_LEFT);
}

void CAxis::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bSecondPass)
{
    if (SceneOverlayView::IsLeftOut(pCamera, bSecondPass))
        return;
    if (glUseProgram != nullptr)
        glUseProgram(0);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_ALPHA_TEST);
    if (GLEW_VERSION_1_3)
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    if (SceneOverlayView::IsShown(pCamera, IsSelected()))
        DrawAsOverlay(pCamera);
    glPopAttrib();
}

void CAxis::DrawAsOverlay(const ZizCameraDescription* pCamera)
{
    const int a = static_cast<int>(c_nIndicatorPixels * ZizSysApp::m_pZizSysApp->GetDisplayScaling(true));
    const int* anView = pCamera->m_anViewport;
    glViewport(anView[0] + anView[2] - 2 * a + a / 5, anView[1] + anView[3] - a - a / 4, a, a);
    SceneOverlayView::PushPerspective(20.0, pCamera);
    const ZizMatrix4 matOrientation = SceneOverlayView::Orientation(pCamera);
    const ZizMatrix4 matView = SceneOverlayView::ViewMatrix(matOrientation);

    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glLoadMatrixf(matView.Data());
    glBegin(GL_LINES);
    for (const SAxisLine& s : c_asAxes)
    {
        const float* d = s.afDirection;
        glColor4f(d[0], d[1], d[2], 0.7f);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glVertex3f(0.28f * d[0], 0.28f * d[1], 0.28f * d[2]);
    }
    glEnd();

    m_cText.SetAlignment(TEXT_ALIGN_MIDDLE_CENTER);
    m_cText.PrepareForDrawing(true);
    for (const SAxisLine& s : c_asAxes)
    {
        const float* d = s.afDirection;
        glColor4f(d[0], d[1], d[2], 0.7f);
        glPushMatrix();
        glTranslatef(0.36f * d[0], 0.36f * d[1], 0.36f * d[2]);
        glMultMatrixf(matOrientation.Data());
        glScalef(0.016f, 0.016f, 0.016f);
        m_cText.Draw(s.szLetter, 0.0f);
        glPopMatrix();
    }
    glPopAttrib();
    SceneOverlayView::PopPerspective();
    glPopMatrix();
    glDepthRange(0.0, 1.0);
    glViewport(anView[0], anView[1], anView[2], anView[3]);
}
