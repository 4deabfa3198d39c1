#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizMaterialInterface.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"

namespace
{

const char* const c_apSlotChildNames[] = {
    ":Texture %d:Enabled",     ":Texture %d:Texture",  ":Texture %d:Filename", ":Texture %d:Function",
    ":Texture %d:Coordinates", ":Texture %d:Tile",     ":Texture %d:Tile U",   ":Texture %d:Tile V",
    ":Texture %d:Offset U",    ":Texture %d:Offset V", ":Texture %d:Rotation",
};
const ZizDataType c_aSlotChildTypes[] = {ZIZ_BOOL, ZIZ_INT,  ZIZ_FILENAME, ZIZ_INT,  ZIZ_INT, ZIZ_INT,
                                         ZIZ_REAL, ZIZ_REAL, ZIZ_REAL,     ZIZ_REAL, ZIZ_REAL};

template <class T> ZizVariant Cell(T value)
{
    ZizVariant cCell;
    cCell = value;
    return cCell;
}

struct SDescription
{
    const char* m_pKey;
    const char* m_pText;
};

// Material properties by name part, in the order they are searched.
const SDescription c_aMaterialDescriptions[] = {
    {"Name", "Name of this material"},
    {"Ambient", "Ambient color"},
    {"Diffuse", "Diffuse color"},
    {"Specular", "Specular color"},
    {"Emissive", "Emissive color"},
    {"Shininess", "Shininess of the material"},
    {"Render layer", "Render layer for this material, helps in drawing translucency correctly"},
};

// Slot children by name part; ":Tile U" and ":Tile V" come before ":Tile", which they contain.
const SDescription c_aSlotDescriptions[] = {
    {":Enabled", "Choose to enable, disable, or inherit texturing for this material"},
    {":Filename", "Filename of this texture"},
    {":Function", "Function used when applying this texture"},
    {":Coordinates", "Mapping of this texture onto the geometry"},
    {":Tile U", "Number of times this texture tiles in the U direction"},
    {":Tile V", "Number of times this texture tiles in the V direction"},
    {":Tile", "Choose directions for tiling"},
    {":Offset U", "Offset of this texture in the U direction"},
    {":Offset V", "Offset of this texture in the V direction"},
    {":Rotation", "Rotation of this texture"},
};

std::string SlotDescription(const std::string& strName)
{
    for (const SDescription& cEntry : c_aSlotDescriptions)
        if (strName.find(cEntry.m_pKey) != std::string::npos)
            return cEntry.m_pText;
    return {};
}

} // namespace

ZizMaterialInterface::ZizMaterialInterface() : m_pDef(new ZizMaterialInterfaceDef(this)) {}

ZizMaterialInterface::~ZizMaterialInterface()
{
    delete m_pDef;
}

ZizMaterialInterfaceDef::ZizMaterialInterfaceDef(ZizMaterialInterface* pInterface) : m_pInterface(pInterface) {}

bool ZizMaterialInterface::HasStandardTextures() const
{
    return m_pDef->m_bStandardTextures;
}

ZizProperty* ZizMaterialInterface::GetSlotChild(unsigned uiSlot, ESlotChild eChild) const
{
    if (!m_pTextures || uiSlot >= m_pTextures->GetNumGroups())
        return nullptr;
    if (eChild == SLOT_CHOICE && !HasStandardTextures())
        return nullptr;
    const unsigned uiIndex = (eChild <= SLOT_CHOICE || HasStandardTextures()) ? eChild : eChild - 1;
    return m_pTextures->GetProperty(uiSlot, uiIndex);
}

void ZizMaterialInterface::CreateProperties(ZizPropertyContainer* pContainer, const std::string& strPrefix,
                                            bool bTextures, bool bStandardTextures, bool bSingleTexture,
                                            bool bRenderLayer, bool bName, bool bSaved, bool bInterpolatedColors)
{
    if (m_pAmbient || !pContainer)
        return;
    if (bName)
        m_pName = pContainer->CreateProperty(strPrefix + ":Name", ZIZ_STRING, bSaved);
    const ZizDataType eColor = bInterpolatedColors ? ZIZ_INTERP_COLOR : ZIZ_COLOR;
    m_pAmbient = pContainer->CreateProperty(strPrefix + ":Ambient", eColor, bSaved);
    m_pDiffuse = pContainer->CreateProperty(strPrefix + ":Diffuse", eColor, bSaved);
    m_pSpecular = pContainer->CreateProperty(strPrefix + ":Specular", eColor, bSaved);
    m_pEmissive = pContainer->CreateProperty(strPrefix + ":Emissive", eColor, bSaved);
    m_pShininess = pContainer->CreateProperty(strPrefix + ":Shininess", ZIZ_REAL, bSaved);
    if (bRenderLayer)
        m_pRenderLayer = pContainer->CreateProperty(strPrefix + ":Render layer", ZIZ_INT, bSaved);

    m_pAmbient->SetAsColor(0.5f, 0.5f, 0.5f, 1.0f);
    m_pDiffuse->SetAsColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_pSpecular->SetAsColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_pEmissive->SetAsColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_pShininess->SetAsDouble(30.0);
    m_pShininess->SetClamp(1.0f, 127.0f);
    if (m_pRenderLayer)
        m_pRenderLayer->SetClamp(0, 10);
    if (bTextures)
        CreateTextureGroup(pContainer, strPrefix, bStandardTextures, bSingleTexture, bSaved);
}

