#include "scene/CProjector.h"

#include "scene/SceneIconModel.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/properties/ZizProperty.h"

#include <cmath>

namespace
{

constexpr float c_fTwoPi = 6.2831855f;

float Real(ZizProperty* pProperty)
{
    return static_cast<float>(pProperty->GetAsDouble());
}

void Vertex(const ZizVec3& v)
{
    glVertex3f(v.x, v.y, v.z);
}

// A closed circle in the plane z = height, as a strip whose last vertex meets the first.
void DrawCircle(float fRadius, float fHeight)
{
    const int nCount = CProjector::CircleSegments(fRadius);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < nCount; ++i)
    {
        const float fAngle = c_fTwoPi * static_cast<float>(i) / static_cast<float>(nCount - 1);
        glVertex3f(fRadius * std::cos(fAngle), fRadius * std::sin(fAngle), fHeight);
    }
    glEnd();
}

// A loop of 32 vertices of the radius around the centre, in the plane of the frame's x and y axes.
void DrawRing(const ZizVec3& vecCentre, ZizMatrix3 matFrame, float fRadius)
{
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 32; ++i)
    {
        Vertex(vecCentre + matFrame.GetAxis(0) * fRadius);
        matFrame.RotateZ(11.25f);
    }
    glEnd();
}

ZizMatrix3 FrameAlong(const ZizVec3& vecAxis)
{
    ZizMatrix3 matFrame;
    OrientMatrixToVector(vecAxis, ZizVec3(0.0f, 0.0f, 1.0f), matFrame);
    return matFrame;
}

ZizVec3 NormalisedOrSame(const ZizVec3& v)
{
    const float fLength = v.Length();
    return fLength > 0.0f ? v * (1.0f / fLength) : v;
}

ZizVec3 Cross(const ZizVec3& a, const ZizVec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Runs the drawing in world coordinates: the view's modelview replaces the projector's own.
template <class F> void InWorld(const ZizCameraDescription* desc, F&& fnDraw)
{
    glPushMatrix();
    glLoadMatrixf(desc->m_matModelview.Data());
    fnDraw();
    glPopMatrix();
}

} // namespace

int CProjector::CircleSegments(float fRadius)
{
    const float f = (fRadius - 1.0f) / 10.0f;
    if (f >= 1.0f)
        return 64;
    if (f > 0.0f)
        return static_cast<int>(16.0f + 48.0f * f);
    return 16;
}

unsigned CProjector::m_uiModelDL = 0;
unsigned CProjector::m_uiMaterialDL = 0;
unsigned CProjector::m_uiSelectedMaterialDL = 0;

void CProjector::LoadModel()
{
    unsigned uiList = 0;
    if (!SceneIconModel::Load(uiList, SceneIconModel::Path("Projector.obj")))
    {
        // Retried at the next draw.
        glDeleteLists(uiList, 1);
        return;
    }
    m_uiModelDL = uiList;
    SceneIconModel::CompileMaterials(m_uiMaterialDL, m_uiSelectedMaterialDL, 0.0f);
}

void CProjector::Draw3D(unsigned int, bool, const ZizCameraDescription* desc, bool bSecondPass)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (desc == nullptr || desc->m_bShadowPass || pHost->IsTakingScreenShot() || pHost->IsBeautyRender())
        return;
    const float s = Real(m_pIconScale) * desc->m_fIconScale;
    m_boxExtents = ZizBox3(ZizVec3(-s, -s, -s), ZizVec3(s, s, s));
    if (m_uiModelDL == 0)
        LoadModel();
    glLineWidth(pHost->GetDisplayScaling(true));
    if (glUseProgram)
        glUseProgram(0);
    if (bSecondPass)
        return;
    // A pending property change refreshes the shape before it is chosen.
    m_pShape->PullData();
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    static ZizTexture s_cIconTexture;
    if (!s_cIconTexture.IsValid())
        s_cIconTexture.LoadFromFile(SceneIconModel::Path("Projector_AO.png"), false);
    glCallList(IsSelected() ? m_uiSelectedMaterialDL : m_uiMaterialDL);
    s_cIconTexture.Bind();
    glPushMatrix();
    glScalef(s, s, s);
    glCallList(m_uiModelDL);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    if (IsSelected())
    {
        glDisable(GL_LIGHTING);
        glEnable(GL_LINE_SMOOTH);
        switch (m_eShape)
        {
        case Disk:
            DrawDisk();
            break;
        case Rectangle:
            DrawRectangle();
            break;
        case Sphere:
            DrawSphere(desc);
            break;
        case Cylinder:
            DrawCylinder(desc);
            break;
        case Capsule:
            DrawCapsule(desc);
            break;
        case Spot:
            DrawSpot(desc);
            break;
        }
    }
    glPopAttrib();
}

void CProjector::DrawRays(std::vector<SRayRec>& rays)
{
    const size_t n = rays.size();
    const size_t uiStep = n > 100 ? n / 100 : 1;
    glBegin(GL_LINES);
    for (size_t i = 0; i < n; i += uiStep)
    {
        glColor4f(1.0f, 1.0f, 1.0f, 0.75f);
        Vertex(rays[i].m_vecOrigin);
        glColor4f(1.0f, 1.0f, 1.0f, 0.1f);
        Vertex(rays[i].m_vecOrigin + rays[i].m_vecDirection);
    }
    glEnd();
}

