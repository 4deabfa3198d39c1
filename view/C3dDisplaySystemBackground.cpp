// The view background, the ground disc and the height indicator.
#include "view/C3dDisplaySystem.h"

#include "model/tree/CTreeModel.h"
#include "render/CShaderConstants.h"
#include "view/COrthoProjection.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/gl/ZizOpenGL.h"

#include <FreeImage.h>
#include <omp.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{

FREE_IMAGE_FORMAT ImageFormat(const std::string& strPath)
{
    FREE_IMAGE_FORMAT eFormat = FreeImage_GetFileType(strPath.c_str(), 0);
    if (eFormat == FIF_UNKNOWN)
        eFormat = FreeImage_GetFIFFromFilename(strPath.c_str());
    return eFormat != FIF_UNKNOWN && FreeImage_FIFSupportsReading(eFormat) ? eFormat : FIF_UNKNOWN;
}

FIBITMAP* LoadImage(const std::string& strPath)
{
    const FREE_IMAGE_FORMAT eFormat = ImageFormat(strPath);
    if (eFormat == FIF_UNKNOWN)
        return nullptr;
    const int nFlags = eFormat == FIF_JPEG ? (JPEG_ACCURATE | JPEG_EXIFROTATE) : eFormat == FIF_ICO ? ICO_MAKEALPHA : 0;
    return FreeImage_Load(eFormat, strPath.c_str(), nFlags);
}

unsigned int NextPowerOfTwo(unsigned int n)
{
    unsigned int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

bool IsLinearImage(const std::string& strPath)
{
    const size_t nDot = strPath.find_last_of('.');
    std::string strExtension = nDot == std::string::npos ? std::string() : strPath.substr(nDot + 1);
    std::transform(strExtension.begin(), strExtension.end(), strExtension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return strExtension == "hdr" || strExtension == "exr";
}

} // namespace

// Rows are split statically over the threads and each pixel is converted alone, so the result
// does not depend on the thread count.
void C3dDisplaySystem::ConvertBackgroundRows(FIBITMAP* pImage, bool bLinear)
{
    const int nWidth = static_cast<int>(FreeImage_GetWidth(pImage));
    const int nHeight = static_cast<int>(FreeImage_GetHeight(pImage));
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
    {
        auto* pRow = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(pImage, y));
        for (int x = 0; x < nWidth; ++x)
            for (float* pChannel : {&pRow[x].red, &pRow[x].green, &pRow[x].blue})
            {
                const float c = std::clamp(*pChannel, 0.0f, 65000.0f);
                *pChannel = bLinear ? c : SrgbToLinear(c);
            }
    }
}

float C3dDisplaySystem::SrgbToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

bool C3dDisplaySystem::LoadBackgroundImage()
{
    if (m_uiBackgroundTexture != 0)
        glDeleteTextures(1, &m_uiBackgroundTexture);
    m_uiBackgroundTexture = 0;
    m_nBackgroundImageWidth = m_nBackgroundImageHeight = 1;
    FIBITMAP* pImage = LoadImage(m_strBackgroundImage);
    if (pImage == nullptr)
    {
        m_strBackgroundImage =
            ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/light_presets/" + m_strBackgroundImage;
        pImage = LoadImage(m_strBackgroundImage);
    }
    const std::string strPath = m_strBackgroundImage;
    m_strBackgroundImage.clear();
    if (pImage == nullptr)
        return false;
    if (FreeImage_GetImageType(pImage) != FIT_RGBF)
    {
        FIBITMAP* pFloat = FreeImage_ConvertToRGBF(pImage);
        FreeImage_Unload(pImage);
        pImage = pFloat;
        if (pImage == nullptr)
            return false;
    }
    m_nBackgroundImageWidth = static_cast<int>(FreeImage_GetWidth(pImage));
    m_nBackgroundImageHeight = static_cast<int>(FreeImage_GetHeight(pImage));
    ConvertBackgroundRows(pImage, IsLinearImage(strPath));
    const unsigned int uiWidth = NextPowerOfTwo(static_cast<unsigned int>(m_nBackgroundImageWidth));
    const unsigned int uiHeight = NextPowerOfTwo(static_cast<unsigned int>(m_nBackgroundImageHeight));
    if (uiWidth != FreeImage_GetWidth(pImage) || uiHeight != FreeImage_GetHeight(pImage))
    {
        FIBITMAP* pScaled =
            FreeImage_Rescale(pImage, static_cast<int>(uiWidth), static_cast<int>(uiHeight), FILTER_BILINEAR);
        FreeImage_Unload(pImage);
        pImage = pScaled;
        if (pImage == nullptr)
            return false;
    }
    glGenTextures(1, &m_uiBackgroundTexture);
    glBindTexture(GL_TEXTURE_2D, m_uiBackgroundTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    float fAnisotropy = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &fAnisotropy);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, fAnisotropy);
    // FreeImage keeps rows tightly packed for float RGB at these power-of-two widths.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, static_cast<int>(uiWidth), static_cast<int>(uiHeight), 0, GL_RGB,
                 GL_FLOAT, FreeImage_GetBits(pImage));
    glBindTexture(GL_TEXTURE_2D, 0);
    FreeImage_Unload(pImage);
    return true;
}

