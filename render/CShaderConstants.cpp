#include "render/CShaderConstants.h"

#include "ziz/gl/ZizOpenGL.h"

#include <cstring>
#include <utility>

CShaderConstants g_cShaderConstants;
int CShaderConstants::m_iCurrentShaderUniformRegister = 0;

namespace
{

// Fixed sample offsets in the unit disc that the soft-shadow shaders walk.
constexpr float c_afDiskSamples[CShaderConstants::c_nDiskSamples][2] = {
    {0.2205829f, 0.5071347f},   {0.7220042f, 0.4596273f},   {0.4427341f, 0.7630491f},    {-0.05394841f, 0.3216926f},
    {0.2706007f, 0.1072929f},   {0.05938356f, 0.9496897f},  {-0.0948752f, 0.6443425f},   {0.6453078f, 0.1515301f},
    {-0.4828044f, 0.3968055f},  {-0.389108f, 0.8145842f},   {-0.2323368f, -0.06255347f}, {-0.7736566f, -0.1543416f},
    {-0.4919574f, 0.09117135f}, {0.02292367f, -0.4728693f}, {-0.3494807f, -0.5931634f},  {-0.4610374f, -0.2687812f},
    {-0.8382127f, 0.3512503f},  {-0.8077094f, -0.4565775f}, {0.154366f, -0.1730077f},    {0.9715887f, 0.1342906f},
    {0.8581882f, -0.3264039f},  {0.4304899f, -0.6799377f},  {0.5319327f, -0.2381387f},   {0.009856083f, -0.799642f},
    {-0.6341702f, -0.7470042f}};

void TransposeInPlace(ZizMatrix4& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m.m_fData[4 * r + c], m.m_fData[4 * c + r]);
}

} // namespace

CShaderConstants::CShaderConstants()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    m_mat3Turntable = ZizMatrix3();
    m_mat3InvTurntable = ZizMatrix3();
    for (int i = 0; i < c_nDiskSamples; ++i)
        m_avecDiskSamples[i] = ZizVec4(c_afDiskSamples[i][0], c_afDiskSamples[i][1], 0.0f, 0.0f);
}

void CShaderConstants::Commit()
{
    TransposeInPlace(m_matModelViewProj);
    TransposeInPlace(m_matModel);
    TransposeInPlace(m_matShadow);
    glUniform4fv(m_iCurrentShaderUniformRegister, c_nRegisters, Floats());
    TransposeInPlace(m_matModelViewProj);
    TransposeInPlace(m_matModel);
    TransposeInPlace(m_matShadow);
}

void CShaderConstants::BindTexture(unsigned int uiTexture, unsigned int uiUnit, bool bSetFilters, bool bNoMipmaps)
{
    glActiveTexture(GL_TEXTURE0 + uiUnit);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    if (bSetFilters)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bNoMipmaps ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    }
    glActiveTexture(GL_TEXTURE0);
}
