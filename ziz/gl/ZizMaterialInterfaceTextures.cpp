#include "ziz/gl/ZizOpenGL.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizMaterial.h"
#include "ziz/gl/ZizMaterialInterface.h"
#include "ziz/gl/ZizMaterialState.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

namespace
{

// Each byte of a packed colour (red in bits 0 to 7) on a 0 to 1 scale.
ZizVec4 Unpack(unsigned int uiColor)
{
    return ZizVec4(float(uiColor & 0xFF) / 255.0f, float((uiColor >> 8) & 0xFF) / 255.0f,
                   float((uiColor >> 16) & 0xFF) / 255.0f, float((uiColor >> 24) & 0xFF) / 255.0f);
}

void ShareTexture(ZizTexture& cTarget, const ZizTexture& cSource)
{
    if (cTarget.GetGlTexture() != cSource.GetGlTexture())
        cTarget = cSource;
}

} // namespace

void ZizMaterialInterfaceDef::SetCoordinateEnumeration(unsigned uiSlot, bool bCubeMap, bool bValidate)
{
    ZizProperty* pChild = m_pInterface->GetSlotChild(uiSlot, ZizMaterialInterface::SLOT_COORDINATES);
    if (!pChild)
        return;
    std::vector<std::string> vNames = {ZizFormatString("TexCoord %d", int(uiSlot))};
    std::vector<int> vValues = {0};
    if (bCubeMap)
    {
        vNames.insert(vNames.end(), {"Cube Normal", "Cube Reflection"});
        vValues.insert(vValues.end(), {GL_NORMAL_MAP, GL_REFLECTION_MAP});
    }
    else
    {
        vNames.insert(vNames.end(), {"Sphere Map", "Object Linear", "Ziz Linear"});
        vValues.insert(vValues.end(), {GL_SPHERE_MAP, GL_OBJECT_LINEAR, GL_ZIZ_LINEAR});
    }
    if (bValidate)
    {
        const int nValue = pChild->GetAsInt();
        if (std::find(vValues.begin(), vValues.end(), nValue) == vValues.end())
            pChild->SetAsInt(0);
    }
    pChild->SetEnumerationNames(vNames, vValues);
}

void ZizMaterialInterface::Calculate()
{
    if (!m_pAmbient)
        return;
    ZizMaterialInterfaceDef& cDef = *m_pDef;
    if (!m_pTextures)
    {
        cDef.m_bProcessTextureChanges = true;
        return;
    }
    const unsigned uiSlots = m_pTextures->GetNumGroups();
    if (m_pTextures->HasChanged())
    {
        cDef.m_vTextures.resize(uiSlots);
        cDef.m_vTextureChanged.assign(uiSlots, true);
    }
    if (!cDef.m_bProcessTextureChanges)
    {
        cDef.m_bProcessTextureChanges = true;
        return;
    }
    for (unsigned i = 0; i < uiSlots && i < cDef.m_vTextureChanged.size(); ++i)
    {
        bool bChanged = m_pTextures->GetProperty(i, 1)->HasChanged();
        if (HasStandardTextures())
        {
            ZizProperty* pFilename = GetSlotChild(i, SLOT_FILENAME);
            pFilename->SetGuiEditable(GetSlotChild(i, SLOT_CHOICE)->GetAsInt() == int(cDef.m_vStandardTextures.size()));
            bChanged = bChanged || pFilename->HasChanged();
        }
        if (!bChanged)
            continue;
        cDef.m_vTextureChanged[i] = true;
        cDef.SetCoordinateEnumeration(i, cDef.m_vTextures[i].IsCubeMap(), false);
    }
    cDef.m_bProcessTextureChanges = true;
}