void C3dDisplaySystem::HandleBackgroundImage(const CProjection* pProjection)
{
    if (!m_strBackgroundImage.empty())
        LoadBackgroundImage();
    DrawAmbientBackground(pProjection);
}

ZizVec2 C3dDisplaySystem::BackgroundPlacement(int nStyle, float fViewWidth, float fViewHeight, float fImageWidth,
                                              float fImageHeight)
{
    if (nStyle == 5)
        return ZizVec2(-1.0f, fImageHeight / fImageWidth);
    if (nStyle == 4)
        return ZizVec2(1.0f, 1.0f);
    const float a = fViewWidth / fImageWidth, b = fViewHeight / fImageHeight;
    ZizVec2 vecPlacement = b > a ? ZizVec2(1.0f, b / a) : ZizVec2(a / b, 1.0f);
    if (nStyle == 2)
    {
        const float fLarger = std::max(vecPlacement.x, vecPlacement.y);
        vecPlacement = ZizVec2(vecPlacement.x / fLarger, vecPlacement.y / fLarger);
    }
    return vecPlacement;
}

void C3dDisplaySystem::SetupBackgroundRendering(const ZizCameraDescription* pCamera)
{
    const int nStyle = pCamera->m_bOrthographic ? 1 : m_eBackgroundStyle;
    const ZizVec4 vecLinear(SrgbToLinear(m_vecBackgroundColor.x), SrgbToLinear(m_vecBackgroundColor.y),
                            SrgbToLinear(m_vecBackgroundColor.z), m_vecBackgroundColor.w);
    g_cShaderConstants.m_vecBackgroundColor = vecLinear;
    if (nStyle != 0)
        g_cShaderConstants.m_vecAmbientSky = g_cShaderConstants.m_vecAmbientHorizon =
            g_cShaderConstants.m_vecAmbientGround = vecLinear;
    if (nStyle == 1)
    {
        g_cShaderConstants.m_fBackgroundFlag = 1.0f;
        g_cShaderConstants.m_vecAmbientGround = ZizVec4(-1.0f, -1.0f, -1.0f, 0.0f);
    }
    const bool bDark = nStyle == 1 && vecLinear.x < 0.13f;
    for (CProjection* pProjection : m_apProjections)
    {
        pProjection->m_vecOverlayColor =
            bDark ? ZizVec4(0.75f, 0.75f, 0.75f, 1.0f) : ZizVec4(0.25f, 0.25f, 0.25f, 1.0f);
        pProjection->m_vecActiveOverlayColor =
            bDark ? ZizVec4(0.8f, 0.8f, 0.5f, 1.0f) : ZizVec4(0.25f, 0.25f, 0.15f, 1.0f);
    }
}

void C3dDisplaySystem::DrawAmbientBackground(const CProjection* pProjection)
{
    if (!pProjection->m_bShowBackground)
        return;
    const ZizCameraDescription* C = pProjection->m_pCameraDescription;
    const ZizVec4 vecSky = g_cShaderConstants.m_vecAmbientSky, vecHorizon = g_cShaderConstants.m_vecAmbientHorizon;
    const ZizVec4 vecGround = g_cShaderConstants.m_vecAmbientGround;
    const float fFlag = g_cShaderConstants.m_fBackgroundFlag;
    SetupBackgroundRendering(C);
    const int nStyle = C->m_bOrthographic ? 1 : m_eBackgroundStyle;
    // Without the renderer's environment program the view shows the colour, or the image placed
    // as its style says.
    if (nStyle >= 2 && nStyle <= 4 && m_uiBackgroundTexture != 0)
        DrawBackgroundImage();
    else
    {
        glPushAttrib(GL_CURRENT_BIT);
        glColor4f(m_vecBackgroundColor.x, m_vecBackgroundColor.y, m_vecBackgroundColor.z, 1.0f);
        DrawSolidRectangle();
        glPopAttrib();
    }
    g_cShaderConstants.m_vecAmbientSky = vecSky;
    g_cShaderConstants.m_vecAmbientHorizon = vecHorizon;
    g_cShaderConstants.m_vecAmbientGround = vecGround;
    g_cShaderConstants.m_fBackgroundFlag = fFlag;
}

