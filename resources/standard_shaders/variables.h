// The shared constants block: 170 vec4 registers, mirrored on the processor side field by field.
// Fields from float 98 on start two floats into a register, so most of them straddle two.
uniform vec4 CB[170];

#define g_vCameraPos vec4(CB[24].zw, CB[25].xy)
#define g_vCameraDir vec4(CB[25].zw, CB[26].xy)
#define g_vLightDir vec4(CB[26].zw, CB[27].xy)
#define g_vAmbientSky vec4(CB[27].zw, CB[28].xy)
#define g_vAmbientHorizon vec4(CB[28].zw, CB[29].xy)
#define g_vAmbientGround vec4(CB[29].zw, CB[30].xy)
#define g_fAmbientIntensity CB[30].z
#define g_vLightColor vec4(CB[30].w, CB[31].xyz)
#define g_vLightColorSrgb vec4(CB[32].w, CB[33].xyz)
#define g_fHdriEnabled CB[33].w
#define g_fAmbientDirectionalTint CB[34].x
#define g_fAmbientSpecularScale CB[34].y
#define g_fAmbientSubsurfaceScale CB[34].z
#define g_fTwoSided CB[34].w
#define g_vMapColor CB[35].xyz
#define g_fMapOpacity CB[35].w
#define g_fMapAO CB[39].y
#define g_fVariationAmount CB[40].w
#define g_vMaterialSize vec4(CB[43].yzw, CB[44].x)
#define g_vLod vec4(CB[92].zw, CB[93].xy)
#define g_vShadow vec4(CB[93].zw, CB[94].xy)
#define g_fTime CB[94].z
#define g_vShadowPass vec4(CB[95].zw, CB[96].xy)
// The texture packer's slot, two-sided, atlas and billboard values.
#define g_vTexturePacking vec4(CB[98].zw, CB[99].xy)
#define g_vTreeBounds vec4(CB[99].zw, CB[100].xy)
#define g_vAoValues vec4(CB[101].w, CB[102].xyz)
#define g_vGroundEffectValues vec4(CB[102].w, CB[103].xyz)
#define g_fFlipBacksideNormals CB[104].z
#define g_vSolidColor vec4(CB[106].zw, CB[107].xy)
#define g_vUserConstant vec4(CB[109].zw, CB[110].xy)
#define g_vPickColor vec4(CB[110].zw, CB[111].xy)
#define g_vBackgroundColor vec4(CB[112].zw, CB[113].xy)
