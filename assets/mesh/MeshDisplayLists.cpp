#include "assets/mesh/MeshDisplayLists.h"

#include "assets/mesh/CVqmMeshFile.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

namespace
{

void SendTriangles(const SMeshInfo::SLod& cLod)
{
    glBegin(GL_TRIANGLES);
    for (uint32_t uiIndex : cLod.m_vIndices)
    {
        const SMeshAssetVertex& v = cLod.m_vVertices[uiIndex];
        glNormal3fv(v.m_vecNormal.Data());
        glTexCoord2fv(&v.m_vecTexCoords.x);
        glVertex3fv(v.m_vecPosition.Data());
    }
    glEnd();
}

} // namespace

unsigned MeshDisplayLists::FromMesh(const SMeshInfo& cMesh)
{
    const GLuint uiList = glGenLists(1);
    glNewList(uiList, GL_COMPILE);
    SendTriangles(cMesh.m_vLods[0]);
    glEndList();
    return uiList;
}

unsigned MeshDisplayLists::FromVqmFile(const std::string& strPath)
{
    SMeshInfo cMesh;
    if (CVqmMeshFile::LoadForGenericUse(strPath, cMesh))
        return FromMesh(cMesh);
    ZizPrintToConsole("<error>Failed to load model '%s'.\n", strPath.c_str());
    const GLuint uiList = glGenLists(1);
    glNewList(uiList, GL_COMPILE);
    glEndList();
    return uiList;
}