void CProjector::DrawLastRays()
{
    if (m_nLastSeed == 0)
        return;
    CRandom cRandom(static_cast<unsigned int>(m_nLastSeed));
    std::vector<SRayRec> vRays;
    ComputeRays(vRays, cRandom, false);
    DrawRays(vRays);
}

namespace
{

void OutlineColour(bool bSelected)
{
    glColor4f(1.0f, 1.0f, bSelected ? 0.0f : 1.0f, 1.0f);
}

} // namespace

void CProjector::DrawDisk()
{
    OutlineColour(IsSelected());
    DrawCircle(Real(m_pRadius), 0.0f);
    DrawLastRays();
}

void CProjector::DrawRectangle()
{
    OutlineColour(IsSelected());
    const float w = Real(m_pWidth) * 0.5f, h = Real(m_pHeight) * 0.5f;
    glBegin(GL_LINE_LOOP);
    glVertex3f(w, h, 0.0f);
    glVertex3f(-w, h, 0.0f);
    glVertex3f(-w, -h, 0.0f);
    glVertex3f(w, -h, 0.0f);
    glEnd();
    DrawLastRays();
}

void CProjector::DrawSphere(const ZizCameraDescription* desc)
{
    OutlineColour(IsSelected());
    const float D = Real(m_pDistance);
    InWorld(desc, [&] { DrawRing(GetTranslation(), FrameAlong(desc->m_vecLookDir), D); });
    DrawLastRays();
}

namespace
{

// The world ends of a cylinder or capsule's axis, its direction and the side facing the viewer.
struct SWorldAxis
{
    ZizVec3 A, B, vecAxis, vecSide;
};

SWorldAxis WorldAxis(CProjector& rProjector, float L, const ZizCameraDescription* desc)
{
    ZizMatrix4 matTransform;
    rProjector.GetTransform(matTransform);
    SWorldAxis s;
    s.A = matTransform * ZizVec3(0.0f, 0.0f, -L / 2.0f);
    s.B = matTransform * ZizVec3(0.0f, 0.0f, L / 2.0f);
    s.vecAxis = NormalisedOrSame(s.B - s.A);
    s.vecSide = NormalisedOrSame(Cross(desc->m_vecLookDir, s.vecAxis));
    return s;
}

} // namespace

void CProjector::DrawCylinder(const ZizCameraDescription* desc)
{
    OutlineColour(IsSelected());
    const float D = Real(m_pDistance);
    const SWorldAxis sAxis = WorldAxis(*this, Real(m_pLength), desc);
    const ZizVec3 &A = sAxis.A, &B = sAxis.B, &vecAxis = sAxis.vecAxis, &vecSide = sAxis.vecSide;
    InWorld(desc,
            [&]
            {
                glBegin(GL_LINES);
                Vertex(B + vecSide * D);
                Vertex(A + vecSide * D);
                Vertex(B - vecSide * D);
                Vertex(A - vecSide * D);
                glEnd();
                const ZizMatrix3 matFrame = FrameAlong(vecAxis);
                DrawRing(B, matFrame, D);
                DrawRing(A, matFrame, D);
            });
    if (m_eShape == Cylinder)
        DrawLastRays();
}

void CProjector::DrawCapsule(const ZizCameraDescription* desc)
{
    DrawCylinder(desc);
    const float D = Real(m_pDistance);
    const SWorldAxis sAxis = WorldAxis(*this, Real(m_pLength), desc);
    const ZizVec3 &A = sAxis.A, &B = sAxis.B, &vecAxis = sAxis.vecAxis, &vecSide = sAxis.vecSide;
    // Two half circles in the plane of the side and the axis, 12 degrees a step: around A from +side
    // over -axis to -side, then around B from -side over +axis back to +side.
    InWorld(desc,
            [&]
            {
                for (int nCap = 0; nCap < 2; ++nCap)
                {
                    const ZizVec3& vecCentre = nCap == 0 ? A : B;
                    glBegin(GL_LINE_STRIP);
                    for (int i = 0; i < 16; ++i)
                    {
                        const float fAngle = (180.0f * float(nCap) + 12.0f * float(i)) * 0.017453292f;
                        Vertex(vecCentre + (vecSide * std::cos(fAngle) - vecAxis * std::sin(fAngle)) * D);
                    }
                    glEnd();
                }
            });
    DrawLastRays();
}

void CProjector::DrawSpot(const ZizCameraDescription* desc)
{
    OutlineColour(IsSelected());
    const float fAlpha = Real(m_pAngle) * 1.5707964f, D = Real(m_pDistance);
    const float fRadius = std::sin(fAlpha) > 0.0f ? D * std::sin(fAlpha) : 0.0f;
    const float fHeight = std::cos(fAlpha) > 0.0f ? -D * std::cos(fAlpha) : 0.0f;
    DrawCircle(fRadius, fHeight);
    ZizMatrix4 matTransform;
    GetTransform(matTransform);
    const ZizVec3 vecApex = GetTranslation();
    const ZizVec3 vecBase = matTransform * ZizVec3(0.0f, 0.0f, fHeight);
    const ZizVec3 vecSide = NormalisedOrSame(Cross(desc->m_vecLookDir, NormalisedOrSame(vecBase - vecApex)));
    InWorld(desc,
            [&]
            {
                glBegin(GL_LINES);
                Vertex(vecApex);
                Vertex(vecBase + vecSide * fRadius);
                Vertex(vecApex);
                Vertex(vecBase - vecSide * fRadius);
                glEnd();
            });
    DrawLastRays();
}