void ZizMaterialInterfaceDef::CheckTextures()
{
    ZizMultiProperty* pGroup = m_pInterface->m_pTextures;
    for (unsigned i = 0; i < pGroup->GetNumGroups(); ++i)
    {
        if (i >= m_vTextureChanged.size() || i >= m_vTextures.size())
        {
            ZizPrintToConsole("<warning> ZizMaterialInterface - Compute must be called on the material interface for "
                              "textures to work.\n");
            return;
        }
        if (!m_vTextureChanged[i])
            continue;
        const std::string strFile = m_pInterface->GetSlotChild(i, ZizMaterialInterface::SLOT_FILENAME)->GetAsString();
        if (m_bStandardTextures)
        {
            const int nChoice = m_pInterface->GetSlotChild(i, ZizMaterialInterface::SLOT_CHOICE)->GetAsInt();
            if (nChoice >= 0 && size_t(nChoice) < m_vStandardTextures.size())
                ShareTexture(m_vTextures[i], m_vStandardTextures[size_t(nChoice)]);
            else
                m_vTextures[i].LoadFromFile(strFile, true);
        }
        else
            m_vTextures[i].LoadFromFile(strFile, true);
        SetCoordinateEnumeration(i, m_vTextures[i].IsCubeMap(), true);
        m_vTextureChanged[i] = false;
    }
}

void ZizMaterialInterface::Activate(const ZizVec4& vecTint, float fAmbientScale, float fDiffuseScale,
                                    float fSpecularScale, float fEmissiveScale)
{
    if (!m_pAmbient)
        return;
    ZizApplyMaterialColors(vecTint, Unpack(m_pAmbient->GetAsColor()), fAmbientScale, Unpack(m_pDiffuse->GetAsColor()),
                           fDiffuseScale, Unpack(m_pSpecular->GetAsColor()), fSpecularScale,
                           Unpack(m_pEmissive->GetAsColor()), fEmissiveScale, float(m_pShininess->GetAsDouble()));
    if (!m_pTextures || !glIsEnabled(GL_TEXTURE_2D))
        return;
    m_pDef->CheckTextures();
    const unsigned uiSlots = std::min(m_pTextures->GetNumGroups(), unsigned(ZizTextureUnitCount()));
    for (unsigned i = 0; i < uiSlots; ++i)
    {
        if (!GetSlotChild(i, SLOT_ENABLED)->GetAsBool())
            continue;
        ZizSelectTextureUnit(int(i));
        if (i < m_pDef->m_vTextures.size() && m_pDef->m_vTextures[i].IsValid())
            ApplySlot(i);
        if (!ZizHasMultitexture())
            break;
    }
}

void ZizMaterialInterface::ApplySlot(unsigned uiSlot)
{
    const ZizTexture& cTexture = m_pDef->m_vTextures[uiSlot];
    const int nGeneration = GetSlotChild(uiSlot, SLOT_COORDINATES)->GetAsInt();
    ZizBindTextureUnit(cTexture, GetSlotChild(uiSlot, SLOT_FUNCTION)->GetAsInt(), nGeneration);

    const int nTile = GetSlotChild(uiSlot, SLOT_TILE)->GetAsInt();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (nTile == 1 || nTile == 3) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (nTile == 2 || nTile == 3) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    float fTileU = float(GetSlotChild(uiSlot, SLOT_TILE_U)->GetAsDouble());
    float fTileV = float(GetSlotChild(uiSlot, SLOT_TILE_V)->GetAsDouble());
    if (nGeneration == 0)
    {
        fTileU *= m_pDef->m_fUScaleFactor;
        fTileV *= m_pDef->m_fVScaleFactor;
    }
    ZizLoadTextureMatrix(fTileU, fTileV, float(GetSlotChild(uiSlot, SLOT_ROTATION)->GetAsDouble()),
                         -float(GetSlotChild(uiSlot, SLOT_OFFSET_U)->GetAsDouble()),
                         -float(GetSlotChild(uiSlot, SLOT_OFFSET_V)->GetAsDouble()));
}

