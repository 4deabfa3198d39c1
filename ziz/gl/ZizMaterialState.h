#pragma once

#include "ziz/math/ZizVec4.h"

// Fixed-function state shared by the material and its property form.

// rgb × tint × scale and alpha × tint alpha, in one static buffer handed straight to OpenGL:
// not reentrant, like the activation that uses it.
const float* ZizScaledMaterialColor(const ZizVec4& vecColor, const ZizVec4& vecTint, float fScale);

// Sets ambient, diffuse (also as the current colour), specular, emission and shininess for
// both faces.
void ZizApplyMaterialColors(const ZizVec4& vecTint, const ZizVec4& vecAmbient, float fAmbientScale,
                            const ZizVec4& vecDiffuse, float fDiffuseScale, const ZizVec4& vecSpecular,
                            float fSpecularScale, const ZizVec4& vecEmissive, float fEmissiveScale, float fShininess);

class ZizTexture;

// On the selected unit: the environment mode, coordinate generation for S and T (and R for a
// cube map) when nGeneration is above 0, the texture's target enabled and the texture bound.
void ZizBindTextureUnit(const ZizTexture& cTexture, int nEnvironmentMode, int nGeneration);

bool ZizHasMultitexture();
// The fixed-function texture units of the card (at least 1). Texture layers beyond them are
// not applied: selecting a unit that does not exist would leave the previous one selected.
int ZizTextureUnitCount();
void ZizSelectTextureUnit(int nUnit);
// Unbinds and disables the 2D and cube-map targets and coordinate generation of the selected
// unit and loads the identity texture matrix.
void ZizResetTextureUnit();
// Loads the texture matrix: scale, then rotation by minus the angle in degrees, then translation.
void ZizLoadTextureMatrix(float fScaleU, float fScaleV, float fRotation, float fOffsetU, float fOffsetV);
