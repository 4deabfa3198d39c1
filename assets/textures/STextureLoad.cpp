#include "assets/textures/STextureLoad.h"

bool STextureLoad::operator<(const STextureLoad& sOther) const
{
    if (m_eGlTexture != sOther.m_eGlTexture)
        return m_eGlTexture < sOther.m_eGlTexture;
    return FileCount() < sOther.FileCount();
}

bool STextureLoad::HasSomethingToLoad() const
{
    return m_cRgbGenerate.m_eType != GENERATE_MAP_FILE || m_cAlphaGenerate.m_eType != GENERATE_MAP_FILE ||
           FileCount() > 0;
}
