#include "export/textures/TexturePacker.h"

#include "ziz/core/ZizSysApp.h"

#include <QStandardPaths>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace
{
constexpr int c_nMaxSlots = 16;

bool SameText(const char* a, const char* b)
{
    return strcasecmp(a, b) == 0;
}

STexturePackerSlot ReadSlot(const pugi::xml_node& cNode)
{
    STexturePackerSlot s;
    s.m_bPresent = true;
    s.m_bSkip = SameText(cNode.attribute("Skip").as_string(), "true");
    s.m_strSuffix = cNode.attribute("Suffix").as_string();
    const char* szMips = cNode.attribute("MipGenerationFlag").as_string();
    s.m_eMips = SameText(szMips, "AlphaIsOpacity") ? CTreeGeometry::MIP_ALPHA_COVERAGE
                : SameText(szMips, "RgbIsNormal")  ? CTreeGeometry::MIP_NORMAL_MAP
                                                   : CTreeGeometry::MIP_PLAIN;
    const char* szType = cNode.attribute("Type").as_string("Auto");
    s.m_eType = SameText(szType, "Color")         ? STexturePackerSlot::TYPE_COLOR
                : SameText(szType, "FullTexture") ? STexturePackerSlot::TYPE_FULL_TEXTURE
                : SameText(szType, "Texture")     ? STexturePackerSlot::TYPE_TEXTURE
                                                  : STexturePackerSlot::TYPE_AUTO;
    return s;
}

std::string InFolder(std::string strFolder, const std::string& strFile)
{
    if (!strFolder.empty() && strFolder.back() != '/')
        strFolder += '/';
    return strFolder + strFile;
}

bool Covered(const STextureData& sInput, int x, int y, int W, int H)
{
    if (sInput.m_nChannels < 4 || sInput.m_nWidth <= 0 || sInput.m_nHeight <= 0)
        return true;
    const int sx = std::min(static_cast<int>(static_cast<int64_t>(x) * sInput.m_nWidth / W), sInput.m_nWidth - 1);
    const int sy = std::min(static_cast<int>(static_cast<int64_t>(sInput.m_nHeight) * y / H), sInput.m_nHeight - 1);
    return sInput.Pixel(sx, sy)[3] >= 0.3333f;
}
} // namespace

bool IsPlainPackerName(const std::string& strName)
{
    return !strName.empty() && strName.find_first_of("/\\:") == std::string::npos &&
           strName.find("..") == std::string::npos && strName[0] != '.';
}

bool ReadTexturePacker(const std::string& strPath, STexturePacker& sPacker)
{
    pugi::xml_document cDocument;
    if (!cDocument.load_file(strPath.c_str()))
        return false;
    const pugi::xml_node cRoot = cDocument.child("VerdeluneTexturePacker");
    if (!cRoot)
        return false;
    sPacker = STexturePacker();
    sPacker.m_strShader = cRoot.attribute("Shader").as_string();
    sPacker.m_bForceTextures = SameText(cRoot.attribute("ForceTextures").as_string(), "true");
    for (int i = 0; i < c_nMaxSlots; ++i)
    {
        const pugi::xml_node cSlot = cRoot.child(("Texture" + std::to_string(i)).c_str());
        if (!cSlot)
            continue;
        sPacker.m_vSlots.resize(static_cast<size_t>(i) + 1);
        sPacker.m_vSlots[static_cast<size_t>(i)] = ReadSlot(cSlot);
    }
    return true;
}

bool FindTexturePacker(const std::string& strName, STexturePacker& sPacker)
{
    if (!IsPlainPackerName(strName))
        return false;
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    const std::string strFile = strName + ".xml";
    if (pApp && ReadTexturePacker(InFolder(pApp->GetTexturePackingPath(), strFile), sPacker))
        return true;
    const std::string strUser =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() + "/texture_packing";
    return ReadTexturePacker(InFolder(strUser, strFile), sPacker);
}

