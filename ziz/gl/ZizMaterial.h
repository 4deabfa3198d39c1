#pragma once

#include "ziz/gl/ZizTexture.h"
#include "ziz/math/ZizVec4.h"

#include <cstdint>
#include <string>
#include <vector>

class ZizMaterialInterface;
class ZizXMLInterface;

// OpenGL's eye-linear texture-coordinate generation, under the name the materials use.
inline constexpr int GL_ZIZ_LINEAR = 0x2400;

// A plain material record: colours, shininess, render layer and texture layers. It applies
// itself to the fixed-function OpenGL state, saves and loads itself through the XML cursor and
// converts to and from its property form, ZizMaterialInterface.
class ZizMaterial
{
public:
    // One texture layer; layer i uses texture unit i.
    struct STexture
    {
        bool m_bEnabled = true;
        std::string m_strFilename;
        ZizTexture m_cTexture;
        int32_t m_nFunction = 0;    // 0 modulate, 1 decal, 2 blend, 3 replace, 4 add
        int32_t m_nCoordinates = 0; // 0 texture coordinates, 1 sphere, 2 object, 3 eye linear, 4 normal, 5 reflection
        int32_t m_nTile = 3;        // 0 none, 1 U, 2 V, 3 both
        float m_fTileU = 1.0f;
        float m_fTileV = 1.0f;
        float m_fOffsetU = 0.0f;
        float m_fOffsetV = 0.0f;
        float m_fRotation = 0.0f; // degrees
        bool m_bReload = true;    // the file is loaded at the next Activate
    };

    ZizMaterial();
    void Reset();

    // Loads layer textures on first use, so it changes the layers although it is const.
    void Activate(const ZizVec4& vecTint, float fAmbientScale, float fDiffuseScale, float fSpecularScale,
                  float fEmissiveScale) const;
    void Deactivate() const;
    void Modulate(const ZizVec4& vecTint, float fAmbientScale, float fDiffuseScale, float fSpecularScale,
                  float fEmissiveScale);
    void Set(const ZizMaterialInterface& cInterface);

    // Both work on the cursor's current element.
    bool Save(ZizXMLInterface* pXml, bool bFileNamesOnly);
    bool Load(ZizXMLInterface* pXml);

    // The OpenGL texture environment mode and coordinate generation of the indices above.
    static int FunctionToGL(int nFunction);
    static int CoordinatesToGL(int nCoordinates);
    static int FunctionFromGL(int nGLValue);
    static int CoordinatesFromGL(int nGLValue);

    std::string m_strName;
    ZizVec4 m_vecAmbient;
    ZizVec4 m_vecDiffuse;
    ZizVec4 m_vecSpecular;
    ZizVec4 m_vecEmissive;
    float m_fShininess;
    int32_t m_nRenderLayer;
    mutable std::vector<STexture> m_vTextures;

private:
    void ActivateLayer(STexture& cLayer) const;
};
