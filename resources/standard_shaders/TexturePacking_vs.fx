// The vertex program of texture-packer programs: a full-target quad with its texture coordinates.
#include "variables.h"
#include "math.h"

attribute vec4 in_vPosition;
attribute vec4 in_vTexCoords;

varying vec2 v_vTexCoord;

void main()
{
    gl_Position = vec4(in_vPosition.xy, 0.0, 1.0);
    v_vTexCoord = in_vTexCoords.xy;
}
