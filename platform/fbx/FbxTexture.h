#pragma once

#include "platform/fbx/FbxObject.h"

class FbxTexture : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxTexture, FbxObject)
public:
    enum ETextureUse
    {
        eStandard,
        eShadowMap,
        eLightMap,
        eSphericalReflectionMap,
        eSphereReflectionMap,
        eBumpNormalMap
    };
    enum EMappingType
    {
        eNull,
        ePlanar,
        eSpherical,
        eCylindrical,
        eBox,
        eFace,
        eUV,
        eEnvironment
    };
    enum EBlendMode
    {
        eTranslucent,
        eAdditive,
        eModulate,
        eModulate2,
        eOver
    };
    enum EWrapMode
    {
        eRepeat,
        eClamp
    };

    void SetTextureUse(ETextureUse e) { TextureTypeUse.Set(int(e)); }
    ETextureUse GetTextureUse() const { return ETextureUse(TextureTypeUse.Get()); }
    void SetMappingType(EMappingType e) { CurrentMappingType.Set(int(e)); }
    EMappingType GetMappingType() const { return EMappingType(CurrentMappingType.Get()); }
    void SetSwapUV(bool b) { UVSwap.Set(b); }
    bool GetSwapUV() const { return UVSwap.Get(); }
    void SetPremultiplyAlpha(bool b) { PremultiplyAlpha.Set(b); }
    bool GetPremultiplyAlpha() const { return PremultiplyAlpha.Get(); }
    void SetBlendMode(EBlendMode e) { CurrentTextureBlendMode.Set(int(e)); }
    EBlendMode GetBlendMode() const { return EBlendMode(CurrentTextureBlendMode.Get()); }
    void SetWrapMode(EWrapMode u, EWrapMode v)
    {
        WrapModeU.Set(int(u));
        WrapModeV.Set(int(v));
    }

    FbxPropertyT<FbxEnum> TextureTypeUse;
    FbxPropertyT<FbxEnum> CurrentMappingType;
    FbxPropertyT<FbxBool> UVSwap;
    FbxPropertyT<FbxBool> PremultiplyAlpha;
    FbxPropertyT<FbxEnum> CurrentTextureBlendMode;
    FbxPropertyT<FbxEnum> WrapModeU, WrapModeV;
    FbxPropertyT<FbxString> UVSet;
    FbxPropertyT<FbxDouble3> Translation, Rotation, Scaling;
};

class FbxFileTexture : public FbxTexture
{
    FBXSDK_OBJECT_DECLARE(FbxFileTexture, FbxTexture)
public:
    enum EMaterialUse
    {
        eModelMaterial,
        eDefaultMaterial
    };
    bool SetFileName(const char* pName);
    bool SetRelativeFileName(const char* pName);
    const char* GetFileName() const { return m_strFileName.c_str(); }
    const char* GetRelativeFileName() const { return m_strRelativeFileName.c_str(); }
    void SetMaterialUse(EMaterialUse e) { MaterialUse.Set(int(e)); }
    EMaterialUse GetMaterialUse() const { return EMaterialUse(MaterialUse.Get()); }

    FbxPropertyT<FbxEnum> MaterialUse;

private:
    std::string m_strFileName;
    std::string m_strRelativeFileName;
};
