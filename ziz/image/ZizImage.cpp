#include "ziz/image/ZizImage.h"

#include "ziz/core/ZizSysApp.h"

#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <tuple>

namespace
{

// Bytes of a w × h × depth block, or -1 when a size is negative.
int64_t BlockSize(int nWidth, int nHeight, int nDepth)
{
    if (nWidth < 0 || nHeight < 0 || nDepth < 0)
        return -1;
    return int64_t(nWidth) * int64_t(nHeight) * int64_t(nDepth);
}

} // namespace

ZizImage::ZizImage() : m_pDef(new ZizImageDef) {}

ZizImage::ZizImage(const ZizImage& cOther) : m_pDef(new ZizImageDef)
{
    *this = cOther;
}

ZizImage& ZizImage::operator=(const ZizImage& cOther)
{
    if (this == &cOther)
        return *this;
    const ZizImageDef& cSource = *cOther.m_pDef;
    if (!cSource.m_pPixels)
    {
        Clear();
        return *this;
    }
    unsigned char* pPixels = NewImage(cSource.m_nWidth, cSource.m_nHeight, cSource.m_nDepth);
    if (pPixels)
        std::memcpy(pPixels, cSource.m_pPixels,
                    size_t(BlockSize(cSource.m_nWidth, cSource.m_nHeight, cSource.m_nDepth)));
    return *this;
}

ZizImage::~ZizImage()
{
    delete m_pDef;
}

unsigned char* ZizImage::NewImage(int nWidth, int nHeight, int nDepth)
{
    return m_pDef->NewImage(nWidth, nHeight, nDepth);
}

void ZizImage::Clear()
{
    m_pDef->Clear();
}

bool ZizImage::IsValid() const
{
    return m_pDef->IsValid();
}

unsigned char* ZizImage::GetRawData() const
{
    return m_pDef->m_pPixels;
}

int ZizImage::GetWidth() const
{
    return m_pDef->m_nWidth;
}

int ZizImage::GetHeight() const
{
    return m_pDef->m_nHeight;
}

int ZizImage::GetDepth() const
{
    return m_pDef->m_nDepth;
}

bool ZizImage::Resize(int nWidth, int nHeight)
{
    return m_pDef->Resize(nWidth, nHeight);
}

bool ZizImage::LoadFromFile(const std::string& strPath, bool bUnused)
{
    return m_pDef->LoadFromFile(strPath, bUnused);
}

ZizImage* ZizImage::GetTempImage(int nWidth, int nHeight, int nDepth)
{
    // The list owns the images; the map finds them. Both live until the program ends.
    static std::list<ZizImage> s_lstImages;
    static std::map<std::tuple<int, int, int>, ZizImage*> s_mapImages;

    const auto tKey = std::make_tuple(nWidth, nHeight, nDepth);
    auto it = s_mapImages.find(tKey);
    if (it != s_mapImages.end())
        return it->second;
    ZizImage& cImage = s_lstImages.emplace_back();
    cImage.NewImage(nWidth, nHeight, nDepth);
    s_mapImages[tKey] = &cImage;
    return &cImage;
}

std::string ZizImage::GetQtFilenameFilters()
{
    return "Images (*.bmp *.exr *.gif *.hdr *.jpg *.jpeg *.png *.tga *.tif *.tiff);;Bitmap (*.bmp);;Direct Draw "
           "Surface (*.dds);;OpenEXR (*.exr);;Compuserve GIF (*.gif);;Radiance RGBE (*.hdr);;JPEG (*.jpg "
           "*.jpeg);;PNG (*.png);;Targa (*.tga);;TIFF (*.tif *.tiff);;All (*.*);;";
}

std::string ZizImage::GetFilenameFilters()
{
    return "Images|*.bmp;*.exr;*.gif;*.hdr;*.jpg;*.jpeg;*.png;*.tga;*.tif;*.tiff|Bitmap (*.bmp)|*.bmp|Direct Draw "
           "Surface (*.dds)|*.dds|OpenEXR (*.exr)|*.exr|Compuserve GIF (*.gif)|*.gif|Radiance RGBE "
           "(*.hdr)|*.hdr|JPEG (*.jpg,*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|Targa (*.tga)|*.tga|TIFF "
           "(*.tif,*.tiff)|*.tif;*.tiff|All (*.*)|*.*||";
}

ZizImageDef::~ZizImageDef()
{
    delete[] m_pPixels;
}

unsigned char* ZizImageDef::NewImage(int nWidth, int nHeight, int nDepth)
{
    Clear();
    const int64_t nBytes = BlockSize(nWidth, nHeight, nDepth);
    if (nBytes < 0)
        return nullptr;
    m_pPixels = new unsigned char[size_t(nBytes)];
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nDepth = nDepth;
    return m_pPixels;
}

void ZizImageDef::Clear()
{
    delete[] m_pPixels;
    m_pPixels = nullptr;
    m_nWidth = m_nHeight = m_nDepth = 0;
}

bool ZizImageDef::IsValid() const
{
    return m_pPixels != nullptr && m_nDepth > 0;
}

bool ZizImageDef::Resize(int nWidth, int nHeight)
{
    if (!m_pPixels || !ZizSysApp::m_pZizSysApp)
        return false;
    unsigned char* pResized =
        ZizSysApp::m_pZizSysApp->ResizeImageData(m_nWidth, m_nHeight, m_nDepth, m_pPixels, nWidth, nHeight);
    if (!pResized)
        return false;
    delete[] m_pPixels;
    m_pPixels = pResized;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return true;
}
