#pragma once

#include "platform/fbx/FbxObject.h"

// A surface material; textures connect to its colour properties.
class FbxSurfaceMaterial : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxSurfaceMaterial, FbxObject)
public:
    static const char* sShadingModel;
    static const char* sMultiLayer;
    static const char* sEmissive;
    static const char* sEmissiveFactor;
    static const char* sAmbient;
    static const char* sAmbientFactor;
    static const char* sDiffuse;
    static const char* sDiffuseFactor;
    static const char* sSpecular;
    static const char* sSpecularFactor;
    static const char* sShininess;
    static const char* sBump;
    static const char* sNormalMap;
    static const char* sBumpFactor;
    static const char* sTransparentColor;
    static const char* sTransparencyFactor;
    static const char* sReflection;
    static const char* sReflectionFactor;
    static const char* sDisplacementColor;
    static const char* sDisplacementFactor;

    FbxPropertyT<FbxString> ShadingModel;
    FbxPropertyT<FbxBool> MultiLayer;
};

class FbxSurfaceLambert : public FbxSurfaceMaterial
{
    FBXSDK_OBJECT_DECLARE(FbxSurfaceLambert, FbxSurfaceMaterial)
public:
    FbxPropertyT<FbxDouble3> Emissive;
    FbxPropertyT<FbxDouble> EmissiveFactor;
    FbxPropertyT<FbxDouble3> Ambient;
    FbxPropertyT<FbxDouble> AmbientFactor;
    FbxPropertyT<FbxDouble3> Diffuse;
    FbxPropertyT<FbxDouble> DiffuseFactor;
    FbxPropertyT<FbxDouble3> NormalMap;
    FbxPropertyT<FbxDouble3> Bump;
    FbxPropertyT<FbxDouble> BumpFactor;
    FbxPropertyT<FbxDouble3> TransparentColor;
    FbxPropertyT<FbxDouble> TransparencyFactor;
};

class FbxSurfacePhong : public FbxSurfaceLambert
{
    FBXSDK_OBJECT_DECLARE(FbxSurfacePhong, FbxSurfaceLambert)
public:
    FbxPropertyT<FbxDouble3> Specular;
    FbxPropertyT<FbxDouble> SpecularFactor;
    FbxPropertyT<FbxDouble> Shininess;
    FbxPropertyT<FbxDouble3> Reflection;
    FbxPropertyT<FbxDouble> ReflectionFactor;
};
