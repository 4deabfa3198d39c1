// The vertex program of every render-mode program. The geometry kind and the program's job
// arrive as defines in front of this text.
#include "variables.h"
#include "math.h"
#include "wind.h"

attribute vec4 in_vPosition;
attribute vec4 in_vNormal;
attribute vec4 in_vBinormal;
attribute vec4 in_vTexCoords;
attribute vec4 in_vBranchWindAlpha;
attribute vec4 in_vBranchWindBeta;
attribute vec4 in_vBranchWindGamma;
attribute vec4 in_vAnchor;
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

#if defined(TREE_GEOM_FACINGLEAF1) || defined(TREE_GEOM_FACINGLEAF2)
// A camera-facing card keeps its corners' offsets from the anchor in card space; the facing
// matrix (registers 16-18, one column each) turns them toward the viewer.
vec3 FaceTheViewer(vec3 v)
{
    return CB[16].xyz * v.x + CB[17].xyz * v.y + CB[18].xyz * v.z;
}
#endif

// The tree geometry's vertex at rest, turned toward the viewer where it faces the camera, then
// moved by the wind.
void PlaceTreeVertex(inout vec3 vecPosition, inout vec3 vecNormal)
{
#if defined(TREE_GEOM_FACINGLEAF1) || defined(TREE_GEOM_FACINGLEAF2)
    vecPosition = in_vAnchor.xyz + FaceTheViewer(vecPosition - in_vAnchor.xyz);
    vecNormal = FaceTheViewer(vecNormal);
#endif
    ApplyWind(vecPosition, vecNormal, in_vAnchor.xyz, in_vBranchWindAlpha, in_vBranchWindBeta, in_vBranchWindGamma,
              vec3(in_vTexCoords.zw, in_vAnchor.w), in_vTexCoords.xy, in_vBinormal.w, in_vColor.rgb);
}

void main()
{
    vec4 vPosition = vec4(in_vPosition.xyz, 1.0);
    vec3 vNormal = in_vNormal.xyz;
    PlaceTreeVertex(vPosition.xyz, vNormal);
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
    v_vNormal = vNormal;
#endif
#endif
    v_vTexCoord = in_vTexCoords.xy;
    v_vPickIndex = in_vPickIndex;
    v_vColor = in_vColor;
    v_fAmbientOcclusion = in_vPosition.w;
}
