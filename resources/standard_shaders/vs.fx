// The vertex program of every render-mode program. The geometry kind and the program's job
// arrive as defines in front of this text.
#include "variables.h"
#include "math.h"

attribute vec4 in_vPosition;
attribute vec4 in_vNormal;
attribute vec4 in_vTexCoords;
attribute vec4 in_vPickIndex;
attribute vec4 in_vColor;

varying vec3 v_vWorldPos;
varying vec3 v_vNormal;
varying vec2 v_vTexCoord;
varying vec4 v_vPickIndex;
varying vec4 v_vColor;
varying float v_fAmbientOcclusion;

#ifdef SHADER_VTF_CHECK
// The probe for rolling wind, which reads the noise kernel from the vertex program.
uniform sampler2D g_samNoiseKernel;
#endif

void main()
{
    vec4 vPosition = vec4(in_vPosition.xyz, 1.0);
#ifdef SHADER_VTF_CHECK
    vPosition.xyz += 0.0 * texture2D(g_samNoiseKernel, in_vTexCoords.xy).xyz;
#endif
#ifdef SHADER_ENVIRONMENT
    // A full-screen quad in clip space; the view ray comes from the inverse model-view.
    gl_Position = vec4(in_vPosition.xy, 0.999, 1.0);
    v_vWorldPos = MulInvModelViewDir(vec3(in_vPosition.xy, -1.0));
    v_vNormal = vec3(0.0, 0.0, 1.0);
#else
    gl_Position = MulModelViewProj(vPosition);
#ifdef MESH_GEOM
    v_vWorldPos = MulModel(vPosition).xyz;
    v_vNormal = MulModel(vec4(in_vNormal.xyz, 0.0)).xyz;
#else
    v_vWorldPos = vPosition.xyz;
    v_vNormal = in_vNormal.xyz;
#endif
#endif
    v_vTexCoord = in_vTexCoords.xy;
    v_vPickIndex = in_vPickIndex;
    v_vColor = in_vColor;
    v_fAmbientOcclusion = in_vPosition.w;
}
