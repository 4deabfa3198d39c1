#pragma once

#include "export/geometry/CTreeGeometry.h"

#include <FreeImage.h>

#include <string>
#include <vector>

// One output slot of a texture packer as its file describes it.
struct STexturePackerSlot
{
    enum EType
    {
        TYPE_AUTO,
        TYPE_COLOR,        // always a constant colour
        TYPE_FULL_TEXTURE, // always a full four-channel texture
        TYPE_TEXTURE       // a constant result becomes a 4 x 4 texture
    };
    bool m_bPresent = false;
    bool m_bSkip = false;
    std::string m_strSuffix;
    CTreeGeometry::EMipHandling m_eMips = CTreeGeometry::MIP_PLAIN;
    EType m_eType = TYPE_AUTO;
};

// A texture packer file ("VerdeluneTexturePacker"): its shader, the force flag and up to 16 slots.
struct STexturePacker
{
    std::string m_strShader;
    bool m_bForceTextures = false;
    std::vector<STexturePackerSlot> m_vSlots; // highest present slot + 1 entries
};

// Whether the name may name a packer file: a plain file name, no folder, no "..".
bool IsPlainPackerName(const std::string& strName);
// Reads one packer file; false when it cannot be read or its root is not a packer.
bool ReadTexturePacker(const std::string& strPath, STexturePacker& sPacker);
// The packer of that name in the program's texture-packing folder, else in the user's.
bool FindTexturePacker(const std::string& strName, STexturePacker& sPacker);

// What the rendered image of one slot holds over the area the material covers.
struct SPackedSlotImage
{
    bool m_bCovered = false;             // some pixel is covered
    BYTE m_aReference[4] = {0, 0, 0, 0}; // red, green, blue, alpha of the first covered pixel
    bool m_bAlphaVaries = false;
    bool m_bRedVaries = false;
    bool m_bGreenBlueVaries = false;
};

// How one slot is written.
struct SPackedSlotDecision
{
    enum EKind
    {
        SLOT_UNUSED,
        SLOT_COLOR,
        SLOT_FILE,
        SLOT_FILE_4X4
    };
    EKind m_eKind = SLOT_UNUSED;
    bool m_bAlphaZero = false; // written without alpha
    bool m_bGrey = false;      // written as its red channel alone
};

// Examines a rendered 32-bit slot image; a pixel is covered where the opacity (alpha of the
// colour-and-opacity input, sampled at the same place) is a third or more.
SPackedSlotImage ExamineSlotImage(FIBITMAP* pImage, const STextureData& sColorOpacity);
SPackedSlotDecision DecideSlot(SPackedSlotImage sImage, STexturePackerSlot::EType eType, bool bForceTextures);
// The image to save for a file slot in the export's format (bExr for floating-point output);
// a new image the caller frees.
FIBITMAP* ConvertSlotImage(FIBITMAP* pImage, const SPackedSlotDecision& sDecision, bool bExr);
