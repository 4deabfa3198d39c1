#pragma once

#include <string>

class ZizImageDef;

// An uncompressed raster image in memory: width × height pixels of depth bytes each, in
// B, G, R(, A) byte order, row 0 at the bottom of the picture, no row padding.
class ZizImage
{
public:
    ZizImage();
    ZizImage(const ZizImage& cOther);
    ZizImage& operator=(const ZizImage& cOther);
    virtual ~ZizImage();

    unsigned char* NewImage(int nWidth, int nHeight, int nDepth);
    void Clear();
    bool IsValid() const;
    unsigned char* GetRawData() const;
    int GetWidth() const;
    int GetHeight() const;
    int GetDepth() const;

    bool Resize(int nWidth, int nHeight);
    bool LoadFromFile(const std::string& strPath, bool bUnused = true);

    // One scratch image per (width, height, depth), kept until the program ends.
    static ZizImage* GetTempImage(int nWidth, int nHeight, int nDepth);

    static std::string GetQtFilenameFilters();
    static std::string GetFilenameFilters();

    ZizImageDef* m_pDef;
};

class ZizImageDef
{
public:
    ZizImageDef() = default;
    ZizImageDef(const ZizImageDef&) = delete;
    ZizImageDef& operator=(const ZizImageDef&) = delete;
    virtual ~ZizImageDef();

    unsigned char* NewImage(int nWidth, int nHeight, int nDepth);
    void Clear();
    bool IsValid() const;
    bool Resize(int nWidth, int nHeight);
    bool LoadFromFile(const std::string& strPath, bool bUnused);

    // Decodes a TGA file held in memory (types 2, 3, 10 and 11 without a colour map).
    bool LoadTGA(const void* pData, unsigned nSize);

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nDepth = 0;
    unsigned char* m_pPixels = nullptr;
};
