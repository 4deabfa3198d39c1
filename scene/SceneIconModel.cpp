#include "ziz/gl/ZizOpenGL.h"

#include "scene/SceneIconModel.h"

#include "assets/SMeshInfo.h"
#include "assets/mesh/CObjMeshFile.h"
#include "assets/mesh/MeshTextFiles.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/core/ZizTextScanner.h"
#include "ziz/math/ZizBox3.h"

#include <vector>

namespace
{

void Material(bool bSelected, float fEmissionAlpha)
{
    const GLfloat afAmbient[4] = {bSelected ? 1.0f : 0.35f, bSelected ? 1.0f : 0.35f, bSelected ? 0.0f : 0.35f, 1.0f};
    const GLfloat afDiffuse[4] = {bSelected ? 1.0f : 0.5f, bSelected ? 1.0f : 0.5f, bSelected ? 0.0f : 0.5f, 1.0f};
    const GLfloat afEmission[4] = {0.0f, 0.0f, 0.0f, fEmissionAlpha};
    const GLfloat afSpecular[4] = {0.352f, 0.352f, 0.352f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, afAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, afDiffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, afEmission);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, afSpecular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 64.0f);
}

} // namespace

std::string SceneIconModel::Path(const char* szFile)
{
    return ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/Scene Objects/" + szFile;
}

bool SceneIconModel::Load(unsigned& uiList, const std::string& strPath)
{
    uiList = glGenLists(1);
    ZizTextScanner cScanner;
    if (!MeshTextFiles::OpenScanner(cScanner, strPath))
        return false;
    SMeshInfo::SLod sLod;
    sLod.m_strFilename = strPath;
    CObjMeshFile::Load(&cScanner, &sLod);
    cScanner.Close();
    ZizBox3 cBox;
    for (const SMeshAssetVertex& v : sLod.m_vVertices)
        cBox.ExpandAround(v.m_vecPosition);
    const float fDiagonal = cBox.IsValid() ? (cBox.m_vecMax - cBox.m_vecMin).Length() : 0.0f;
    const float s = fDiagonal != 0.0f ? 1.0f / fDiagonal : 1.0f;
    glNewList(uiList, GL_COMPILE);
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    for (GLenum eLight = GL_LIGHT1; eLight <= GL_LIGHT7; ++eLight)
        glDisable(eLight);
    // The reader keeps four-cornered faces apart from the triangles; each gives two triangles.
    std::vector<uint32_t> vTriangles = sLod.m_vIndices;
    for (size_t q = 0; q + 3 < sLod.m_vQuadIndices.size(); q += 4)
    {
        const uint32_t* p = &sLod.m_vQuadIndices[q];
        vTriangles.insert(vTriangles.end(), {p[0], p[1], p[2], p[0], p[2], p[3]});
    }
    glBegin(GL_TRIANGLES);
    for (uint32_t uiIndex : vTriangles)
    {
        const SMeshAssetVertex& v = sLod.m_vVertices[uiIndex];
        glNormal3f(v.m_vecNormal.x, v.m_vecNormal.y, v.m_vecNormal.z);
        glTexCoord2f(v.m_vecTexCoords.x, v.m_vecTexCoords.y);
        glVertex3f(v.m_vecPosition.x * s, v.m_vecPosition.y * s, v.m_vecPosition.z * s);
    }
    glEnd();
    glPopAttrib();
    glEndList();
    return true;
}

void SceneIconModel::CompileMaterials(unsigned& uiNormal, unsigned& uiSelected, float fEmissionAlpha)
{
    for (auto [pList, bSelected] : {std::pair{&uiNormal, false}, std::pair{&uiSelected, true}})
    {
        if (*pList == 0)
            *pList = glGenLists(1);
        glNewList(*pList, GL_COMPILE);
        Material(bSelected, fEmissionAlpha);
        glEndList();
    }
}
