#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizMaterialState.h"
#include "ziz/gl/ZizTexture.h"

namespace
{

float g_afColor[4];

} // namespace

const float* ZizScaledMaterialColor(const ZizVec4& vecColor, const ZizVec4& vecTint, float fScale)
{
    g_afColor[0] = vecColor.x * vecTint.x * fScale;
    g_afColor[1] = vecColor.y * vecTint.y * fScale;
    g_afColor[2] = vecColor.z * vecTint.z * fScale;
    g_afColor[3] = vecColor.w * vecTint.w;
    return g_afColor;
}

void ZizApplyMaterialColors(const ZizVec4& vecTint, const ZizVec4& vecAmbient, float fAmbientScale,
                            const ZizVec4& vecDiffuse, float fDiffuseScale, const ZizVec4& vecSpecular,
                            float fSpecularScale, const ZizVec4& vecEmissive, float fEmissiveScale, float fShininess)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ZizScaledMaterialColor(vecAmbient, vecTint, fAmbientScale));
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, ZizScaledMaterialColor(vecDiffuse, vecTint, fDiffuseScale));
    glColor4fv(ZizScaledMaterialColor(vecDiffuse, vecTint, fDiffuseScale));
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, ZizScaledMaterialColor(vecSpecular, vecTint, fSpecularScale));
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, ZizScaledMaterialColor(vecEmissive, vecTint, fEmissiveScale));
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, fShininess);
}

bool ZizHasMultitexture()
{
    return glActiveTextureARB != nullptr;
}

int ZizTextureUnitCount()
{
    GLint nUnits = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &nUnits);
    return nUnits > 0 ? nUnits : 1;
}

void ZizSelectTextureUnit(int nUnit)
{
    if (ZizHasMultitexture())
        glActiveTextureARB(GL_TEXTURE0 + GLenum(nUnit));
}

void ZizResetTextureUnit()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    if (GLEW_ARB_texture_cube_map)
    {
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        glDisable(GL_TEXTURE_CUBE_MAP);
    }
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

void ZizLoadTextureMatrix(float fScaleU, float fScaleV, float fRotation, float fOffsetU, float fOffsetV)
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(fScaleU, fScaleV, 1.0f);
    glRotatef(-fRotation, 0.0f, 0.0f, 1.0f);
    glTranslatef(fOffsetU, fOffsetV, 0.0f);
    glMatrixMode(GL_MODELVIEW);
}

void ZizBindTextureUnit(const ZizTexture& cTexture, int nEnvironmentMode, int nGeneration)
{
    const bool bCube = cTexture.IsCubeMap();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, nEnvironmentMode);
    if (nGeneration > 0)
    {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, nGeneration);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, nGeneration);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        if (bCube)
        {
            glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, nGeneration);
            glEnable(GL_TEXTURE_GEN_R);
        }
    }
    glEnable(bCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    cTexture.Bind();
}
