#include "ziz/gl/ZizOpenGL.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/CKvoDDS.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/image/ZizImage.h"

#include <algorithm>

std::map<std::string, ZizTextureDef::STextureInfo> ZizTextureDef::m_mapFileTextureCache;
std::vector<unsigned int> ZizTextureDef::m_vMemoryTexturesToDelete;
bool ZizTextureDef::m_bNeedsCacheCheck = false;
uint64_t ZizTextureDef::m_uiForcedFlushes = 0;

namespace
{

ZizTextureDef::STextureInfo* FindEntry(unsigned int uiName)
{
    for (auto& [strPath, sEntry] : ZizTextureDef::m_mapFileTextureCache)
        if (sEntry.m_uiName == uiName)
            return &sEntry;
    return nullptr;
}

bool IsDDSPath(const std::string& strPath)
{
    std::string strExtension = ZizExtension(strPath, '.');
    ZizConvertToLower(strExtension);
    return strExtension == "dds";
}

} // namespace

bool ZizTextureDef::IsFlushedAway() const
{
    return m_bFromCache && m_uiFlushGeneration != m_uiForcedFlushes;
}

void ZizTextureDef::TakeFromCache(const STextureInfo& sEntry)
{
    m_sInfo = sEntry;
    m_bFromCache = true;
    m_uiFlushGeneration = m_uiForcedFlushes;
}

bool ZizTextureDef::LoadFromFile(const std::string& strPath, bool bWarn)
{
    Release();
    if (strPath.empty())
        return false;

    auto it = m_mapFileTextureCache.find(strPath);
    if (it != m_mapFileTextureCache.end())
    {
        ++it->second.m_uiReferenceCount;
        TakeFromCache(it->second);
        return true;
    }

    STextureInfo sLoaded;
    if (IsDDSPath(strPath))
    {
        sLoaded.m_uiName = CKvoDDS::LoadFromFile(strPath, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, sLoaded.m_uiWidth,
                                                 sLoaded.m_uiHeight, true);
        if (sLoaded.m_uiName != 0)
            sLoaded.m_uiFlags = FLAG_COMPRESSED | FLAG_ALPHA;
    }
    if (sLoaded.m_uiName == 0)
    {
        ZizImage cImage;
        if (cImage.m_pDef->LoadFromFile(strPath, true) && CreateTexture(cImage))
            sLoaded = m_sInfo;
        m_sInfo = STextureInfo();
    }
    if (sLoaded.m_uiName == 0)
    {
        if (bWarn)
            ZizPrintToConsole("<warning> Texture [%s] failed to load\n", strPath.c_str());
        return false;
    }
    sLoaded.m_uiReferenceCount = 1;
    m_mapFileTextureCache[strPath] = sLoaded;
    TakeFromCache(sLoaded);
    m_bNeedsCacheCheck = true;
    return true;
}

bool ZizTextureDef::Bind() const
{
    glBindTexture((m_sInfo.m_uiFlags & FLAG_CUBE_MAP) ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, m_sInfo.m_uiName);
    return m_sInfo.m_uiName != 0;
}

unsigned ZizTextureDef::DecrementReference(unsigned int uiName)
{
    if (uiName == 0 || (uiName == m_sInfo.m_uiName && IsFlushedAway()))
        return 0;
    STextureInfo* pEntry = FindEntry(uiName);
    if (!pEntry)
    {
        m_vMemoryTexturesToDelete.push_back(uiName);
        return 0;
    }
    if (pEntry->m_uiReferenceCount > 0)
        --pEntry->m_uiReferenceCount;
    m_bNeedsCacheCheck = true;
    return pEntry->m_uiReferenceCount;
}

unsigned ZizTextureDef::IncrementReference(unsigned int uiName)
{
    STextureInfo* pEntry = uiName != 0 ? FindEntry(uiName) : nullptr;
    return pEntry ? ++pEntry->m_uiReferenceCount : 0;
}

void ZizTextureDef::Release()
{
    DecrementReference(m_sInfo.m_uiName);
    m_sInfo = STextureInfo();
    m_bFromCache = false;
}

void ZizTextureDef::ShareFrom(const ZizTextureDef& cOther)
{
    // The new reference is taken before the old one is dropped, so sharing the same texture
    // never lets its count touch 0.
    if (!cOther.IsFlushedAway())
        IncrementReference(cOther.m_sInfo.m_uiName);
    Release();
    m_sInfo = cOther.m_sInfo;
    m_bFromCache = cOther.m_bFromCache;
    m_uiFlushGeneration = cOther.m_uiFlushGeneration;
}

void ZizTextureDef::FlushCache(bool bForce)
{
    if (m_bNeedsCacheCheck || bForce)
    {
        for (auto it = m_mapFileTextureCache.begin(); it != m_mapFileTextureCache.end();)
        {
            if (bForce || it->second.m_uiReferenceCount == 0)
            {
                glDeleteTextures(1, &it->second.m_uiName);
                it = m_mapFileTextureCache.erase(it);
            }
            else
                ++it;
        }
        if (bForce)
            ++m_uiForcedFlushes;
        m_bNeedsCacheCheck = false;
    }
    for (unsigned int uiName : m_vMemoryTexturesToDelete)
        glDeleteTextures(1, &uiName);
    m_vMemoryTexturesToDelete.clear();
}

void ZizTextureDef::GetCacheUsage(unsigned& nEntries, unsigned& nReferences)
{
    nEntries = unsigned(m_mapFileTextureCache.size());
    nReferences = 0;
    for (const auto& [strPath, sEntry] : m_mapFileTextureCache)
        nReferences += sEntry.m_uiReferenceCount;
}