void C3dDisplaySystem::DrawBackgroundImage()
{
    int anViewport[4];
    glGetIntegerv(GL_VIEWPORT, anViewport);
    const float W = static_cast<float>(anViewport[2]), H = static_cast<float>(anViewport[3]);
    const float fImageW = static_cast<float>(m_nBackgroundImageWidth);
    const float fImageH = static_cast<float>(m_nBackgroundImageHeight);
    if (H == 0.0f || fImageW == 0.0f || fImageH == 0.0f || W / H <= 0.0f)
        return;
    const float v = W / H, g = fImageW / fImageH;
    float x0 = 0.0f, y0 = 0.0f, x1 = W, y1 = H;
    const int nStyle = m_eBackgroundStyle;
    if (nStyle == 2 || nStyle == 3)
    {
        const bool bSpanWidth = nStyle == 3 ? v < g : v >= g;
        if (bSpanWidth)
        {
            const float fBar = static_cast<float>((static_cast<int>(H) - static_cast<int>(W / g)) / 2);
            y0 = fBar;
            y1 = H - fBar;
        }
        else
        {
            const float fBar = static_cast<float>((static_cast<int>(W) - static_cast<int>(H * g)) / 2);
            x0 = fBar;
            x1 = W - fBar;
        }
    }
    else if (nStyle != 4)
        return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, W, 0.0, H);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_uiBackgroundTexture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x0, y0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x1, y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x1, y1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x0, y1);
    glEnd();
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void C3dDisplaySystem::SetBackgroundAdjustments(float fContrast, float fBrightness, float fRotation)
{
    m_fPanoramaContrast = fContrast;
    m_fPanoramaBrightness = fBrightness;
    m_fPanoramaRotation = fRotation;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void C3dDisplaySystem::ToggleActiveViewportBackgroundRendering()
{
    GetCurrentProjection()->m_bShowBackground = !GetCurrentProjection()->m_bShowBackground;
}

void C3dDisplaySystem::DrawGroundPlane(const ZizCameraDescription*)
{
    if (!m_bGroundAllowed || !m_bShowGround)
        return;
    ZizVec3 vecCentre(0.0f, 0.0f, 0.0f);
    float fSize = 0.0f;
    if (m_cShadowBox.IsValid())
    {
        vecCentre = ZizVec3((m_cShadowBox.m_vecMin.x + m_cShadowBox.m_vecMax.x) * 0.5f,
                            (m_cShadowBox.m_vecMin.y + m_cShadowBox.m_vecMax.y) * 0.5f, 0.0f);
        const ZizVec3 v = m_cShadowBox.Dimensions();
        fSize = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    }
    const float fRadius = 3.0f * fSize;
    const int n = std::clamp(static_cast<int>(fSize * 5.0f), 20, 1000);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    // Without the renderer's ground program the disc fades by vertex colour, opaque at the centre.
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(0.35f, 0.33f, 0.3f, 1.0f);
    glVertex3f(vecCentre.x, vecCentre.y, 0.0f);
    glColor4f(0.35f, 0.33f, 0.3f, 0.0f);
    for (int i = 0; i < n; ++i)
    {
        const float a = static_cast<float>(i) / static_cast<float>(n - 1) * 2.0f * std::numbers::pi_v<float>;
        glVertex3f(vecCentre.x + fRadius * std::cos(a), vecCentre.y + fRadius * std::sin(a), 0.0f);
    }
    glEnd();
    glPopAttrib();
}

void C3dDisplaySystem::DrawHeightIndicator()
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (pApp->IsTakingScreenShot() || pApp->IsBeautyRender() || !m_bShowHeight || m_pTreeModel == nullptr ||
        dynamic_cast<const CXYPlane*>(m_apProjections[m_nDrawingViewport]) != nullptr)
        return;
    const ZizBox3& cExtents = m_pTreeModel->m_sStats.m_cExtents;
    if (!cExtents.IsValid())
        return;
    const ZizGrid* pGrid = m_apGrids[m_nCurrentViewport];
    const float H = cExtents.m_vecMax.z, fTick = static_cast<float>(pGrid->GetSpacing()) * pGrid->GetUnits();
    const float fMan = pApp->GetManHeight(), fTickLength = fTick * 0.075f;
    const bool bSquirrel = 0.85f * fMan > H;
    const float x = cExtents.m_vecMax.x + fTickLength * (bSquirrel ? 0.5f : 2.0f);
    const ZizVec4 vecColor = pGrid->GetGridColor();
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glDisable(GL_LINE_SMOOTH);
    glLineWidth(2.0f);
    glUseProgram(0);
    glColor4f(vecColor.x, vecColor.y, vecColor.z, vecColor.w);
    glBegin(GL_LINES);
    glVertex3f(x, 0.0f, 0.0f);
    glVertex3f(x, 0.0f, H);
    for (float z = fTick; fTick > 0.0f && z < H; z += fTick)
    {
        glVertex3f(x, 0.0f, z);
        glVertex3f(x + fTickLength, 0.0f, z);
    }
    glEnd();
    glLineWidth(3.0f);
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(x, 0.0f, 0.0f);
    glEnd();
    if (fMan > 0.0f)
    {
        const float f = fMan / 0.945f, m = f * 0.033f, s = 0.5f * f * 0.084f;
        const ZizVec3 vecLook = m_apCameraDescriptions[m_nDrawingViewport]->m_vecLookDir.Normalized();
        glPushMatrix();
        glTranslatef(x, 0.0f, 0.0f);
        glRotatef(std::atan2(vecLook.y, vecLook.x) * 180.0f / std::numbers::pi_v<float>, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_FALSE);
        const ZizTexture& cFigure = bSquirrel ? m_cSquirrelTexture : m_cManTexture;
        // Without its image the figure is left out rather than drawn as a blank card.
        if (cFigure.IsValid())
        {
            glEnable(GL_TEXTURE_2D);
            cFigure.Bind();
            glBegin(GL_QUADS);
            glTexCoord2f(0.0f, 0.0f);
            glVertex3f(-s, 0.0f, -m);
            glTexCoord2f(0.0f, 1.0f);
            glVertex3f(-s, 0.0f, f - m);
            glTexCoord2f(1.0f, 1.0f);
            glVertex3f(0.5f * f - s, 0.0f, f - m);
            glTexCoord2f(1.0f, 0.0f);
            glVertex3f(0.5f * f - s, 0.0f, -m);
            glEnd();
        }
        glPopMatrix();
    }
    DrawHeightLabel(ZizVec3(x, 0.0f, H), H);
    glPopAttrib();
}

