#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ZizImage;
class ZizTextureDef;

// A handle to an OpenGL 2D texture. Textures loaded from files are shared through one
// process-wide cache keyed by the path: loading a cached path takes the same texture and adds
// a reference; copies and assignments share it too. Needs the OpenGL context to be current.
class ZizTexture
{
public:
    ZizTexture();
    ZizTexture(const ZizTexture& cOther);
    ZizTexture& operator=(const ZizTexture& cOther);
    virtual ~ZizTexture();

    bool LoadFromFile(const std::string& strPath, bool bWarn);
    bool Bind() const;
    void Unbind();
    void Release();

    bool IsValid() const;
    unsigned int GetGlTexture() const;
    unsigned short GetWidth() const;
    unsigned short GetHeight() const;
    bool HasAlpha() const;
    bool IsCompressed() const;
    bool IsCubeMap() const;

    bool operator==(const ZizTexture& cOther) const;
    bool operator!=(const ZizTexture& cOther) const;
    bool operator<(const ZizTexture& cOther) const;
    bool operator>(const ZizTexture& cOther) const;

    static void FlushCache(bool bForce);
    // nEntries: cache entries; nReferences: the references the entries hold in all.
    static void GetCacheUsage(unsigned& nEntries, unsigned& nReferences);
    static std::string GetQtFilenameFilters();
    static std::string GetFilenameFilters();

    ZizTextureDef* m_pDef;
};

class ZizTextureDef
{
public:
    enum EFlags : uint8_t
    {
        FLAG_ALPHA = 1 << 5,
        FLAG_COMPRESSED = 1 << 6,
        FLAG_CUBE_MAP = 1 << 7,
    };

    struct STextureInfo
    {
        unsigned int m_uiName = 0;
        uint32_t m_uiReferenceCount = 0; // meaningful in the cache entry only
        uint16_t m_uiWidth = 0;
        uint16_t m_uiHeight = 0;
        uint8_t m_uiFlags = 0;
    };

    ZizTextureDef() = default;
    ZizTextureDef(const ZizTextureDef&) = delete;
    ZizTextureDef& operator=(const ZizTextureDef&) = delete;
    virtual ~ZizTextureDef() = default;

    bool LoadFromFile(const std::string& strPath, bool bWarn);
    bool Bind() const;
    // Drops this handle's texture and empties the record.
    void Release();
    // Makes this handle share the texture of another, taking one more cache reference.
    void ShareFrom(const ZizTextureDef& cOther);
    bool CreateTexture(ZizImage& cImage);

    // Drops one reference to a texture name; returns the entry's new count, or 0.
    unsigned DecrementReference(unsigned int uiName);
    // Adds one reference to the entry with that name; returns the new count, or 0 without one.
    static unsigned IncrementReference(unsigned int uiName);

    static void FlushCache(bool bForce);
    static void GetCacheUsage(unsigned& nEntries, unsigned& nReferences);

    STextureInfo m_sInfo;

    static std::map<std::string, STextureInfo> m_mapFileTextureCache;
    static std::vector<unsigned int> m_vMemoryTexturesToDelete;
    static bool m_bNeedsCacheCheck;

private:
    // True when the name came from the cache before the last forced flush, which deleted the
    // texture: OpenGL may since have given the name to another texture, so it is left alone.
    bool IsFlushedAway() const;
    void TakeFromCache(const STextureInfo& sEntry);

    bool m_bFromCache = false;
    uint64_t m_uiFlushGeneration = 0;
    static uint64_t m_uiForcedFlushes;
};
