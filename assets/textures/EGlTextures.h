#pragma once

// The six GL textures of a material; texture k is bound to texture unit k. Each packs two map
// layers: the first into red, green and blue, one channel of the second into alpha.
enum EGlTextures : int
{
    GLTEX_COLOR_OPACITY = 0,
    GLTEX_NORMAL_GLOSS,
    GLTEX_SPECULAR_METALLIC,
    GLTEX_SUBSURFACE,
    GLTEX_CUSTOM_AO,
    GLTEX_CUSTOM2_HEIGHT,
    GLTEX_COUNT
};
