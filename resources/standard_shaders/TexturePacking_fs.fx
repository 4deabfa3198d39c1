// The fragment program of texture-packer programs; the packer file is spliced in at the marker
// and supplies Pack(), which combines the material's maps into one texel.
#include "variables.h"
#include "math.h"

uniform sampler2D g_samColorOpacity;
uniform sampler2D g_samNormalGloss;
uniform sampler2D g_samSpecularMetal;
uniform sampler2D g_samSubsurface;
uniform sampler2D g_samCustomAO;
uniform sampler2D g_samCustom2Height;

varying vec2 v_vTexCoord;

[[TEXTURE_PACKING]]

void main()
{
    gl_FragColor = Pack(v_vTexCoord);
}
