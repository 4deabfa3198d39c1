#include "platform/fbx/FbxTexture.h"

#include "platform/fbx/FbxManager.h"

FBXSDK_OBJECT_IMPLEMENT(FbxTexture)
FBXSDK_OBJECT_IMPLEMENT(FbxFileTexture)

FbxTexture::FbxTexture(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName)
{
    TextureTypeUse.Bind(CreateProperty("TextureTypeUse", eFbxEnum, "enum", "", ""));
    CurrentMappingType.Bind(CreateProperty("CurrentMappingType", eFbxEnum, "enum", "", ""));
    CurrentMappingType.Set(int(eUV));
    UVSwap.Bind(CreateProperty("UVSwap", eFbxBool, "bool", "", ""));
    PremultiplyAlpha.Bind(CreateProperty("PremultiplyAlpha", eFbxBool, "bool", "", ""));
    PremultiplyAlpha.Set(true);
    CurrentTextureBlendMode.Bind(CreateProperty("CurrentTextureBlendMode", eFbxEnum, "enum", "", ""));
    CurrentTextureBlendMode.Set(int(eOver));
    WrapModeU.Bind(CreateProperty("WrapModeU", eFbxEnum, "enum", "", ""));
    WrapModeV.Bind(CreateProperty("WrapModeV", eFbxEnum, "enum", "", ""));
    UVSet.Bind(CreateProperty("UVSet", eFbxString, "KString", "", ""));
    UVSet.Set(FbxString("default"));
    Translation.Bind(CreateProperty("Translation", eFbxDouble3, "Vector", "", "A"));
    Rotation.Bind(CreateProperty("Rotation", eFbxDouble3, "Vector", "", "A"));
    Scaling.Bind(CreateProperty("Scaling", eFbxDouble3, "Vector", "", "A"));
    Scaling.Set(FbxDouble3(1, 1, 1));
}

FbxFileTexture::FbxFileTexture(FbxManager& rManager, const char* pName) : FbxTexture(rManager, pName)
{
    MaterialUse.Bind(CreateProperty("UseMaterial", eFbxEnum, "enum", "", ""));
}

bool FbxFileTexture::SetFileName(const char* pName)
{
    m_strFileName = pName ? pName : "";
    return true;
}

bool FbxFileTexture::SetRelativeFileName(const char* pName)
{
    m_strRelativeFileName = pName ? pName : "";
    return true;
}
