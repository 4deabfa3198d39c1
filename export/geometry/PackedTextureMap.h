#pragma once

#include "export/geometry/SPackedTexture.h"
#include "ziz/xml/ZizFastXMLWriter.h"

// The "Map" element of a packed output: its index in the packer's list, then its file or its colour.
inline void WritePackedTextureMap(ZizFastXMLWriter& w, int nIndex, const SPackedTexture& sPacked)
{
    static const char* const c_aszColor[4] = {"ColorR", "ColorG", "ColorB", "ColorA"};
    w.StartTag("Map");
    w.WriteAttribute("Index", nIndex);
    if (!sPacked.m_strFilename.empty())
        w.WriteAttribute("File", sPacked.m_strFilename);
    else
        for (int c = 0; c < 4; ++c)
            w.WriteAttribute(c_aszColor[c], sPacked.m_afColor[c]);
    w.EndTag();
}
