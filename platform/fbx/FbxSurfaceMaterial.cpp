#include "platform/fbx/FbxSurfaceMaterial.h"

#include "platform/fbx/FbxManager.h"

FBXSDK_OBJECT_IMPLEMENT(FbxSurfaceMaterial)
FBXSDK_OBJECT_IMPLEMENT(FbxSurfaceLambert)
FBXSDK_OBJECT_IMPLEMENT(FbxSurfacePhong)

const char* FbxSurfaceMaterial::sShadingModel = "ShadingModel";
const char* FbxSurfaceMaterial::sMultiLayer = "MultiLayer";
const char* FbxSurfaceMaterial::sEmissive = "EmissiveColor";
const char* FbxSurfaceMaterial::sEmissiveFactor = "EmissiveFactor";
const char* FbxSurfaceMaterial::sAmbient = "AmbientColor";
const char* FbxSurfaceMaterial::sAmbientFactor = "AmbientFactor";
const char* FbxSurfaceMaterial::sDiffuse = "DiffuseColor";
const char* FbxSurfaceMaterial::sDiffuseFactor = "DiffuseFactor";
const char* FbxSurfaceMaterial::sSpecular = "SpecularColor";
const char* FbxSurfaceMaterial::sSpecularFactor = "SpecularFactor";
const char* FbxSurfaceMaterial::sShininess = "ShininessExponent";
const char* FbxSurfaceMaterial::sBump = "Bump";
const char* FbxSurfaceMaterial::sNormalMap = "NormalMap";
const char* FbxSurfaceMaterial::sBumpFactor = "BumpFactor";
const char* FbxSurfaceMaterial::sTransparentColor = "TransparentColor";
const char* FbxSurfaceMaterial::sTransparencyFactor = "TransparencyFactor";
const char* FbxSurfaceMaterial::sReflection = "ReflectionColor";
const char* FbxSurfaceMaterial::sReflectionFactor = "ReflectionFactor";
const char* FbxSurfaceMaterial::sDisplacementColor = "DisplacementColor";
const char* FbxSurfaceMaterial::sDisplacementFactor = "DisplacementFactor";

namespace
{
FbxProperty Color(FbxObject& rObject, const char* pName, FbxDouble3 value)
{
    return rObject.CreateProperty(pName, eFbxDouble3, "Color", "", "A", value);
}
FbxProperty Factor(FbxObject& rObject, const char* pName, double value)
{
    return rObject.CreateProperty(pName, eFbxDouble, "Number", "", "A", value);
}
} // namespace

FbxSurfaceMaterial::FbxSurfaceMaterial(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName)
{
    ShadingModel.Bind(CreateProperty(sShadingModel, eFbxString, "KString", "", ""));
    ShadingModel.Set(FbxString("Unknown"));
    MultiLayer.Bind(CreateProperty(sMultiLayer, eFbxBool, "bool", "", ""));
}

FbxSurfaceLambert::FbxSurfaceLambert(FbxManager& rManager, const char* pName) : FbxSurfaceMaterial(rManager, pName)
{
    ShadingModel.Set(FbxString("Lambert"));
    Emissive.Bind(Color(*this, sEmissive, FbxDouble3(0, 0, 0)));
    EmissiveFactor.Bind(Factor(*this, sEmissiveFactor, 1.0));
    Ambient.Bind(Color(*this, sAmbient, FbxDouble3(0, 0, 0)));
    AmbientFactor.Bind(Factor(*this, sAmbientFactor, 1.0));
    Diffuse.Bind(Color(*this, sDiffuse, FbxDouble3(0.8, 0.8, 0.8)));
    DiffuseFactor.Bind(Factor(*this, sDiffuseFactor, 1.0));
    NormalMap.Bind(CreateProperty(sNormalMap, eFbxDouble3, "Vector3D", "Vector", ""));
    Bump.Bind(CreateProperty(sBump, eFbxDouble3, "Vector3D", "Vector", ""));
    BumpFactor.Bind(Factor(*this, sBumpFactor, 1.0));
    TransparentColor.Bind(Color(*this, sTransparentColor, FbxDouble3(0, 0, 0)));
    TransparencyFactor.Bind(Factor(*this, sTransparencyFactor, 0.0));
}

FbxSurfacePhong::FbxSurfacePhong(FbxManager& rManager, const char* pName) : FbxSurfaceLambert(rManager, pName)
{
    ShadingModel.Set(FbxString("Phong"));
    Specular.Bind(Color(*this, sSpecular, FbxDouble3(0.2, 0.2, 0.2)));
    SpecularFactor.Bind(Factor(*this, sSpecularFactor, 1.0));
    Shininess.Bind(Factor(*this, sShininess, 20.0));
    Reflection.Bind(Color(*this, sReflection, FbxDouble3(0, 0, 0)));
    ReflectionFactor.Bind(Factor(*this, sReflectionFactor, 1.0));
}
