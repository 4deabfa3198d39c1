// The vertex program of texture-packer programs: the texture tool's quad, placed by the
// model-view-projection of the constants block, with its texture coordinates.
#include "variables.h"
#include "math.h"

attribute vec4 in_vPosition;
attribute vec4 in_vTexCoords;

varying vec2 v_vTexCoord;

void main()
{
    gl_Position = MulModelViewProj(vec4(in_vPosition.xyz, 1.0));
    v_vTexCoord = in_vTexCoords.xy;
}
