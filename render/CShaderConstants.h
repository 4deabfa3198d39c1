#pragma once

#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <cstddef>

// The one block of shader constants: 170 four-float registers uploaded whole as the uniform array
// "CB" of the bound program. Code writes fields and then binds a program (which commits) or
// commits itself; a field keeps its value until someone overwrites it. The byte layout is a
// contract with the shader files, which read each field at its float position.
class CShaderConstants
{
public:
    static constexpr int c_nRegisters = 170;
    static constexpr int c_nFloats = 4 * c_nRegisters;
    static constexpr int c_nDiskSamples = 25;
    static constexpr int c_nWindFloats = 102;

    ZizMatrix4 m_matModelViewProj;             // transposed on upload
    ZizMatrix4 m_matInvModelView;              //
    ZizMatrix4 m_matModel;                     // transposed on upload
    ZizMatrix4 m_matShadow;                    // transposed on upload
    ZizMatrix4 m_matInvTurntable;              //
    ZizMatrix3 m_mat3Turntable;                // identity after construction
    ZizMatrix3 m_mat3InvTurntable;             // identity after construction
    ZizVec4 m_vecCameraPos;                    // float 98
    ZizVec4 m_vecCameraDir;                    // 102
    ZizVec4 m_vecLightDir;                     // 106
    ZizVec4 m_vecAmbientSky;                   // 110
    ZizVec4 m_vecAmbientHorizon;               // 114
    ZizVec4 m_vecAmbientGround;                // 118
    float m_fAmbientIntensity;                 // 122
    ZizVec4 m_vecLightColor;                   // 123
    ZizVec4 m_vecReserved0;                    // 127
    ZizVec4 m_vecLightColorSrgb;               // 131
    float m_fHdriEnabled;                      // 135
    float m_fAmbientDirectionalTint;           // 136
    float m_fAmbientSpecularScale;             // 137
    float m_fAmbientSubsurfaceScale;           // 138
    float m_fTwoSided;                         // 139
    ZizVec3 m_vecMapColor;                     // 140
    float m_fMapOpacity;                       // 143
    float m_fMapNormalInv;                     // 144
    float m_fMapGloss;                         // 145
    ZizVec3 m_vecMapSpecular;                  // 146
    float m_fMapMetallic;                      // 149
    ZizVec3 m_vecMapSubsurfaceColor;           // 150
    float m_fMapSubsurfaceAmount;              // 153
    ZizVec3 m_vecMapCustom;                    // 154
    float m_fMapAO;                            // 157
    ZizVec3 m_vecMapCustom2;                   // 158
    float m_fMapHeight;                        // 161
    float m_fBakeFlag;                         // 162
    float m_fVariationAmount;                  // 163
    ZizVec3 m_vecVariationColor1;              // 164
    ZizVec3 m_vecVariationColor2;              // 167
    ZizVec3 m_vecVariationColor3;              // 170
    ZizVec4 m_vecMaterialSize;                 // 173
    float m_fTexelDensityTarget;               // 177
    ZizMatrix4 m_amatMaps[12];                 // 178
    ZizVec4 m_vecLod;                          // 370
    ZizVec4 m_vecShadow;                       // 374
    float m_fTime;                             // 378
    float m_afReserved1[3];                    // 379
    ZizVec4 m_vecShadowPass;                   // 382
    ZizVec4 m_vecSelection;                    // 386
    ZizVec4 m_vecLightmap;                     // 390
    ZizVec4 m_vecTextureTool;                  // 394
    ZizVec4 m_vecTreeBounds;                   // 398
    ZizVec4 m_vecArtDirector;                  // 402
    float m_fVisibilityRender;                 // 406
    ZizVec4 m_vecAoValues;                     // 407
    ZizVec4 m_vecGroundEffectValues;           // 411
    float m_fPhotoRender;                      // 415
    float m_fBackgroundFlag;                   // 416
    float m_fGeneratorFlag;                    // 417
    float m_fFlipBacksideNormals;              // 418
    float m_fTransparencyDefault;              // 419
    float m_afPhoto[6];                        // 420
    ZizVec4 m_vecSolidColor;                   // 426
    ZizVec4 m_avecExtra[2];                    // 430
    ZizVec4 m_vecUserConstant;                 // 438
    ZizVec4 m_vecPickColor;                    // 442
    ZizVec4 m_vecViewport;                     // 446
    ZizVec4 m_vecBackgroundColor;              // 450
    ZizVec4 m_avecScreenshotAssist[3];         // 454
    ZizVec4 m_vecTextureTool2;                 // 466
    ZizVec4 m_vecUnwrap;                       // 470
    ZizVec4 m_vecReserved2;                    // 474
    ZizVec4 m_avecDiskSamples[c_nDiskSamples]; // 478
    float m_afWind[c_nWindFloats];             // 578

    // The uniform location of "CB" in the program bound last; 0 after an unbind.
    static int m_iCurrentShaderUniformRegister;

    // Every byte zero, then the identity turntables and the disk samples.
    CShaderConstants();

    float* Floats() { return reinterpret_cast<float*>(this); }
    const float* Floats() const { return reinterpret_cast<const float*>(this); }

    // Uploads all 170 registers to the current "CB" location in one call; the three matrices the
    // shaders read by rows are transposed for the upload and back afterwards.
    void Commit();
    // Binds a 2-D texture to a unit, optionally with linear filters (mipmapped unless bNoMipmaps),
    // and leaves unit 0 active.
    static void BindTexture(unsigned int uiTexture, unsigned int uiUnit, bool bSetFilters, bool bNoMipmaps);
};

static_assert(sizeof(CShaderConstants) == CShaderConstants::c_nFloats * sizeof(float));
static_assert(offsetof(CShaderConstants, m_vecCameraPos) == 392);
static_assert(offsetof(CShaderConstants, m_fTwoSided) == 556);
static_assert(offsetof(CShaderConstants, m_amatMaps) == 712);
static_assert(offsetof(CShaderConstants, m_vecLod) == 1480);
static_assert(offsetof(CShaderConstants, m_vecSolidColor) == 1704);
static_assert(offsetof(CShaderConstants, m_vecPickColor) == 1768);
static_assert(offsetof(CShaderConstants, m_avecDiskSamples) == 1912);
static_assert(offsetof(CShaderConstants, m_afWind) == 2312);

extern CShaderConstants g_cShaderConstants;