void ZizMaterialInterface::CreateTextureGroup(ZizPropertyContainer* pContainer, const std::string& strPrefix,
                                              bool bStandardTextures, bool bSingleTexture, bool bSaved)
{
    m_pDef->m_bStandardTextures = bStandardTextures;
    std::vector<std::string> vNames;
    std::vector<ZizDataType> vTypes;
    std::vector<ZizVariant> vDefaults = {Cell(true), Cell(0),    Cell(0),    Cell(GL_MODULATE), Cell(0),   Cell(3),
                                         Cell(1.0f), Cell(1.0f), Cell(0.0f), Cell(0.0f),        Cell(0.0f)};
    for (int i = 0; i <= SLOT_ROTATION; ++i)
    {
        if (i == SLOT_CHOICE && !bStandardTextures)
            continue;
        vNames.push_back(c_apSlotChildNames[i]);
        vTypes.push_back(c_aSlotChildTypes[i]);
    }
    if (!bStandardTextures)
        vDefaults.erase(vDefaults.begin() + SLOT_CHOICE);
    m_pTextures = pContainer->CreateMultiPropertyGroup(strPrefix + ":Textures", vNames, vTypes, bSaved);

    const unsigned uiShift = bStandardTextures ? 0 : 1;
    if (bStandardTextures)
        m_pTextures->SetChildEnumerationNames(SLOT_CHOICE, {"Custom"}, {}, {});
    m_pTextures->SetChildEnumerationNames(SLOT_FUNCTION - uiShift, {"Modulate", "Decal", "Blend", "Replace", "Add"},
                                          {GL_MODULATE, GL_DECAL, GL_BLEND, GL_REPLACE, GL_ADD}, {});
    m_pTextures->SetChildEnumerationNames(SLOT_TILE - uiShift, {"None", "U", "V", "Both"}, {}, {});
    m_pTextures->SetChildDefaultValues(vDefaults);

    if (bSingleTexture)
    {
        m_pTextures->AddPropertyGroup();
        m_pTextures->m_bUserResizable = false;
        m_pTextures->m_nMaxGroups = -1;
        return;
    }
    m_pTextures->m_bUserResizable = true;
    GLint nUnits = 1;
    if (GLEW_VERSION_1_2)
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &nUnits);
    m_pTextures->m_nMaxGroups = nUnits > 0 ? nUnits : 1;
}

void ZizMaterialInterface::DestroyProperties(ZizPropertyContainer* pContainer)
{
    if (!pContainer || !m_pAmbient)
        return;
    for (ZizProperty** ppProperty :
         {&m_pAmbient, &m_pDiffuse, &m_pSpecular, &m_pEmissive, &m_pShininess, &m_pRenderLayer, &m_pName})
    {
        if (*ppProperty)
            pContainer->DeleteProperty(*ppProperty);
        *ppProperty = nullptr;
    }
    if (!m_pTextures)
        return;
    while (m_pTextures->GetNumGroups() > 0)
        m_pTextures->RemovePropertyGroup(-1);
    pContainer->DeleteProperty(m_pTextures);
    m_pTextures = nullptr;
}

bool ZizMaterialInterface::HasChanged() const
{
    if (!m_pAmbient)
        return false;
    for (const ZizProperty* pProperty :
         {m_pAmbient, m_pDiffuse, m_pSpecular, m_pEmissive, m_pShininess, m_pRenderLayer, m_pName})
        if (pProperty && pProperty->HasChanged())
            return true;
    if (!m_pTextures)
        return false;
    if (m_pTextures->HasChanged())
        return true;
    for (const std::vector<ZizProperty*>& vGroup : m_pTextures->m_vGroups)
        for (const ZizProperty* pChild : vGroup)
            if (pChild->HasChanged())
                return true;
    return false;
}

void ZizMaterialInterface::Enable(bool bEnable)
{
    for (ZizProperty* pProperty : {m_pAmbient, m_pDiffuse, m_pSpecular, m_pEmissive, m_pShininess, m_pName})
        if (pProperty)
            pProperty->SetGuiEditable(bEnable);
    if (m_pTextures)
        m_pTextures->SetGuiEditable(bEnable);
    if (m_pRenderLayer)
        m_pRenderLayer->SetGuiEditable(bEnable);
}

std::string ZizMaterialInterface::GetPropertyDescription(const ZizProperty* pProperty, bool bByName) const
{
    if (!pProperty)
        return {};
    const std::string strName = pProperty->GetName();
    if (bByName)
    {
        for (const SDescription& cEntry : c_aMaterialDescriptions)
            if (strName.find(cEntry.m_pKey) != std::string::npos)
                return cEntry.m_pText;
        return SlotDescription(strName);
    }
    const ZizProperty* apOwn[] = {m_pName,     m_pAmbient,   m_pDiffuse,    m_pSpecular,
                                  m_pEmissive, m_pShininess, m_pRenderLayer};
    for (size_t i = 0; i < std::size(apOwn); ++i)
        if (apOwn[i] && apOwn[i] == pProperty)
            return c_aMaterialDescriptions[i].m_pText;
    return pProperty->m_bMultiPropertyChild ? SlotDescription(strName) : std::string();
}

float ZizMaterialInterface::GetUScaleFactor() const
{
    return m_pDef->m_fUScaleFactor;
}

float ZizMaterialInterface::GetVScaleFactor() const
{
    return m_pDef->m_fVScaleFactor;
}

void ZizMaterialInterface::SetUScaleFactor(float fFactor)
{
    m_pDef->m_fUScaleFactor = fFactor;
}

void ZizMaterialInterface::SetVScaleFactor(float fFactor)
{
    m_pDef->m_fVScaleFactor = fFactor;
}
