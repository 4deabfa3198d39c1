#include "ziz/gl/ZizOpenGL.h"

#include "ui/filebrowser/CDirectoryView.h"
#include "ui/filebrowser/CIconLoader.h"
#include "ziz/core/ZizSysApp.h"

#include <QOpenGLFramebufferObject>
#include <QTextLayout>

#include <FreeImage.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr int c_nMeshSide = 512;

ZizVec3 MeshCentre(const SMeshInfo::SLod& sLod)
{
    const ZizBox3& b = sLod.m_boxExtents;
    bool bValid = true;
    for (int i = 0; i < 3; ++i)
        bValid = bValid && b.m_vecMin[i] < FLT_MAX && b.m_vecMax[i] > -FLT_MAX && b.m_vecMin[i] <= b.m_vecMax[i];
    return bValid ? (b.m_vecMin + b.m_vecMax) * 0.5f : ZizVec3(0.0f, 0.0f, 0.0f);
}

void SetLighting()
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    const GLfloat afWhite[] = {1, 1, 1, 1}, afAmbient[] = {0.25f, 0.25f, 0.25f, 1}, afNone[] = {0, 0, 0, 0},
                  afBlack[] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, afWhite);
    glLightfv(GL_LIGHT0, GL_AMBIENT, afAmbient);
    glLightfv(GL_LIGHT0, GL_SPECULAR, afNone);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, afWhite);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, afBlack);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, afBlack);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 30.0f);
    glDisable(GL_LINE_SMOOTH);
    glEnable(GL_MULTISAMPLE);
}

void SendTriangles(const SMeshInfo::SLod& sLod, bool bNormals)
{
    glBegin(GL_TRIANGLES);
    for (uint32_t uiIndex : sLod.m_vIndices)
    {
        if (uiIndex >= sLod.m_vVertices.size())
            continue;
        const SMeshAssetVertex& v = sLod.m_vVertices[uiIndex];
        if (bNormals)
            glNormal3f(v.m_vecNormal.x, v.m_vecNormal.y, v.m_vecNormal.z);
        glVertex3f(v.m_vecPosition.x, v.m_vecPosition.y, v.m_vecPosition.z);
    }
    glEnd();
}

void DrawMesh(const SMeshInfo::SLod& sLod)
{
    const ZizVec3 vecCentre = MeshCentre(sLod);
    float fRadius = 0.0f;
    for (const SMeshAssetVertex& v : sLod.m_vVertices)
        fRadius = std::max(fRadius, (v.m_vecPosition - vecCentre).Length());
    const float fScale = fRadius > 0.0f ? 1.0f / fRadius : 0.0f;
    glViewport(0, 0, c_nMeshSide, c_nMeshSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(20.0, 1.0, 0.01, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Looking down -Y with -Z as up on screen; the rows are flipped on the way out, so +Z ends up on top.
    gluLookAt(0.0, double(float(2.0 * M_PI)), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glScalef(fScale, fScale, fScale);
    glTranslatef(-vecCentre.x, -vecCentre.y, -vecCentre.z);
    glColor4f(0.75f, 0.75f, 0.75f, 1.0f);
    glPolygonOffset(0.5f, 1.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    SendTriangles(sLod, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    glColor4f(0.1f, 0.1f, 0.1f, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(1.5f);
    SendTriangles(sLod, false);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glFinish();
}
} // namespace

FIBITMAP* CDirectoryView::RenderMesh(SIconLoad& sResult)
{
    ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    if (!m_pFramebuffer)
    {
        QOpenGLFramebufferObjectFormat cFormat;
        cFormat.setSamples(0);
        cFormat.setMipmap(false);
        cFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        cFormat.setTextureTarget(GL_TEXTURE_2D);
        cFormat.setInternalTextureFormat(GL_RGBA);
        m_pFramebuffer = new QOpenGLFramebufferObject(c_nMeshSide, c_nMeshSide, cFormat);
    }
    m_pFramebuffer->bind();
    SetLighting();
    DrawMesh(*sResult.m_pMeshLod);
    ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    m_pFramebuffer->bind();
    FIBITMAP* pBitmap = FreeImage_Allocate(c_nMeshSide, c_nMeshSide, 32);
    glPixelStorei(GL_UNPACK_LSB_FIRST, 0);
    glPixelStorei(GL_PACK_ROW_LENGTH, c_nMeshSide);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glReadPixels(0, 0, c_nMeshSide, c_nMeshSide, GL_BGRA, GL_UNSIGNED_BYTE, FreeImage_GetBits(pBitmap));
    glFinish();
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    delete sResult.m_pMeshLod;
    sResult.m_pMeshLod = nullptr;
    m_pFramebuffer->release();
    return pBitmap;
}

void CDirectoryView::StoreInCache(const QString& strPath, FIBITMAP* pBitmap,
                                  const std::map<std::string, std::string>& mapInfo)
{
    SCacheData& sData = m_mapCache[strPath];
    FIBITMAP* pOld = sData.m_pThumbnail;
    sData.m_pThumbnail = pBitmap;
    sData.m_mapTreeInfo = mapInfo;
    if (!pOld || pOld == pBitmap)
        return;
    // Every entry of the path, shown or hidden by the filter, moves to the new thumbnail before the
    // old one is released, so none is left pointing at freed memory.
    for (SItem& sItem : m_vItems)
    {
        if (sItem.m_pThumbnail != pOld)
            continue;
        sItem.m_pThumbnail = pBitmap;
        if (sItem.m_pScaled)
            FreeImage_Unload(sItem.m_pScaled);
        sItem.m_pScaled = nullptr;
    }
    FreeImage_Unload(pOld);
}

bool CDirectoryView::TakeResult(SIconLoad& sResult)
{
    return m_pIconLoader->CheckLoaded(sResult);
}

void CDirectoryView::IconLoaded()
{
    bool bNeedsLayout = false;
    SIconLoad sResult;
    while (TakeResult(sResult))
    {
        if (sResult.m_pMeshLod)
            sResult.m_pImage = RenderMesh(sResult);
        if (sResult.m_pImage)
            StoreInCache(sResult.m_strPath, sResult.m_pImage, sResult.m_mapTreeInfo);
        const auto it = std::find_if(m_vVisible.begin(), m_vVisible.end(),
                                     [&](const SItem* p) { return p->m_strPath == sResult.m_strPath; });
        if (it == m_vVisible.end())
            continue;
        SItem& sItem = **it;
        if (sResult.m_pImage)
        {
            sItem.m_pThumbnail = sResult.m_pImage;
            if (sItem.m_pScaled)
                FreeImage_Unload(sItem.m_pScaled);
            sItem.m_pScaled = nullptr;
            sItem.m_nIcon = c_nIconThumbnail;
        }
        if (m_eType == eDescriptions)
        {
            const auto itText = sResult.m_mapTreeInfo.find("Description");
            QTextOption cLeft(Qt::AlignLeft);
            cLeft.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            delete sItem.m_pDescriptionLayout;
            sItem.m_pDescriptionLayout = new QTextLayout(
                itText == sResult.m_mapTreeInfo.end() ? QString() : QString::fromStdString(itText->second));
            sItem.m_pDescriptionLayout->setTextOption(cLeft);
            bNeedsLayout = true;
        }
        sItem.m_mapTreeInfo = sResult.m_mapTreeInfo;
        sItem.m_bPending = false;
    }
    if (bNeedsLayout)
        RequestLayout();
    update();
}
