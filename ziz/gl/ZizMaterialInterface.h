#pragma once

#include "ziz/gl/ZizTexture.h"
#include "ziz/math/ZizVec4.h"

#include <string>
#include <vector>

class ZizMaterial;
class ZizMaterialInterfaceDef;
class ZizMultiProperty;
class ZizProperty;
class ZizPropertyContainer;

// One material as editable properties of a container: name, colours, shininess, render layer and
// a group of texture slots. The interface refers to the properties; the container owns them.
// At draw time it applies the current values straight to the fixed-function OpenGL state.
class ZizMaterialInterface
{
public:
    // The children of a texture slot, in order; the choice child exists only with standard textures.
    enum ESlotChild
    {
        SLOT_ENABLED,
        SLOT_CHOICE,
        SLOT_FILENAME,
        SLOT_FUNCTION,
        SLOT_COORDINATES,
        SLOT_TILE,
        SLOT_TILE_U,
        SLOT_TILE_V,
        SLOT_OFFSET_U,
        SLOT_OFFSET_V,
        SLOT_ROTATION,
    };

    ZizMaterialInterface();
    ZizMaterialInterface(const ZizMaterialInterface&) = delete;
    ZizMaterialInterface& operator=(const ZizMaterialInterface&) = delete;
    // Releases the textures; the owner calls DestroyProperties first.
    virtual ~ZizMaterialInterface();

    void CreateProperties(ZizPropertyContainer* pContainer, const std::string& strPrefix, bool bTextures,
                          bool bStandardTextures, bool bSingleTexture, bool bRenderLayer, bool bName, bool bSaved,
                          bool bInterpolatedColors);
    void DestroyProperties(ZizPropertyContainer* pContainer);
    void Calculate();
    bool HasChanged() const;
    void Enable(bool bEnable);

    void Activate(const ZizVec4& vecTint, float fAmbientScale, float fDiffuseScale, float fSpecularScale,
                  float fEmissiveScale);
    void Deactivate(bool bKeepGeneratedUnits);

    void Set(const ZizMaterial* pMaterial);
    void SetStandardTextures(std::vector<std::string> vNames, const std::vector<ZizTexture>& vTextures);
    std::string GetPropertyDescription(const ZizProperty* pProperty, bool bByName) const;

    float GetUScaleFactor() const;
    float GetVScaleFactor() const;
    void SetUScaleFactor(float fFactor);
    void SetVScaleFactor(float fFactor);

    // The slot's child property, with the index shift of the choice child taken into account;
    // null for the choice child without standard textures.
    ZizProperty* GetSlotChild(unsigned uiSlot, ESlotChild eChild) const;
    bool HasStandardTextures() const;

    ZizProperty* m_pName = nullptr;
    ZizProperty* m_pAmbient = nullptr;
    ZizProperty* m_pDiffuse = nullptr;
    ZizProperty* m_pSpecular = nullptr;
    ZizProperty* m_pEmissive = nullptr;
    ZizProperty* m_pShininess = nullptr;
    ZizMultiProperty* m_pTextures = nullptr;
    ZizProperty* m_pRenderLayer = nullptr;
    ZizMaterialInterfaceDef* m_pDef;

private:
    void CreateTextureGroup(ZizPropertyContainer* pContainer, const std::string& strPrefix, bool bStandardTextures,
                            bool bSingleTexture, bool bSaved);
    void ApplySlot(unsigned uiSlot);
    void ResetUnit(unsigned uiSlot, bool bKeepGeneratedUnits);
    void SetSlot(unsigned uiSlot, const ZizMaterial& cMaterial);
};

class ZizMaterialInterfaceDef
{
public:
    explicit ZizMaterialInterfaceDef(ZizMaterialInterface* pInterface);
    virtual ~ZizMaterialInterfaceDef() = default;

    void CheckTextures();
    void SetCoordinateEnumeration(unsigned uiSlot, bool bCubeMap, bool bValidate);

    ZizMaterialInterface* m_pInterface;
    bool m_bStandardTextures = false;
    float m_fUScaleFactor = 1.0f;
    float m_fVScaleFactor = 1.0f;
    bool m_bProcessTextureChanges = true;
    std::vector<ZizTexture> m_vStandardTextures;
    std::vector<ZizTexture> m_vTextures;
    std::vector<bool> m_vTextureChanged;
};