void C3dDisplaySystem::DrawHeightLabel(const ZizVec3& vecTop, float fHeight)
{
    const ZizCameraDescription* C = m_apCameraDescriptions[m_nDrawingViewport];
    double adWindow[3];
    gluProject(vecTop.x, vecTop.y, vecTop.z, C->m_adModelview, C->m_adProjection, C->m_anViewport, &adWindow[0],
               &adWindow[1], &adWindow[2]);
    if (!ZizTextureText::IsInitialized())
        return;
    const CProjection* pProjection = m_apProjections[m_nDrawingViewport];
    char szHeight[32];
    std::snprintf(szHeight, sizeof(szHeight), "%4.2f", fHeight);
    ZizTextureText::StartFlatProjection(pProjection->m_uiWidth, pProjection->m_uiHeight);
    glTranslatef(static_cast<float>(adWindow[0]) - static_cast<float>(C->m_anViewport[0]),
                 static_cast<float>(adWindow[1]) - static_cast<float>(C->m_anViewport[1]), 0.0f);
    const float fSize = m_cLabelText.GetSize();
    const ETextAlign eAlignment = m_cLabelText.GetAlignment();
    m_cLabelText.SetSize(12.0f);
    m_cLabelText.SetAlignment(TEXT_ALIGN_BOTTOM_CENTER);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    m_cLabelText.PrepareForDrawing(true);
    m_cLabelText.Draw(szHeight);
    m_cLabelText.SetSize(fSize);
    m_cLabelText.SetAlignment(eAlignment);
    ZizTextureText::EndFlatProjection();
}
