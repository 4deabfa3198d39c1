#pragma once

#include "ziz/display/ZizDisplayObject.h"
#include "ziz/math/ZizVec4.h"

#include <cfloat>

// The scene light of a model. So far its place in the scene graph and the shading values that
// materials hand to the shaders exist; its properties come later and will feed these values.
class ZizLight : public ZizDisplayObject
{
public:
    ZizLight() { SetName("Light"); }
    ZIZ_GUID GetClassID() const override { return ClassId(); }
    // The wind object reports the same identifier; files and undo records tell the two apart by
    // their element names.
    static ZIZ_GUID ClassId()
    {
        ZIZ_GUID cId;
        cId.m_auiWords[0] = 0xB8C41D0Au;
        cId.m_auiWords[1] = 0x43974921u;
        cId.m_auiWords[2] = 0x46199DBFu;
        cId.m_auiWords[3] = 0xB024E22Eu;
        return cId;
    }
    std::string GetType() const override { return "Light"; }

    // (brightness, contrast factor, minimum, maximum) of ambient occlusion.
    ZizVec4 GetAoValues() const { return m_vecAoValues; }
    // (value, ground height, start, width) of the ground effect.
    ZizVec4 GetGroundEffectValues() const { return m_vecGroundEffectValues; }
    bool GetFlipBacksideNormals() const { return m_bFlipBacksideNormals; }
    // Global lighting is not computed yet: a request is only counted, so that whoever changes what
    // it depends on can be checked to ask for it.
    virtual void ComputeGlobalLighting() { ++m_uiGlobalLightingRequests; }
    unsigned int m_uiGlobalLightingRequests = 0;

    ZizVec4 m_vecAoValues = ZizVec4(1.0f, 1.0f, 0.0f, 1.0f);
    ZizVec4 m_vecGroundEffectValues = ZizVec4(0.0f, FLT_MAX, 0.0f, 0.0f);
    bool m_bFlipBacksideNormals = false;
};
