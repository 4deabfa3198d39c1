#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizTexture.h"

ZizTexture::ZizTexture() : m_pDef(new ZizTextureDef) {}

ZizTexture::ZizTexture(const ZizTexture& cOther) : m_pDef(new ZizTextureDef)
{
    m_pDef->ShareFrom(*cOther.m_pDef);
}

ZizTexture& ZizTexture::operator=(const ZizTexture& cOther)
{
    if (this != &cOther)
        m_pDef->ShareFrom(*cOther.m_pDef);
    return *this;
}

ZizTexture::~ZizTexture()
{
    m_pDef->Release();
    delete m_pDef;
}

bool ZizTexture::LoadFromFile(const std::string& strPath, bool bWarn)
{
    return m_pDef->LoadFromFile(strPath, bWarn);
}

bool ZizTexture::Bind() const
{
    return m_pDef->Bind();
}

void ZizTexture::Unbind()
{
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

void ZizTexture::Release()
{
    m_pDef->Release();
}

bool ZizTexture::IsValid() const
{
    return m_pDef->m_sInfo.m_uiName != 0;
}

unsigned int ZizTexture::GetGlTexture() const
{
    return m_pDef->m_sInfo.m_uiName;
}

unsigned short ZizTexture::GetWidth() const
{
    return m_pDef->m_sInfo.m_uiWidth;
}

unsigned short ZizTexture::GetHeight() const
{
    return m_pDef->m_sInfo.m_uiHeight;
}

bool ZizTexture::HasAlpha() const
{
    return m_pDef->m_sInfo.m_uiFlags & ZizTextureDef::FLAG_ALPHA;
}

bool ZizTexture::IsCompressed() const
{
    return m_pDef->m_sInfo.m_uiFlags & ZizTextureDef::FLAG_COMPRESSED;
}

bool ZizTexture::IsCubeMap() const
{
    return m_pDef->m_sInfo.m_uiFlags & ZizTextureDef::FLAG_CUBE_MAP;
}

bool ZizTexture::operator==(const ZizTexture& cOther) const
{
    return GetGlTexture() == cOther.GetGlTexture();
}

bool ZizTexture::operator!=(const ZizTexture& cOther) const
{
    return GetGlTexture() != cOther.GetGlTexture();
}

bool ZizTexture::operator<(const ZizTexture& cOther) const
{
    return GetGlTexture() < cOther.GetGlTexture();
}

bool ZizTexture::operator>(const ZizTexture& cOther) const
{
    return GetGlTexture() > cOther.GetGlTexture();
}

void ZizTexture::FlushCache(bool bForce)
{
    ZizTextureDef::FlushCache(bForce);
}

void ZizTexture::GetCacheUsage(unsigned& nEntries, unsigned& nReferences)
{
    ZizTextureDef::GetCacheUsage(nEntries, nReferences);
}

std::string ZizTexture::GetQtFilenameFilters()
{
    return "Images (*.bmp *.dds *.gif *.jpg *.jpeg *.png *.tga *.tif *.tiff);;Bitmap (*.bmp);;Direct Draw Surface "
           "(*.dds);;Compuserve GIF (*.gif);;JPEG (*.jpg *.jpeg);;PNG (*.png);;Targa (*.tga);;TIFF (*.tif "
           "*.tiff);;All (*.*);;";
}

std::string ZizTexture::GetFilenameFilters()
{
    return "Images|*.bmp;*.dds;*.gif;*.jpg;*.jpeg;*.png;*.tga;*.tif;*.tiff|Bitmap (*.bmp)|*.bmp|Direct Draw Surface "
           "(*.dds)|*.dds|Compuserve GIF (*.gif)|*.gif|JPEG (*.jpg,*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|Targa "
           "(*.tga)|*.tga|TIFF (*.tif,*.tiff)|*.tif;*.tiff|All (*.*)|*.*||";
}