void ZizMaterialInterface::Deactivate(bool bKeepGeneratedUnits)
{
    if (!m_pTextures)
        return;
    const unsigned uiSlots = std::min(m_pTextures->GetNumGroups(), unsigned(ZizTextureUnitCount()));
    for (unsigned i = 0; i < uiSlots; ++i)
    {
        ZizSelectTextureUnit(int(i));
        if (!bKeepGeneratedUnits || GetSlotChild(i, SLOT_COORDINATES)->GetAsInt() <= 0)
        {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            ZizResetTextureUnit();
        }
        if (!ZizHasMultitexture())
            break;
    }
    ZizSelectTextureUnit(0);
}

void ZizMaterialInterface::SetStandardTextures(std::vector<std::string> vNames,
                                               const std::vector<ZizTexture>& vTextures)
{
    if (!m_pTextures || !HasStandardTextures() || vNames.empty() || vNames.size() != vTextures.size())
        return;
    m_pDef->m_vStandardTextures.resize(vTextures.size());
    for (size_t i = 0; i < vTextures.size(); ++i)
        m_pDef->m_vStandardTextures[i] = vTextures[i];
    vNames.push_back("Custom");
    m_pTextures->SetChildEnumerationNames(SLOT_CHOICE, vNames, {}, {});
}