SPackedSlotImage ExamineSlotImage(FIBITMAP* pImage, const STextureData& sColorOpacity)
{
    SPackedSlotImage s;
    const int W = static_cast<int>(FreeImage_GetWidth(pImage)), H = static_cast<int>(FreeImage_GetHeight(pImage));
    for (int y = 0; y < H && !s.m_bAlphaVaries; ++y)
    {
        const BYTE* p = FreeImage_GetScanLine(pImage, y);
        for (int x = 0; x < W; ++x, p += 4)
        {
            const BYTE r = p[FI_RGBA_RED], g = p[FI_RGBA_GREEN], b = p[FI_RGBA_BLUE], a = p[FI_RGBA_ALPHA];
            const bool bCovered = Covered(sColorOpacity, x, y, W, H);
            if (!s.m_bCovered)
            {
                if (!bCovered)
                    continue;
                s.m_bCovered = true;
                s.m_aReference[0] = r;
                s.m_aReference[1] = g;
                s.m_aReference[2] = b;
                s.m_aReference[3] = a;
                continue;
            }
            // Once the alpha varies, the rows after this one are not examined.
            s.m_bAlphaVaries |= a != s.m_aReference[3];
            if (!bCovered)
                continue;
            s.m_bRedVaries |= r != s.m_aReference[0];
            s.m_bGreenBlueVaries |= g != s.m_aReference[1] || b != s.m_aReference[2];
        }
    }
    return s;
}

SPackedSlotDecision DecideSlot(SPackedSlotImage s, STexturePackerSlot::EType eType, bool bForceTextures)
{
    if (eType == STexturePackerSlot::TYPE_COLOR || eType == STexturePackerSlot::TYPE_FULL_TEXTURE)
        s.m_bAlphaVaries = s.m_bRedVaries = s.m_bGreenBlueVaries = eType == STexturePackerSlot::TYPE_FULL_TEXTURE;
    SPackedSlotDecision d;
    const BYTE* ref = s.m_aReference;
    if (s.m_bRedVaries || s.m_bGreenBlueVaries)
    {
        d.m_eKind = SPackedSlotDecision::SLOT_FILE;
        d.m_bAlphaZero = !s.m_bAlphaVaries && ref[3] == 0;
        d.m_bGrey = d.m_bAlphaZero && !s.m_bGreenBlueVaries && ref[1] == 0 && ref[2] == 0;
    }
    else if (s.m_bAlphaVaries)
        d.m_eKind = SPackedSlotDecision::SLOT_FILE;
    else if (bForceTextures || eType == STexturePackerSlot::TYPE_TEXTURE)
        d.m_eKind = SPackedSlotDecision::SLOT_FILE_4X4;
    else if (s.m_bCovered && (ref[0] || ref[1] || ref[2] || ref[3]))
        d.m_eKind = SPackedSlotDecision::SLOT_COLOR;
    return d;
}

FIBITMAP* ConvertSlotImage(FIBITMAP* pImage, const SPackedSlotDecision& d, bool bExr)
{
    const bool b4x4 = d.m_eKind == SPackedSlotDecision::SLOT_FILE_4X4;
    FIBITMAP* pOut = nullptr;
    if (!bExr)
        pOut = d.m_bGrey        ? FreeImage_GetChannel(pImage, FICC_RED)
               : d.m_bAlphaZero ? FreeImage_ConvertTo24Bits(pImage)
               : b4x4           ? FreeImage_Rescale(pImage, 4, 4, FILTER_BOX)
                                : FreeImage_Clone(pImage);
    else
    {
        FIBITMAP* pRed = d.m_bGrey ? FreeImage_GetChannel(pImage, FICC_RED) : nullptr;
        pOut = d.m_bGrey        ? FreeImage_ConvertToFloat(pRed)
               : d.m_bAlphaZero ? FreeImage_ConvertToRGBF(pImage)
                                : FreeImage_ConvertToRGBAF(pImage);
        if (pRed)
            FreeImage_Unload(pRed);
        if (b4x4 && pOut)
        {
            FIBITMAP* pSmall = FreeImage_Rescale(pOut, 4, 4, FILTER_BOX);
            FreeImage_Unload(pOut);
            pOut = pSmall;
        }
    }
    return pOut;
}