void ZizMaterialInterface::Set(const ZizMaterial* pMaterial)
{
    if (!pMaterial || !m_pAmbient)
        return;
    auto SetColor = [](ZizProperty* pProperty, const ZizVec4& v) { pProperty->SetAsColor(v.x, v.y, v.z, v.w); };
    SetColor(m_pAmbient, pMaterial->m_vecAmbient);
    SetColor(m_pDiffuse, pMaterial->m_vecDiffuse);
    SetColor(m_pSpecular, pMaterial->m_vecSpecular);
    SetColor(m_pEmissive, pMaterial->m_vecEmissive);
    m_pShininess->SetAsDouble(pMaterial->m_fShininess);
    if (m_pRenderLayer)
        m_pRenderLayer->SetAsInt(pMaterial->m_nRenderLayer);
    if (m_pName)
        m_pName->SetAsString(pMaterial->m_strName);
    if (!m_pTextures)
        return;

    const unsigned uiCount = unsigned(pMaterial->m_vTextures.size());
    const bool bCountChanged = m_pTextures->GetNumGroups() != uiCount;
    while (m_pTextures->GetNumGroups() < uiCount)
        m_pTextures->AddPropertyGroup();
    while (m_pTextures->GetNumGroups() > uiCount)
        m_pTextures->RemovePropertyGroup(-1);
    m_pDef->m_vTextures.resize(uiCount);
    m_pDef->m_vTextureChanged.assign(uiCount, true);
    for (unsigned i = 0; i < uiCount && i < m_pTextures->GetNumGroups(); ++i)
        SetSlot(i, *pMaterial);
    m_pDef->m_bProcessTextureChanges = false;
    if (bCountChanged && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
}

void ZizMaterialInterface::SetSlot(unsigned uiSlot, const ZizMaterial& cMaterial)
{
    const ZizMaterial::STexture& cLayer = cMaterial.m_vTextures[uiSlot];
    m_pDef->m_bProcessTextureChanges = false;
    // The setters store and mark a child only when its value differs and clamp to its range.
    GetSlotChild(uiSlot, SLOT_ENABLED)->SetAsBool(cLayer.m_bEnabled);
    if (HasStandardTextures())
    {
        ZizProperty* pChoice = GetSlotChild(uiSlot, SLOT_CHOICE);
        pChoice->SetAsInt(int(m_pDef->m_vStandardTextures.size()));
        pChoice->ValueChanged();
    }
    GetSlotChild(uiSlot, SLOT_FILENAME)->SetAsString(cLayer.m_strFilename);
    GetSlotChild(uiSlot, SLOT_FUNCTION)->SetAsInt(ZizMaterial::FunctionToGL(cLayer.m_nFunction));
    GetSlotChild(uiSlot, SLOT_COORDINATES)->SetAsInt(ZizMaterial::CoordinatesToGL(cLayer.m_nCoordinates));
    GetSlotChild(uiSlot, SLOT_TILE)->SetAsInt(cLayer.m_nTile);
    GetSlotChild(uiSlot, SLOT_TILE_U)->SetAsDouble(cLayer.m_fTileU);
    GetSlotChild(uiSlot, SLOT_TILE_V)->SetAsDouble(cLayer.m_fTileV);
    GetSlotChild(uiSlot, SLOT_OFFSET_U)->SetAsDouble(cLayer.m_fOffsetU);
    GetSlotChild(uiSlot, SLOT_OFFSET_V)->SetAsDouble(cLayer.m_fOffsetV);
    GetSlotChild(uiSlot, SLOT_ROTATION)->SetAsDouble(cLayer.m_fRotation);
    m_pDef->m_vTextureChanged[uiSlot] = cLayer.m_bReload;
    ShareTexture(m_pDef->m_vTextures[uiSlot], cLayer.m_cTexture);
    const bool bCube = cLayer.m_cTexture.IsValid() && cLayer.m_cTexture.IsCubeMap();
    m_pDef->SetCoordinateEnumeration(uiSlot, bCube, false);
}

void ZizMaterial::Set(const ZizMaterialInterface& cInterface)
{
    if (!cInterface.m_pAmbient)
    {
        Reset();
        return;
    }
    if (cInterface.m_pName)
        m_strName = cInterface.m_pName->GetAsString();
    m_vecAmbient = Unpack(cInterface.m_pAmbient->GetAsColor());
    m_vecDiffuse = Unpack(cInterface.m_pDiffuse->GetAsColor());
    m_vecSpecular = Unpack(cInterface.m_pSpecular->GetAsColor());
    m_vecEmissive = Unpack(cInterface.m_pEmissive->GetAsColor());
    m_fShininess = float(cInterface.m_pShininess->GetAsDouble());
    if (cInterface.m_pRenderLayer)
        m_nRenderLayer = cInterface.m_pRenderLayer->GetAsInt();
    if (!cInterface.m_pTextures)
        return;
    if (cInterface.HasStandardTextures())
    {
        ZizPrintToConsole("<error> ZizMaterial - Can not copy ZizMaterialInterfaces that use standard textures.\n");
        return;
    }
    const unsigned uiSlots = cInterface.m_pTextures->GetNumGroups();
    m_vTextures.resize(uiSlots);
    for (unsigned i = 0; i < uiSlots; ++i)
    {
        STexture& cLayer = m_vTextures[i];
        const std::string strFile = cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_FILENAME)->GetAsString();
        if (strFile != cLayer.m_strFilename)
        {
            cLayer.m_cTexture.Release();
            cLayer.m_bReload = true;
            cLayer.m_strFilename = strFile;
        }
        cLayer.m_bEnabled = cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_ENABLED)->GetAsBool();
        cLayer.m_nFunction =
            FunctionFromGL(cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_FUNCTION)->GetAsInt());
        cLayer.m_nCoordinates =
            CoordinatesFromGL(cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_COORDINATES)->GetAsInt());
        cLayer.m_nTile = cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_TILE)->GetAsInt();
        cLayer.m_fTileU = float(cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_TILE_U)->GetAsDouble());
        cLayer.m_fTileV = float(cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_TILE_V)->GetAsDouble());
        cLayer.m_fOffsetU = float(cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_OFFSET_U)->GetAsDouble());
        cLayer.m_fOffsetV = float(cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_OFFSET_V)->GetAsDouble());
        cLayer.m_fRotation = float(cInterface.GetSlotChild(i, ZizMaterialInterface::SLOT_ROTATION)->GetAsDouble());
    }
}
